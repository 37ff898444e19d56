// The detail panel of a register: filled from the selected document, with
// the decisions taken from the library (what is offered, the line amounts,
// the recapitulation of the panel).

#include "registers/register_detail.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "editing/partner_choice.h"
#include "models/register_rules.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace zel::ui {

namespace {

// Top alignment makes multi-line captions and their values in neighbouring labels start on the
// same line.
QLabel* popisek(const QString& text, QWidget* rodic)
{
    auto* l = new QLabel(text, rodic);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Creates a read-only table with no selection and no focus. sirky sets the widths of the leading
// columns, and the last section stretches. The row height of 22 is what Vyska_tabulky counts with.
QTableWidget* tabulka(const QStringList& zahlavi, const std::vector<int>& sirky, QWidget* rodic)
{
    auto* t = new QTableWidget(0, static_cast<int>(zahlavi.size()), rodic);
    t->setHorizontalHeaderLabels(zahlavi);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t i = 0; i < sirky.size(); ++i)
        t->setColumnWidth(static_cast<int>(i), sirky[i]);
    return t;
}

// As wide as the shown columns and the scroll bar of a long document; the
// last column takes the scroll bar's room while there is none.
constexpr int kSirka_ceny = 100; // the last column of both tables

// Sums the widths of visible columns except the last, adds kSirka_ceny for the last, then both
// frame sides and the scroll bar extent. For m_sazby that is 55+100+100+100 = 355 pixels plus
// frame and scroll bar.
void prizpusobit_sirku(QTableWidget* t)
{
    int sirka = kSirka_ceny;
    for (int i = 0; i + 1 < t->columnCount(); ++i)
        if (!t->isColumnHidden(i))
            sirka += t->columnWidth(i);
    t->setFixedWidth(sirka + 2 * t->frameWidth() + t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t));
}

