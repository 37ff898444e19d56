/*
 * Shows one partner of the registry, selected by identifier, and saves each edit of its email, due
 * period, form of payment and bank account immediately through the partner settings functions.
 * Zobrazit fills every widget from the registry with m_plneni set, so the widgets' change signals
 * then save nothing. Provest and the email handler set m_uklada around a save, so Zmena ignores
 * the registry's announcement of the panel's own change. Zmena redisplays the parts that other
 * changes in the registry affect. The edit and bank-account dialogs run modally through runDialog,
 * and the panel redisplays what they changed afterwards.
 */
#include "partners/partner_panel.h"

#include "app/bank_accounts.h"
#include "app/partner_settings.h"
#include "core/format.h"
#include "editing/partner_choice.h"
#include "partners/partner_templates.h"
#include "settings/section_layout.h"
#include "store/removal.h"
#include "dialogs/bank_account_dialog.h"
#include "dialogs/company_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zel::ui {

namespace {

// The timestamp passed to each save.
DateTime ted()
{
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

// The labels break lines with CR (as the texts are written).
QString lines(QString text)
{
    // Example: "Street 1\rCity" becomes "Street 1\nCity", which a QLabel shows on two lines.
    return text.replace(u'\r', u'\n');
}

// Same order as the combo box items, so a combo index is an index into this array.
const Tforma_uhrady kFormy[] = {Tforma_uhrady::bankovni_prevod, Tforma_uhrady::hotovost, Tforma_uhrady::gopay};

// A form of payment not in kFormy maps to index 0.
int indexOf(Tforma_uhrady forma)
{
    for (int i = 0; i < 3; ++i)
        if (kFormy[i] == forma)
            return i;
    return 0;
}

// Runs the dialog opened by `otevrit` until it closes.
void runDialog(QDialog& d)
{
    // When the dialog is not visible, no loop is run and the call returns at once.
    QEventLoop smycka;
    QObject::connect(&d, &QDialog::finished, &smycka, &QEventLoop::quit);
    if (d.isVisible())
        smycka.exec();
}

bool sameID(const QString& a, const QString& b)
{
    // An empty identifier never matches, so a panel that shows nothing never reacts to a change.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Panel_partnera::Panel_partnera(Kontext_aplikace& kontext, QWidget* rodic) : QWidget(rodic), m_kontext(kontext)
{
    setObjectName(QStringLiteral("Panel_partnera"));
    m_nazev = new QLabel(this);
    m_nazev->setObjectName(QStringLiteral("Label_nazev_partnera"));
    QFont pismo = m_nazev->font();
    pismo.setPixelSize(15);
    pismo.setBold(true);
    m_nazev->setFont(pismo);
    m_nazev->setWordWrap(true);
    m_nazev->setTextFormat(Qt::PlainText);
    m_adresa = new QLabel(this);
    m_adresa->setObjectName(QStringLiteral("Label_adresa_partnera"));
    m_adresa->setTextFormat(Qt::PlainText);
    m_adresa->setWordWrap(true);
    m_popisky_IC = new QLabel(this);
    m_popisky_IC->setObjectName(QStringLiteral("Label_popisky_IC_partnera"));
    m_hodnoty_IC = new QLabel(this);
    m_hodnoty_IC->setObjectName(QStringLiteral("Label_hodnoty_IC_partnera"));
    m_hodnoty_IC->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* l : {m_popisky_IC, m_hodnoty_IC})
        l->setTextFormat(Qt::PlainText);

    m_upravit = new QPushButton(QStringLiteral("Upravit údaje"), this);
    m_upravit->setObjectName(QStringLiteral("Button_upravit_partnera"));
    m_odebrat = new QPushButton(QStringLiteral("Odebrat partnera"), this);
    m_odebrat->setObjectName(QStringLiteral("Button_odebrat_partnera"));
    for (QPushButton* b : {m_upravit, m_odebrat})
        b->setAutoDefault(false);

    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("AdvEdit26"));
    m_email->setFixedWidth(240);
    m_platnost = new QLabel(this);
    m_platnost->setObjectName(QStringLiteral("Label_platnost_emailu"));

    m_nastaveni = new QTabWidget(this);
    m_nastaveni->setObjectName(QStringLiteral("PageControl_partner"));
    m_sablony = new Sablony_partnera(kontext);
    // Errors from the templates tab are reported the same way as the panel's own saves.
    m_sablony->ulozeno = [this](const Result<void>& r) { Ulozeno(r); };
    m_nastaveni->addTab(m_sablony, QStringLiteral("Šablony emailů"));

    auto* doklady = new QWidget;
    doklady->setObjectName(QStringLiteral("TabSheet_nastaveni_dokladu"));
    m_doba = new QSpinBox(doklady);
    m_doba->setObjectName(QStringLiteral("RzSpinEdit3"));
    m_doba->setRange(kNejkratsi_splatnost_partnera, kNejdelsi_splatnost_partnera);
    // Without keyboard tracking, typed digits emit valueChanged only when editing ends, so a
    // partly typed number is not saved.
    m_doba->setKeyboardTracking(false);
    m_doba->setFixedWidth(70);
    m_doba_obecna = new QCheckBox(QStringLiteral("Použít obecný"), doklady);
    m_doba_obecna->setObjectName(QStringLiteral("CheckBox6"));
    m_forma = new QComboBox(doklady);
    m_forma->setObjectName(QStringLiteral("AdvComboBox5"));
    for (Tforma_uhrady f : kFormy)
        m_forma->addItem(Zobrazovany_nazev(f));
    m_forma->setFixedWidth(170);
    m_forma_obecna = new QCheckBox(QStringLiteral("Použít obecný"), doklady);
    m_forma_obecna->setObjectName(QStringLiteral("CheckBox7"));
    auto* g = new QGridLayout(doklady);
    g->setContentsMargins(12, 12, 12, 12);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(10);
    g->addWidget(Popisek(QStringLiteral("Doba splatnosti:")), 0, 0);
    g->addWidget(m_doba, 0, 1);
    g->addWidget(m_doba_obecna, 0, 2);
    g->addWidget(Popisek(QStringLiteral("Forma úhrady:")), 1, 0);
    g->addWidget(m_forma, 1, 1);
    g->addWidget(m_forma_obecna, 1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    m_nastaveni->addTab(doklady, QStringLiteral("Nastavení dokladů"));

    auto* banka = new QWidget;
    banka->setObjectName(QStringLiteral("TabSheet_bankovni_ucet"));
    m_ucet = new QLabel(banka);
    m_ucet->setObjectName(QStringLiteral("Label_ucet_partnera"));
    m_ucet->setTextFormat(Qt::PlainText);
    m_ucet->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_nastavit_ucet = new QPushButton(QStringLiteral("Nastavit"), banka);
    m_nastavit_ucet->setObjectName(QStringLiteral("Button_nastavit_ucet_partnera"));
    m_smazat_ucet = new QPushButton(QStringLiteral("Smazat"), banka);
    m_smazat_ucet->setObjectName(QStringLiteral("Button_smazat_ucet_partnera"));
    for (QPushButton* b : {m_nastavit_ucet, m_smazat_ucet})
        b->setAutoDefault(false);
    auto* b = new QVBoxLayout(banka);
    b->setContentsMargins(12, 12, 12, 12);
    b->addWidget(m_ucet);
    auto* tlacitka_uctu = new QHBoxLayout;
    tlacitka_uctu->addWidget(m_nastavit_ucet);
    tlacitka_uctu->addWidget(m_smazat_ucet);
    tlacitka_uctu->addStretch(1);
    b->addLayout(tlacitka_uctu);
    b->addStretch(1);
    m_nastaveni->addTab(banka, QStringLiteral("Bankovní účet"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 8, 6, 6);
    v->setSpacing(6);
    v->addWidget(m_nazev);
    // The address with the identifiers beside it, as on a document.
    auto* adresa = new QHBoxLayout;
    adresa->setSpacing(8);
    adresa->addWidget(m_adresa, 1, Qt::AlignTop);
    adresa->addWidget(m_popisky_IC, 0, Qt::AlignTop);
    adresa->addWidget(m_hodnoty_IC, 0, Qt::AlignTop);
    adresa->addSpacing(40);
    v->addLayout(adresa);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(m_upravit);
    tlacitka->addWidget(m_odebrat);
    tlacitka->addStretch(1);
    v->addLayout(tlacitka);
    auto* email = new QHBoxLayout;
    QLabel* popisek_emailu = Popisek(QStringLiteral("Email:"), this);
    popisek_emailu->setBuddy(m_email);
    email->addWidget(popisek_emailu);
    email->addWidget(m_email);
    email->addWidget(m_platnost);
    email->addStretch(1);
    v->addLayout(email);
    v->addWidget(m_nastaveni);
    v->addStretch(1);

    connect(m_upravit, &QPushButton::clicked, this, &Panel_partnera::Upravit);
    connect(m_odebrat, &QPushButton::clicked, this, &Panel_partnera::Odebrat);
    // Saves each keystroke. m_uklada keeps Zmena from redisplaying the panel, and with it the
    // field, while the user types. The label then shows the result's description, in green when
    // r->ulozit is set and in red otherwise.
    connect(m_email, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_ID.isEmpty())
            return;
        m_uklada = true;
        const auto r = Zadat_email_partnera(m_kontext, m_ID, text, ted());
        m_uklada = false;
        if (!r) {
            Ulozeno(fail(r.error()));
            return;
        }
        m_platnost->setText(r->popisek);
        m_platnost->setStyleSheet(r->ulozit ? QStringLiteral("color: #2e7d32;") : QStringLiteral("color: #c62828;"));
    });
    // The saved due period may differ from the spin value once the general settings apply, so the
    // tab is refilled from the registry after the save.
    connect(m_doba, &QSpinBox::valueChanged, this, [this](int dny) {
        if (m_plneni || m_ID.isEmpty())
            return;
        Provest([&] { return Nastavit_dobu_splatnosti_partnera(m_kontext, m_ID, dny, ted()); });
        if (const Tpartner* p = partner())
            Zobrazit_doklady(*p);
    });
    connect(m_doba_obecna, &QCheckBox::toggled, this, [this](bool obecna) {
        if (m_plneni || m_ID.isEmpty())
            return;
        // Checked means the general value (no own period); unchecked saves the number currently in
        // the spin box as the partner's own.
        const std::optional<int> dny = obecna ? std::nullopt : std::optional<int>(m_doba->value());
        Provest([&] { return Nastavit_dobu_splatnosti_partnera(m_kontext, m_ID, dny, ted()); });
        if (const Tpartner* p = partner())
            Zobrazit_doklady(*p);
    });
    // activated is emitted only for the user's choice; the index is checked against the three
    // entries of kFormy.
    connect(m_forma, &QComboBox::activated, this, [this](int index) {
        if (m_plneni || m_ID.isEmpty() || index < 0 || index > 2)
            return;
        Provest([&] { return Nastavit_formu_uhrady_partnera(m_kontext, m_ID, kFormy[index], ted()); });
        if (const Tpartner* p = partner())
            Zobrazit_doklady(*p);
    });
    connect(m_forma_obecna, &QCheckBox::toggled, this, [this](bool obecna) {
        if (m_plneni || m_ID.isEmpty())
            return;
        // currentIndex can be −1 on an empty combo box, so it is clamped into kFormy's range.
        const int index = std::clamp(m_forma->currentIndex(), 0, 2);
        const auto forma = obecna ? std::nullopt : std::optional<Tforma_uhrady>(kFormy[index]);
        Provest([&] { return Nastavit_formu_uhrady_partnera(m_kontext, m_ID, forma, ted()); });
        if (const Tpartner* p = partner())
            Zobrazit_doklady(*p);
    });
    connect(m_nastavit_ucet, &QPushButton::clicked, this, &Panel_partnera::Nastavit_ucet);
    connect(m_smazat_ucet, &QPushButton::clicked, this, [this] {
        if (m_ID.isEmpty())
            return;
        Provest([&] { return Smazat_ucet_partnera(m_kontext, m_ID, ted()); });
        if (const Tpartner* p = partner())
            Zobrazit_ucet(*p);
    });
    // Every registry change reaches Zmena, including the panel's own saves, which Zmena filters
    // out.
    connect(&m_kontext.registr, &Registr::Zmeneno, this, &Panel_partnera::Zmena);
    // Starts empty, with the partner's controls disabled.
    Zobrazit(QString());
}

const Tpartner* Panel_partnera::partner() const
{
    // Looked up again on each call rather than stored, so the result follows the registry after
    // changes.
    return m_ID.isEmpty() ? nullptr : m_kontext.registr.Najit_partnera(m_ID);
}

void Panel_partnera::Ulozeno(const Result<void>& vysledek)
{
    // Only failures are shown; a successful save gives no message.
    if (!vysledek)
        m_kontext.interakce().Oznamit(QString::fromUtf8(kTitulek_ulozeni_partnera), vysledek.error(),
                                      Druh_zpravy::chyba);
}

// An unknown ID is treated like an empty one: m_ID becomes empty and the controls are disabled.
void Panel_partnera::Zobrazit(const QString& ID)
{
    const Tpartner* p = ID.isEmpty() ? nullptr : m_kontext.registr.Najit_partnera(ID);
    m_ID = p ? p->ID : QString();
    // Held for the whole fill, so setValue, setChecked and setCurrentIndex below trigger no saves.
    m_plneni = true;
    for (QWidget* w : std::initializer_list<QWidget*>{m_upravit, m_odebrat, m_email, m_nastaveni})
        w->setEnabled(p != nullptr);
    m_platnost->clear();
    if (p) {
        Zobrazit_udaje(*p);
        // Set only when it differs, so a redisplay during typing does not move the cursor.
        if (m_email->text() != p->email)
            m_email->setText(p->email);
        Zobrazit_doklady(*p);
        Zobrazit_ucet(*p);
    } else {
        for (QLabel* l : {m_nazev, m_adresa, m_popisky_IC, m_hodnoty_IC, m_ucet})
            l->clear();
        m_email->clear();
        m_smazat_ucet->hide();
    }
    m_sablony->Zobrazit(p);
    Obnovit_odebrani();
    m_plneni = false;
}

void Panel_partnera::Zobrazit_udaje(const Tpartner& p)
{
    if (!p.firma) {
        for (QLabel* l : {m_nazev, m_adresa, m_popisky_IC, m_hodnoty_IC})
            l->clear();
        return;
    }
    const Popisky_partnera popisky = Popsat_partnera(*p.firma, m_kontext.registr);
    m_nazev->setText(p.firma->nazev);
    m_adresa->setText(lines(Adresa_firmy(*p.firma, false, QStringLiteral("cs"), m_kontext.registr)));
    m_popisky_IC->setText(lines(popisky.popisky_IC));
    m_hodnoty_IC->setText(lines(popisky.hodnoty_IC));
}

void Panel_partnera::Zobrazit_doklady(const Tpartner& p)
{
    // Saved and restored rather than reset to false, because Zobrazit calls this while already
    // filling and the handlers call it outside a fill.
    const bool plneni = m_plneni;
    m_plneni = true;
    // Without a loaded company there are no general settings, so the spin box and combo box keep
    // their previous values.
    if (m_kontext.firma) {
        const Nastaveni_firmy& obecne = m_kontext.firma->nastaveni.nastaveni;
        m_doba->setValue(Doba_splatnosti_partnera(&p, obecne));
        m_forma->setCurrentIndex(indexOf(Forma_uhrady_partnera(&p, obecne)));
    }
    m_doba_obecna->setChecked(p.doba_splatnosti_obecna);
    m_forma_obecna->setChecked(p.forma_uhrady_obecna);
    m_plneni = plneni;
}

void Panel_partnera::Zobrazit_ucet(const Tpartner& p)
{
    m_ucet->setText(p.bankovni_ucet ? lines(Text_ucet(*p.bankovni_ucet)) : QString());
    // "Smazat" is shown only when there is an account to delete.
    m_smazat_ucet->setVisible(p.bankovni_ucet != nullptr);
}

void Panel_partnera::Obnovit_odebrani()
{
    const Tpartner* p = partner();
    const Tpartner* editoru = partner_editoru ? partner_editoru() : nullptr;
    // Disabled with no partner; otherwise Lze_odebrat_partnera decides, given the editor's partner
    // or null.
    m_odebrat->setEnabled(p && Lze_odebrat_partnera(m_kontext.registr, *p, editoru));
}

void Panel_partnera::Upravit()
{
    const Tpartner* p = partner();
    if (!p || !m_upravit->isEnabled())
        return;
    // The dialog reports the edited partner's identifier through its signal. An empty upraveny
    // after it closes means nothing was saved.
    Dialog_firmy d(m_kontext, window());
    QString upraveny;
    connect(&d, &Dialog_firmy::partner_upraven, this, [&upraveny](const QString& ID) { upraveny = ID; });
    d.Aktivovat_uprava_partnera(*p);
    runDialog(d);
    if (upraveny.isEmpty())
        return;
    // Shown by the possibly new identifier, since the old one may no longer exist.
    Zobrazit(upraveny);
    emit partner_upraven(upraveny);
}

void Panel_partnera::Odebrat()
{
    if (m_ID.isEmpty() || !m_odebrat->isEnabled())
        return;
    // Copied because the removal's registry announcement reaches Zmena, which clears m_ID before
    // the signal below is emitted.
    const QString ID = m_ID;
    const Result<bool> r =
        Odebrat_partnera_po_dotazu(m_kontext, ID, partner_editoru ? partner_editoru() : nullptr, ted());
    // An error is reported. true means removed and the page is told; false leaves everything as it
    // was.
    if (!r)
        m_kontext.interakce().Oznamit(QString::fromUtf8(kTitulek_odebrani_partnera), r.error(), Druh_zpravy::chyba);
    else if (*r)
        emit partner_odebran(ID);
}

void Panel_partnera::Nastavit_ucet()
{
    if (m_ID.isEmpty())
        return;
    Dialog_bankovniho_uctu d(m_kontext, window());
    d.Aktivovat_pro_partnera(m_ID);
    runDialog(d);
    // The dialog may have changed or set the account, so the bank tab is refreshed from the
    // registry.
    if (const Tpartner* p = partner())
        Zobrazit_ucet(*p);
}

void Panel_partnera::Zmena(const Zmena_registru& z)
{
    using Co = Zmena_registru::Co;
    using Jak = Zmena_registru::Jak;
    // Changes the panel is saving itself are ignored, so the fields being edited are not refilled
    // under the user.
    if (m_uklada || m_sablony->uklada())
        return;
    switch (z.co) {
    case Co::partner:
        if (z.jak == Jak::odebrano && sameID(m_ID, z.klic))
            Zobrazit(QString());
        else if (z.jak == Jak::zmeneno && (sameID(m_ID, z.klic) || sameID(m_ID, z.puvodni_klic)))
            Zobrazit(z.klic);
        break;
    case Co::firma:
        // A change to a company refreshes only the name, address and identifier labels, and only
        // when it is the shown partner's company.
        if (const Tpartner* p = partner(); p && p->firma && sameID(p->firma->ID, z.klic))
            Zobrazit_udaje(*p);
        break;
    // The company's general values feed the due period and form of payment, so everything is
    // redisplayed.
    case Co::data_firmy:
        Zobrazit(m_ID);
        break;
    // Any other change may affect whether the partner can be removed.
    default:
        Obnovit_odebrani();
        break;
    }
}

} // namespace zel::ui
