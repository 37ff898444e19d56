/*
 * Builds the partner page: a filter bar, a sorted and filtered register table with a bold summary
 * row under it, and the selected partner's panel to its right. Filter edits, sorting, model
 * resets, row removals and edits in the panel all end in Vybrat_po_zmene. It reselects by the
 * remembered identifier in m_vybrany, or else by a fallback row. m_filtruje makes Vyber_zmenen
 * ignore the current row while a filter is being applied, so m_vybrany survives rows coming and
 * going. The summary labels follow the model's row and data signals, and their positions follow
 * the column widths.
 */
#include "partners/partner_page.h"

#include "models/partner_filter.h"
#include "partners/partner_panel.h"
#include "settings/section_layout.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zel::ui {

namespace {

// The register's columns as wide as the older program had them.
constexpr int kSirky_sloupcu[] = {64, 220, 100, 99};

// Makes one of the four right-aligned amount fields, 80 px wide, under the given object name.
QLineEdit* amountEdit(const char* jmeno, QWidget* rodic)
{
    auto* e = new QLineEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(80);
    return e;
}

} // namespace

Stranka_partneru::Stranka_partneru(Kontext_aplikace& kontext, QWidget* rodic) : QWidget(rodic), m_kontext(kontext)
{
    m_model = new Model_partneru(kontext.registr, this);
    m_razeni = new Razeni_partneru(*m_model, this);

    auto* filtry = new QWidget(this);
    filtry->setObjectName(QStringLiteral("Panel_filtru_partneru"));
    Postavit_filtry(filtry);

    m_tabulka = new QTableView(this);
    m_tabulka->setObjectName(QStringLiteral("AdvStringGrid3"));
    m_tabulka->setModel(m_razeni);
    m_tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabulka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabulka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabulka->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabulka->setWordWrap(false);
    m_tabulka->setAlternatingRowColors(false);
    m_tabulka->verticalHeader()->hide();
    m_tabulka->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabulka->verticalHeader()->setDefaultSectionSize(22);
    QFont pismo = m_tabulka->font();
    pismo.setPixelSize(12);
    m_tabulka->setFont(pismo);
    QFont zahlavi = pismo;
    zahlavi.setPixelSize(11);
    zahlavi.setWeight(QFont::DemiBold);
    m_tabulka->horizontalHeader()->setFont(zahlavi);
    m_tabulka->horizontalHeader()->setHighlightSections(false);
    m_tabulka->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every column has a fixed width, so the table's width is their sum (64+220+100+99 = 483) plus
    // the vertical scroll bar, which is always shown, plus the frame on both sides. With no spare
    // width, a horizontal scroll bar is never needed.
    int sirka = 0;
    for (int i = 0; i < 4; ++i) {
        m_tabulka->setColumnWidth(i, kSirky_sloupcu[i]);
        sirka += kSirky_sloupcu[i];
    }
    m_tabulka->setFixedWidth(sirka + m_tabulka->verticalScrollBar()->sizeHint().width() + 2 * m_tabulka->frameWidth());
    // The register opens sorted by name, ascending.
    m_tabulka->horizontalHeader()->setSortIndicator(Model_partneru::nazev, Qt::AscendingOrder);
    m_tabulka->setSortingEnabled(true);

    m_souhrn = new QWidget(this);
    m_souhrn->setObjectName(QStringLiteral("Panel_souhrnu_partneru"));
    // The summary must be exactly as wide as the table, because Rozmistit_souhrn places its labels
    // at the table's column positions.
    m_souhrn->setFixedWidth(m_tabulka->width());
    m_souhrn->setFixedHeight(24);
    QFont tucne = font();
    tucne.setBold(true);
    m_celkem = new QLabel(m_souhrn);
    m_celkem->setObjectName(QStringLiteral("Label_celkem_partneru"));
    m_soucet_dluhu = new QLabel(m_souhrn);
    m_soucet_dluhu->setObjectName(QStringLiteral("Label_soucet_dluhu"));
    m_soucet_prijato = new QLabel(m_souhrn);
    m_soucet_prijato->setObjectName(QStringLiteral("Label_soucet_prijato"));
    for (QLabel* l : {m_celkem, m_soucet_dluhu, m_soucet_prijato}) {
        l->setFont(tucne);
        l->setTextFormat(Qt::PlainText);
    }
    m_soucet_dluhu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_soucet_prijato->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Rozmistit_souhrn();

    m_panel = new Panel_partnera(kontext, this);

    auto* vlevo = new QVBoxLayout;
    vlevo->setSpacing(4);
    vlevo->addWidget(filtry);
    vlevo->addWidget(m_tabulka, 1);
    vlevo->addWidget(m_souhrn);
    auto* rozvrzeni = new QHBoxLayout(this);
    rozvrzeni->setContentsMargins(8, 8, 4, 4);
    rozvrzeni->setSpacing(6);
    rozvrzeni->addLayout(vlevo);
    rozvrzeni->addWidget(m_panel, 1);

    connect(m_tabulka->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Stranka_partneru::Vyber_zmenen);
    connect(m_tabulka->horizontalHeader(), &QHeaderView::sectionResized, this, &Stranka_partneru::Rozmistit_souhrn);
    // After a new sort order the selected row may have moved out of view, so it is scrolled back
    // into view.
    connect(m_tabulka->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        if (const QModelIndex i = m_tabulka->currentIndex(); i.isValid())
            m_tabulka->scrollTo(i);
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_razeni, signal, this, &Stranka_partneru::Obnovit_souhrn);
    connect(m_razeni, &QAbstractItemModel::dataChanged, this, &Stranka_partneru::Obnovit_souhrn);
    // A reset invalidates the current index, so the partner is looked up again by identifier,
    // falling back to the first row.
    connect(m_razeni, &QAbstractItemModel::modelReset, this, [this] {
        Vybrat_po_zmene(m_vybrany, 0);
        Obnovit_souhrn();
    });
    // prvni is the first removed row. Selecting that row index picks the row that moved up into
    // its place, or the last row when the removed rows were at the end. During filtering this is
    // skipped, because Pouzit_filtr reselects once the filter is in place.
    connect(m_razeni, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int prvni) {
        if (!m_filtruje && !m_tabulka->currentIndex().isValid())
            Vybrat_po_zmene(QString(), prvni);
    });
    // The edit may have given the partner a new identifier, so m_vybrany is set to it before
    // reselecting. Otherwise the old identifier would no longer be found.
    connect(m_panel, &Panel_partnera::partner_upraven, this, [this](const QString& ID) {
        m_vybrany = ID;
        Vybrat_po_zmene(ID, 0);
        emit partner_upraven(ID);
    });
    // Only when the removal left no current row; otherwise the rowsRemoved handler or the table
    // has already chosen one.
    connect(m_panel, &Panel_partnera::partner_odebran, this, [this] {
        if (!m_tabulka->currentIndex().isValid())
            Vybrat_po_zmene(QString(), 0);
    });

    // With no identifier yet, this selects row 0 when the register has any rows, and clears the
    // panel when it has none.
    Vybrat_po_zmene(QString(), 0);
    Obnovit_souhrn();
}

