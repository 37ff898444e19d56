// The invoice page's item rows bound to the draft's item model.

#include "workflow/item_rows.h"

#include "core/format.h"
#include "core/registry.h"
#include "models/draft_document.h"
#include "models/item_model.h"
#include "models/item_rows.h"
#include "models/item_suggestions.h"
#include "store/reference_data.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QValidator>

#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace zel::ui {

namespace {

constexpr int kRozestup = 30; // rows stand 30 apart
// Each control is 23 high inside the 30-pixel step, leaving 7 pixels between rows.
constexpr int kVyska = 23;
// The row width: the last control, the remove button, ends at 756 + 22 = 778, inside it.
constexpr int kSirka = 786;
// Offset of the first row. Row i sits at y = 5 + 30·i, so row 2 is at 65.
constexpr int kHorni = 5;

// Left edges and widths of a row's controls, with VAT and without.
struct Geometrie {
    int x, w;
};
struct Sloupce {
    Geometrie popis, pocet, jednotka, cena, typ, DPH, zaklad, celkem, uchop, odebrat;
};
Sloupce geometrie_sloupcu(bool s_DPH)
{
    if (s_DPH)
        // The price type wide enough for "bez daně" beside the drop-down
        // arrow; the rate and the base move right by as much.
        return {{0, 215},  {218, 60}, {281, 54}, {338, 81}, {422, 86},
                {511, 39}, {553, 80}, {636, 86}, {724, 29}, {756, 22}};
    // Without VAT the description takes the freed width (430 instead of 215). The type, rate and
    // base get zero width, which hides their captions in sloupce.
    return {{0, 430}, {433, 60}, {496, 54}, {553, 81}, {0, 0}, {0, 0}, {0, 0}, {632, 86}, {724, 29}, {756, 22}};
}

void umistit(QWidget* w, Geometrie g)
{
    // Only x and width come from the table; y is 0 within the row frame and the height is kVyska.
    w->setGeometry(g.x, 0, g.w, kVyska);
}

QString text_castky(Money m)
{
    return Castka_na_text(m);
}

} // namespace

// Fields ---------------------------------------------------------------------------

Tpocet::Tpocet(QWidget* rodic) : QDoubleSpinBox(rodic)
{
    // A Czech locale gives a decimal comma, and the group separator is omitted, so 1234,5 shows
    // with no space.
    QLocale l(QLocale::Czech, QLocale::CzechRepublic);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(l);
    setDecimals(2);
    // Quantities run from 0.01 to 100000 with two decimals, and a new field starts at 1.
    setRange(0.01, 100000);
    setValue(1);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

Tpopis::Tpopis(QWidget* rodic) : QPlainTextEdit(rodic)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves focus instead of inserting a tab character.
    setTabChangesFocus(true);
}

void Tpopis::insertFromMimeData(const QMimeData* zdroj)
{
    if (!zdroj || !zdroj->hasText())
        return;
    // Free room is the limit minus the current length plus the selected length, since the
    // selection is replaced. characterCount includes one trailing separator, hence the −1. For
    // example, a limit of 100 with 95 characters and 3 selected gives 8.
    const int mista = kNejdelsi_popis_polozky - (document()->characterCount() - 1) + textCursor().selectedText().size();
    if (mista <= 0)
        return;
    QString text = zdroj->text();
    if (text.size() > mista) {
        text.truncate(mista);
        // A cut that would end on a high surrogate drops it too, so half a surrogate pair is never
        // inserted.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    textCursor().insertText(text);
}

void Tpopis::keyPressEvent(QKeyEvent* e)
{
    // Typing stops at the longest description.
    if (!e->text().isEmpty() && e->text().at(0).isPrint() && !textCursor().hasSelection()
        && document()->characterCount() - 1 >= kNejdelsi_popis_polozky)
        return;
    QPlainTextEdit::keyPressEvent(e);
}

namespace {

// Two decimals at most; anything else may be typed (a text that is no
// number shows an empty price).
class Dve_desetiny : public QValidator {
public:
    using QValidator::QValidator;
    // The validator never answers Intermediate: a text is either Acceptable or Invalid.
    State validate(QString& text, int&) const override { return Vice_nez_dve_desetiny(text) ? Invalid : Acceptable; }
};

} // namespace

Tjednotkova_cena::Tjednotkova_cena(QWidget* rodic) : QLineEdit(rodic)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Dve_desetiny(this));
}

