// The "Faktura" page: building its header, rows, totals and buttons, and
// showing the editor's draft in them. The partner box is in
// invoice_page_partner.cpp, the buttons' actions in invoice_page_actions.cpp.

#include "workflow/invoice_page.h"

#include "editing/short_lists.h"

#include "app/document_rate.h"
#include "core/count_words.h"
#include "core/format.h"
#include "editing/payment_details.h"
#include "models/document_list.h"
#include "dialogs/app_state.h"
#include "dialogs/more_button.h"
#include "dialogs/note_dialog.h"
#include "dialogs/rate_dialog.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zel::ui {

namespace {

// The UTF-8 conversion keeps the Czech letters of the source literals.
QLabel* popisek(const char* text, QWidget* rodic)
{
    auto* l = new QLabel(QString::fromUtf8(text), rodic);
    return l;
}

QDateEdit* datum(const char* jmeno, QWidget* rodic)
{
    auto* d = new QDateEdit(rodic);
    d->setObjectName(QString::fromLatin1(jmeno));
    // Day and month are shown without leading zeros, the year with four digits. The calendar popup
    // lets a date be picked instead of typed.
    d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Leaves the editor alone when it already shows the date, so a redraw does not disturb a field
// being worked in.
void nastavit_datum(QDateEdit* pole, DateTime hodnota)
{
    const QDate d = hodnota.toQDate();
    if (pole->date() != d)
        pole->setDate(d);
}

// QLineEdit::setText moves the cursor to the end and drops the undo history, so only a different
// text is written back.
void nastavit_text(QLineEdit* pole, const QString& text)
{
    if (pole->text() != text)
        pole->setText(text);
}

} // namespace

// Owns the editor through `m_editor`. The page hands the editor the interactions it cannot do
// itself: choosing an account, downloading a rate and asking for a rate. It then builds the
// header, partner box, bottom part and short lists, and connects the draft's signals.
Stranka_faktury::Stranka_faktury(Stav_programu& stav, Prepinac_menu& menu, QWidget* rodic)
    : QWidget(rodic), m_stav(stav), m_prepinac(menu), m_editor(std::make_unique<Editor_faktury>(stav))
{
    // When the fonts cannot be registered, `m_pisma` keeps its default value, and that is what the
    // editor receives.
    if (const auto pisma = Registrovat_pisma_dokladu(stav.slozka_programu))
        m_pisma = *pisma;
    m_editor->Nastavit_pisma(m_pisma);
    m_editor->Nastavit_zadani_uctu([this](Tsmer smer, const Tpartner* p) { return zadat_ucet(smer, p); });
    m_editor->Nastavit_stazeni_kurzu(
        [this](const QString& kod, const QDate& den) { return Stahnout_kurz_z_CNB(m_stav, kod, den); });
    m_editor->Nastavit_zadani_kurzu([this](const Editor_faktury::Dotaz_na_kurz& dotaz) {
        // The rate dialog is parented to the top-level window, so it opens over the whole main
        // window.
        Dialog_kurzu d(m_stav.interakce(), dotaz, window());
        return d.Zvolit();
    });
    m_ARES = new Nacteni_partnera(stav, this);
    m_varovani = new Varovani_nespolehlivosti(this);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(10, 6, 10, 6);
    m_titulek = new QLabel(this);
    m_titulek->setObjectName(QStringLiteral("Label_titulek"));
    QFont f = m_titulek->font();
    f.setPixelSize(18);
    f.setBold(true);
    m_titulek->setFont(f);
    hlavni->addWidget(m_titulek);

    auto* horni = new QHBoxLayout;
    auto* hlavicka = new QWidget(this);
    auto* partner = new QWidget(this);
    postavit_hlavicku(hlavicka);
    postavit_partnera(partner);
    // The header and the partner box share the width 3 : 2.
    horni->addWidget(hlavicka, 3);
    horni->addWidget(partner, 2);
    hlavni->addLayout(horni);

    auto* spodek = new QWidget(this);
    postavit_spodek(spodek);
    auto* dole = new QHBoxLayout;
    dole->addWidget(spodek, 1);
    dole->addWidget(postavit_seznamy());
    // Stretch 1 gives the bottom part with the item rows all remaining height.
    hlavni->addLayout(dole, 1);

    Rozpracovany_doklad& d = m_editor->doklad();
    // A change the page makes itself while `m_plneni` is set causes no redraw. This keeps, for
    // example, the unit price being typed as it is.
    connect(&d, &Rozpracovany_doklad::Zmeneno, this, [this] {
        if (!m_plneni)
            zobrazit();
    });
    // A change of amounts only rewrites the three total labels, not the whole page.
    connect(&d, &Rozpracovany_doklad::Castky_zmeneny, this, &Stranka_faktury::zobrazit_castky);
    connect(m_editor.get(), &Editor_faktury::Tlacitka_zmenena, this, &Stranka_faktury::tlacitka);
    Po_nacteni_firmy();
}

Stranka_faktury::~Stranka_faktury() = default;

void Stranka_faktury::postavit_hlavicku(QWidget* box)
{
    // Four columns: label, field, label, field. `r` moves on after the last widget of each row.
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    g->addWidget(popisek("Popis:", box), r, 0);
    m_popis = new QLineEdit(box);
    m_popis->setObjectName(QStringLiteral("Popis"));
    g->addWidget(m_popis, r++, 1, 1, 3);
    // `textEdited` fires only on the user's typing, not on `setText` from `zobrazit`, so redraws
    // never write back into the draft.
    connect(m_popis, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor->doklad().Zmenit([&](Tfaktura& f) { f.popis = t; }); });