Stranka_partneru::~Stranka_partneru() = default;

void Stranka_partneru::Postavit_filtry(QWidget* filtry)
{
    m_text = new QLineEdit(filtry);
    m_text->setObjectName(QStringLiteral("Edit_filtr_partneru"));
    m_text->setFixedWidth(200);
    m_text->setClearButtonEnabled(true);
    m_dluh_od = amountEdit("Edit_dluh_od", filtry);
    m_dluh_do = amountEdit("Edit_dluh_do", filtry);
    m_prijato_od = amountEdit("Edit_prijato_od", filtry);
    m_prijato_do = amountEdit("Edit_prijato_do", filtry);
    // The "to" fields apply their filter through these single-shot timers. Each keystroke restarts
    // the timer, so the filter runs kProdleva_filtru_ms after the last change. The "from" fields
    // apply theirs at once.
    m_casovac_dluhu = new QTimer(this);
    m_casovac_dluhu->setObjectName(QStringLiteral("Timer15"));
    m_casovac_prijato = new QTimer(this);
    m_casovac_prijato->setObjectName(QStringLiteral("Timer16"));
    for (QTimer* t : {m_casovac_dluhu, m_casovac_prijato}) {
        t->setSingleShot(true);
        t->setInterval(kProdleva_filtru_ms);
    }

    auto* g = new QGridLayout(filtry);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    g->addWidget(Popisek(QStringLiteral("IČ nebo název:")), 0, 0);
    g->addWidget(m_text, 0, 1, 1, 4, Qt::AlignLeft);
    g->addWidget(Popisek(QStringLiteral("Dluh od:")), 1, 0);
    g->addWidget(m_dluh_od, 1, 1);
    g->addWidget(Popisek(QStringLiteral("do:")), 1, 2);
    g->addWidget(m_dluh_do, 1, 3);
    g->addWidget(Popisek(QStringLiteral("Přijato od:")), 2, 0);
    g->addWidget(m_prijato_od, 2, 1);
    g->addWidget(Popisek(QStringLiteral("do:")), 2, 2);
    g->addWidget(m_prijato_do, 2, 3);
    g->setColumnStretch(4, 1);

    for (QLineEdit* e : {m_text, m_dluh_od, m_dluh_do, m_prijato_od, m_prijato_do})
        e->installEventFilter(this);
    // The text filter uses textChanged, so programmatic clears also filter. The amount fields use
    // textEdited, so setText from the from/to adjustment neither restarts a timer nor loops back.
    connect(m_text, &QLineEdit::textChanged, this, &Stranka_partneru::Pouzit_filtr);
    connect(m_dluh_od, &QLineEdit::textEdited, this, [this] { Od_zmeneno(m_dluh_od, m_dluh_do); });
    connect(m_prijato_od, &QLineEdit::textEdited, this, [this] { Od_zmeneno(m_prijato_od, m_prijato_do); });
    connect(m_dluh_do, &QLineEdit::textEdited, m_casovac_dluhu, qOverload<>(&QTimer::start));
    connect(m_prijato_do, &QLineEdit::textEdited, m_casovac_prijato, qOverload<>(&QTimer::start));
    connect(m_casovac_dluhu, &QTimer::timeout, this, [this] { Do_ustaleno(m_dluh_od, m_dluh_do); });
    connect(m_casovac_prijato, &QTimer::timeout, this, [this] { Do_ustaleno(m_prijato_od, m_prijato_do); });
}

