/*
 * Builds a panel with one tab for the partner's outgoing-document template and one tab per partner
 * reminder, and saves each edit at once through the change functions before redrawing from the
 * saved partner. Zobrazit rebuilds everything for a partner, or clears and disables the panel when
 * given null. Every change runs inside Provest, which raises m_uklada for the duration, and its
 * result goes to the ulozeno callback through Ulozit. While widgets are being filled m_plneni is
 * set, so their change signals do not write back. m_upominky follows the reminder tabs 1..n in
 * order of days, and tab 0 is always the outgoing document.
 */
#include "partners/partner_templates.h"

#include "app/partner_settings.h"
#include "core/reminder_rules.h"
#include "settings/section_layout.h"
#include "settings/template_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zel::ui {

namespace {

// The width of the template fields on the partner page's narrow panel.
constexpr int kSirka_poli = 210;
// Fixed height of each body editor, on the outgoing tab and on every reminder tab alike.
constexpr int kVyska_tela = 100;

// The current time as a DateTime, passed as the change time to every saving call below.
DateTime ted()
{
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

// Returns zaznam only while the partner still owns a reminder at that address, and returns nullptr
// for a null partner or no match. This lets the panel check whether a stored pointer is still live
// after a change, such as a removal, before dereferencing it.
const Tupominka* recordOf(const Tpartner* p, const Tupominka* zaznam)
{
    if (!p)
        return nullptr;
    for (const auto& u : p->upominky)
        if (u.get() == zaznam)
            return u.get();
    return nullptr;
}

} // namespace

Sablony_partnera::Sablony_partnera(Kontext_aplikace& kontext, QWidget* rodic) : QWidget(rodic), m_kontext(kontext)
{
    // Tab 0 is the outgoing-document template, and reminder tabs are appended after it by
    // Pridat_zalozku.
    m_zalozky = new QTabWidget(this);
    m_zalozky->setObjectName(QStringLiteral("PageControl_sablony_partnera"));
    auto* odchozi = new QWidget;
    odchozi->setObjectName(QStringLiteral("TabSheet_odchozi_doklad_partnera"));
    m_obecny = new QCheckBox(odchozi);
    m_obecny->setObjectName(QStringLiteral("CheckBox5"));
    m_predmet = new QLineEdit(odchozi);
    m_predmet->setObjectName(QStringLiteral("AdvEdit25"));
    m_telo = new QPlainTextEdit(odchozi);
    m_telo->setObjectName(QStringLiteral("Memo3"));
    auto* g = new QGridLayout(odchozi);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(8);
    g->addWidget(Popisek(QStringLiteral("Použít obecný:")), 0, 0, Qt::AlignRight);
    g->addWidget(m_obecny, 0, 1);
    Rozvrzeni_sablony(odchozi, m_predmet, m_telo, kSirka_poli, 1, g);
    m_telo->setFixedHeight(kVyska_tela);
    // Row 3 absorbs spare height, so the fields above it keep their natural size.
    g->setRowStretch(3, 1);
    m_zalozky->addTab(odchozi, QStringLiteral("Odchozí doklad"));

    m_promenne = new Promenne_sablon(m_zalozky, this);
    m_promenne->setFixedWidth(120);
    m_promenne->Sledovat_pole(m_predmet);
    m_promenne->Sledovat_pole(m_telo);
    m_pridat = new QPushButton(QStringLiteral("Přidat upomínku"), this);
    m_pridat->setObjectName(QStringLiteral("Button_pridat_upominku_partnera"));
    // Not auto-default, so giving it focus does not make Enter click it.
    m_pridat->setAutoDefault(false);
    m_pridat->setFixedWidth(120);

    // The tabs, and beside them the placeholders with "Přidat upomínku"
    // under them (the panel has more room across than down).
    auto* radek = new QHBoxLayout(this);
    radek->setContentsMargins(4, 4, 4, 4);
    radek->setSpacing(6);
    radek->addWidget(m_zalozky, 1);
    auto* vpravo = new QVBoxLayout;
    vpravo->addSpacing(24);
    vpravo->addWidget(m_promenne);
    vpravo->addWidget(m_pridat);
    vpravo->addStretch(1);
    radek->addLayout(vpravo);

    // Ignored while filling or with no partner shown. The save sends the current texts along with
    // the flag, and then the fields are redrawn from the saved partner: general template text when
    // the flag is on, the partner's own when it is off.
    connect(m_obecny, &QCheckBox::toggled, this, [this](bool zapnuto) {
        if (m_plneni || m_ID.isEmpty())
            return;
        Ulozit(Provest([&] {
            return Pouzit_obecnou_sablonu(m_kontext, m_ID, zapnuto, m_predmet->text(), m_telo->toPlainText(), ted());
        }));
        if (const Tpartner* p = partner())
            Zobrazit_odchozi(*p);
    });
    // Shared by the subject and body editors. After saving, the checkbox is resynced under a
    // QSignalBlocker, so that setting it does not fire the toggled handler and save a second time.
    const auto texty = [this] {
        if (m_plneni || m_ID.isEmpty())
            return;
        Ulozit(Provest(
            [&] { return Zadat_sablonu_partnera(m_kontext, m_ID, m_predmet->text(), m_telo->toPlainText(), ted()); }));
        if (const Tpartner* p = partner()) {
            const QSignalBlocker ticho(m_obecny);
            m_obecny->setChecked(p->odchozi_doklad.pouzit_obecny);
        }
    };
    connect(m_predmet, &QLineEdit::textEdited, this, texty);
    // textEdited fires only on typing, but textChanged also fires on setPlainText, which is why
    // every fill sets m_plneni.
    connect(m_telo, &QPlainTextEdit::textChanged, this, texty);
    connect(m_pridat, &QPushButton::clicked, this, [this] {
        if (m_ID.isEmpty())
            return;
        const auto nova = Provest([&] { return Pridat_upominku_partnera(m_kontext, m_ID, ted()); });
        // On failure the error is reported and no tab is added.
        if (!nova) {
            Ulozit(fail(nova.error()));
            return;
        }
        // A default Result<void> reports success, just as in Dny_upominky.
        Ulozit({});
        const std::vector<const Tupominka*> obecne = Obecne_upominky(m_kontext);
        // The new tab is appended last, and Seradit_zalozky then moves it into its place by days
        // and selects it. Its subject gets focus after that lookup, because sorting moves the
        // elements of m_upominky.
        if (const Tupominka* u = recordOf(partner(), *nova)) {
            Pridat_zalozku(*u, obecne);
            Seradit_zalozky(m_upominky.back().zalozka);
            if (Upominka* z = Najit(m_zalozky->currentWidget()))
                z->predmet->setFocus();
        }
        // Adding may reach the limit that Lze_pridat_upominku checks, so the button state is
        // refreshed.
        Obnovit_pridani();
    });
    // Starts empty and disabled until a partner is shown.
    Zobrazit(nullptr);
}

// Looked up by ID on every call instead of being kept as a pointer, so it reflects the registry
// after each change. An empty ID gives nullptr.
const Tpartner* Sablony_partnera::partner() const
{
    return m_ID.isEmpty() ? nullptr : m_kontext.registr.Najit_partnera(m_ID);
}

// With no ulozeno callback set, results are dropped.
void Sablony_partnera::Ulozit(const Result<void>& vysledek)
{
    if (ulozeno)
        ulozeno(vysledek);
}

// The ID is set before anything else, because partner() and the handlers depend on it.
void Sablony_partnera::Zobrazit(const Tpartner* p)
{
    m_plneni = true;
    m_ID = p ? p->ID : QString();
    setEnabled(p != nullptr);
    // Deleting a page widget also takes its tab off the QTabWidget, so only tab 0 remains.
    while (!m_upominky.empty()) {
        delete m_upominky.back().zalozka;
        m_upominky.pop_back();
    }
    if (p) {
        Zobrazit_odchozi(*p);
        const std::vector<const Tupominka*> obecne = Obecne_upominky(m_kontext);
        // A copy is sorted by days, and stable_sort keeps equal counts in the partner's order. For
        // example, days 30, 7, 14 become tabs 7, 14, 30.
        std::vector<const Tupominka*> serazene;
        for (const auto& u : p->upominky)
            serazene.push_back(u.get());
        std::stable_sort(serazene.begin(), serazene.end(),
                         [](const Tupominka* a, const Tupominka* b) { return a->pocet_dni < b->pocet_dni; });
        for (const Tupominka* u : serazene)
            Pridat_zalozku(*u, obecne);
    } else {
        m_obecny->setChecked(false);
        m_predmet->clear();
        m_telo->clear();
    }
    // The outgoing tab is selected after every rebuild.
    m_zalozky->setCurrentIndex(0);
    Obnovit_pridani();
    // Cleared last, so every signal emitted by the fill above was ignored.
    m_plneni = false;
}

void Sablony_partnera::Zobrazit_odchozi(const Tpartner& p)
{
    // The previous m_plneni is saved and restored, so this works both inside Zobrazit (already
    // filling) and from the handlers.
    const bool plneni = m_plneni;
    m_plneni = true;
    // Uses the company's general template when the partner opts in and a firm is loaded, and
    // otherwise the partner's own.
    const Tsablona_emailu& s = p.odchozi_doklad.pouzit_obecny && m_kontext.firma
                                   ? m_kontext.firma->nastaveni.odchozi_doklad
                                   : p.odchozi_doklad;
    m_obecny->setChecked(p.odchozi_doklad.pouzit_obecny);
    // Text is set only when it differs, so the redraw that follows each keystroke does not reset
    // the cursor in the field being typed in.
    if (m_predmet->text() != s.predmet)
        m_predmet->setText(s.predmet);
    if (m_telo->toPlainText() != s.telo)
        m_telo->setPlainText(s.telo);
    m_plneni = plneni;
}

// The handlers capture the tab widget rather than an index or an Upominka pointer, because
// m_upominky reallocates and re-sorts. Each handler finds its entry again with Najit.
void Sablony_partnera::Pridat_zalozku(const Tupominka& upominka, const std::vector<const Tupominka*>& obecne)
{
    const bool plneni = m_plneni;
    m_plneni = true;
    Upominka u;
    u.zaznam = &upominka;
    u.zalozka = new QWidget;
    u.zalozka->setObjectName(QStringLiteral("TabSheet_upominka_partnera"));
    u.obecna = new QComboBox(u.zalozka);
    u.obecna->setObjectName(QStringLiteral("ComboBox_obecna_upominka"));
    u.obecna->setFixedWidth(kSirka_poli);
    u.predmet = new QLineEdit(u.zalozka);
    u.predmet->setObjectName(QStringLiteral("Edit_predmet_upominky_partnera"));
    u.telo = new QPlainTextEdit(u.zalozka);
    u.telo->setObjectName(QStringLiteral("Memo_telo_upominky_partnera"));
    u.dny = new QSpinBox(u.zalozka);
    u.dny->setObjectName(QStringLiteral("SpinEdit_dny_upominky_partnera"));
    u.dny->setRange(kNejmene_dni_upominky, kNejvice_dni_upominky);
    // With keyboard tracking off, valueChanged fires on Enter or focus loss, so typing 14 saves
    // once instead of saving 1 and then 14.
    u.dny->setKeyboardTracking(false);
    u.dny->setFixedWidth(70);
    u.odebrat = new QPushButton(QStringLiteral("Odebrat"), u.zalozka);
    u.odebrat->setObjectName(QStringLiteral("Button_odebrat_upominku_partnera"));
    u.odebrat->setAutoDefault(false);
    auto* g = new QGridLayout(u.zalozka);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(8);
    g->addWidget(Popisek(QStringLiteral("Použít obecný:")), 0, 0, Qt::AlignRight);
    g->addWidget(u.obecna, 0, 1, 1, 3);
    Rozvrzeni_sablony(u.zalozka, u.predmet, u.telo, kSirka_poli, 1, g);
    u.telo->setFixedHeight(kVyska_tela);
    g->addWidget(Popisek(QStringLiteral("Počet dní:")), 3, 0, Qt::AlignRight);
    g->addWidget(u.dny, 3, 1);
    g->addWidget(u.odebrat, 3, 3, Qt::AlignRight);
    // Column 2 stretches, which pushes "Odebrat" to the right edge.
    g->setColumnStretch(2, 1);
    g->setRowStretch(4, 1);
    m_promenne->Sledovat_pole(u.predmet);
    m_promenne->Sledovat_pole(u.telo);

    QWidget* z = u.zalozka;
    connect(u.obecna, &QComboBox::activated, this, [this, z](int index) { Obecna_upominka(z, index); });
    connect(u.predmet, &QLineEdit::textEdited, this, [this, z] { Texty_upominky(z); });
    connect(u.telo, &QPlainTextEdit::textChanged, this, [this, z] { Texty_upominky(z); });
    connect(u.dny, &QSpinBox::valueChanged, this, [this, z](int dny) { Dny_upominky(z, dny); });
    connect(u.odebrat, &QPushButton::clicked, this, [this, z] { Odebrat(z); });

    // Added to the list and the tab widget before the fill, because Zobrazit_upominku retitles the
    // tab through indexOf.
    m_upominky.push_back(u);
    m_zalozky->addTab(u.zalozka, Titulek_upominky(upominka.pocet_dni));
    Zobrazit_upominku(m_upominky.back(), obecne);
    m_plneni = plneni;
}

void Sablony_partnera::Zobrazit_upominku(Upominka& u, const std::vector<const Tupominka*>& obecne)
{
    // Returns early if the record is no longer on the partner.
    const Tupominka* zaznam = recordOf(partner(), u.zaznam);
    if (!zaznam)
        return;
    const bool plneni = m_plneni;
    m_plneni = true;
    u.obecna->clear();
    // Item 0 is blank and carries no data, and it means no general reminder is linked. Each other
    // item stores the address of a general reminder, and the one matching pouzit_obecnou is
    // selected.
    u.obecna->addItem(QString());
    for (const Tupominka* o : obecne) {
        u.obecna->addItem(Titulek_upominky(o->pocet_dni), QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(o)));
        if (o == zaznam->pouzit_obecnou)
            u.obecna->setCurrentIndex(u.obecna->count() - 1);
    }
    if (!zaznam->pouzit_obecnou)
        u.obecna->setCurrentIndex(0);
    // The combo is disabled when there are no general reminders to pick from.
    u.obecna->setEnabled(!obecne.empty());
    // The zel:: qualifier selects the namespace function; an unqualified name here would find the
    // member Texty_upominky.
    const Tupominka& texty = zel::Texty_upominky(*zaznam);
    if (u.predmet->text() != texty.predmet)
        u.predmet->setText(texty.predmet);
    if (u.telo->toPlainText() != texty.telo)
        u.telo->setPlainText(texty.telo);
    if (u.dny->value() != zaznam->pocet_dni)
        u.dny->setValue(zaznam->pocet_dni);
    // The tab title follows the saved day count.
    const int index = m_zalozky->indexOf(u.zalozka);
    if (index >= 0)
        m_zalozky->setTabText(index, Titulek_upominky(zaznam->pocet_dni));
    m_plneni = plneni;
}