std::optional<Money> Tjednotkova_cena::Castka() const
{
    // A dot is read as a decimal comma, so "12.5" and "12,5" give the same amount; a text that
    // does not parse gives nullopt.
    return Precist_castku(QString(text()).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void Tjednotkova_cena::Nastavit(Money castka)
{
    // The typed text stays while it means the same amount.
    if (Castka() == castka && hasFocus())
        return;
    setText(Castka_na_prosty_text(castka));
}

Todebrat::Todebrat(QWidget* rodic) : QToolButton(rodic)
{
    setText(QStringLiteral("-"));
    setToolTip(QStringLiteral("Odebrat"));
    // The remove and move buttons take no focus, so Tab moves only through the input fields.
    setFocusPolicy(Qt::NoFocus);
}

Tuchop::Tuchop(QWidget* rodic) : QToolButton(rodic)
{
    setText(QStringLiteral("▲▼"));
    setToolTip(QStringLiteral("Posunout"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::SizeVerCursor);
}

Tzobrazena_polozka::Tzobrazena_polozka(QWidget* rodic) : QFrame(rodic)
{
    setObjectName(QStringLiteral("Tzobrazena_polozka"));
    popis = new Tpopis(this);
    popis->setObjectName(QStringLiteral("popis"));
    pocet = new Tpocet(this);
    pocet->setObjectName(QStringLiteral("pocet"));
    jednotka = new Tjednotka(this);
    jednotka->setObjectName(QStringLiteral("jednotka"));
    jednotkova_cena = new Tjednotkova_cena(this);
    jednotkova_cena->setObjectName(QStringLiteral("jednotkova_cena"));
    typ_ceny = new Ttyp_ceny1(this);
    typ_ceny->setObjectName(QStringLiteral("typ_ceny"));
    DPH = new TDPH(this);
    DPH->setObjectName(QStringLiteral("DPH"));
    zaklad_DPH = new QLabel(this);
    zaklad_DPH->setObjectName(QStringLiteral("zaklad_DPH"));
    zaklad_DPH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cena = new QLabel(this);
    cena->setObjectName(QStringLiteral("cena"));
    cena->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    uchop = new Tuchop(this);
    uchop->setObjectName(QStringLiteral("uchop"));
    odebrat = new Todebrat(this);
    odebrat->setObjectName(QStringLiteral("odebrat"));
    resize(kSirka, kVyska);
}

// Maps a field kind to its widget; after the switch, popis is the fallback.
QWidget* Tzobrazena_polozka::Pole(Pole_polozky pole) const
{
    switch (pole) {
    case Pole_polozky::popis:
        return popis;
    case Pole_polozky::pocet:
        return pocet;
    case Pole_polozky::jednotka:
        return jednotka;
    case Pole_polozky::cena:
        return jednotkova_cena;
    case Pole_polozky::typ_ceny:
        return typ_ceny;
    case Pole_polozky::DPH:
        return DPH;
    }
    return popis;
}

// The reverse of Pole: it finds which field a widget is, or nullopt for labels and buttons.
std::optional<Pole_polozky> Tzobrazena_polozka::Pole_widgetu(const QObject* w) const
{
    for (auto p : {Pole_polozky::popis, Pole_polozky::pocet, Pole_polozky::jednotka, Pole_polozky::cena,
                   Pole_polozky::typ_ceny, Pole_polozky::DPH})
        if (w == Pole(p))
            return p;
    return std::nullopt;
}

// The rows ---------------------------------------------------------------------------

Tzobrazene_polozky::Tzobrazene_polozky(Rozpracovany_doklad& doklad, const Registr& registr, QWidget* rodic)
    : QWidget(rodic), m_doklad(doklad), m_registr(registr)
{
    setObjectName(QStringLiteral("Tzobrazene_polozky"));
    m_hlavicka = new QWidget(this);
    // Eight captions in the order of the Geometrie array in sloupce, which indexes that array by
    // caption position.
    for (const char* t : {"Popis", "Počet", "Jednotka", "Jedn. cena", "Typ ceny", "DPH %", "Základ DPH", "Cena"}) {
        auto* l = new QLabel(QString::fromUtf8(t), m_hlavicka);
        m_zahlavi.push_back(l);
    }
    m_oblast = new QScrollArea(this);
    m_oblast->setObjectName(QStringLiteral("oblast_polozek"));
    m_oblast->setFrameShape(QFrame::NoFrame);
    m_oblast->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_obsah = new QWidget;
    m_oblast->setWidget(m_obsah);
    // The content widget keeps its own size; rozmistit sets it.
    m_oblast->setWidgetResizable(false);
    // At least one whole row below the captions.
    setMinimumHeight(20 + kRozestup);

    m_naseptavac = new QTreeWidget(this);
    m_naseptavac->setObjectName(QStringLiteral("naseptavac"));
    m_naseptavac->setHeaderHidden(true);
    m_naseptavac->setRootIsDecorated(false);
    m_naseptavac->setFocusPolicy(Qt::NoFocus);
    m_naseptavac->setUniformRowHeights(true);
    m_naseptavac->hide();
    connect(m_naseptavac, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { prevzit_navrh(m_radek_navrhu, m_naseptavac->indexOfTopLevelItem(item)); });
    // Each description change restarts this one-second single-shot timer, so suggestions are
    // searched only after a second with no typing.
    m_casovac_navrhu.setSingleShot(true);
    m_casovac_navrhu.setInterval(1000);
    connect(&m_casovac_navrhu, &QTimer::timeout, this, &Tzobrazene_polozky::hledat_navrhy);

    Model_polozek& m = m_doklad.Polozky();
    connect(&m, &QAbstractItemModel::modelReset, this, &Tzobrazene_polozky::postavit);
    // Each inserted row first gets a null slot and a cleared invalid-price flag, then
    // vytvorit_radek fills the slot, keeping both vectors index-aligned with the model.
    connect(&m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int od, int po) {
        for (int i = od; i <= po; ++i) {
            m_radky.insert(m_radky.begin() + i, nullptr);
            m_neplatna_cena.insert(m_neplatna_cena.begin() + i, false);
            vytvorit_radek(i);
        }
        rozmistit();
        ukazat_ovladani();
    });
    connect(&m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int od, int po) {
        // Suggestions are hidden first, since they may belong to a removed row.
        skryt_navrhy();
        // Rows are erased from the back, so the lower indices stay valid while erasing.
        for (int i = po; i >= od; --i) {
            m_radky[static_cast<std::size_t>(i)]->deleteLater();
            m_radky[static_cast<std::size_t>(i)]->hide();
            m_radky.erase(m_radky.begin() + i);
            m_neplatna_cena.erase(m_neplatna_cena.begin() + i);
        }
        rozmistit();
        ukazat_ovladani();
    });
    connect(&m, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int od, int po, const QModelIndex&, int cil) {
                // The destination index is given before the move. For example, od=po=1 and cil=4
                // rotate [1,4), so rows 2 and 3 shift up and row 1 lands at index 3.
                const int n = po - od + 1;
                auto presun = [&](auto& v) {
                    if (cil > od)
                        std::rotate(v.begin() + od, v.begin() + po + 1, v.begin() + cil);
                    else
                        std::rotate(v.begin() + cil, v.begin() + od, v.begin() + od + n);
                };
                presun(m_radky);
                std::vector<char> neplatne(m_neplatna_cena.begin(), m_neplatna_cena.end());
                presun(neplatne);
                m_neplatna_cena.assign(neplatne.begin(), neplatne.end());
                rozmistit();
            });
    connect(&m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
        // Rows beyond the built widgets are ignored.
        for (int i = a.row(); i <= b.row() && i < pocet(); ++i)
            naplnit(i);
    });
    // A change of the VAT computation rebuilds the rows; another offer of
    // price types (a new customer) or of rates (a supplier of another
    // country) refills their boxes.
    connect(&m_doklad, &Rozpracovany_doklad::Zmeneno, this, [this] {
        if (m_doklad.Pocita_s_DPH() != m_s_DPH) {
            postavit();
        } else if (m_s_DPH && (nabizene_typy() != m_nabizene_typy || m_doklad.Nabizene_sazby() != m_nabizene_sazby)) {
            m_nabizene_typy = nabizene_typy();
            m_nabizene_sazby = m_doklad.Nabizene_sazby();
            for (int i = 0; i < pocet(); ++i)
                naplnit(i);
        }
    });
    postavit();
}

