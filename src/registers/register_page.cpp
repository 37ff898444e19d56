// An invoice register page over the register model: the widgets hold the
// filter bar's texts and dates; which rows pass, how the fields link and
// what the summary says are the library's (models/register_filter).

#include "registers/register_page.h"

#include "core/amount_filter.h"
#include "core/format.h"
#include "core/registry.h"
#include "editing/pdf_actions.h"
#include "app/payments.h"
#include "registers/register_detail.h"
#include "dialogs/app_state.h"
#include "dialogs/file_choice.h"
#include "dialogs/payment_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace zel::ui {

namespace {

// Typing in the number, description or partner field restarts the single-shot m_pauza with this
// delay, so the filter runs once, 150 ms after the last keystroke. Enter runs it at once.
constexpr int kPauza_ms = 150;

// Rows of documents a cancellation names are drawn red; marked rows on a
// red background.
class Barva_radku : public QStyledItemDelegate {
public:
    // The predicate decides for each painted cell whether its row is marked. The delegate is
    // parented to the table, so the table owns it.
    Barva_radku(std::function<bool(const QModelIndex&)> oznacen, QObject* rodic)
        : QStyledItemDelegate(rodic), m_oznacen(std::move(oznacen))
    {}
    void initStyleOption(QStyleOptionViewItem* volby, const QModelIndex& index) const override
    {
        // The base class fills the option first; the two overrides below then recolour only what
        // they need.
        QStyledItemDelegate::initStyleOption(volby, index);
        // A cancelled document's text turns red in every column, because the role is read from
        // each cell's own index.
        if (index.data(Role_stornovana).toBool())
            volby->palette.setColor(QPalette::Text, QColor(0xd3, 0x2f, 0x2f));
        // A marked row gets the red background. Its highlighted-text colour is set as well, so the
        // text stays red while the row is also selected.
        if (m_oznacen(index)) {
            volby->backgroundBrush = QColor(255, 127, 127);
            volby->palette.setColor(QPalette::HighlightedText, QColor(0xd3, 0x00, 0x00));
        }
    }

private:
    // This predicate is called once per painted cell, so it must be cheap. The lambda given at
    // construction checks for an empty mark set before doing any lookup.
    std::function<bool(const QModelIndex&)> m_oznacen;
};

// Date edits for the filter ranges show day, month and year, with a calendar popup. The caller
// sets the date.
QDateEdit* novy_datum(QWidget* rodic)
{
    auto* d = new QDateEdit(rodic);
    d->setDisplayFormat(QStringLiteral("dd. MM. yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Amount bound fields are right-aligned and capped at 90 px, so the range row stays short.
QLineEdit* castka(QWidget* rodic)
{
    auto* e = new QLineEdit(rodic);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(90);
    return e;
}

} // namespace

// The layout is: the filter bar; a vertical splitter with the table and summary line on top and
// the scrolled detail panel below; and the panel's buttons under the splitter. The model is owned
// through the unique_ptr, and the proxy in front of it does the filtering.
Stranka_registru::Stranka_registru(Stav_programu& stav, Tsmer smer, QWidget* rodic)
    : QWidget(rodic), m_stav(stav), m_smer(smer), m_model(std::make_unique<Model_faktur>(stav.registr, smer))
{
    const bool odchozi = smer == Tsmer::odchozi;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 4);
    auto* filtry = new QWidget(this);
    v->addWidget(filtry);

    // The proxy must exist before the table is given it as its model.
    m_proxy = new Filtr_faktur(*m_model, this);
    m_tabulka = new QTableView(this);
    m_tabulka->setObjectName(odchozi ? QStringLiteral("AdvStringGrid1") : QStringLiteral("AdvStringGrid4"));
    m_tabulka->setModel(m_proxy);
    m_tabulka->setItemDelegate(new Barva_radku(
        [this](const QModelIndex& i) {
            // Marks are keyed by column 0's display text, not by row. A mark therefore follows its
            // document through sorting and filtering.
            return !m_oznacene.isEmpty() && m_oznacene.contains(i.siblingAtColumn(0).data().toString());
        },
        m_tabulka));
    // The viewport's mouse events go through eventFilter, which handles right-button marking, the
    // long press and clicks on the payment check box.
    m_tabulka->viewport()->installEventFilter(this);
    // If the fonts cannot be registered, m_pisma keeps its default value.
    if (const auto pisma = Registrovat_pisma_dokladu(stav.slozka_programu))
        m_pisma = *pisma;
    // The payment dialog is reached through this replaceable function member. By default it opens
    // Dialog_zaplaceni over the window. An empty optional means the user cancelled.
    dialog_zaplaceni = [this](const Predvyplneni_zaplaceni& p, const QPoint& bunka) {
        Dialog_zaplaceni d(window());
        return d.Zvolit(p, QDate::currentDate(), bunka);
    };
    m_tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabulka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabulka->verticalHeader()->hide();
    m_tabulka->verticalHeader()->setDefaultSectionSize(22);
    m_tabulka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Enabling sorting and then setting the indicator sorts by issue date, newest first, before
    // any row is selected.
    m_tabulka->setSortingEnabled(true);
    m_tabulka->horizontalHeader()->setSortIndicator(Model_faktur::vystaveno, Qt::DescendingOrder);
    m_tabulka->horizontalHeader()->setStretchLastSection(true);
    // There is one width per column, so Model_faktur::pocet_sloupcu must not exceed these seven
    // entries. The last column stretches anyway.
    const int sirky[] = {100, 240, 100, 100, 100, 200, 120};
    for (int i = 0; i < Model_faktur::pocet_sloupcu; ++i)
        m_tabulka->setColumnWidth(i, sirky[i]);

    auto* delic = m_delic = new QSplitter(Qt::Vertical, this);
    auto* horni = new QWidget(delic);
    auto* hv = new QVBoxLayout(horni);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(2);
    hv->addWidget(m_tabulka, 1);
    // The summary line: the count on the left, the sums right-aligned under
    // the "Cena" and "Zaplaceno" columns wherever they are.
    m_radek_souhrnu = new QWidget(horni);
    m_pocet = new QLabel(m_radek_souhrnu);
    m_soucet = new QLabel(m_radek_souhrnu);
    m_soucet_zaplaceno = new QLabel(m_radek_souhrnu);
    // Between the sums: the documents they leave out for want of a rate.
    m_bez_kurzu = new QLabel(m_radek_souhrnu);
    m_bez_kurzu->setObjectName(QStringLiteral("bez_kurzu"));
    for (QLabel* l : {m_pocet, m_soucet, m_soucet_zaplaceno}) {
        QFont f = l->font();
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
    }
    m_soucet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_soucet_zaplaceno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The row's height is fixed, from the count label's hint plus 4 px. The labels inside it are
    // placed by hand in rozmistit_souhrn, not by a layout.
    m_radek_souhrnu->setFixedHeight(m_pocet->sizeHint().height() + 4);
    hv->addWidget(m_radek_souhrnu);
    // The sums sit under their columns, so they are re-placed whenever a column is resized or the
    // header's geometry changes.
    connect(m_tabulka->horizontalHeader(), &QHeaderView::sectionResized, this, &Stranka_registru::rozmistit_souhrn);
    connect(m_tabulka->horizontalHeader(), &QHeaderView::geometriesChanged, this, &Stranka_registru::rozmistit_souhrn);
    // The panel scrolls when a low screen leaves it less than it needs.
    auto* obal = new QScrollArea(delic);
    obal->setFrameShape(QFrame::NoFrame);
    obal->setWidgetResizable(true);
    // The panel is created without a parent; setWidget hands it to the scroll area.
    m_detail = new Detail_dokladu(stav.registr, smer);
    obal->setWidget(m_detail);
    delic->addWidget(horni);
    delic->addWidget(obal);
    // A taller window gives its height to the register; the panel keeps
    // what it needs.
    delic->setStretchFactor(0, 1);
    // A stretch factor of 0 keeps the panel's height fixed when the window grows. rozdelit sets
    // that height.
    delic->setStretchFactor(1, 0);
    // Neither part can be dragged down to nothing.
    delic->setChildrenCollapsible(false);
    // Qt emits splitterMoved only for the user's drags, not for setSizes. So this flag records
    // only a manual split, and from then on rozdelit leaves the split alone.
    connect(delic, &QSplitter::splitterMoved, this, [this] { m_rozdeleni_uzivatele = true; });
    v->addWidget(delic, 1);
    // The buttons go into the page's own layout, outside the scroll area, so they stay visible
    // when the panel scrolls.
    v->addWidget(m_detail->spodek());

    // The filter widgets must exist before the timers below can fire and before Pouzit_filtr reads
    // them at the end of the constructor.
    postavit_filtry(filtry);

    m_pauza.setSingleShot(true);
    m_pauza.setInterval(kPauza_ms);
    connect(&m_pauza, &QTimer::timeout, this, &Stranka_registru::Pouzit_filtr);
    m_pauza_castky.setSingleShot(true);
    // After an edit to the upper amount, this waits two seconds before Srovnat_od may rewrite the
    // lower amount. The lower bound therefore does not jump while the user is still typing.
    m_pauza_castky.setInterval(2000);
    connect(&m_pauza_castky, &QTimer::timeout, this, [this] {
        if (const auto od = Srovnat_od(m_castka_od->text(), m_castka_do->text()))
            m_castka_od->setText(*od);
        Pouzit_filtr();
    });

    // Moving the current row refreshes the panel through vyber_zmenen.
    connect(m_tabulka->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Stranka_registru::vyber_zmenen);
    // A changed document: its row, the summary and, when it is the selected
    // one, the panel follow.
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this, [this] {
        Aktualizovat_soucty();
        vyber_zmenen();
    });
    // Both signals have the same signature, so one loop connects them to the same refresh.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model.get(), signal, this, [this] {
            Aktualizovat_soucty();
            vyber_zmenen();
        });
    // A reset drops the selection, so the first row is selected again if the filter shows any
    // rows.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        Aktualizovat_soucty();
        if (m_proxy->rowCount() > 0)
            m_tabulka->selectRow(0);
        vyber_zmenen();
    });
    // The panel's requests are forwarded with the page's direction added, so a receiver knows
    // which register the number belongs to.
    connect(m_detail, &Detail_dokladu::upravit_doklad, this, [this](const QString& c) { emit upravit(m_smer, c); });
    connect(m_detail, &Detail_dokladu::pouzit_doklad, this,
            [this](const QString& c) { emit pouzit_pro_novou(m_smer, c); });
    // "Zobrazit PDF" and "Vytisknout" act on the marked rows (in the table's
    // order), or on the selected one; the marks go once the action is done.
    connect(m_detail, &Detail_dokladu::zobrazit_PDF_dokladu, this, [this](const QString& c) {
        for (const QString& cislo : oznacene_nebo(c))
            emit zobrazit_PDF(m_smer, cislo);
        // The marks are cleared even if no receiver handled the request.
        odznacit_vse();
    });
    connect(m_detail, &Detail_dokladu::prepnout_na, this, [this](const QString& c) { Prepnout(c); });
    // File selection also goes through a replaceable function member. An empty path means the user
    // cancelled.
    vybrat_PDF = [this] { return Vybrat_soubor(this, QStringLiteral("Připojit PDF"), QStringLiteral("PDF (*.pdf)")); };
    connect(m_detail, &Detail_dokladu::pripojit_PDF_k_dokladu, this, [this](const QString& c) {
        // The number may no longer exist in the register. In that case nothing is asked.
        const Tfaktura* f = m_stav.registr.Najit_fakturu(m_smer, c);
        if (!f)
            return;
        const QString soubor = vybrat_PDF();
        if (soubor.isEmpty())
            return;
        // A failed attach is reported as an error message.
        const Result<QString> r = Pripojit_PDF(m_stav.Uloziste().slozka_firmy, *f, soubor);
        if (!r)
            m_stav.interakce().Oznamit(QString::fromUtf8(kTitulek_PDF), r.error(), Druh_zpravy::chyba);
        // Whether or not the attach succeeded, the panel is refreshed so that its PDF buttons
        // follow whether the attached file exists now.
        vyber_zmenen();
    });
    connect(m_detail, &Detail_dokladu::vytisknout_doklad, this, [this](const QString& c) {
        // The flag lives on this stack frame, so only a receiver connected directly, which runs
        // during the emit, can set it. The marks are cleared only when it has been set.
        bool vytisteno = false;
        emit vytisknout(m_smer, oznacene_nebo(c), &vytisteno);
        if (vytisteno)
            odznacit_vse();
    });

    // Holding the right button on a row for half a second marks it and
    // offers what can be done with the marked rows.
    m_kontextova = new QMenu(this);
    // Each menu entry presses the panel button returned by the given getter, and only if that
    // button is enabled. The entry thus acts exactly like the button, on the document the panel
    // shows. A right press makes the pressed row current first.
    auto polozka = [this](const QString& text, auto tlacitko) {
        QAction* a = m_kontextova->addAction(text, this, [this, tlacitko] {
            QPushButton* b = (m_detail->*tlacitko)();
            if (b->isEnabled())
                b->click();
        });
        return a;
    };
    // These four entries must stay in this order: the long-press handler enables actions 0 to 3 by
    // position from the matching buttons.
    polozka(QStringLiteral("Zobrazit PDF"), &Detail_dokladu::zobrazit_PDF);
    polozka(QStringLiteral("Vytisknout"), &Detail_dokladu::vytisknout);
    polozka(QStringLiteral("Upravit"), &Detail_dokladu::upravit);
    polozka(QStringLiteral("Použít pro novou"), &Detail_dokladu::pouzit_pro_novou);
    // The fifth entry is never disabled. It opens the payment dialog for the pressed row.
    m_kontextova->addAction(QStringLiteral("Zaplaceno..."), this, [this] {
        if (!m_cislo_stisku.isEmpty())
            Zaplatit_dialogem(m_cislo_stisku);
    });
    // A right press held for 500 ms counts as a long press.
    m_dlouhy_stisk.setSingleShot(true);
    m_dlouhy_stisk.setInterval(500);
    connect(&m_dlouhy_stisk, &QTimer::timeout, this, [this] {
        if (m_cislo_stisku.isEmpty())
            return;
        // The press has already toggled the row. This re-marks it, so a long press on an already
        // marked row (which the press unmarked) leaves it marked when the menu opens.
        Oznacit(m_cislo_stisku, true);
        const QList<QAction*> akce = m_kontextova->actions();
        akce[0]->setEnabled(m_detail->zobrazit_PDF()->isEnabled());
        akce[1]->setEnabled(m_detail->vytisknout()->isEnabled());
        akce[2]->setEnabled(m_detail->upravit()->isEnabled());
        akce[3]->setEnabled(m_detail->pouzit_pro_novou()->isEnabled());
        // The menu opens 10 px right of and below the press point, in screen coordinates.
        m_kontextova->popup(m_tabulka->viewport()->mapToGlobal(m_misto_stisku + QPoint(10, 10)));
    });

    // The first filter pass uses the default date ranges set in postavit_filtry. After it, the
    // first row is selected if there is one.
    Pouzit_filtr();
    if (m_proxy->rowCount() > 0)
        m_tabulka->selectRow(0);
}