// Linear search by page widget. Returns nullptr once the tab is gone from m_upominky.
Sablony_partnera::Upominka* Sablony_partnera::Najit(QWidget* zalozka)
{
    for (Upominka& u : m_upominky)
        if (u.zalozka == zalozka)
            return &u;
    return nullptr;
}

// Sorts by days, counting a vanished record as 0, and then moves each reminder i to tab i+1. For
// example, tabs [outgoing, 30, 7]: at i=0 the 7 sits at index 2 but belongs at 1, so it is removed
// and reinserted, giving [outgoing, 7, 30].
void Sablony_partnera::Seradit_zalozky(QWidget* aktivni)
{
    const Tpartner* p = partner();
    const auto dny = [&](const Upominka& u) {
        const Tupominka* z = recordOf(p, u.zaznam);
        return z ? z->pocet_dni : 0;
    };
    std::stable_sort(m_upominky.begin(), m_upominky.end(),
                     [&](const Upominka& a, const Upominka& b) { return dny(a) < dny(b); });
    const bool plneni = m_plneni;
    m_plneni = true;
    for (std::size_t i = 0; i < m_upominky.size(); ++i) {
        QWidget* z = m_upominky[i].zalozka;
        const int cil = static_cast<int>(i) + 1;
        if (m_zalozky->indexOf(z) != cil) {
            m_zalozky->removeTab(m_zalozky->indexOf(z));
            m_zalozky->insertTab(cil, z, Titulek_upominky(dny(m_upominky[i])));
        }
    }
    // removeTab can change the current tab, so the given tab is reselected.
    if (aktivni)
        m_zalozky->setCurrentWidget(aktivni);
    m_plneni = plneni;
}