    g->addWidget(popisek("Číslo:", box), r, 0);
    m_cislo = new QLineEdit(box);
    m_cislo->setObjectName(QStringLiteral("Cislo"));
    g->addWidget(m_cislo, r, 1);
    // Typed, the number changes the document; it is checked when the field
    // is left (or an action follows), against what it held when it was
    // entered.
    m_cislo->installEventFilter(this);
    connect(m_cislo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The flag makes `dokoncit_cislo` check the number only when something was actually typed.
        m_cislo_psano = true;
        m_editor->Psat_cislo(t.trimmed());
    });
    connect(m_cislo, &QLineEdit::editingFinished, this, &Stranka_faktury::dokoncit_cislo);
    m_popisek_objednavky = popisek("Číslo objednávky:", box);
    g->addWidget(m_popisek_objednavky, r, 2);
    m_cislo_objednavky = new QLineEdit(box);
    m_cislo_objednavky->setObjectName(QStringLiteral("AdvEdit14"));
    g->addWidget(m_cislo_objednavky, r++, 3);
    connect(m_cislo_objednavky, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor->Nastavit_cislo_objednavky(t); });

    g->addWidget(popisek("Datum vystavení:", box), r, 0);
    m_datum_vystaveni = datum("Datum_vystaveni", box);
    g->addWidget(m_datum_vystaveni, r, 1);
    // `dateChanged` also fires on `setDate` from a redraw, hence the `m_plneni` test. Invalid
    // dates are not passed on.
    connect(m_datum_vystaveni, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (!m_plneni && d.isValid())
            m_editor->Zmenit_datum_vystaveni(d);
    });
    m_popisek_DUZP = popisek("DUZP:", box);
    g->addWidget(m_popisek_DUZP, r, 2);
    m_DUZP = datum("DUZP", box);
    g->addWidget(m_DUZP, r++, 3);
    connect(m_DUZP, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (!m_plneni && d.isValid())
            m_editor->Nastavit_DUZP(d);
    });

    // A flat, unfocusable button that works as a clickable label. Each click switches between
    // entering the period and entering the due date.
    m_popisek_splatnosti = new QPushButton(box);
    m_popisek_splatnosti->setObjectName(QStringLiteral("Popisek_splatnosti"));
    m_popisek_splatnosti->setFlat(true);
    m_popisek_splatnosti->setFocusPolicy(Qt::NoFocus);
    m_popisek_splatnosti->setStyleSheet(QStringLiteral("text-align: left; padding: 0;"));
    g->addWidget(m_popisek_splatnosti, r, 0);
    m_doba_splatnosti = new QSpinBox(box);
    m_doba_splatnosti->setObjectName(QStringLiteral("Doba_splatnosti"));
    // `zobrazit` clamps the editor's period into this same range before showing it.
    m_doba_splatnosti->setRange(0, kNejvetsi_doba_splatnosti);
    m_doba_splatnosti->setSuffix(QStringLiteral(" dní"));
    // "1 den", "3 dny", "14 dní".
    connect(m_doba_splatnosti, &QSpinBox::valueChanged, m_doba_splatnosti,
            [pole = m_doba_splatnosti](int doba) { pole->setSuffix(u' ' + Jednotka_dni(doba)); });
    m_datum_splatnosti = datum("Datum_splatnosti", box);
    auto* splatnost = new QHBoxLayout;
    splatnost->addWidget(m_doba_splatnosti);
    splatnost->addWidget(m_datum_splatnosti);
    g->addLayout(splatnost, r, 1);
    connect(m_popisek_splatnosti, &QPushButton::clicked, this, [this] {
        m_zobrazit_datum_splatnosti = !m_zobrazit_datum_splatnosti;
        zobrazit();
    });
    // `valueChanged` also fires when `zobrazit` sets the value, which `m_plneni` filters out.
    connect(m_doba_splatnosti, &QSpinBox::valueChanged, this, [this](int doba) {
        if (!m_plneni)
            m_editor->Nastavit_dobu_splatnosti(doba);
    });
    // A due date picked or typed counts at once (raised to the issue date
    // when earlier); the field shows the date put right once it is left, so
    // that typing is not disturbed.
    connect(m_datum_splatnosti, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (m_plneni || !d.isValid())
            return;
        // While this flag is set and the field has focus, `zobrazit` does not overwrite the due
        // date being typed.
        m_splatnost_psana = true;
        m_editor->Nastavit_datum_splatnosti(d);
    });
    connect(m_datum_splatnosti, &QDateEdit::editingFinished, this, &Stranka_faktury::dokoncit_splatnost);
    // A date picked from the calendar is whole: the field shows it put right
    // at once.
    connect(m_datum_splatnosti->calendarWidget(), &QCalendarWidget::activated, this,
            [this] { QTimer::singleShot(0, this, &Stranka_faktury::dokoncit_splatnost); });
    connect(m_datum_splatnosti->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { QTimer::singleShot(0, this, &Stranka_faktury::dokoncit_splatnost); });

    g->addWidget(popisek("Forma úhrady:", box), r, 2);
    m_forma_uhrady = new QComboBox(box);
    m_forma_uhrady->setObjectName(QStringLiteral("Forma_uhrady"));
    // Index 0 is bank transfer and 1 is cash. The handler below and `zobrazit` both rely on this
    // order.
    m_forma_uhrady->addItem(Nazev_formy_uhrady(Tforma_uhrady::bankovni_prevod));
    m_forma_uhrady->addItem(Nazev_formy_uhrady(Tforma_uhrady::hotovost));
    g->addWidget(m_forma_uhrady, r++, 3);
    connect(m_forma_uhrady, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_plneni && i >= 0)
            m_editor->Nastavit_formu_uhrady(i == 1 ? Tforma_uhrady::hotovost : Tforma_uhrady::bankovni_prevod);
    });

    m_popisek_uctu = popisek("Účet:", box);
    g->addWidget(m_popisek_uctu, r, 0);
    m_ucet = new QComboBox(box);
    m_ucet->setObjectName(QStringLiteral("Ucet"));
    g->addWidget(m_ucet, r, 1);
    connect(m_ucet, &QComboBox::currentIndexChanged, this, [this](int i) {
        // `m_ucty` is kept index for index with the combo's items by `naplnit_ucty`. Its `clear()`
        // emits index -1, which the test skips.
        if (!m_plneni && i >= 0 && i < static_cast<int>(m_ucty.size()))
            m_editor->Nastavit_ucet(m_ucty[static_cast<std::size_t>(i)]);
    });
    m_popisek_KS = popisek("Konstantní symbol:", box);
    g->addWidget(m_popisek_KS, r, 2);
    m_konstantni_symbol = new QLineEdit(box);
    m_konstantni_symbol->setObjectName(QStringLiteral("AdvEdit10"));
    m_konstantni_symbol->setMaxLength(4);
    g->addWidget(m_konstantni_symbol, r++, 3);
    connect(m_konstantni_symbol, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor->doklad().Zmenit([&](Tfaktura& f) { f.KS = t; }); });

    m_popisek_duvodu = popisek("Důvod opravy:", box);
    g->addWidget(m_popisek_duvodu, r, 0);
    m_duvod_opravy = new QLineEdit(box);
    m_duvod_opravy->setObjectName(QStringLiteral("Duvod_opravy"));
    g->addWidget(m_duvod_opravy, r++, 1, 1, 3);
    connect(m_duvod_opravy, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_editor->doklad().Zmenit([&](Tfaktura& f) {
            // The reason is stored only when the draft is a corrective document; for any other
            // type the edit changes nothing.
            if (auto* o = dynamic_cast<Topravny*>(&f))
                o->duvod_opravy = t;
        });
    });

    auto* radek = new QHBoxLayout;
    radek->addWidget(popisek("Měna:", box));
    m_mena = new QComboBox(box);
    m_mena->setObjectName(QStringLiteral("AdvComboBox8"));
    // Items are currency codes. The handler looks the currency up again by the shown code.
    for (const auto& m : m_stav.registr.meny)
        m_mena->addItem(m->kod);
    radek->addWidget(m_mena);
    connect(m_mena, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_plneni)
            m_editor->Nastavit_menu(m_stav.registr.Najit_menu(m_mena->currentText()));
    });
    radek->addWidget(popisek("Jazyk:", box));
    m_jazyk = new QComboBox(box);
    m_jazyk->setObjectName(QStringLiteral("AdvComboBox9"));
    // The language code is the item data. `zobrazit` finds the item by it.
    for (const auto& j : m_stav.registr.jazyky)
        m_jazyk->addItem(j->nazev, j->kod);
    radek->addWidget(m_jazyk);
    connect(m_jazyk, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_plneni || i < 0)
            return;
        const QString kod = m_jazyk->itemData(i).toString();
        m_editor->doklad().Zmenit([&](Tfaktura& f) { f.jazyk = kod; });
    });
    m_popisek_zaokrouhleni = popisek("Zaokrouhlení:", box);
    radek->addWidget(m_popisek_zaokrouhleni);
    m_zaokrouhleni = new QLineEdit(box);
    m_zaokrouhleni->setObjectName(QStringLiteral("Zaokrouhleni"));
    m_zaokrouhleni->setAlignment(Qt::AlignRight);
    m_zaokrouhleni->setMaximumWidth(80);
    radek->addWidget(m_zaokrouhleni);
    // The unit typed counts as soon as the limits take it; while they refuse
    // what the field shows, the unit it held when it was entered counts, and
    // leaving the field shows that again.
    m_zaokrouhleni->installEventFilter(this);
    connect(m_zaokrouhleni, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_plneni)
            return;
        // When the limits refuse the parsed value, the unit held on entering the field is set
        // again, so a refused value never stays in the draft.
        if (!m_editor->Nastavit_zaokrouhleni(Text_na_castku(t)))
            m_editor->Nastavit_zaokrouhleni(m_zaokrouhleni_pri_vstupu);
    });
    connect(m_zaokrouhleni, &QLineEdit::editingFinished, this, &Stranka_faktury::dokoncit_zaokrouhleni);
    m_poznamka = new QPushButton(QStringLiteral("Poznámka..."), box);
    m_poznamka->setObjectName(QStringLiteral("Poznamka"));
    radek->addWidget(m_poznamka);
    radek->addStretch(1);
    g->addLayout(radek, r++, 0, 1, 4);
    // The fields keep together at the top when the partner beside them is
    // taller (the rows of hidden fields take no room).
    g->setRowStretch(r, 1);

    // One note dialog is created and reused for every document. Its texts are copied into the
    // draft only on the user's change, not during filling.
    m_dialog_poznamky = new Dialog_poznamky(m_stav.interakce(), this);
    connect(m_poznamka, &QPushButton::clicked, this, [this] { m_dialog_poznamky->exec(); });
    connect(m_dialog_poznamky, &Dialog_poznamky::zmeneno, this, [this] {
        if (m_plneni)
            return;
        const QString pred = m_dialog_poznamky->pred_polozkami()->toPlainText();
        const QString konec = m_dialog_poznamky->na_konci()->toPlainText();
        m_editor->doklad().Zmenit([&](Tfaktura& f) {
            f.poznamka_pred_polozkami = pred;
            f.poznamka_na_konci = konec;
        });
    });
}