Stranka_registru::~Stranka_registru() = default;

// At startup, or when the previous day is not a valid date, the ranges are reset to their defaults
// for today. Otherwise Posunout_vychozi_rozsahy shifts them from the previous day to today.
void Stranka_registru::Aktualizace_data(const QDate& vcera, const QDate& dnes, bool spusteni)
{
    Filtr_registru f = cist_filtr();
    if (spusteni || !vcera.isValid())
        Nastavit_vychozi_rozsahy(f, dnes);
    else
        Posunout_vychozi_rozsahy(f, vcera, dnes);
    // This order must match Datum_filtru's, because m_data[i] is the edit for enum value i.
    const QDate data[] = {f.vystaveno_od, f.vystaveno_do, f.splatnost_od,
                          f.splatnost_do, f.zaplaceno_od, f.zaplaceno_do};
    bool zmena = false;
    // With m_plneni set, each setDate is kept from running zmena_data, and the filter runs at most
    // once, only if some date actually changed.
    m_plneni = true;
    for (int i = 0; i < 6; ++i) {
        QDateEdit* pole = m_data[static_cast<std::size_t>(i)];
        if (pole->date() != data[i]) {
            pole->setDate(data[i]);
            zmena = true;
        }
    }
    m_plneni = false;
    if (zmena)
        Pouzit_filtr();
}