void Sablony_partnera::Texty_upominky(QWidget* zalozka)
{
    // Looked up before the m_plneni check, but nothing happens while filling or for an unknown
    // tab.
    Upominka* u = Najit(zalozka);
    if (m_plneni || !u)
        return;
    Ulozit(Provest([&] {
        return zel::Zadat_texty_upominky(m_kontext, m_ID, u->zaznam, u->predmet->text(), u->telo->toPlainText(), ted());
    }));
    // Redrawn from the saved record, so the fields show exactly what was stored.
    Zobrazit_upominku(*u, Obecne_upominky(m_kontext));
}

void Sablony_partnera::Dny_upominky(QWidget* zalozka, int dny)
{
    Upominka* u = Najit(zalozka);
    if (m_plneni || !u)
        return;
    const auto nove = Provest([&] { return Zmenit_dny_upominky(m_kontext, m_ID, u->zaznam, dny, ted()); });
    // The new day count is not needed here, only success or the error.
    Ulozit(nove ? Result<void>() : Result<void>(fail(nove.error())));
    // If the change was rejected, the redraw returns the spin box to the stored value.
    Zobrazit_upominku(*u, Obecne_upominky(m_kontext));
    Seradit_zalozky(zalozka);
    // Looked up again because the sort moved the elements, so u may now point at a different
    // reminder.
    if (Upominka* z = Najit(zalozka))
        z->dny->setFocus();
}