Tzobrazene_polozky::~Tzobrazene_polozky() = default;

void Tzobrazene_polozky::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A resize repositions the captions and the scroll area's height.
    sloupce();
}

QLabel* Tzobrazene_polozky::zahlavi(int sloupec) const
{
    // at() throws for an index outside the captions.
    return m_zahlavi.at(static_cast<std::size_t>(sloupec));
}

void Tzobrazene_polozky::sloupce()
{
    const Sloupce s = geometrie_sloupcu(m_s_DPH);
    const Geometrie g[] = {s.popis, s.pocet, s.jednotka, s.cena, s.typ, s.DPH, s.zaklad, s.celkem};
    for (std::size_t i = 0; i < m_zahlavi.size(); ++i) {
        // Captions are at least 60 wide, so a narrow column such as the rate still shows its
        // caption; zero-width columns are hidden.
        m_zahlavi[i]->setGeometry(g[i].x, 0, std::max(g[i].w, 60), 18);
        m_zahlavi[i]->setVisible(g[i].w > 0);
    }
    m_hlavicka->setGeometry(0, 0, kSirka, 18);
    // The area ends where the box ends, so that its scroll bar stays whole
    // on a small screen.
    m_oblast->setGeometry(0, 20, kSirka + 20, std::max(height() - 20, kRozestup));
}