void Stranka_registru::postavit_filtry(QWidget* box)
{
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    auto* typy = new QHBoxLayout;
    // The box index is the index into Filtr_registru::typy that cist_filtr fills. All five boxes
    // start checked.
    const char* nazvy[] = {"Běžná", "Proforma", "Zálohová", "Storno", "Opravná"};
    for (int i = 0; i < 5; ++i) {
        m_typy[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(nazvy[i]), box);
        m_typy[static_cast<std::size_t>(i)]->setChecked(true);
        typy->addWidget(m_typy[static_cast<std::size_t>(i)]);
        // clicked fires only for the user's clicks, not for setChecked. klik_na_typ can therefore
        // rewrite every box without calling itself again.
        connect(m_typy[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i] { klik_na_typ(i); });
    }
    // The type boxes, the number, the description and the partner on one
    // line, the ranges on the next: the register keeps its rows on a low
    // screen.
    typy->addSpacing(6);
    g->addLayout(typy, 0, 0);

    m_cislo = new QLineEdit(box);
    m_cislo->setPlaceholderText(QStringLiteral("Číslo"));
    m_cislo->setMaximumWidth(110);
    m_popis = new QLineEdit(box);
    m_popis->setPlaceholderText(QStringLiteral("Popis"));
    m_partner = new QComboBox(box);
    m_partner->setEditable(true);
    // Text typed into the partner box filters but is never added to the list.
    m_partner->setInsertPolicy(QComboBox::NoInsert);
    m_partner->lineEdit()->setPlaceholderText(m_smer == Tsmer::odchozi ? QStringLiteral("Odběratel")
                                                                       : QStringLiteral("Dodavatel"));
    m_partner->setMinimumWidth(200);
    m_cislo->setMinimumWidth(90);
    m_popis->setMinimumWidth(120);
    m_partner->setMinimumWidth(160);
    g->addWidget(m_cislo, 0, 1);
    g->addWidget(m_popis, 0, 2);
    g->addWidget(m_partner, 0, 3);
    // Extra width goes to the description field and the partner box, in a 3:2 ratio.
    g->setColumnStretch(2, 3);
    g->setColumnStretch(3, 2);

    m_castka_od = castka(box);
    m_castka_do = castka(box);
    for (int i = 0; i < 6; ++i)
        m_data[static_cast<std::size_t>(i)] = novy_datum(box);
    m_zaplaceno = new QCheckBox(QStringLiteral("Zaplaceno"), box);
    // The check box has three states, read in the stateChanged handler below: partly checked means
    // all documents, checked means paid ones, unchecked means unpaid ones.
    m_zaplaceno->setTristate(true);
    m_zaplaceno->setCheckState(Qt::PartiallyChecked);
    m_zaplaceno->setToolTip(Napoveda_filtru_zaplaceni(Filtr_zaplaceni::vse));

    auto* rada = new QHBoxLayout;
    auto dvojice = [&](const QString& popisek, QWidget* od, QWidget* do_) {
        rada->addWidget(new QLabel(popisek, box));
        rada->addWidget(od);
        rada->addWidget(new QLabel(QStringLiteral("–"), box));
        rada->addWidget(do_);
        rada->addSpacing(10);
    };
    dvojice(QStringLiteral("Cena:"), m_castka_od, m_castka_do);
    // datum returns the edit that m_data holds for that range bound.
    dvojice(QStringLiteral("Vystaveno:"), datum(Datum_filtru::vystaveno_od), datum(Datum_filtru::vystaveno_do));
    dvojice(QStringLiteral("Splatnost:"), datum(Datum_filtru::splatnost_od), datum(Datum_filtru::splatnost_do));
    rada->addWidget(m_zaplaceno);
    rada->addWidget(datum(Datum_filtru::zaplaceno_od));
    rada->addWidget(new QLabel(QStringLiteral("–"), box));
    rada->addWidget(datum(Datum_filtru::zaplaceno_do));
    rada->addStretch(1);
    g->addLayout(rada, 1, 0, 1, 4);

    Filtr_registru vychozi;
    // The default ranges are written before dateChanged is connected, so these setDate calls do
    // not run zmena_data.
    Nastavit_vychozi_rozsahy(vychozi, QDate::currentDate());
    const QDate data[] = {vychozi.vystaveno_od, vychozi.vystaveno_do, vychozi.splatnost_od,
                          vychozi.splatnost_do, vychozi.zaplaceno_od, vychozi.zaplaceno_do};
    for (int i = 0; i < 6; ++i) {
        m_data[static_cast<std::size_t>(i)]->setDate(data[i]);
        connect(m_data[static_cast<std::size_t>(i)], &QDateEdit::dateChanged, this,
                [this, i] { zmena_data(static_cast<Datum_filtru>(i)); });
    }

    // The partners of the direction's documents to choose from.
    QStringList partneri;
    // The partner list is built once, from the rows the model holds now. The empty first item
    // means no partner filter.
    for (int i = 0; i < m_model->rowCount(); ++i)
        partneri << m_model->Hodnoty(i).partner;
    partneri.removeDuplicates();
    partneri.sort(Qt::CaseInsensitive);
    m_partner->addItem(QString());
    m_partner->addItems(partneri);
    m_partner->setCurrentIndex(0);

    // textChanged also fires for changes made in code, such as Prepnout clearing the fields, so
    // m_plneni keeps those from starting the pause.
    for (QLineEdit* e : {m_cislo, m_popis, m_partner->lineEdit()})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_plneni)
                m_pauza.start();
        });
    // Only the user's edits count here. After a change to the lower amount, Srovnat_do may rewrite
    // the upper amount at once; the filter then waits for the usual pause.
    connect(m_castka_od, &QLineEdit::textEdited, this, [this] {
        if (const auto do_ = Srovnat_do(m_castka_od->text(), m_castka_do->text()))
            m_castka_do->setText(*do_);
        m_pauza.start();
    });
    connect(m_castka_do, &QLineEdit::textEdited, this, [this] { m_pauza_castky.start(); });
    // The state is mapped to the payment filter, and its tooltip follows. The filter runs at once,
    // because there is no typing to wait for.
    connect(m_zaplaceno, &QCheckBox::stateChanged, this, [this](int s) {
        m_stav_zaplaceni = s == Qt::PartiallyChecked ? Filtr_zaplaceni::vse
                           : s == Qt::Checked        ? Filtr_zaplaceni::zaplacene
                                                     : Filtr_zaplaceni::nezaplacene;
        m_zaplaceno->setToolTip(Napoveda_filtru_zaplaceni(m_stav_zaplaceni));
        Pouzit_filtr();
    });
    // The text fields get Enter (filter now) and middle-click (clear) handling from eventFilter.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_cislo, m_popis, m_partner->lineEdit(), m_castka_od, m_castka_do})
        w->installEventFilter(this);
    // The date edits get the Enter handling too. A middle click clears only QLineEdit objects, so
    // it does nothing to a date edit.
    for (QDateEdit* d : m_data)
        d->installEventFilter(this);
}