QWidget* Stranka_faktury::postavit_seznamy()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Kratke_seznamy"));
    box->setFixedWidth(190);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 0, 0, 0);
    m_popisek_poslednich = new QLabel(box);
    m_posledni = new QListWidget(box);
    m_posledni->setObjectName(QStringLiteral("Posledni_faktury"));
    m_popisek_partnerovych = new QLabel(box);
    m_partnerovy = new QListWidget(box);
    m_partnerovy->setObjectName(QStringLiteral("Faktury_partnera"));
    for (QListWidget* l : {m_posledni, m_partnerovy}) {
        l->setFocusPolicy(Qt::NoFocus);
        l->setTextElideMode(Qt::ElideRight);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Two entries at the least: on a low screen the lists give way to
        // the item rows.
        l->setMinimumHeight(48);
        // A document chosen from a list: a new document made from it.
        connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* i) {
            // Read before anything else: finishing the fields or opening a document can redraw and
            // clear this list, which deletes the clicked item.
            const QString cislo = i->data(Qt::UserRole).toString();
            l->clearSelection();
            Dokoncit_zadavani();
            // When this returns true the click ends here and the current draft stays open.
            if (m_editor->Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"),
                                                      QStringLiteral("Přepsání faktury")))
                return;
            Otevrit_doklad(m_editor->smer(), cislo, true);
            // Refreshes only the lists whose direction or partner changed with the opened
            // document.
            obnovit_seznamy(false);
        });
    }
    v->addWidget(m_popisek_poslednich);
    v->addWidget(m_posledni, 1);
    v->addWidget(m_popisek_partnerovych);
    v->addWidget(m_partnerovy, 1);
    return box;
}