// Filters events from all five filter fields. Enter or Return moves focus to the table and is
// consumed; a middle click clears the field and is consumed.
bool Stranka_partneru::eventFilter(QObject* objekt, QEvent* udalost)
{
    auto* pole = qobject_cast<QLineEdit*>(objekt);
    if (pole && udalost->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(udalost)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_tabulka->isEnabled()) {
            m_tabulka->setFocus();
            return true;
        }
    }
    // A middle click empties a filter field.
    if (pole && udalost->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(udalost)->button() == Qt::MiddleButton) {
        pole->clear();
        // clear() on the text field already emits textChanged and filters. The amount fields only
        // listen to textEdited, which clear() does not emit, so they need the explicit call.
        if (pole == m_dluh_od || pole == m_prijato_od || pole == m_dluh_do || pole == m_prijato_do)
            Pouzit_filtr();
        return true;
    }
    return QWidget::eventFilter(objekt, udalost);
}

// An edited "from" value may change the "to" field at once, when Srovnat_do returns a new text.
// The filter is then applied in every case.
void Stranka_partneru::Od_zmeneno(QLineEdit* od, QLineEdit* do_)
{
    if (const auto novy = Srovnat_do(od->text(), do_->text()))
        do_->setText(*novy);
    Pouzit_filtr();
}

// Runs when a "to" field's timer expires. The "from" field is adjusted only when Srovnat_od
// returns a text.
void Stranka_partneru::Do_ustaleno(QLineEdit* od, QLineEdit* do_)
{
    if (const auto novy = Srovnat_od(od->text(), do_->text()))
        od->setText(*novy);
    Pouzit_filtr();
}

void Stranka_partneru::Pouzit_filtr()
{
    // Copied first, because m_vybrany is the identifier to come back to once the new filter is in
    // place.
    const QString vybrany = m_vybrany;
    Filtr_partneru f;
    f.text = m_text->text();
    f.dluh = Rozsah_z_textu(m_dluh_od->text(), m_dluh_do->text());
    f.prijato = Rozsah_z_textu(m_prijato_od->text(), m_prijato_do->text());
    // While the rows come and go, the current row wanders; only where it
    // ends counts.
    m_filtruje = true;
    m_razeni->Nastavit_filtr(f);
    m_filtruje = false;
    Vybrat_po_zmene(vybrany, 0);
    Obnovit_souhrn();
}