void Tzobrazene_polozky::postavit()
{
    skryt_navrhy();
    // Any drag in progress is dropped, since its row widget is about to go.
    m_tazeny = -1;
    for (auto* r : m_radky) {
        r->hide();
        // Rows are hidden at once and deleted later, so a rebuild started inside one of their own
        // handlers does not destroy a widget still in use.
        r->deleteLater();
    }
    m_radky.clear();
    // The VAT mode and the offered types and rates are captured here; the Zmeneno handler compares
    // against them.
    m_s_DPH = m_doklad.Pocita_s_DPH();
    m_nabizene_typy = nabizene_typy();
    m_nabizene_sazby = m_doklad.Nabizene_sazby();
    const int n = m_doklad.Polozky().rowCount();
    m_radky.assign(static_cast<std::size_t>(n), nullptr);
    m_neplatna_cena.assign(static_cast<std::size_t>(n), false);
    // Captions are placed before the rows are built, so they match the new mode.
    sloupce();
    for (int i = 0; i < n; ++i)
        vytvorit_radek(i);
    rozmistit();
    ukazat_ovladani();
}

void Tzobrazene_polozky::vytvorit_radek(int i)
{
    auto* r = new Tzobrazena_polozka(m_obsah);
    // The slot must already exist: postavit or the rowsInserted handler sized the vectors.
    m_radky[static_cast<std::size_t>(i)] = r;
    const Sloupce s = geometrie_sloupcu(m_s_DPH);
    umistit(r->popis, s.popis);
    umistit(r->pocet, s.pocet);
    umistit(r->jednotka, s.jednotka);
    umistit(r->jednotkova_cena, s.cena);
    umistit(r->cena, s.celkem);
    umistit(r->uchop, s.uchop);
    umistit(r->odebrat, s.odebrat);
    // Without VAT the type, rate and base keep their default geometry and are only hidden.
    if (m_s_DPH) {
        umistit(r->typ_ceny, s.typ);
        umistit(r->DPH, s.DPH);
        umistit(r->zaklad_DPH, s.zaklad);
    }
    r->typ_ceny->setVisible(m_s_DPH);
    r->DPH->setVisible(m_s_DPH);
    r->zaklad_DPH->setVisible(m_s_DPH);

    // The input fields and the handle route keys, focus and mouse events through eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(r->popis), static_cast<QWidget*>(r->pocet), static_cast<QWidget*>(r->jednotka),
          static_cast<QWidget*>(r->jednotkova_cena), static_cast<QWidget*>(r->typ_ceny), static_cast<QWidget*>(r->DPH)})
        w->installEventFilter(this);
    r->uchop->installEventFilter(this);

    // The row index is looked up from the widget at each call, because moves and removals change
    // it after the connection is made.
    auto radek = [this, r] { return radek_widgetu(r); };
    connect(r->popis, &QPlainTextEdit::textChanged, this, [this, r, radek] {
        Model_polozek& m = m_doklad.Polozky();
        // m_plneni is set while naplnit writes into the widgets, so those programmatic changes do
        // not echo back into the model.
        if (m_plneni)
            return;
        const int i = radek();
        m.setData(m.index(i, Model_polozek::popis), r->popis->toPlainText());
        skryt_navrhy();
        m_radek_navrhu = i;
        // The row is remembered for the delayed search that the timer starts.
        m_casovac_navrhu.start();
    });
    connect(r->pocet, &QDoubleSpinBox::valueChanged, this, [this, r, radek] {
        Model_polozek& m = m_doklad.Polozky();
        if (!m_plneni)
            m.setData(m.index(radek(), Model_polozek::pocet), r->pocet->cleanText());
    });
    // textEdited fires only for user edits, not for setText in naplnit.
    connect(r->jednotka, &QLineEdit::textEdited, this, [this, r, radek] {
        Model_polozek& m = m_doklad.Polozky();
        if (!m_plneni)
            m.setData(m.index(radek(), Model_polozek::jednotka), r->jednotka->text());
    });
    connect(r->jednotkova_cena, &QLineEdit::textEdited, this, [this, r, radek] {
        Model_polozek& m = m_doklad.Polozky();
        if (m_plneni)
            return;
        const int i = radek();
        const auto c = r->jednotkova_cena->Castka();
        // A text that is no number (or an amount no document holds) empties
        // the price and changes nothing else.
        const bool platna = c && m.setData(m.index(i, Model_polozek::cena), QVariant::fromValue(*c));
        // The flag makes naplnit leave the typed text alone and show an empty total until a valid
        // price is entered.
        m_neplatna_cena[static_cast<std::size_t>(i)] = !platna;
        naplnit(i);
    });
    // activated fires only on the user's choice, not on the clear and addItem calls in naplnit.
    connect(r->typ_ceny, &QComboBox::activated, this, [this, r, radek] {
        Model_polozek& m = m_doklad.Polozky();
        if (!m_plneni)
            m.setData(m.index(radek(), Model_polozek::typ_ceny), r->typ_ceny->currentData());
    });
    connect(r->DPH, &QComboBox::activated, this, [this, r, radek] {
        Model_polozek& m = m_doklad.Polozky();
        // The rate goes to the model as its displayed text.
        if (!m_plneni)
            m.setData(m.index(radek(), Model_polozek::DPH), r->DPH->currentText());
    });
    connect(r->odebrat, &QToolButton::clicked, this, [this, radek] { Odebrat_zobrazenou_polozku(radek()); });
    // The new row is filled before it is shown, so it never appears empty.
    naplnit(i);
    r->show();
}