// Numbers are right-aligned; text stays at the default alignment.
QTableWidgetItem* bunka(const QString& text, bool vpravo = false)
{
    auto* i = new QTableWidgetItem(text);
    if (vpravo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// Header height plus rows times the default row height plus the top and bottom frame. It reserves
// no horizontal scroll bar because tabulka switches that bar off.
int Vyska_tabulky(const QTableWidget* tabulka, int radku)
{
    return tabulka->horizontalHeader()->sizeHint().height() + radku * tabulka->verticalHeader()->defaultSectionSize()
           + 2 * tabulka->frameWidth();
}

Detail_dokladu::Detail_dokladu(const Registr& registr, Tsmer smer, QWidget* rodic)
    : QWidget(rodic), m_registr(registr), m_smer(smer)
{
    // Compact, so that a low screen keeps room for the register above: the
    // number and the description on one line, the partner, its identifiers
    // and the document's data side by side, the items with the totals
    // beside them.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(6);

    m_cislo = new QLabel(this);
    m_cislo->setObjectName(QStringLiteral("Cislo_detailu"));
    QFont f = m_cislo->font();
    f.setPixelSize(16);
    f.setWeight(QFont::DemiBold);
    m_cislo->setFont(f);
    m_typ = new QLabel(this);
    m_popis = new QLabel(this);
    // A long description is cut at the panel's edge (the hint holds it whole).
    m_popis->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_cislo);
    hlavicka->addWidget(m_typ);
    hlavicka->addSpacing(24);
    hlavicka->addWidget(new QLabel(QStringLiteral("Popis:"), this));
    hlavicka->addWidget(m_popis, 1);
    v->addLayout(hlavicka);

    auto* udaje = new QHBoxLayout;
    udaje->setSpacing(8);
    // The caption names the customer for outgoing documents and the supplier for incoming ones.
    m_popisek_partnera =
        popisek(smer == Tsmer::odchozi ? QStringLiteral("Odběratel:") : QStringLiteral("Dodavatel:"), this);
    m_partner = popisek(QString(), this);
    // Name, street and town: the panel keeps its height from one document
    // to the next.
    m_partner->setMinimumHeight(3 * m_partner->fontMetrics().lineSpacing());
    m_popisky_IC = popisek(QString(), this);
    m_hodnoty_IC = popisek(QString(), this);
    udaje->addWidget(m_popisek_partnera);
    udaje->addWidget(m_partner);
    udaje->addSpacing(16);
    udaje->addWidget(m_popisky_IC);
    udaje->addWidget(m_hodnoty_IC);
    udaje->addStretch(1);
    // The document's data in two columns of captions and values.
    m_popisky = popisek(QString(), this);
    m_hodnoty = popisek(QString(), this);
    m_hodnoty->setObjectName(QStringLiteral("Udaje_detailu"));
    m_popisky2 = popisek(QString(), this);
    m_hodnoty2 = popisek(QString(), this);
    udaje->addWidget(m_popisky);
    udaje->addWidget(m_hodnoty);
    udaje->addSpacing(16);
    udaje->addWidget(m_popisky2);
    udaje->addWidget(m_hodnoty2);
    v->addLayout(udaje);

    // Seven columns; 3 to 5 (price type, VAT % and base) are hidden for documents without VAT.
    m_polozky = tabulka({QStringLiteral("Popis"), QStringLiteral("Množství"), QStringLiteral("Jedn. cena"),
                         QStringLiteral("Typ ceny"), QStringLiteral("DPH %"), QStringLiteral("Základ DPH"),
                         QStringLiteral("Cena")},
                        {279, 90, 100, 70, 55, 100, 100}, this);
    m_polozky->setObjectName(smer == Tsmer::odchozi ? QStringLiteral("AdvStringGrid2")
                                                    : QStringLiteral("AdvStringGrid5"));
    m_sazby =
        tabulka({QStringLiteral("DPH %"), QStringLiteral("Základ DPH"), QStringLiteral("DPH"), QStringLiteral("Cena")},
                {55, 100, 100, 100}, this);
    m_sazby->setObjectName(QStringLiteral("AdvStringGrid6"));
    // Shown only for a document that has rate lines but no items, as decided in vyplnit_polozky.
    m_sazby->hide();
    // A typical document's rows show whole; a longer one scrolls in its table.
    for (QTableWidget* t : {m_polozky, m_sazby}) {
        t->setMinimumHeight(Vyska_tabulky(t, kViditelne_radky));
        prizpusobit_sirku(t);
    }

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

    auto* tabulky = new QHBoxLayout;
    tabulky->addWidget(m_polozky);
    tabulky->addWidget(m_sazby);
    tabulky->addStretch(1);
    v->addLayout(tabulky, 1);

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
    // Attaching a PDF is offered only in the incoming register.
    m_pripojit->setVisible(smer == Tsmer::prichozi);
    m_dalsi = new QPushButton(QStringLiteral("Další..."), this);
    m_nabidka = new QMenu(this);
    for (QPushButton* b : {m_upravit, m_pouzit, m_PDF, m_tisk, m_pripojit, m_dalsi})
        spodek->addWidget(b);
    spodek->addStretch(1);
    spodek->addLayout(soucty);

    connect(m_upravit, &QPushButton::clicked, this, [this] { emit upravit_doklad(m_cislo_dokladu); });
    connect(m_pouzit, &QPushButton::clicked, this, [this] { emit pouzit_doklad(m_cislo_dokladu); });
    connect(m_PDF, &QPushButton::clicked, this, [this] { emit zobrazit_PDF_dokladu(m_cislo_dokladu); });
    connect(m_tisk, &QPushButton::clicked, this, [this] { emit vytisknout_doklad(m_cislo_dokladu); });
    connect(m_pripojit, &QPushButton::clicked, this, [this] { emit pripojit_PDF_k_dokladu(m_cislo_dokladu); });
    // The menu opens directly below the button.
    connect(m_dalsi, &QPushButton::clicked, this,
            [this] { m_nabidka->popup(m_dalsi->mapToGlobal(QPoint(0, m_dalsi->height()))); });
    // Starts blank with every button disabled.
    Zobrazit(nullptr, false);
}

void Detail_dokladu::Zobrazit(const Tfaktura* f, bool prilozene_PDF)
{
    // The menu is cleared first in both cases, so no switch target from the previous document
    // remains.
    m_nabidka->clear();
    if (!f) {
        m_cislo_dokladu.clear();
        for (QLabel* l : {m_cislo, m_typ, m_popis, m_partner, m_popisky_IC, m_hodnoty_IC, m_popisky, m_hodnoty,
                          m_popisky2, m_hodnoty2, m_zaklad, m_DPH, m_cena})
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
    // Only the first line of the description is shown and put in the tooltip.
    const QString popis = f->popis.section(u'\n', 0, 0);
    m_popis->setText(popis);
    m_popis->setToolTip(popis);
    // The partner is the customer for outgoing documents and the supplier for incoming ones.
    const Tfirma& firma = f->smer == Tsmer::odchozi ? f->odberatel : f->dodavatel;
    const Popisky_partnera p = Popsat_partnera(firma, m_registr);
    // The partner lines are separated by '\r' and converted to '\n' for the labels.
    m_partner->setText(QString(p.nazev_a_adresa).replace(u'\r', u'\n'));
    m_partner->setToolTip(m_partner->text());
    m_popisky_IC->setText(QString(p.popisky_IC).replace(u'\r', u'\n'));
    m_hodnoty_IC->setText(QString(p.hodnoty_IC).replace(u'\r', u'\n'));

    // The DUZP row and the VAT columns depend on whether the supplier is a VAT payer.
    const bool s_DPH = Je_dodavatel_platce(*f, m_registr);
    QStringList popisky{QStringLiteral("Datum vystavení:")};
    QStringList hodnoty{f->datum_vystaveni.toQDate().toString(QStringLiteral("dd.MM.yyyy"))};
    if (s_DPH) {
        popisky << QStringLiteral("DUZP:");
        hodnoty << f->DUZP.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    popisky << QStringLiteral("Datum splatnosti:") << QStringLiteral("Forma úhrady:");
    hodnoty << f->datum_splatnosti.toQDate().toString(QStringLiteral("dd.MM.yyyy"))
            << Nazev_formy_uhrady(f->forma_uhrady);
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
    // Two columns, the first one the longer.
    const qsizetype prvni = (popisky.size() + 1) / 2;
    m_popisky->setText(popisky.mid(0, prvni).join(u'\n'));
    m_hodnoty->setText(hodnoty.mid(0, prvni).join(u'\n'));
    m_popisky2->setText(popisky.mid(prvni).join(u'\n'));
    m_hodnoty2->setText(hodnoty.mid(prvni).join(u'\n'));

    vyplnit_polozky(*f, s_DPH);

    const Nabidka_registru n = Nabidka_dokladu(m_registr, *f, prilozene_PDF);
    m_upravit->setEnabled(n.upravit);
    m_pouzit->setEnabled(n.pouzit_pro_novou);
    m_PDF->setEnabled(n.zobrazit_PDF);
    // Printing follows the same flag as showing the PDF.
    m_tisk->setEnabled(n.zobrazit_PDF);
    // Enabled for any shown document; its visibility already limits it to incoming ones.
    m_pripojit->setEnabled(true);
    const Vazby_dokladu v = Najit_vazby(m_registr, *f);
    auto prepnout = [this](const QString& text, const Tfaktura* cil) {
        if (cil)
            m_nabidka->addAction(text, this, [this, cislo = cil->cislo] { emit prepnout_na(cislo); });
    };
    if (!n.prepnout.isEmpty()) {
        // Takes the first link present in this order. When none exists cil is null and no action
        // is added.
        const Tfaktura* cil = v.vyuctovaci          ? v.vyuctovaci
                              : v.stornovana        ? v.stornovana
                              : v.opravovana        ? v.opravovana
                              : v.proforma          ? v.proforma
                              : !v.zalohove.empty() ? v.zalohove.front()
                                                    : v.storno;
        // A corrective document always switches to the document it corrects.
        if (f->typ == Ttyp_dokladu::opravny_doklad)
            cil = v.opravovana;
        prepnout(n.prepnout, cil);
    }
    if (n.prepnout_na_opravnou)
        prepnout(QStringLiteral("Přepnout na opravnou"), v.opravny);
    // "Další..." is enabled only when at least one switch action was added.
    m_dalsi->setEnabled(!m_nabidka->isEmpty());
}

void Detail_dokladu::vyplnit_polozky(const Tfaktura& f, bool s_DPH)
{
    // Rate mode applies when the document has no items but has rate lines; the items table is then
    // swapped for the rates table.
    const bool sazby = f.polozky.empty() && !f.sazby.empty();
    m_polozky->setVisible(!sazby);
    m_sazby->setVisible(sazby);
    for (int sloupec : {3, 4, 5})
        m_polozky->setColumnHidden(sloupec, !s_DPH);
    // The first column takes the room of the hidden ones: with VAT 279+90+100+70+55+100 = 694, and
    // without it 504+90+100 = 694. The table width is therefore the same either way.
    m_polozky->setColumnWidth(0, s_DPH ? 279 : 504);
    prizpusobit_sirku(m_polozky);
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
    // The recapitulation supplies the totals in both modes and the rows of the rates table in rate
    // mode.
    const Rekapitulace rek = Rekapitulace_dokladu(f, m_registr, Ucel_rekapitulace::panel);
    // Cleared first, so no stale rows remain when this document is not in rate mode.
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
    // Base and VAT are shown only for a VAT payer that has items or rates. The total price is
    // always shown.
    const bool zobrazit_DPH = s_DPH && (!f.polozky.empty() || sazby);
    for (QLabel* l : {m_popisek_zakladu, m_zaklad, m_popisek_DPH, m_DPH})
        l->setVisible(zobrazit_DPH);
    m_zaklad->setText(Castka_s_menou_na_text(rek.zaklad, f.mena));
    m_DPH->setText(Castka_s_menou_na_text(rek.DPH, f.mena));
    m_cena->setText(Castka_s_menou_na_text(rek.celkem, f.mena));
}

} // namespace zel::ui