// Picks the row of ID, or else nahradni_radek clamped to the shown rows. Example: with 5 rows and
// an ID that is filtered out, a fallback of 7 becomes row 4. With 0 rows, the selection and the
// panel are cleared.
void Stranka_partneru::Vybrat_po_zmene(const QString& ID, int nahradni_radek)
{
    const int pocet = m_razeni->rowCount();
    int radek = ID.isEmpty() ? -1 : m_razeni->Radek(ID);
    if (radek < 0 && pocet > 0)
        radek = std::clamp(nahradni_radek, 0, pocet - 1);
    if (radek < 0) {
        m_tabulka->selectionModel()->clearCurrentIndex();
        m_tabulka->clearSelection();
        m_panel->Zobrazit(QString());
        return;
    }
    const QModelIndex index = m_razeni->index(radek, 0);
    // When the row is already current and selected, setCurrentIndex would emit no
    // currentRowChanged. Vyber_zmenen is then called directly, so m_vybrany and the panel still
    // follow.
    if (m_tabulka->currentIndex().row() != radek || !m_tabulka->selectionModel()->isRowSelected(radek))
        m_tabulka->selectionModel()->setCurrentIndex(index,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        Vyber_zmenen();
    m_tabulka->scrollTo(index);
}

// Returns false and leaves the selection as it is when the partner is not among the shown rows.
bool Stranka_partneru::Vybrat(const QString& ID)
{
    if (m_razeni->Radek(ID) < 0)
        return false;
    Vybrat_po_zmene(ID, 0);
    return true;
}

// Read from the table's current row, unlike m_vybrany, which keeps its value while no row is
// current.
QString Stranka_partneru::Vybrany() const
{
    const QModelIndex i = m_tabulka->currentIndex();
    return i.isValid() ? m_razeni->ID(i.row()) : QString();
}

// Records the current row's partner in m_vybrany and shows it in the panel, unless the panel
// already shows that identifier, compared case-insensitively.
void Stranka_partneru::Vyber_zmenen()
{
    if (m_filtruje)
        return;
    const QModelIndex i = m_tabulka->currentIndex();
    if (!i.isValid()) {
        // A reset or a removal: the remembered partner stays for the next choice.
        m_panel->Zobrazit(QString());
        return;
    }
    m_vybrany = m_razeni->ID(i.row());
    if (m_panel->ID().compare(m_vybrany, Qt::CaseInsensitive) != 0)
        m_panel->Zobrazit(m_vybrany);
}

// Whether a partner can be removed depends on this callback, so the remove button is reevaluated
// as soon as it is set.
void Stranka_partneru::Nastavit_partnera_editoru(std::function<const Tpartner*()> partner_editoru)
{
    m_panel->partner_editoru = std::move(partner_editoru);
    m_panel->Obnovit_odebrani();
}

// Vyber_zmenen skips the panel when it already shows the same partner, so the panel is redisplayed
// here explicitly.
void Stranka_partneru::Obnovit()
{
    Vybrat_po_zmene(m_vybrany, 0);
    // The panel anew: the company's general values may have changed since.
    m_panel->Zobrazit(Vybrany());
    Obnovit_souhrn();
}

// The three tabs are indexed in the order Panel_partnera adds them. The panel disables them while
// it shows no partner, in which case the command is refused with false.
bool Stranka_partneru::Prikaz(Prikaz_stranky prikaz)
{
    const auto zalozka = [this](int index) {
        if (!m_panel->nastaveni()->isVisible() || !m_panel->nastaveni()->isEnabled())
            return false;
        m_panel->nastaveni()->setCurrentIndex(index);
        return true;
    };
    switch (prikaz) {
    case Prikaz_stranky::sablony_emailu:
        return zalozka(0);
    case Prikaz_stranky::nastaveni_dokladu:
        return zalozka(1);
    case Prikaz_stranky::bankovni_ucet:
        return zalozka(2);
    case Prikaz_stranky::upravit_udaje:
        if (!m_panel->upravit()->isEnabled())
            return false;
        m_panel->Upravit();
        return true;
    case Prikaz_stranky::odebrat_partnera:
        if (!m_panel->odebrat()->isVisible() || !m_panel->odebrat()->isEnabled())
            return false;
        m_panel->Odebrat();
        return true;
    default:
        return false;
    }
}

void Stranka_partneru::Obnovit_souhrn()
{
    const Souhrn_partneru s = m_razeni->Souhrn();
    m_celkem->setText(s.Text_poctu());
    m_soucet_dluhu->setText(s.Text_dluhu());
    m_soucet_prijato->setText(s.Text_prijato());
}

// Places the count under columns 0 and 1, the debt sum under column 2 and the received sum under
// column 3. Header positions are relative to the viewport, so the frame width is added. Example,
// with a frame of 1: debt x = 1 + 64 + 220 = 285, width 100 − 4 = 96.
void Stranka_partneru::Rozmistit_souhrn()
{
    const QHeaderView* h = m_tabulka->horizontalHeader();
    const int x0 = m_tabulka->frameWidth();
    const auto misto = [&](int sloupec) { return x0 + h->sectionPosition(sloupec); };
    const int vyska = m_souhrn->height();
    constexpr int okraj = 4; // as the cells' text stands off the grid lines
    m_celkem->setGeometry(misto(0) + okraj, 0, h->sectionSize(0) + h->sectionSize(1) - okraj, vyska);
    m_soucet_dluhu->setGeometry(misto(2), 0, h->sectionSize(2) - okraj, vyska);
    m_soucet_prijato->setGeometry(misto(3), 0, h->sectionSize(3) - okraj, vyska);
}

} // namespace zel::ui