std::vector<Ttyp_ceny> Tzobrazene_polozky::nabizene_typy() const
{
    return Typy_ceny_dokladu(m_doklad.faktura(), true, !m_doklad.Je_novy(), vlastni_firma());
}

void Tzobrazene_polozky::naplnit(int i)
{
    Tzobrazena_polozka* r = m_radky[static_cast<std::size_t>(i)];
    if (!r)
        return;
    const Model_polozek& m = m_doklad.Polozky();
    const Tpolozka& p = m.Polozka(i);
    const Castky_radku& c = m_doklad.Castky_polozky(i);
    // std::exchange keeps the previous flag, so a nested naplnit restores it instead of clearing
    // it early.
    const bool bylo = std::exchange(m_plneni, true);
    // A stored description beyond the longest one (a hostile file) shows cut;
    // the item keeps it whole until the description is edited.
    const QString popis = Omezit_popis(Na_LF(p.popis));
    // Each widget is written only when its content differs, so the cursor and text of an unchanged
    // field are kept.
    if (r->popis->toPlainText() != popis)
        r->popis->setPlainText(popis);
    // The shown count is parsed from cleanText and compared with the stored number, so an equal
    // value is not rewritten.
    if (!(Text_na_cislo(r->pocet->cleanText()) == p.pocet))
        r->pocet->setValue(static_cast<double>(p.pocet.value()));
    if (r->jednotka->text() != p.jednotka)
        r->jednotka->setText(p.jednotka);
    if (!m_neplatna_cena[static_cast<std::size_t>(i)])
        r->jednotkova_cena->Nastavit(p.cena);
    if (m_s_DPH) {
        // The type box is rebuilt from the offered types and the row's own type, and the current
        // item is chosen by its display name.
        r->typ_ceny->clear();
        for (Ttyp_ceny t : Typy_ceny_radku(m_nabizene_typy, p.typ_ceny))
            r->typ_ceny->addItem(Zobrazovany_nazev(t), QVariant::fromValue(t));
        r->typ_ceny->setCurrentIndex(r->typ_ceny->findText(Zobrazovany_nazev(p.typ_ceny)));
        const QStringList sazby = Sazby_radku(m_nabizene_sazby, p.DPH);
        // The rate box is rebuilt only when its items differ from the list, so a matching box
        // keeps its state.
        if (r->DPH->count() != sazby.size() || [&] {
                for (int k = 0; k < sazby.size(); ++k)
                    if (r->DPH->itemText(k) != sazby[k])
                        return true;
                return false;
            }()) {
            r->DPH->clear();
            r->DPH->addItems(sazby);
        }
        // A rate missing from the list gives index -1, which leaves no selection.
        r->DPH->setCurrentIndex(sazby.indexOf(Castka_na_prosty_text(p.DPH)));
        r->zaklad_DPH->setText(c.zaklad ? text_castky(*c.zaklad) : QString());
    }
    r->cena->setText(m_neplatna_cena[static_cast<std::size_t>(i)] ? QString() : text_castky(c.cena));
    // Editability and removability come from Ovladani_polozky, given the item and the row count.
    const Ovladani_radku o = Ovladani_polozky(p, pocet());
    for (QWidget* w :
         {static_cast<QWidget*>(r->popis), static_cast<QWidget*>(r->pocet), static_cast<QWidget*>(r->jednotka),
          static_cast<QWidget*>(r->jednotkova_cena), static_cast<QWidget*>(r->typ_ceny), static_cast<QWidget*>(r->DPH),
          static_cast<QWidget*>(r->zaklad_DPH)})
        w->setEnabled(o.upravitelny);
    r->odebrat->setEnabled(o.odebratelny);
    m_plneni = bylo;
}