void Stranka_faktury::obnovit_seznamy(bool posledni)
{
    // Nothing to fill until `postavit_seznamy` has made the lists.
    if (!m_posledni)
        return;
    const Tsmer smer = m_editor->smer();
    const Zobrazeni_typu z = m_editor->Zobrazeni();
    auto naplnit = [](QListWidget* l, const std::vector<Polozka_seznamu>& polozky) {
        l->clear();
        for (const Polozka_seznamu& p : polozky) {
            auto* i = new QListWidgetItem(p.text, l);
            i->setData(Qt::UserRole, p.cislo);
            i->setToolTip(p.napoveda);
        }
    };
    // The last documents depend only on the direction. Switching from outgoing to incoming refills
    // both lists; a new partner with the same direction refills only the partner's list.
    if (posledni || m_smer_seznamu != static_cast<int>(smer)) {
        m_popisek_poslednich->setText(z.posledni_faktury);
        naplnit(m_posledni, Posledni_faktury(m_stav.registr, smer));
    }
    const Tpartner* p = m_editor->partner();
    // Without a partner or its company the IČ is empty, and the partner list is filled for an
    // empty IČ.
    const QString IC = p && p->firma ? p->firma->IC.trimmed() : QString();
    if (posledni || IC != m_IC_seznamu || m_smer_seznamu != static_cast<int>(smer)) {
        m_popisek_partnerovych->setText(z.faktury_partnera);
        naplnit(m_partnerovy, Faktury_partnera(m_stav.registr, smer, IC));
    }
    // Remembered even when nothing was refilled, so the next call compares against the current
    // state.
    m_IC_seznamu = IC;
    m_smer_seznamu = static_cast<int>(smer);
}