// The texts are trimmed, so spaces alone do not filter. Amount text is parsed by Castka_filtru,
// and the dates are taken from the edits as they are.
Filtr_registru Stranka_registru::cist_filtr() const
{
    Filtr_registru f;
    for (int i = 0; i < 5; ++i)
        f.typy[static_cast<std::size_t>(i)] = m_typy[static_cast<std::size_t>(i)]->isChecked();
    f.cislo = m_cislo->text().trimmed();
    f.popis = m_popis->text().trimmed();
    f.partner = m_partner->currentText().trimmed();
    f.castka_od = Castka_filtru(m_castka_od->text());
    f.castka_do = Castka_filtru(m_castka_do->text());
    f.vystaveno_od = datum(Datum_filtru::vystaveno_od)->date();
    f.vystaveno_do = datum(Datum_filtru::vystaveno_do)->date();
    f.splatnost_od = datum(Datum_filtru::splatnost_od)->date();
    f.splatnost_do = datum(Datum_filtru::splatnost_do)->date();
    f.zaplaceno_od = datum(Datum_filtru::zaplaceno_od)->date();
    f.zaplaceno_do = datum(Datum_filtru::zaplaceno_do)->date();
    f.zaplaceni = m_stav_zaplaceni;
    return f;
}

void Stranka_registru::zmena_data(Datum_filtru ktere)
{
    if (m_plneni)
        return;
    // Propojit_data adjusts the dates linked to the one the user changed. All six are then written
    // back while m_plneni keeps this method from being called again, and the filter runs once.
    Filtr_registru f = cist_filtr();
    Propojit_data(f, ktere);
    m_plneni = true;
    const QDate data[] = {f.vystaveno_od, f.vystaveno_do, f.splatnost_od,
                          f.splatnost_do, f.zaplaceno_od, f.zaplaceno_do};
    for (int i = 0; i < 6; ++i)
        m_data[static_cast<std::size_t>(i)]->setDate(data[i]);
    m_plneni = false;
    Pouzit_filtr();
}