void Tzobrazene_polozky::rozmistit()
{
    for (int i = 0; i < pocet(); ++i) {
        Tzobrazena_polozka* r = m_radky[static_cast<std::size_t>(i)];
        r->poradi = i;
        // The dragged row stays where the mouse holds it; every other row snaps to its slot.
        if (i != m_tazeny)
            r->move(0, kHorni + kRozestup * i);
    }
    // The content is at least one row high even with no rows (5 + 30 = 35); with 3 rows it is 95.
    m_obsah->resize(kSirka, kHorni + kRozestup * std::max(pocet(), 1));
}

void Tzobrazene_polozky::ukazat_ovladani()
{
    for (int i = 0; i < pocet(); ++i) {
        const Ovladani_radku o = Ovladani_polozky(m_doklad.Polozky().Polozka(i), pocet());
        // The handle, the remove button and the button's enabled state are refreshed for every
        // row, since they depend on the row count.
        m_radky[static_cast<std::size_t>(i)]->uchop->setVisible(o.uchop_a_odebrat);
        m_radky[static_cast<std::size_t>(i)]->odebrat->setVisible(o.uchop_a_odebrat);
        m_radky[static_cast<std::size_t>(i)]->odebrat->setEnabled(o.odebratelny);
    }
}

int Tzobrazene_polozky::radek_widgetu(const QObject* w) const
{
    // Walks up the parents to the enclosing row frame; a widget outside any row gives -1.
    while (w && !qobject_cast<const Tzobrazena_polozka*>(w))
        w = w->parent();
    const auto it = std::find(m_radky.begin(), m_radky.end(), w);
    return it == m_radky.end() ? -1 : static_cast<int>(it - m_radky.begin());
}

void Tzobrazene_polozky::fokus(int radek, Pole_polozky pole)
{
    if (radek < 0 || radek >= pocet())
        return;
    QWidget* w = polozka(radek)->Pole(pole);
    w->setFocus(Qt::OtherFocusReason);
    // The field is scrolled into view with a 5-pixel vertical margin.
    m_oblast->ensureWidgetVisible(w, 0, 5);
}

void Tzobrazene_polozky::Pridat_polozku()
{
    Model_polozek& m = m_doklad.Polozky();
    // A refused insert leaves scroll and focus alone. Otherwise the rowsInserted handler has
    // already built the row, which is then scrolled to and focused.
    if (!m.insertRows(m.rowCount(), 1))
        return;
    m_oblast->verticalScrollBar()->setValue(m_oblast->verticalScrollBar()->maximum());
    fokus(pocet() - 1, Pole_polozky::popis);
}

void Tzobrazene_polozky::Pridat_polozku(const Tpolozka& polozka)
{
    Model_polozek& m = m_doklad.Polozky();
    // Unlike the other overload, this one moves neither the scroll position nor the focus.
    m.Vlozit(m.rowCount(), polozka);
}

void Tzobrazene_polozky::Odebrat_zobrazenou_polozku(int radek)
{
    Model_polozek& m = m_doklad.Polozky();
    // Out-of-range rows and rows that Ovladani_polozky marks as not removable are ignored.
    if (radek < 0 || radek >= m.rowCount() || !Ovladani_polozky(m.Polozka(radek), m.rowCount()).odebratelny)
        return;
    if (!m.removeRows(radek, 1))
        return;
    // Radek_po_odebrani picks the row to focus from the removed index and the new count.
    fokus(Radek_po_odebrani(radek, pocet()), Pole_polozky::popis);
}

bool Tzobrazene_polozky::Prohodit_zobrazene_polozky(int poradi, int smer)
{
    QWidget* s_fokusem = QApplication::focusWidget();
    const int radek = radek_widgetu(s_fokusem);
    // The focused field is remembered only when focus sits in the row being moved, so the same
    // field in the row's new place regains focus.
    const auto pole = radek == poradi ? polozka(radek)->Pole_widgetu(s_fokusem) : std::nullopt;
    if (!Posunout_polozku(m_doklad.Polozky(), poradi, smer))
        return false;
    if (pole)
        fokus(poradi + smer, *pole);
    return true;
}