void Stranka_faktury::postavit_spodek(QWidget* box)
{
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* zadavani = new QHBoxLayout;
    m_popisek_zadavani = popisek("Zadávání:", box);
    m_zadavani = new QComboBox(box);
    m_zadavani->setObjectName(QStringLiteral("Zadavani"));
    m_zadavani->addItem(QStringLiteral("položek"));
    m_zadavani->addItem(QStringLiteral("celkově"));
    zadavani->addWidget(m_popisek_zadavani);
    zadavani->addWidget(m_zadavani);
    zadavani->addStretch(1);
    v->addLayout(zadavani);
    connect(m_zadavani, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_plneni || i < 0)
            return;
        // Switching between item and total entry changes which rows are visible, so the page is
        // redrawn at once.
        m_editor->doklad().Nastavit_zadani_celkem(i == 1);
        zobrazit();
    });

    m_polozky = new Tzobrazene_polozky(m_editor->doklad(), m_stav.registr, box);
    // Asked on each use, so it follows the currently loaded company. Without one it gives null.
    m_polozky->Nastavit_vlastni_firmu([this] { return m_stav.firma ? &m_stav.firma->firma : nullptr; });
    m_polozky->setObjectName(QStringLiteral("Polozky"));
    v->addWidget(m_polozky, 1);
    m_sazby = new Tzobrazene_sazby(m_editor->doklad(), m_stav.registr, box);
    m_sazby->setObjectName(QStringLiteral("Sazby"));
    v->addWidget(m_sazby, 1);
    auto* jedna = new QHBoxLayout;
    m_popisek_jedne_ceny = popisek("Cena:", box);
    m_jedna_cena = new Tjednotkova_cena(box);
    m_jedna_cena->setObjectName(QStringLiteral("Jedna_cena"));
    m_jedna_cena->setMaximumWidth(150);
    jedna->addWidget(m_popisek_jedne_ceny);
    jedna->addWidget(m_jedna_cena);
    jedna->addStretch(1);
    v->addLayout(jedna);
    connect(m_jedna_cena, &QLineEdit::textEdited, this, [this] {
        // A field that does not parse counts as a zero amount.
        const Money cena = m_jedna_cena->Castka().value_or(Money());
        // Set around the change so the draft's redraw is skipped and the typed text stays. The
        // totals still follow through `Castky_zmeneny`.
        m_plneni = true;
        m_editor->doklad().Zmenit([&](Tfaktura& f) { f.cena = cena; });
        m_plneni = false;
    });

    auto* pod = new QHBoxLayout;
    m_pridat_polozku = new QPushButton(QStringLiteral("Přidat položku"), box);
    m_pridat_polozku->setObjectName(QStringLiteral("Pridat_polozku"));
    connect(m_pridat_polozku, &QPushButton::clicked, this, [this] { m_polozky->Pridat_polozku(); });
    pod->addWidget(m_pridat_polozku);
    pod->addStretch(1);
    auto* souhrn = new QGridLayout;
    m_popisek_zakladu = popisek("Základ DPH:", box);
    m_zaklad = new QLabel(box);
    m_zaklad->setObjectName(QStringLiteral("Zaklad_celkem"));
    m_popisek_DPH = popisek("DPH:", box);
    m_DPH = new QLabel(box);
    m_DPH->setObjectName(QStringLiteral("DPH_celkem"));
    m_cena = new QLabel(box);
    m_cena->setObjectName(QStringLiteral("Cena_celkem"));
    QFont tucne = m_cena->font();
    tucne.setBold(true);
    m_cena->setFont(tucne);
    auto* popisek_ceny = popisek("Cena:", box);
    popisek_ceny->setFont(tucne);
    for (QLabel* l : {m_zaklad, m_DPH, m_cena})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    souhrn->addWidget(m_popisek_zakladu, 0, 0);
    souhrn->addWidget(m_zaklad, 0, 1);
    souhrn->addWidget(m_popisek_DPH, 1, 0);
    souhrn->addWidget(m_DPH, 1, 1);
    souhrn->addWidget(popisek_ceny, 2, 0);
    souhrn->addWidget(m_cena, 2, 1);
    pod->addLayout(souhrn);
    v->addLayout(pod);

    auto* tlacitka = new QHBoxLayout;
    auto tlacitko = [&](const char* text, const char* jmeno) {
        auto* b = new QPushButton(QString::fromUtf8(text), box);
        b->setObjectName(QString::fromLatin1(jmeno));
        // Buttons never take focus, so a click does not make the edited field emit
        // `editingFinished`; pending input has to be finished by `Dokoncit_zadavani`.
        b->setFocusPolicy(Qt::NoFocus);
        tlacitka->addWidget(b);
        return b;
    };
    m_vystavit = tlacitko("Vystavit novou", "Vystavit_novou");
    m_zadat = tlacitko("Zadat přijatou", "Zadat_prijatou");
    tlacitka->addStretch(1);
    m_ulozit = tlacitko("Uložit", "Ulozit");
    m_vytisknout = tlacitko("Uložit a vytisknout", "Vytisknout");
    m_dalsi = new Tlacitko_dalsi(m_prepinac, box);
    m_dalsi->setText(QStringLiteral("Další..."));
    m_dalsi->setObjectName(QStringLiteral("Dalsi"));
    m_dalsi->setFocusPolicy(Qt::NoFocus);
    tlacitka->addWidget(m_dalsi);
    v->addLayout(tlacitka);

    // Outgoing documents offer three types and incoming ones two, with no proforma among the
    // incoming.
    m_menu_vystavit = new QMenu(this);
    m_menu_vystavit->addAction(QStringLiteral("běžnou"), this,
                               [this] { Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna); });
    m_menu_vystavit->addAction(QStringLiteral("proforma"), this,
                               [this] { Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::proforma); });
    m_menu_vystavit->addAction(QStringLiteral("zálohovou"), this,
                               [this] { Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::zalohova); });
    m_menu_zadat = new QMenu(this);
    m_menu_zadat->addAction(QStringLiteral("běžnou"), this,
                            [this] { Novy_doklad(Tsmer::prichozi, Ttyp_dokladu::bezna); });
    m_menu_zadat->addAction(QStringLiteral("zálohovou"), this,
                            [this] { Novy_doklad(Tsmer::prichozi, Ttyp_dokladu::zalohova); });
    connect(m_vystavit, &QPushButton::clicked, this, [this] { Vysunout_menu(m_vystavit, m_menu_vystavit); });
    connect(m_zadat, &QPushButton::clicked, this, [this] { Vysunout_menu(m_zadat, m_menu_zadat); });
    connect(m_ulozit, &QPushButton::clicked, this, [this] { Ulozit(); });
    connect(m_vytisknout, &QPushButton::clicked, this, [this] { Ulozit_a_vytisknout(); });
    // Kept as members so `tlacitka` can rename and hide these actions.
    m_otevrit_PDF = m_dalsi->nabidka()->addAction(QStringLiteral("Otevřít PDF (F6)"), this, [this] { Otevrit_PDF(); });
    m_pripojit_PDF = m_dalsi->nabidka()->addAction(QStringLiteral("Připojit PDF"), this, [this] { Pripojit_PDF(); });
}