// This runs after Qt has already toggled the clicked box. Typy_po_kliknuti gets that new state,
// the box index and whether Ctrl is held, and decides every box.
void Stranka_registru::klik_na_typ(int box)
{
    Typy_filtru typy{};
    for (int i = 0; i < 5; ++i)
        typy[static_cast<std::size_t>(i)] = m_typy[static_cast<std::size_t>(i)]->isChecked();
    typy = Typy_po_kliknuti(typy, box, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        m_typy[static_cast<std::size_t>(i)]->setChecked(typy[static_cast<std::size_t>(i)]);
    Pouzit_filtr();
}

void Stranka_registru::Pouzit_filtr()
{
    // A pending pause is stopped because the filter runs now, for example after Enter.
    m_pauza.stop();
    // The selected number is read before refiltering, because the proxy's rows change. The
    // document is selected again and scrolled into view if the new filter still shows it.
    const QString vybrane = Vybrane_cislo();
    m_proxy->Nastavit_filtr(cist_filtr());
    if (!vybrane.isEmpty()) {
        // Radek returns a negative value when the number is not in the model.
        const int r = m_model->Radek(m_smer, vybrane);
        const QModelIndex i = r >= 0 ? m_proxy->mapFromSource(m_model->index(r, 0)) : QModelIndex();
        if (i.isValid()) {
            m_tabulka->setCurrentIndex(i);
            m_tabulka->scrollTo(i);
        }
    }
    Aktualizovat_soucty();
    vyber_zmenen();
}

void Stranka_registru::Aktualizovat_soucty()
{
    const Registr& r = m_stav.registr;
    // Sums in foreign currencies use the register's rate history. The count of documents without a
    // rate and, through the tooltip on all three labels, their numbers show what the sums leave
    // out.
    const Souhrn_registru s =
        m_proxy->Souhrn([&r](const QString& kod, const QDate& den) { return Kurz_z_historie(r, kod, den); });
    m_pocet->setText(Popis_poctu_faktur(s.pocet));
    m_soucet->setText(Castka_s_menou_na_text(s.cena, nullptr));
    m_soucet_zaplaceno->setText(Castka_s_menou_na_text(s.zaplaceno, nullptr));
    m_bez_kurzu->setText(Popis_dokladu_bez_kurzu(s.bez_kurzu));
    const QString napoveda = Napoveda_dokladu_bez_kurzu(s.cisla_bez_kurzu);
    for (QLabel* l : {m_soucet, m_bez_kurzu, m_soucet_zaplaceno})
        l->setToolTip(napoveda);
    rozmistit_souhrn();
}

QString Stranka_registru::Vybrane_cislo() const
{
    const QModelIndex i = m_tabulka->currentIndex();
    // Proxy rows differ from model rows, so the index is mapped back before the number is read.
    return i.isValid() ? m_model->Cislo(m_proxy->mapToSource(i).row()) : QString();
}

bool Stranka_registru::Prepnout(const QString& cislo)
{
    // This returns false if the number is not in the model, or if the document stays hidden even
    // after the relaxing below.
    int r = m_model->Radek(m_smer, cislo);
    if (r < 0)
        return false;
    QModelIndex i = m_proxy->mapFromSource(m_model->index(r, 0));
    if (!i.isValid()) {
        // Hidden by the filter: the filter gives way.
        m_plneni = true;
        // Texts, types and the payment state are reset to show everything. The date edits are only
        // widened, never narrowed, to take in the document's issue date.
        m_cislo->clear();
        m_popis->clear();
        m_partner->setCurrentIndex(0);
        m_castka_od->clear();
        m_castka_do->clear();
        for (QCheckBox* c : m_typy)
            c->setChecked(true);
        m_zaplaceno->setCheckState(Qt::PartiallyChecked);
        const Model_faktur::Radek_faktury& h = m_model->Hodnoty(r);
        // vystaveno is a day count, and 0 means none; then the issue dates are left alone.
        // Example: with the range 1.1.–31.3. and an issue date of 15.4., vystaveno_do becomes
        // 15.4. The due and payment ranges are not changed.
        const QDate den = DateTime::fromDays(static_cast<double>(h.vystaveno)).toQDate();
        if (h.vystaveno != 0 && den < datum(Datum_filtru::vystaveno_od)->date())
            datum(Datum_filtru::vystaveno_od)->setDate(den);
        if (h.vystaveno != 0 && den > datum(Datum_filtru::vystaveno_do)->date())
            datum(Datum_filtru::vystaveno_do)->setDate(den);
        m_plneni = false;
        // The filter is set directly, not through Pouzit_filtr, so the selection is not restored
        // to the previous document before this one is chosen.
        m_proxy->Nastavit_filtr(cist_filtr());
        i = m_proxy->mapFromSource(m_model->index(r, 0));
    }
    if (!i.isValid())
        return false;
    m_tabulka->setCurrentIndex(i);
    m_tabulka->scrollTo(i, QAbstractItemView::PositionAtCenter);
    Aktualizovat_soucty();
    vyber_zmenen();
    return true;
}

void Stranka_registru::vyber_zmenen()
{
    const QString cislo = Vybrane_cislo();
    const Tfaktura* f = cislo.isEmpty() ? nullptr : m_stav.registr.Najit_fakturu(m_smer, cislo);
    bool PDF = false;
    // An attached PDF is looked for only with incoming documents. Outgoing documents always pass
    // false.
    if (f && m_smer == Tsmer::prichozi)
        PDF = QFileInfo::exists(Cesta_PDF_dokladu(m_stav.Uloziste().slozka_firmy, Tsmer::prichozi, f->cislo));
    m_detail->Zobrazit(f, PDF);
    // A different document may need a different panel height.
    rozdelit();
}

void Stranka_registru::rozmistit_souhrn()
{
    const QHeaderView* h = m_tabulka->horizontalHeader();
    // x0 is the viewport's left edge in the summary row's coordinates, so header positions can be
    // used as x values in the row.
    const int x0 =
        m_tabulka->viewport()->mapTo(m_radek_souhrnu->parentWidget(), QPoint(0, 0)).x() - m_radek_souhrnu->x();
    const int vyska = m_radek_souhrnu->height();
    auto pod = [&](QLabel* l, int sloupec) {
        const int x = x0 + h->sectionViewportPosition(sloupec);
        // A label is at least as wide as its column and is aligned 3 px inside the column's right
        // edge. Example: a column at 500 with width 100 and a label hint of 140 gives sirka 140
        // and x = 500 + 100 − 140 − 3 = 457.
        const int sirka = std::max(h->sectionSize(sloupec), l->sizeHint().width());
        l->setGeometry(x + h->sectionSize(sloupec) - sirka - 3, 0, sirka, vyska);
    };
    pod(m_soucet, Model_faktur::cena);
    pod(m_soucet_zaplaceno, Model_faktur::zaplaceno);
    // The count takes the space left of the price sum, minus an 8 px gap. The no-rate note fills
    // the space between the two sums. Both widths are clamped at 0 when the sums overlap.
    m_pocet->setGeometry(0, 0, std::max(0, m_soucet->x() - 8), vyska);
    const int za_souctem = m_soucet->geometry().right() + 12;
    m_bez_kurzu->setGeometry(za_souctem, 0, std::max(0, m_soucet_zaplaceno->x() - 8 - za_souctem), vyska);
}

void Stranka_registru::resizeEvent(QResizeEvent* udalost)
{
    QWidget::resizeEvent(udalost);
    rozmistit_souhrn();
    rozdelit();
}

void Stranka_registru::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    rozdelit();
}