bool Tzobrazene_polozky::klavesa(Tzobrazena_polozka* r, Pole_polozky pole, QKeyEvent* e)
{
    const int radek = radek_widgetu(r);
    // Suggestions count as open only when they belong to this row.
    const Akce_klavesy a = Klavesa_polozky(e->key(), e->modifiers(), pole, radek, pocet(), m_s_DPH,
                                           m_naseptavac->isVisible() && m_radek_navrhu == radek);
    using Druh = Akce_klavesy::Druh;
    Model_polozek& m = m_doklad.Polozky();
    switch (a.druh) {
    case Druh::predat:
        return false;
    case Druh::nic:
        return true;
    case Druh::fokus:
        fokus(a.radek, a.pole);
        return true;
    case Druh::pridat_radek:
        skryt_navrhy();
        Pridat_polozku();
        return true;
    case Druh::kopirovat: {
        // The array is indexed by the numeric value of a.pole.
        static constexpr int sloupec[] = {Model_polozek::popis, Model_polozek::pocet,    Model_polozek::jednotka,
                                          Model_polozek::cena,  Model_polozek::typ_ceny, Model_polozek::DPH};
        // The field's own text first, as it stands now.
        if (pole == Pole_polozky::pocet)
            r->pocet->interpretText();
        Kopirovat_do_vsech_radku(m, radek, sloupec[static_cast<int>(a.pole)]);
        return true;
    }
    case Druh::presunout:
        Prohodit_zobrazene_polozky(radek, a.smer);
        return true;
    case Druh::prevzit_navrh: {
        auto* vybrany = m_naseptavac->currentItem();
        // With no highlighted suggestion, the first one is taken.
        prevzit_navrh(radek, vybrany ? m_naseptavac->indexOfTopLevelItem(vybrany) : 0);
        return true;
    }
    case Druh::skryt_navrhy:
        skryt_navrhy();
        return true;
    }
    return false;
}

bool Tzobrazene_polozky::eventFilter(QObject* objekt, QEvent* udalost)
{
    // Only key, shortcut-override, focus-out and mouse events are handled; every other event
    // passes straight through.
    switch (udalost->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return QWidget::eventFilter(objekt, udalost);
    }
    const int radek = radek_widgetu(objekt);
    if (radek < 0)
        return QWidget::eventFilter(objekt, udalost);
    Tzobrazena_polozka* r = polozka(radek);
    // The handle takes only drag events; any event tah does not use continues normally.
    if (objekt == r->uchop)
        return tah(radek, udalost) || QWidget::eventFilter(objekt, udalost);
    const auto pole = r->Pole_widgetu(objekt);
    if (!pole)
        return QWidget::eventFilter(objekt, udalost);
    // (The spin box hands its keys to its line edit itself.)
    if (udalost->type() == QEvent::KeyPress)
        return klavesa(r, *pole, static_cast<QKeyEvent*>(udalost));
    if (udalost->type() == QEvent::ShortcutOverride) {
        // Keys of the rows win over the window's shortcuts.
        auto* e = static_cast<QKeyEvent*>(udalost);
        if (Klavesa_polozky(e->key(), e->modifiers(), *pole, radek, pocet(), m_s_DPH, m_naseptavac->isVisible()).druh
            != Akce_klavesy::Druh::predat) {
            // Accepting ShortcutOverride makes Qt deliver the key to the field as a KeyPress
            // instead of firing a window shortcut.
            e->accept();
            return true;
        }
    }
    // Leaving a description cancels a pending search and hides its suggestions.
    if (udalost->type() == QEvent::FocusOut && *pole == Pole_polozky::popis) {
        m_casovac_navrhu.stop();
        skryt_navrhy();
    }
    return QWidget::eventFilter(objekt, udalost);
}

// Dragging by the handle ----------------------------------------------------------------

bool Tzobrazene_polozky::tah(int radek, QEvent* e)
{
    // Key and focus events reaching the handle are not mouse events, so they are passed on.
    auto* me = dynamic_cast<QMouseEvent*>(e);
    if (!me)
        return false;
    Tzobrazena_polozka* r = polozka(radek);
    const auto slot = [&](int i) { return kHorni + kRozestup * i; };
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        // Only the left button starts a drag, and only one drag runs at a time.
        if (me->button() != Qt::LeftButton || m_tazeny >= 0)
            return false;
        m_tazeny = radek;
        // m_poradi holds the row shown in each slot; it starts as 0, 1, 2 and so on.
        m_poradi.resize(static_cast<std::size_t>(pocet()));
        for (int i = 0; i < pocet(); ++i)
            m_poradi[static_cast<std::size_t>(i)] = i;
        // The grab point inside the row is kept, so the row does not jump under the cursor.
        m_uchop_y = r->uchop->mapTo(r, me->position().toPoint()).y();
        r->raise();
        return true;
    }
    case QEvent::MouseMove: {
        if (m_tazeny != radek)
            return false;
        const int y = r->uchop->mapTo(m_obsah, me->position().toPoint()).y() - m_uchop_y;
        const int nejvys = m_obsah->height() - kRozestup;
        // The row follows the mouse only between 4 pixels from the top and one row short of the
        // content's bottom.
        if (y > 4 && y < nejvys)
            r->move(r->x(), y);
        const auto it = std::find(m_poradi.begin(), m_poradi.end(), m_tazeny);
        int s = static_cast<int>(it - m_poradi.begin());
        // Within 10 pixels of the neighbour's top: the two swap slots.
        while (s > 0 && r->y() < slot(s - 1) + 10) {
            std::swap(m_poradi[static_cast<std::size_t>(s)], m_poradi[static_cast<std::size_t>(s - 1)]);
            polozka(m_poradi[static_cast<std::size_t>(s)])->move(0, slot(s));
            --s;
        }
        // Moving down works the same way: slot 1 is at 35, so the dragged row swaps past it once
        // its top goes beyond 25.
        while (s + 1 < pocet() && r->y() > slot(s + 1) - 10) {
            std::swap(m_poradi[static_cast<std::size_t>(s)], m_poradi[static_cast<std::size_t>(s + 1)]);
            polozka(m_poradi[static_cast<std::size_t>(s)])->move(0, slot(s));
            ++s;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_tazeny != radek || me->button() != Qt::LeftButton)
            return false;
        const auto it = std::find(m_poradi.begin(), m_poradi.end(), m_tazeny);
        const int cil = static_cast<int>(it - m_poradi.begin());
        // moveRows takes the destination before the move, so a drop lower down passes cil + 1; for
        // example, row 0 dropped in slot 2 gives destination 3.
        const int od = m_tazeny;
        m_tazeny = -1;
        // Only the dragged row changed its place among the others.
        if (cil != od)
            m_doklad.Polozky().moveRows({}, od, 1, {}, cil > od ? cil + 1 : cil);
        // Every row returns to its slot now that m_tazeny is cleared, including when nothing
        // moved.
        rozmistit();
        return true;
    }
    default:
        return false;
    }
}