void Sablony_partnera::Obecna_upominka(QWidget* zalozka, int index)
{
    Upominka* u = Najit(zalozka);
    if (m_plneni || !u)
        return;
    // Item 0 holds no data, and value<quintptr>() of an empty QVariant is 0. Choosing the blank
    // item therefore passes nullptr.
    const auto* obecna = reinterpret_cast<const Tupominka*>(u->obecna->itemData(index).value<quintptr>());
    Ulozit(Provest([&] { return Navazat_upominku(m_kontext, m_ID, u->zaznam, obecna, ted()); }));
    Zobrazit_upominku(*u, Obecne_upominky(m_kontext));
    // Re-sorted so the tab order stays correct if the saved days changed.
    Seradit_zalozky(zalozka);
}

void Sablony_partnera::Odebrat(QWidget* zalozka)
{
    Upominka* u = Najit(zalozka);
    if (!u)
        return;
    Ulozit(Provest([&] { return Odebrat_upominku_partnera(m_kontext, m_ID, u->zaznam, ted()); }));
    // The record is still on the partner, so the removal failed.
    if (recordOf(partner(), u->zaznam))
        return; // not removed: the tab stays
    // The pointer difference gives the element's index in the vector.
    m_upominky.erase(m_upominky.begin() + (u - m_upominky.data()));
    m_zalozky->removeTab(m_zalozky->indexOf(zalozka));
    // deleteLater, because this runs from the tab's own button signal and deleting it at once
    // would destroy the sender mid-signal.
    zalozka->deleteLater();
    Obnovit_pridani();
}

// The days of all current reminders go to Lze_pridat_upominku. With no partner the button is
// disabled.
void Sablony_partnera::Obnovit_pridani()
{
    std::vector<int> dny;
    if (const Tpartner* p = partner())
        for (const auto& u : p->upominky)
            dny.push_back(u->pocet_dni);
    m_pridat->setEnabled(!m_ID.isEmpty() && Lze_pridat_upominku(dny));
}

} // namespace zel::ui