void Stranka_registru::rozdelit()
{
    // The panel gets the height it needs (a typical document's items whole)
    // and the register the rest, down to three rows; on a lower window the
    // panel scrolls. Once the user has moved the split, it is theirs.
    if (m_rozdeleni_uzivatele || !isVisible())
        return;
    const QList<int> velikosti = m_delic->sizes();
    if (velikosti.size() != 2)
        return;
    const int h = velikosti[0] + velikosti[1];
    // Example: a 24 px header and 22 px rows with a 1 px frame give 24 + 66 + 2 = 92 px for three
    // rows. The summary row and 2 px are added to that.
    const int tri_radky = m_tabulka->horizontalHeader()->sizeHint().height()
                          + 3 * m_tabulka->verticalHeader()->defaultSectionSize() + 2 * m_tabulka->frameWidth();
    const int nahore_nejmene = tri_radky + m_radek_souhrnu->height() + 2;
    // The panel gets its minimum size hint, but no more than what leaves the table its minimum.
    // Example: with h = 400, a minimum of 120 on top and a hint of 400, the panel gets 280 px and
    // scrolls.
    const int panel = std::clamp(m_detail->minimumSizeHint().height(), 0, std::max(0, h - nahore_nejmene));
    // Sizes are set only when they differ, which avoids relayouts on every resize and show.
    if (velikosti[1] != panel)
        m_delic->setSizes({h - panel, panel});
}