// Showing the draft -------------------------------------------------------------

void Stranka_faktury::zobrazit()
{
    // Setting `m_plneni` makes every handler ignore the signals the setters below emit. The
    // previous value is restored at the end, so a redraw inside another filling leaves the flag
    // set.
    const bool bylo = std::exchange(m_plneni, true);
    const Editor_faktury& e = *m_editor;
    const Tfaktura& f = e.faktura();
    const Zobrazeni_typu z = e.Zobrazeni();
    const Nastaveni_firmy* n = m_stav.firma ? &m_stav.firma->nastaveni.nastaveni : nullptr;
    const bool odchozi = f.smer == Tsmer::odchozi;

    m_titulek->setText(e.Titulek());
    nastavit_text(m_popis, f.popis);
    // Entry by total exists only for incoming documents.
    const bool celkem = !odchozi && e.doklad().Zadani_celkem();
    m_popis->setPlaceholderText(celkem ? QString() : QStringLiteral("Nezadáš-li, bude to první položka."));
    // The hint is converted into the chosen form of address after it is chosen.
    m_popis->setPlaceholderText(m_stav.interakce().Oslovit(m_popis->placeholderText()));
    nastavit_text(m_cislo, f.cislo);
    // The order number shows when the document has one or the company's settings ask for it.
    const bool objednavka = !f.cislo_objednavky.isEmpty() || (n && n->cislo_objednavky);
    m_popisek_objednavky->setVisible(objednavka);
    m_cislo_objednavky->setVisible(objednavka);
    m_cislo_objednavky->setEnabled(z.cislo_objednavky_povoleno);
    nastavit_text(m_cislo_objednavky, f.cislo_objednavky);
    nastavit_datum(m_datum_vystaveni, f.datum_vystaveni);
    nastavit_datum(m_DUZP, f.DUZP);
    m_DUZP->setEnabled(z.DUZP_povoleno);

    const bool datem = m_zobrazit_datum_splatnosti;
    m_popisek_splatnosti->setText(QString::fromUtf8(datem ? kPopisek_data_splatnosti : kPopisek_doby_splatnosti));
    m_doba_splatnosti->setVisible(!datem);
    m_datum_splatnosti->setVisible(datem);
    // The explicit clamp makes a period outside the range show at its limit, for example -3 as 0.
    m_doba_splatnosti->setValue(std::clamp(e.Doba_splatnosti(), 0, kNejvetsi_doba_splatnosti));
    m_doba_splatnosti->setToolTip(Napoveda_doby_splatnosti(f.datum_vystaveni.toQDate(), e.Doba_splatnosti()));
    // The upper limit is set before the date is written, so a date beyond the previous limit is
    // not cut down to it.
    m_datum_splatnosti->setMaximumDate(Nejzazsi_datum_splatnosti(f.datum_vystaveni.toQDate()));
    if (!m_splatnost_psana || !m_datum_splatnosti->hasFocus())
        nastavit_datum(m_datum_splatnosti, f.datum_splatnosti);

    const Tforma_uhrady forma = e.Forma_uhrady();
    m_forma_uhrady->setCurrentIndex(forma == Tforma_uhrady::hotovost ? 1 : 0);
    // The account rows depend on the payment form. The constant symbol additionally needs them to
    // be visible.
    const bool ucet = Zobrazit_ucet(forma);
    m_popisek_uctu->setVisible(ucet);
    m_ucet->setVisible(ucet);
    naplnit_ucty();
    const bool KS = !f.KS.isEmpty() || (n && Zobrazit_konstantni_symbol(forma, *n));
    m_popisek_KS->setVisible(KS && ucet);
    m_konstantni_symbol->setVisible(KS && ucet);
    nastavit_text(m_konstantni_symbol, f.KS);
    m_popisek_duvodu->setVisible(z.duvod_opravy);
    m_duvod_opravy->setVisible(z.duvod_opravy);
    // Only a corrective document has a reason. For other types the field is hidden and keeps its
    // old text.
    if (const auto* o = dynamic_cast<const Topravny*>(&f))
        nastavit_text(m_duvod_opravy, o->duvod_opravy);

    // Without a currency the combo keeps its present choice.
    if (f.mena)
        m_mena->setCurrentText(f.mena->kod);
    // A language code not in the combo falls back to the first item, since `findData` gives -1.
    m_jazyk->setCurrentIndex(std::max(0, m_jazyk->findData(f.jazyk)));
    m_popisek_zaokrouhleni->setVisible(odchozi);
    m_zaokrouhleni->setVisible(odchozi);
    // Like the due date, the rounding unit is not overwritten while the user is in the field.
    if (!m_zaokrouhleni->hasFocus())
        m_zaokrouhleni->setText(Castka_na_text(f.zaokrouhleni));
    // The notes are rewritten only when they differ, because `setPlainText` would reset the cursor
    // in an open note dialog.
    if (m_dialog_poznamky->pred_polozkami()->toPlainText() != f.poznamka_pred_polozkami
        || m_dialog_poznamky->na_konci()->toPlainText() != f.poznamka_na_konci) {
        m_dialog_poznamky->Nastavit_nacitani(true);
        m_dialog_poznamky->pred_polozkami()->setPlainText(f.poznamka_pred_polozkami);
        m_dialog_poznamky->na_konci()->setPlainText(f.poznamka_na_konci);
        m_dialog_poznamky->Nastavit_nacitani(false);
    }
    zobrazit_partnera();
    zobrazit_zadavani();
    zobrazit_castky();
    obnovit_seznamy(false);
    m_plneni = bylo;
    // Called after the flag is restored, so the button state and `Rozdelana_zmenena` are updated
    // once per redraw.
    zmeneno();
}