// Suggestions ----------------------------------------------------------------------------

void Tzobrazene_polozky::skryt_navrhy()
{
    m_naseptavac->hide();
    m_naseptavac->clear();
    m_navrhy.clear();
}

void Tzobrazene_polozky::hledat_navrhy()
{
    skryt_navrhy();
    const int i = m_radek_navrhu;
    // No search runs without a partner on the document, or for a row that no longer exists.
    if (i < 0 || i >= pocet() || !m_doklad.faktura().partner)
        return;
    Tzobrazena_polozka* r = polozka(i);
    // If focus left the description during the wait, no suggestions show.
    if (!r->popis->hasFocus())
        return;
    m_navrhy = Navrhy_polozek(m_registr, IC_dodavatele_stranky(m_doklad.faktura(), vlastni_firma()), m_s_DPH,
                              r->popis->toPlainText());
    if (m_navrhy.empty())
        return;
    // Five columns with VAT (description, unit, price, type, rate) and three without.
    m_naseptavac->setColumnCount(m_s_DPH ? 5 : 3);
    const int sirky_s[] = {282, 61, 88, 78, 41};
    const int sirky_bez[] = {496, 61, 83};
    for (int k = 0; k < m_naseptavac->columnCount(); ++k)
        m_naseptavac->setColumnWidth(k, m_s_DPH ? sirky_s[k] : sirky_bez[k]);
    for (const Tpolozka& p : m_navrhy) {
        auto* item = new QTreeWidgetItem(m_naseptavac);
        // Only the first line of a multi-line description is shown.
        item->setText(0, Na_LF(p.popis).section(QLatin1Char('\n'), 0, 0));
        item->setText(1, p.jednotka);
        item->setText(2, Castka_na_text(p.cena));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (m_s_DPH) {
            item->setText(3, Zobrazovany_nazev(p.typ_ceny));
            item->setText(4, Castka_na_prosty_text(p.DPH));
        }
    }
    m_naseptavac->setCurrentItem(m_naseptavac->topLevelItem(0));
    const QPoint pod = r->popis->mapTo(this, QPoint(0, r->popis->height()));
    // The height is 19 pixels per suggestion plus 4 (5 suggestions give 99), and the list sits
    // just below the description field.
    m_naseptavac->setGeometry(pod.x(), pod.y(), m_s_DPH ? 560 : 650, 19 * static_cast<int>(m_navrhy.size()) + 4);
    m_naseptavac->show();
    m_naseptavac->raise();
}

void Tzobrazene_polozky::prevzit_navrh(int radek, int navrh)
{
    if (navrh < 0 || navrh >= static_cast<int>(m_navrhy.size()) || radek < 0 || radek >= pocet()) {
        skryt_navrhy();
        return;
    }
    // The suggestion is copied before skryt_navrhy clears m_navrhy.
    const Tpolozka vzor = m_navrhy[static_cast<std::size_t>(navrh)];
    skryt_navrhy();
    m_casovac_navrhu.stop();
    Prevzit_polozku(m_doklad.Polozky(), radek, vzor, m_s_DPH, m_nabizene_sazby);
    // Filling the description is no typing: no new search.
    m_casovac_navrhu.stop();
    skryt_navrhy();
    // Focus moves on to the quantity after the description has been filled.
    fokus(radek, Pole_polozky::pocet);
}

} // namespace zel::ui