bool Stranka_registru::Prikaz(Prikaz_stranky prikaz)
{
    // Each command presses the matching panel button, so it takes the same path as a click. An
    // unknown command or a disabled button returns false.
    QPushButton* tlacitko = prikaz == Prikaz_stranky::upravit            ? m_detail->upravit()
                            : prikaz == Prikaz_stranky::pouzit_pro_novou ? m_detail->pouzit_pro_novou()
                            : prikaz == Prikaz_stranky::zobrazit_PDF     ? m_detail->zobrazit_PDF()
                            : prikaz == Prikaz_stranky::vytisknout       ? m_detail->vytisknout()
                            : prikaz == Prikaz_stranky::pripojit_PDF     ? m_detail->pripojit_PDF()
                                                                         : nullptr;
    if (!tlacitko || !tlacitko->isEnabled())
        return false;
    tlacitko->click();
    return true;
}

QStringList Stranka_registru::oznacene_nebo(const QString& vybrane) const
{
    QStringList cisla;
    // Rows are walked in the proxy's order, so the numbers follow the table's current sort. Marked
    // documents the filter hides are left out.
    for (int i = 0; i < m_proxy->rowCount() && !m_oznacene.isEmpty(); ++i) {
        const QString cislo = m_model->Cislo(m_proxy->Radek_modelu(i));
        if (m_oznacene.contains(cislo))
            cisla << cislo;
    }
    // If no shown row is marked, only the selected number is returned. That number may be empty
    // when nothing is selected.
    if (cisla.isEmpty())
        cisla << vybrane;
    return cisla;
}

void Stranka_registru::odznacit_vse()
{
    m_oznacene.clear();
    // The marks are drawn by the delegate, so the viewport is repainted to show the change.
    m_tabulka->viewport()->update();
}

void Stranka_registru::Oznacit(const QString& cislo, bool oznacit)
{
    if (oznacit)
        m_oznacene.insert(cislo);
    else
        m_oznacene.remove(cislo);
    m_tabulka->viewport()->update();
}

void Stranka_registru::Zaskrtnout_zaplaceno(const QString& cislo)
{
    const int r = m_model->Radek(m_smer, cislo);
    if (r < 0)
        return;
    // This toggles: a paid document goes back to the default state, and anything else becomes
    // paid.
    const Tstav_zaplaceni stav =
        m_model->Hodnoty(r).zaplaceni.Je_zaplacena() ? Tstav_zaplaceni() : Tstav_zaplaceni::Zaplacena();
    const Parametry_zaplaceni parametry{DateTime::fromQDateTime(QDateTime::currentDateTime()), m_pisma};
    // Zaplatit_oznacene decides from whether any rows are marked, and whether this one is, if the
    // change applies to all marked rows.
    if (Zaplatit_oznacene(!m_oznacene.isEmpty(), m_oznacene.contains(cislo))) {
        Zaplatit_faktury(m_stav, m_smer, oznacene_nebo(cislo), stav, parametry);
    } else if (const auto v = Zaplaceni_faktury(m_stav, m_smer, cislo, stav, Money(), parametry);
               v && !v.value().vyuctovani.vytvorena.isEmpty()) {
        // A proforma paid in full: its new settling invoice is selected.
        Prepnout(v.value().vyuctovani.vytvorena);
    }
}