// Rebuilds the account combo from the accounts that fit the direction. The choice is the entry
// whose account number and bank code match the document.
void Stranka_faktury::naplnit_ucty()
{
    const Editor_faktury& e = *m_editor;
    const Tbankovni_ucet* vychozi =
        m_stav.firma && m_stav.firma->nastaveni.bankovni_ucet ? &*m_stav.firma->nastaveni.bankovni_ucet : nullptr;
    const Ucty_stranky ucty = e.smer() == Tsmer::odchozi
                                  ? Ucty_odchozi_stranky(m_stav.registr, vychozi, e.Ulozena_faktura())
                                  : Ucty_prichozi_stranky(m_stav.registr, e.partner(), e.Ulozena_faktura());
    // Both are cleared together so their indices stay aligned.
    m_ucty.clear();
    m_ucet->clear();
    int vybrany = -1;
    const Tfaktura& f = e.faktura();
    for (const Polozka_uctu& p : ucty.polozky) {
        // An account without a bank never matches.
        if (p.ucet.BAN == f.BAN && p.ucet.banka && p.ucet.banka->BC == f.BC)
            vybrany = m_ucet->count();
        m_ucet->addItem(p.text);
        m_ucty.push_back(p.ucet);
    }
    // An account the box does not offer (of a document derived anew) shows
    // as the document names it.
    if (const auto p = vybrany < 0 ? Polozka_uctu_dokladu(f, m_stav.registr) : std::nullopt) {
        vybrany = m_ucet->count();
        m_ucet->addItem(p->text);
        m_ucty.push_back(p->ucet);
    }
    m_ucet->setCurrentIndex(vybrany);
}

void Stranka_faktury::zobrazit_zadavani()
{
    const Editor_faktury& e = *m_editor;
    const bool odchozi = e.smer() == Tsmer::odchozi;
    const bool celkem = !odchozi && e.doklad().Zadani_celkem();
    m_popisek_zadavani->setVisible(!odchozi);
    m_zadavani->setVisible(!odchozi);
    // The choice between item and total entry is enabled only once a partner is set.
    m_zadavani->setEnabled(e.partner() != nullptr);
    m_zadavani->setCurrentIndex(celkem ? 1 : 0);
    // Kept in `m_zobrazeni_DPH` besides being applied here.
    m_zobrazeni_DPH = Zobrazeni_platce(e.Pocita_s_DPH(), e.smer(), celkem, m_stav.meritko.faktor1);
    zobrazit_DPH(m_zobrazeni_DPH);
}

