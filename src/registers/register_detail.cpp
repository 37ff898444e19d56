// The detail panel of a register: filled from the selected document, with
// the decisions taken from the library (what is offered, the line amounts,
// the recapitulation of the panel).

#include "registers/register_detail.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "editing/partner_choice.h"
#include "models/register_rules.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace zel::ui {

namespace {

QLabel* popisek(const QString& text, QWidget* rodic)
{
    auto* l = new QLabel(text, rodic);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QTableWidget* tabulka(const QStringList& zahlavi, const std::vector<int>& sirky, QWidget* rodic)
{
    auto* t = new QTableWidget(0, static_cast<int>(zahlavi.size()), rodic);
    t->setHorizontalHeaderLabels(zahlavi);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->setDefaultSectionSize(22);
    for (std::size_t i = 0; i < sirky.size(); ++i)
        t->setColumnWidth(static_cast<int>(i), sirky[i]);
    return t;
}

QTableWidgetItem* bunka(const QString& text, bool vpravo = false)
{
    auto* i = new QTableWidgetItem(text);
    if (vpravo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

Detail_dokladu::Detail_dokladu(const Registr& registr, Tsmer smer, QWidget* rodic)
    : QWidget(rodic), m_registr(registr), m_smer(smer)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 4, 0, 0);
    m_cislo = new QLabel(this);
    m_cislo->setObjectName(QStringLiteral("Cislo_detailu"));
    QFont f = m_cislo->font();
    f.setPixelSize(16);
    f.setWeight(QFont::DemiBold);
    m_cislo->setFont(f);
    m_typ = new QLabel(this);
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_cislo);
    hlavicka->addWidget(m_typ);
    hlavicka->addStretch(1);
    g->addLayout(hlavicka, 0, 0, 1, 4);

    g->addWidget(popisek(QStringLiteral("Popis:"), this), 1, 0);
    m_popis = new QLabel(this);
    g->addWidget(m_popis, 1, 1, 1, 3);
    m_popisek_partnera = popisek(smer == Tsmer::odchozi ? QStringLiteral("Odběratel:") : QStringLiteral("Dodavatel:"), this);
    g->addWidget(m_popisek_partnera, 2, 0);
    m_partner = new QLabel(this);
    m_partner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(m_partner, 2, 1);
    auto* ic = new QHBoxLayout;
    m_popisky_IC = popisek(QString(), this);
    m_hodnoty_IC = popisek(QString(), this);
    ic->addWidget(m_popisky_IC);
    ic->addWidget(m_hodnoty_IC);
    ic->addStretch(1);
    g->addLayout(ic, 3, 1);
    m_popisky = popisek(QString(), this);
    m_hodnoty = popisek(QString(), this);
    m_hodnoty->setObjectName(QStringLiteral("Udaje_detailu"));
    g->addWidget(m_popisky, 2, 2, 2, 1);
    g->addWidget(m_hodnoty, 2, 3, 2, 1);

    m_polozky = tabulka({QStringLiteral("Popis"), QStringLiteral("Množství"), QStringLiteral("Jedn. cena"),
                         QStringLiteral("Typ ceny"), QStringLiteral("DPH %"), QStringLiteral("Základ DPH"), QStringLiteral("Cena")},
                        {279, 90, 100, 70, 55, 100, 100}, this);
    m_polozky->setObjectName(smer == Tsmer::odchozi ? QStringLiteral("AdvStringGrid2") : QStringLiteral("AdvStringGrid5"));
    m_polozky->setMinimumHeight(48);
    g->addWidget(m_polozky, 4, 0, 1, 4);
    m_sazby = tabulka({QStringLiteral("DPH %"), QStringLiteral("Základ DPH"), QStringLiteral("DPH"), QStringLiteral("Cena")},
                      {55, 100, 100, 100}, this);
    m_sazby->setObjectName(QStringLiteral("AdvStringGrid6"));
    m_sazby->setMinimumHeight(48);
    m_sazby->hide();
    g->addWidget(m_sazby, 5, 0, 1, 4);

    m_spodek = new QWidget(this);
    auto* spodek = new QHBoxLayout(m_spodek);
    spodek->setContentsMargins(0, 4, 0, 0);
    m_upravit = new QPushButton(QStringLiteral("Upravit"), this);
    m_upravit->setToolTip(QStringLiteral("F11"));
    m_pouzit = new QPushButton(QStringLiteral("Použít pro novou"), this);
    m_pouzit->setToolTip(QStringLiteral("F10"));
    m_PDF = new QPushButton(QStringLiteral("Zobrazit PDF"), this);
    m_PDF->setToolTip(QStringLiteral("F6"));
    m_tisk = new QPushButton(QStringLiteral("Vytisknout"), this);
    m_tisk->setToolTip(QStringLiteral("F7"));
    m_pripojit = new QPushButton(QStringLiteral("Připojit PDF"), this);
    m_pripojit->setToolTip(QStringLiteral("F8"));
    m_pripojit->setVisible(smer == Tsmer::prichozi);
    m_dalsi = new QPushButton(QStringLiteral("Další..."), this);
    m_nabidka = new QMenu(this);
    for (QPushButton* b : {m_upravit, m_pouzit, m_PDF, m_tisk, m_pripojit, m_dalsi})
        spodek->addWidget(b);
    spodek->addStretch(1);
    auto* soucty = new QGridLayout;
    m_popisek_zakladu = new QLabel(QStringLiteral("Základ DPH:"), this);
    m_zaklad = new QLabel(this);
    m_popisek_DPH = new QLabel(QStringLiteral("DPH:"), this);
    m_DPH = new QLabel(this);
    auto* popisek_ceny = new QLabel(QStringLiteral("<b>Cena:</b>"), this);
    m_cena = new QLabel(this);
    QFont tucne = m_cena->font();
    tucne.setWeight(QFont::DemiBold);
    m_cena->setFont(tucne);
    QLabel* castky[] = {m_zaklad, m_DPH, m_cena};
    for (QLabel* l : castky)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    soucty->addWidget(m_popisek_zakladu, 0, 0);
    soucty->addWidget(m_zaklad, 0, 1);
    soucty->addWidget(m_popisek_DPH, 1, 0);
    soucty->addWidget(m_DPH, 1, 1);
    soucty->addWidget(popisek_ceny, 2, 0);
    soucty->addWidget(m_cena, 2, 1);
    spodek->addLayout(soucty);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);