void Stranka_registru::Zaplatit_dialogem(const QString& cislo)
{
    const int r = m_model->Radek(m_smer, cislo);
    if (r < 0)
        return;
    const Model_faktur::Radek_faktury& h = m_model->Hodnoty(r);
    const bool oznacene = Zaplatit_oznacene(!m_oznacene.isEmpty(), m_oznacene.contains(cislo));
    // The dialog is prefilled from the row's state, paid amount and price, and from whether it
    // will act on the marked rows.
    const Predvyplneni_zaplaceni p =
        Predvyplnit_zaplaceni(h.zaplaceni, h.zaplacena_castka, h.cena, oznacene, QDate::currentDate());
    QPoint bunka;
    // The dialog is anchored at the top-left of the payment cell, in screen coordinates. If the
    // filter hides that cell, the point stays at its default.
    const QModelIndex i = m_proxy->mapFromSource(m_model->index(r, Model_faktur::zaplaceno));
    if (i.isValid())
        bunka = m_tabulka->viewport()->mapToGlobal(m_tabulka->visualRect(i).topLeft());
    const std::optional<Volba_zaplaceni> volba = dialog_zaplaceni(p, bunka);
    // A cancelled dialog changes nothing.
    if (!volba)
        return;
    const Parametry_zaplaceni parametry{DateTime::fromQDateTime(QDateTime::currentDateTime()), m_pisma};
    if (oznacene) {
        Zaplatit_faktury(m_stav, m_smer, oznacene_nebo(cislo), volba->Stav(), parametry);
    } else if (const auto v = Zaplaceni_faktury(m_stav, m_smer, cislo, volba->Stav(), volba->castka, parametry);
               v && !v.value().vyuctovani.vytvorena.isEmpty()) {
        Prepnout(v.value().vyuctovani.vytvorena);
    }
}

bool Stranka_registru::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_tabulka->viewport()) {
        const auto typ = udalost->type();
        // On the viewport, only mouse events are handled; all others pass through.
        if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseMove && typ != QEvent::MouseButtonRelease
            && typ != QEvent::MouseButtonDblClick)
            return false;
        const auto* m = static_cast<QMouseEvent*>(udalost);
        const QModelIndex i = m_tabulka->indexAt(m->position().toPoint());
        const QString cislo = i.isValid() ? m_model->Cislo(m_proxy->mapToSource(i).row()) : QString();
        if (typ == QEvent::MouseButtonRelease) {
            // Releasing the right button ends both a drag and a pending long press. Right-button
            // releases are consumed so the view does not act on them.
            if (m->button() == Qt::RightButton) {
                m_tah_radek = -1;
                m_dlouhy_stisk.stop();
            }
            return m->button() == Qt::RightButton;
        }
        if (typ == QEvent::MouseMove) {
            const QPoint posun = m->position().toPoint() - m_misto_stisku;
            // Moving more than 10 px on either axis, or onto another row, cancels the long press
            // but not the marking drag.
            if (m_dlouhy_stisk.isActive()
                && (std::abs(posun.x()) > 10 || std::abs(posun.y()) > 10 || cislo != m_cislo_stisku))
                m_dlouhy_stisk.stop();
            // Dragging with the right button marks (or unmarks) the rows entered.
            if ((m->buttons() & Qt::RightButton) && m_tah_radek >= 0 && i.isValid() && i.row() != m_tah_radek) {
                m_tah_radek = i.row();
                Oznacit(cislo, m_tah_oznacuje);
            }
            return false;
        }
        if (!i.isValid())
            return false;
        // A right press on the payment column opens the dialog. Anywhere else it toggles the row's
        // mark and starts a drag and the long-press timer. The event is consumed in both cases.
        if (m->button() == Qt::RightButton) {
            m_tabulka->setCurrentIndex(i);
            if (i.column() == Model_faktur::zaplaceno) {
                Zaplatit_dialogem(cislo);
            } else {
                m_tah_oznacuje = !m_oznacene.contains(cislo);
                m_tah_radek = i.row();
                Oznacit(cislo, m_tah_oznacuje);
                m_misto_stisku = m->position().toPoint();
                m_cislo_stisku = cislo;
                m_dlouhy_stisk.start();
            }
            return true;
        }
        // Only a click inside the check indicator's rectangle counts. It is computed from the
        // style with the same cell rectangle. A left click elsewhere in the column is left to the
        // view.
        if (m->button() == Qt::LeftButton && i.column() == Model_faktur::zaplaceno) {
            // A click on the check box itself pays or unpays.
            QStyleOptionViewItem volby;
            volby.initFrom(m_tabulka);
            volby.rect = m_tabulka->visualRect(i);
            volby.features |= QStyleOptionViewItem::HasCheckIndicator;
            const QRect zaskrtavatko =
                m_tabulka->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &volby, m_tabulka);
            if (zaskrtavatko.contains(m->position().toPoint())) {
                m_tabulka->setCurrentIndex(i);
                // Only the press toggles payment. The release and double click on the indicator
                // are consumed as well, so the view does not act on them.
                if (typ == QEvent::MouseButtonPress)
                    Zaskrtnout_zaplaceno(cislo);
                return true;
            }
        }
        return false;
    }
    if (udalost->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(udalost);
        // Enter in any field watched here runs the filter without waiting for the pause, then
        // moves the keyboard to the table if it is enabled.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter in a filter field: the filter now, the keyboard to the table.
            Pouzit_filtr();
            if (m_tabulka->isEnabled())
                m_tabulka->setFocus();
            return true;
        }
    } else if (udalost->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(udalost);
        if (m->button() == Qt::MiddleButton) {
            // A middle click clears a line edit and filters at once. The partner box's line edit
            // is cleared too, but its list selection is left as it is.
            if (auto* e = qobject_cast<QLineEdit*>(objekt)) {
                e->clear();
                Pouzit_filtr();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

} // namespace zel::ui