void Stranka_faktury::zobrazit_DPH(const Zobrazeni_DPH& z)
{
    const Editor_faktury& e = *m_editor;
    const bool odchozi = e.smer() == Tsmer::odchozi;
    const bool celkem = !odchozi && e.doklad().Zadani_celkem();
    // An incoming page shows its rows once it has a supplier.
    const bool radky = odchozi || e.partner() != nullptr;
    m_popisek_DUZP->setVisible(z.s_DPH);
    m_DUZP->setVisible(z.s_DPH);
    m_polozky->setVisible(radky && !celkem);
    m_pridat_polozku->setVisible(radky && !celkem);
    m_sazby->setVisible(radky && z.sazby);
    m_popisek_jedne_ceny->setVisible(radky && z.jedna_cena);
    m_jedna_cena->setVisible(radky && z.jedna_cena);
    // The unit price is rewritten only when the field is not focused and its parsed value differs
    // from the draft's.
    if (!m_jedna_cena->hasFocus() && e.faktura().cena != m_jedna_cena->Castka().value_or(Money()))
        m_jedna_cena->Nastavit(e.faktura().cena);
    m_popisek_zakladu->setVisible(z.s_DPH);
    m_zaklad->setVisible(z.s_DPH);
    m_popisek_DPH->setVisible(z.s_DPH);
    m_DPH->setVisible(z.s_DPH);
}

void Stranka_faktury::zobrazit_castky()
{
    // Amounts are shown with the draft's currency.
    const Celkove_castky& c = m_editor->doklad().Castky();
    const Tmena* mena = m_editor->faktura().mena;
    m_zaklad->setText(Castka_s_menou_na_text(c.zaklad, mena));
    m_DPH->setText(Castka_s_menou_na_text(c.DPH, mena));
    m_cena->setText(Castka_s_menou_na_text(c.cena, mena));
}

// Applied both on the editor's `Tlacitka_zmenena` and after every redraw.
void Stranka_faktury::tlacitka(const Stav_tlacitek& s)
{
    m_ulozit->setEnabled(s.ulozit);
    m_vytisknout->setEnabled(s.vytisknout);
    m_vytisknout->setText(s.popisek_vytisknout);
    m_dalsi->setEnabled(s.dalsi);
    m_otevrit_PDF->setText(s.popisek_otevrit_PDF);
    m_otevrit_PDF->setVisible(s.otevrit_PDF);
    m_pripojit_PDF->setVisible(s.pripojit_PDF);
}

void Stranka_faktury::zmeneno()
{
    tlacitka(m_editor->Tlacitka());
    emit Rozdelana_zmenena(m_editor->Rozdelana());
}

// Finishing the fields ------------------------------------------------------------

void Stranka_faktury::Dokoncit_zadavani()
{
    // Inside a redraw there is no user input to finish.
    if (m_plneni)
        return;
    // The text being typed into a spin box or a date picker.
    for (QAbstractSpinBox* pole : findChildren<QAbstractSpinBox*>())
        if (pole->hasFocus())
            pole->interpretText();
    dokoncit_cislo();
    dokoncit_splatnost();
    dokoncit_zaokrouhleni();
}

void Stranka_faktury::dokoncit_cislo()
{
    // Runs only after typing. The flag is cleared before the check, so a second call caused by it
    // does nothing.
    if (m_plneni || !m_cislo_psano)
        return;
    m_cislo_psano = false;
    m_editor->Opustit_cislo(m_cislo_pri_vstupu);
    // The number left by the check becomes the one that later typing is compared with.
    m_cislo_pri_vstupu = m_editor->faktura().cislo;
    zobrazit();
}

void Stranka_faktury::dokoncit_splatnost()
{
    if (m_plneni)
        return;
    // The editor's due date is written back, which may already have been raised to the issue date.
    m_splatnost_psana = false;
    nastavit_datum(m_datum_splatnosti, m_editor->faktura().datum_splatnosti);
}

void Stranka_faktury::dokoncit_zaokrouhleni()
{
    if (m_plneni)
        return;
    // The field shows the unit the draft holds, replacing any refused text.
    const QString text = Castka_na_text(m_editor->faktura().zaokrouhleni);
    if (m_zaokrouhleni->text() != text)
        m_zaokrouhleni->setText(text);
    // Typing on in the field starts from what it shows now.
    m_zaokrouhleni_pri_vstupu = m_editor->faktura().zaokrouhleni;
}

void Stranka_faktury::zapomenout_psani()
{
    // Drops pending typing, so no number check follows and the next redraw may overwrite the due
    // date.
    m_cislo_psano = false;
    m_splatnost_psana = false;
}

} // namespace zel::ui