    connect(m_upravit, &QPushButton::clicked, this, [this] { emit upravit_doklad(m_cislo_dokladu); });
    connect(m_pouzit, &QPushButton::clicked, this, [this] { emit pouzit_doklad(m_cislo_dokladu); });
    connect(m_PDF, &QPushButton::clicked, this, [this] { emit zobrazit_PDF_dokladu(m_cislo_dokladu); });
    connect(m_tisk, &QPushButton::clicked, this, [this] { emit vytisknout_doklad(m_cislo_dokladu); });
    connect(m_pripojit, &QPushButton::clicked, this, [this] { emit pripojit_PDF_k_dokladu(m_cislo_dokladu); });
    connect(m_dalsi, &QPushButton::clicked, this,
            [this] { m_nabidka->popup(m_dalsi->mapToGlobal(QPoint(0, m_dalsi->height()))); });
    Zobrazit(nullptr, false);
}

void Detail_dokladu::Zobrazit(const Tfaktura* f, bool prilozene_PDF)
{
    m_nabidka->clear();
    if (!f) {
        m_cislo_dokladu.clear();
        for (QLabel* l : {m_cislo, m_typ, m_popis, m_partner, m_popisky_IC, m_hodnoty_IC, m_popisky, m_hodnoty, m_zaklad,
                          m_DPH, m_cena})
            l->clear();
        m_polozky->setRowCount(0);
        m_sazby->setRowCount(0);
        for (QPushButton* b : {m_upravit, m_pouzit, m_PDF, m_tisk, m_pripojit, m_dalsi})
            b->setEnabled(false);
        return;
    }
    m_cislo_dokladu = f->cislo;
    m_cislo->setText(f->cislo);
    m_typ->setText(Nazev_typu_v_registru(f->typ));
    const QString popis = f->popis.section(u'\n', 0, 0);
    m_popis->setText(popis);
    m_popis->setToolTip(popis);
    const Tfirma& firma = f->smer == Tsmer::odchozi ? f->odberatel : f->dodavatel;
    const Popisky_partnera p = Popsat_partnera(firma, m_registr);
    m_partner->setText(QString(p.nazev_a_adresa).replace(u'\r', u'\n'));
    m_partner->setToolTip(m_partner->text());
    m_popisky_IC->setText(QString(p.popisky_IC).replace(u'\r', u'\n'));
    m_hodnoty_IC->setText(QString(p.hodnoty_IC).replace(u'\r', u'\n'));

    const bool s_DPH = Je_dodavatel_platce(*f, m_registr);
    QStringList popisky{QStringLiteral("Datum vystavení:")};
    QStringList hodnoty{f->datum_vystaveni.toQDate().toString(QStringLiteral("dd.MM.yyyy"))};
    if (s_DPH) {
        popisky << QStringLiteral("DUZP:");
        hodnoty << f->DUZP.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    popisky << QStringLiteral("Datum splatnosti:") << QStringLiteral("Forma úhrady:");
    hodnoty << f->datum_splatnosti.toQDate().toString(QStringLiteral("dd.MM.yyyy")) << Nazev_formy_uhrady(f->forma_uhrady);
    if (!f->VS.isEmpty()) {
        popisky << QStringLiteral("Variabilní symbol:");
        hodnoty << f->VS;
    }
    if (!f->KS.isEmpty()) {
        popisky << QStringLiteral("Konstantní symbol:");
        hodnoty << f->KS;
    }
    if (f->odeslana) {
        popisky << QStringLiteral("Datum odeslání:");
        hodnoty << f->datum_odeslani.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    if (f->upomenuta) {
        popisky << QStringLiteral("Datum upomenutí:");
        hodnoty << f->datum_upomenuti.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    m_popisky->setText(popisky.join(u'\n'));
    m_hodnoty->setText(hodnoty.join(u'\n'));

    vyplnit_polozky(*f, s_DPH);

    const Nabidka_registru n = Nabidka_dokladu(m_registr, *f, prilozene_PDF);
    m_upravit->setEnabled(n.upravit);
    m_pouzit->setEnabled(n.pouzit_pro_novou);
    m_PDF->setEnabled(n.zobrazit_PDF);
    m_tisk->setEnabled(n.zobrazit_PDF);
    m_pripojit->setEnabled(true);
    const Vazby_dokladu v = Najit_vazby(m_registr, *f);
    auto prepnout = [this](const QString& text, const Tfaktura* cil) {
        if (cil)
            m_nabidka->addAction(text, this, [this, cislo = cil->cislo] { emit prepnout_na(cislo); });
    };
    if (!n.prepnout.isEmpty()) {
        const Tfaktura* cil = v.vyuctovaci ? v.vyuctovaci
                              : v.stornovana ? v.stornovana
                              : v.opravovana ? v.opravovana
                              : v.proforma   ? v.proforma
                              : !v.zalohove.empty() ? v.zalohove.front()
                                                    : v.storno;
        if (f->typ == Ttyp_dokladu::opravny_doklad)
            cil = v.opravovana;
        prepnout(n.prepnout, cil);
    }
    if (n.prepnout_na_opravnou)
        prepnout(QStringLiteral("Přepnout na opravnou"), v.opravny);
    m_dalsi->setEnabled(!m_nabidka->isEmpty());
}

void Detail_dokladu::vyplnit_polozky(const Tfaktura& f, bool s_DPH)
{
    const bool sazby = f.polozky.empty() && !f.sazby.empty();
    m_polozky->setVisible(!sazby);
    m_sazby->setVisible(sazby);
    for (int sloupec : {3, 4, 5})
        m_polozky->setColumnHidden(sloupec, !s_DPH);
    m_polozky->setColumnWidth(0, s_DPH ? 279 : 504);
    const std::vector<Radek_detailu> radky = Radky_detailu(f, s_DPH);
    m_polozky->setRowCount(static_cast<int>(radky.size()));
    for (int i = 0; i < static_cast<int>(radky.size()); ++i) {
        const Radek_detailu& r = radky[static_cast<std::size_t>(i)];
        m_polozky->setItem(i, 0, bunka(r.popis));
        m_polozky->setItem(i, 1, bunka(r.mnozstvi, true));
        m_polozky->setItem(i, 2, bunka(r.jednotkova_cena, true));
        m_polozky->setItem(i, 3, bunka(r.typ_ceny));
        m_polozky->setItem(i, 4, bunka(r.sazba, true));
        m_polozky->setItem(i, 5, bunka(Castka_na_text(r.zaklad), true));
        m_polozky->setItem(i, 6, bunka(Castka_na_text(r.cena), true));
    }
    const Rekapitulace rek = Rekapitulace_dokladu(f, m_registr, Ucel_rekapitulace::panel);
    m_sazby->setRowCount(0);
    if (sazby) {
        m_sazby->setRowCount(static_cast<int>(rek.skupiny.size()));
        for (int i = 0; i < static_cast<int>(rek.skupiny.size()); ++i) {
            const Skupina_sazby& s = rek.skupiny[static_cast<std::size_t>(i)];
            m_sazby->setItem(i, 0, bunka(Castka_na_prosty_text(s.procenta), true));
            m_sazby->setItem(i, 1, bunka(Castka_na_text(s.castky.zaklad), true));
            m_sazby->setItem(i, 2, bunka(Castka_na_text(s.castky.DPH), true));
            m_sazby->setItem(i, 3, bunka(Castka_na_text(s.castky.cena), true));
        }
    }
    const bool zobrazit_DPH = s_DPH && (!f.polozky.empty() || sazby);
    for (QLabel* l : {m_popisek_zakladu, m_zaklad, m_popisek_DPH, m_DPH})
        l->setVisible(zobrazit_DPH);
    m_zaklad->setText(Castka_s_menou_na_text(rek.zaklad, f.mena));
    m_DPH->setText(Castka_s_menou_na_text(rek.DPH, f.mena));
    m_cena->setText(Castka_s_menou_na_text(rek.celkem, f.mena));
}

} // namespace zel::ui
