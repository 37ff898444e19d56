/*
 * Builds the settings section of the user's own company and program options, and writes each
 * widget's value straight into the shared application context as the user changes it. Requests
 * that need other code, such as loading or entering the company, editing it, adding or deleting a
 * bank account and the form-of-address change, leave as signals. Zobrazit refills every widget
 * from the context while m_plneni is set, so the change handlers this triggers do not write the
 * values back. Zobrazit_moji_firmu and Zobrazit_ucty redo the company-dependent part, and
 * Probiha_nacitani switches it while a lookup runs.
 */
#include "settings/basic_section.h"

#include "app/settings_actions.h"
#include "core/format.h"
#include "core/system_info.h"
#include "settings/section_layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

namespace zel::ui {

namespace {

// Inside a dialog, an auto-default button becomes the default when it takes focus. Turning that
// off leaves Enter in "Moje firma:" to the returnPressed handler below. The button is owned by
// rodic.
QPushButton* tlacitko(const QString& text, const char* jmeno, QWidget* rodic)
{
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setAutoDefault(false);
    return b;
}

// Creates a named line edit with a fixed pixel width, owned by rodic.
QLineEdit* pole(const char* jmeno, int sirka, QWidget* rodic)
{
    auto* e = new QLineEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setFixedWidth(sirka);
    return e;
}

} // namespace

Sekce_zakladni::Sekce_zakladni(Kontext_aplikace& app, QWidget* rodic) : QWidget(rodic), m_app(app)
{
    // Every widget takes s.obsah as its parent, and the finished rows are added to s.sloupec at
    // the end.
    const Obsah_sekce s = Sestavit_sekci(this, QStringLiteral("Základní údaje"));
    QWidget* o = s.obsah;

    // The company.
    m_moje_firma = pole("AdvEdit4", 260, o);
    // The placeholder goes through Oslovit, so it follows the form of address; it is set again
    // when "Tykání:" changes and in Zobrazit.
    m_moje_firma->setPlaceholderText(m_app.interakce().Oslovit(QStringLiteral("Zadej IČ nebo název.")));
    m_nacist = tlacitko(QStringLiteral("Načíst"), "Button_nacist", o);
    m_nacist_dalsi = tlacitko(QStringLiteral("Načíst jako další..."), "Button_nacist_dalsi", o);
    m_zadat_rucne = tlacitko(QStringLiteral("Zadat ručně..."), "Button_zadat_rucne", o);
    m_upravit = tlacitko(QStringLiteral("Upravit údaje"), "Button_upravit_udaje", o);
    m_prubeh = new QLabel(QStringLiteral("Probíhá načítání dat z ARESu..."), o);
    m_prubeh->setObjectName(QStringLiteral("Label_ARES"));
    // Stays hidden until Probiha_nacitani(true) shows it.
    m_prubeh->hide();
    m_nazev = new QLabel(o);
    m_nazev->setObjectName(QStringLiteral("Label_moje_firma"));
    // Plain text, so a company name or address is never read as markup.
    m_nazev->setTextFormat(Qt::PlainText);
    m_nazev->setWordWrap(true);
    m_nazev->setMinimumWidth(260);
    m_nazev->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_popisky_IC = new QLabel(o);
    m_popisky_IC->setObjectName(QStringLiteral("Label_IC_popisky"));
    m_popisky_IC->setTextFormat(Qt::PlainText);
    m_hodnoty_IC = new QLabel(o);
    m_hodnoty_IC->setObjectName(QStringLiteral("Label_IC_hodnoty"));
    m_hodnoty_IC->setTextFormat(Qt::PlainText);
    m_hodnoty_IC->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* radky = new Radky;
    radky->Pridat(QStringLiteral("Moje firma:"), m_moje_firma, m_nacist, m_nacist_dalsi);
    auto* dalsi = new QHBoxLayout;
    dalsi->addWidget(m_zadat_rucne);
    dalsi->addWidget(m_upravit);
    dalsi->addWidget(m_prubeh);
    dalsi->addStretch(1);
    // The second row of company buttons goes at the next free row in column 1, so it lines up
    // under the edit and not under the labels.
    radky->addLayout(dalsi, radky->rowCount(), 1);
    auto* firma = new QHBoxLayout;
    firma->setSpacing(18);
    firma->addWidget(m_nazev, 0, Qt::AlignTop);
    firma->addWidget(m_popisky_IC, 0, Qt::AlignTop);
    firma->addWidget(m_hodnoty_IC, 0, Qt::AlignTop);
    firma->addStretch(1);
    // The name and address, IČ captions and IČ values sit side by side, each aligned to the top,
    // because their texts can take different numbers of lines.
    radky->addLayout(firma, radky->rowCount(), 1);

    m_jmeno = pole("AdvEdit23", 260, o);
    radky->Pridat(QStringLiteral("Moje jméno:"), m_jmeno);

    m_ucty = new QComboBox(o);
    m_ucty->setObjectName(QStringLiteral("AdvComboBox2"));
    m_ucty->setFixedWidth(260);
    m_pridat_ucet = tlacitko(QStringLiteral("Přidat..."), "Button_pridat_ucet", o);
    m_smazat_ucet = tlacitko(QStringLiteral("Smazat"), "Button_smazat_ucet", o);
    radky->Pridat(QStringLiteral("Bankovní účet:"), m_ucty, m_pridat_ucet, m_smazat_ucet);

    m_tiskarny = new QComboBox(o);
    m_tiskarny->setObjectName(QStringLiteral("AdvComboBox4"));
    m_tiskarny->setFixedWidth(260);
    // A combo box shows its placeholder while its current index is -1, for example when no printer
    // exists and none was saved.
    m_tiskarny->setPlaceholderText(QStringLiteral("Žádná tiskárna není k dispozici"));
    radky->Pridat(QStringLiteral("Tiskárna:"), m_tiskarny);

    m_uvodni_faktura = new QRadioButton(QStringLiteral("Faktura"), o);
    m_uvodni_faktura->setObjectName(QStringLiteral("RadioButton_faktura"));
    m_uvodni_odchozi = new QRadioButton(QStringLiteral("Odchozí faktury"), o);
    m_uvodni_odchozi->setObjectName(QStringLiteral("RadioButton_odchozi_faktury"));
    // The ids 0 and 1 are the values stored in uvodni_obrazovka. Zobrazit checks "Odchozí faktury"
    // only for 1, and any other value shows "Faktura".
    auto* uvodni = new QButtonGroup(this);
    uvodni->addButton(m_uvodni_faktura, 0);
    uvodni->addButton(m_uvodni_odchozi, 1);
    radky->Pridat(QStringLiteral("Úvodní obrazovka:"), m_uvodni_faktura, m_uvodni_odchozi);

    m_tykani = new QCheckBox(o);
    m_tykani->setObjectName(QStringLiteral("CheckBox20"));
    radky->Pridat(QStringLiteral("Tykání:"), m_tykani);

    m_heslo_zapnuto = new QCheckBox(o);
    m_heslo_zapnuto->setObjectName(QStringLiteral("CheckBox19"));
    radky->Pridat(QStringLiteral("Zaheslovat přístup k aplikaci:"), m_heslo_zapnuto);
    m_heslo = pole("AdvEdit35", 200, o);
    m_heslo->setEchoMode(QLineEdit::Password);
    radky->Pridat(QStringLiteral("Heslo:"), m_heslo);
    m_heslo_znovu = pole("AdvEdit36", 200, o);
    m_heslo_znovu->setEchoMode(QLineEdit::Password);
    m_zprava_hesla = new QLabel(o);
    m_zprava_hesla->setObjectName(QStringLiteral("Label_heslo"));
    m_zprava_hesla->setStyleSheet(QStringLiteral("color: #b3261e;"));
    radky->Pridat(QStringLiteral("Heslo znovu:"), m_heslo_znovu, m_zprava_hesla);

    // The web account: its buttons come with the synchronization.
    m_ucet = new QGroupBox(QStringLiteral("Webový účet"), o);
    m_ucet->setObjectName(QStringLiteral("GroupBox_ucet"));
    auto* ucet = new Radky;
    ucet->setColumnMinimumWidth(0, 60);
    m_ucet_email = pole("Edit_ucet_email", 220, m_ucet);
    m_ucet_heslo = pole("Edit_ucet_heslo", 220, m_ucet);
    m_ucet_heslo->setEchoMode(QLineEdit::Password);
    ucet->Pridat(QStringLiteral("E-mail:"), m_ucet_email);
    ucet->Pridat(QStringLiteral("Heslo:"), m_ucet_heslo);
    auto* otestovat = tlacitko(QStringLiteral("Otestovat (Zobrazit firmy)"), "Button_otestovat_ucet", m_ucet);
    auto* synchronizovat = tlacitko(QStringLiteral("Synchronizovat"), "Button_synchronizovat", m_ucet);
    // Both web account buttons are created disabled, with a tooltip, and no clicked handler is
    // connected to them.
    for (QPushButton* b : {otestovat, synchronizovat}) {
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Synchronizace s webovým účtem zatím není k dispozici."));
    }
    auto* tlacitka_uctu = new QHBoxLayout;
    tlacitka_uctu->addWidget(otestovat);
    tlacitka_uctu->addWidget(synchronizovat);
    tlacitka_uctu->addStretch(1);
    ucet->addLayout(tlacitka_uctu, ucet->rowCount(), 1);
    m_ucet->setLayout(ucet);

    m_ucet->setFixedWidth(480);
    // The group box spans both grid columns on its own row, kept to the left at its fixed width.
    radky->addWidget(m_ucet, radky->rowCount(), 0, 1, 2, Qt::AlignLeft);
    s.sloupec->addLayout(radky);
    // The stretch keeps the rows at the top of the column.
    s.sloupec->addStretch(1);

    // The company.
    connect(m_moje_firma, &QLineEdit::textChanged, this, &Sekce_zakladni::Aktualizovat_tlacitka);
    // Enter clicks whichever load button is visible: "Načíst" without a company, "Načíst jako
    // další..." with one. It clicks only if that button is enabled, so Enter obeys the same checks
    // as a click.
    connect(m_moje_firma, &QLineEdit::returnPressed, this, [this] {
        QPushButton* b = m_nacist->isVisible() ? m_nacist : m_nacist_dalsi;
        if (b->isEnabled())
            b->click();
    });
    for (QPushButton* b : {m_nacist, m_nacist_dalsi})
        connect(b, &QPushButton::clicked, this, [this] {
            // The text is checked again at the moment of the click, and nothing is emitted when it
            // fails.
            if (Lze_nacist_firmu(m_app.registr, m_moje_firma->text()))
                emit nacist_firmu(m_moje_firma->text());
        });
    connect(m_zadat_rucne, &QPushButton::clicked, this, [this] { emit zadat_firmu(m_moje_firma->text()); });
    connect(m_upravit, &QPushButton::clicked, this, &Sekce_zakladni::upravit_firmu);

    // textEdited fires only for the user's typing, so Zobrazit's setText does not write back and
    // needs no m_plneni guard.
    connect(m_jmeno, &QLineEdit::textEdited, this, [this](const QString& t) { m_app.nastaveni.jmeno = t; });

    connect(m_ucty, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The guard skips the rebuild in Zobrazit_ucty, having no company and the -1 index that
        // clear() produces.
        if (m_plneni || !m_app.firma || i < 0)
            return;
        const auto& ucty = m_app.firma->nastaveni.bankovni_ucty;
        // Item data holds the account's index in bankovni_ucty, not its row in the sorted combo.
        // An out-of-range value is ignored.
        const int j = m_ucty->itemData(i).toInt();
        if (j >= 0 && j < static_cast<int>(ucty.size()))
            m_app.firma->nastaveni.bankovni_ucet = ucty[static_cast<std::size_t>(j)];
    });
    connect(m_pridat_ucet, &QPushButton::clicked, this, &Sekce_zakladni::pridat_bankovni_ucet);
    // Emits the list index from the item data. For accounts ["B", "A"], row 0 shows "A" and
    // carries 1, so deleting row 0 emits 1.
    connect(m_smazat_ucet, &QPushButton::clicked, this, [this] {
        if (m_ucty->currentIndex() >= 0)
            emit smazat_bankovni_ucet(m_ucty->currentData().toInt());
    });

    // clear() and addItems() in Zobrazit also change the current text; m_plneni keeps those
    // passing texts out of nastaveni.tiskarna.
    connect(m_tiskarny, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_plneni)
            m_app.nastaveni.tiskarna = t;
    });
    // idClicked fires only on a click, so setChecked in Zobrazit does not write.
    connect(uvodni, &QButtonGroup::idClicked, this, [this](int id) { m_app.nastaveni.uvodni_obrazovka = id; });

    connect(m_tykani, &QCheckBox::toggled, this, [this](bool zapnuto) {
        if (m_plneni)
            return;
        m_app.Nastavit_tykani(zapnuto);
        m_moje_firma->setPlaceholderText(m_app.interakce().Oslovit(QStringLiteral("Zadej IČ nebo název.")));
        emit tykani_zmeneno();
    });

    // The edits are enabled or disabled even while filling, so Zobrazit's setChecked leaves them
    // consistent.
    connect(m_heslo_zapnuto, &QCheckBox::toggled, this, [this](bool zapnuto) {
        m_heslo->setEnabled(zapnuto);
        m_heslo_znovu->setEnabled(zapnuto);
        if (m_plneni)
            return;
        // Switching off clears the hash in the context and in m_hash_pred_upravou, so
        // Heslo_zmeneno cannot bring the old password back.
        if (!zapnuto) {
            m_heslo->clear();
            m_heslo_znovu->clear();
            m_zprava_hesla->clear();
            m_app.hash_hesla.clear();
            m_hash_pred_upravou.clear();
        } else {
            m_heslo->setFocus();
        }
    });
    // Both edits share one handler because the judgement needs both texts.
    connect(m_heslo, &QLineEdit::textEdited, this, &Sekce_zakladni::Heslo_zmeneno);
    connect(m_heslo_znovu, &QLineEdit::textEdited, this, &Sekce_zakladni::Heslo_zmeneno);

    connect(m_ucet_email, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_app.prihlaseni.email = t.trimmed(); });
    connect(m_ucet_heslo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Only the hash is held; fewer than 6 characters forget it.
        m_app.prihlaseni.hash_hesla = t.size() >= 6 ? Hash_hesla(t) : QString();
    });

    // Filled once every widget and connection exists.
    Zobrazit();
}

void Sekce_zakladni::Zobrazit()
{
    m_plneni = true;
    m_jmeno->setText(m_app.nastaveni.jmeno);

    m_tiskarny->clear();
    QStringList tiskarny = QPrinterInfo::availablePrinterNames();
    // A saved printer the system does not offer now is put first, so the saved choice stays shown
    // and selectable.
    if (!m_app.nastaveni.tiskarna.isEmpty() && !tiskarny.contains(m_app.nastaveni.tiskarna))
        tiskarny.prepend(m_app.nastaveni.tiskarna); // kept, though the system does not offer it now
    m_tiskarny->addItems(tiskarny);
    // With no saved printer, the system default is selected under m_plneni, so it is shown but not
    // stored until the user picks one. When findText finds nothing, the index is -1 and the
    // placeholder shows.
    const QString tiskarna =
        m_app.nastaveni.tiskarna.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_app.nastaveni.tiskarna;
    m_tiskarny->setCurrentIndex(m_tiskarny->findText(tiskarna));

    (m_app.nastaveni.uvodni_obrazovka == 1 ? m_uvodni_odchozi : m_uvodni_faktura)->setChecked(true);
    m_tykani->setChecked(m_app.tykani());
    m_moje_firma->setPlaceholderText(m_app.interakce().Oslovit(QStringLiteral("Zadej IČ nebo název.")));

    // Snapshot restored by Heslo_zmeneno while an edit is incomplete.
    m_hash_pred_upravou = m_app.hash_hesla;
    // The password box follows whether a hash exists; the edits are always emptied, since only a
    // hash is held.
    const bool heslo = !m_app.hash_hesla.isEmpty();
    m_heslo_zapnuto->setChecked(heslo);
    m_heslo->setEnabled(heslo);
    m_heslo_znovu->setEnabled(heslo);
    m_heslo->clear();
    m_heslo_znovu->clear();
    m_zprava_hesla->clear();

    m_ucet_email->setText(m_app.prihlaseni.email);
    m_ucet_heslo->clear();
    m_plneni = false;

    // Called after m_plneni is cleared; Zobrazit_ucty sets and clears it again itself.
    Zobrazit_moji_firmu();
}

void Sekce_zakladni::Zobrazit_moji_firmu()
{
    const bool s_firmou = m_app.firma.has_value();
    if (s_firmou) {
        const Popisky_moji_firmy p = Popsat_moji_firmu(m_app.registr, m_app.firma->firma);
        m_nazev->setText(p.nazev_a_adresa);
        m_popisky_IC->setText(p.popisky);
        m_hodnoty_IC->setText(p.hodnoty);
    } else {
        m_nazev->clear();
        m_popisky_IC->clear();
        m_hodnoty_IC->clear();
    }
    // The company labels show only with a company and while no lookup runs; Probiha_nacitani
    // applies the same rule.
    for (QLabel* l : {m_nazev, m_popisky_IC, m_hodnoty_IC})
        l->setVisible(s_firmou && !m_nacitani);
    m_nacist->setVisible(!s_firmou);
    m_nacist_dalsi->setVisible(s_firmou);
    m_upravit->setVisible(s_firmou);
    m_zadat_rucne->setText(s_firmou ? QStringLiteral("Zadat další ručně...") : QStringLiteral("Zadat ručně..."));
    // The user's name and adding an account are only possible with a loaded company.
    m_jmeno->setEnabled(s_firmou);
    m_pridat_ucet->setEnabled(s_firmou);
    Zobrazit_ucty();
    Aktualizovat_tlacitka();
}

void Sekce_zakladni::Zobrazit_ucty()
{
    // Blocks the currentIndexChanged handler, so rebuilding the list does not overwrite
    // bankovni_ucet.
    m_plneni = true;
    m_ucty->clear();
    if (m_app.firma) {
        const auto& nastaveni = m_app.firma->nastaveni;
        // Sorted by their text; the item keeps the account's place in the list.
        std::vector<std::pair<QString, int>> polozky;
        for (std::size_t i = 0; i < nastaveni.bankovni_ucty.size(); ++i)
            polozky.emplace_back(Text_ucet(nastaveni.bankovni_ucty[i]), static_cast<int>(i));
        // stable_sort keeps accounts with equal text in their list order.
        std::stable_sort(polozky.begin(), polozky.end(), [](const auto& a, const auto& b) {
            return QString::localeAwareCompare(a.first, b.first) < 0;
        });
        for (const auto& [text, i] : polozky)
            m_ucty->addItem(text, i);
        if (nastaveni.bankovni_ucet)
            m_ucty->setCurrentIndex(m_ucty->findText(Text_ucet(*nastaveni.bankovni_ucet)));
        if (m_ucty->currentIndex() < 0 && m_ucty->count() > 0)
            m_ucty->setCurrentIndex(0);
    }
    // An empty list disables the combo and hides "Smazat".
    m_ucty->setEnabled(m_ucty->count() > 0);
    m_smazat_ucet->setVisible(m_ucty->count() > 0);
    m_plneni = false;
}

void Sekce_zakladni::Probiha_nacitani(bool probiha)
{
    // Read by Zobrazit_moji_firmu and Aktualizovat_tlacitka, so their visibility and enabling
    // respect the running lookup.
    m_nacitani = probiha;
    m_prubeh->setVisible(probiha);
    const bool s_firmou = m_app.firma.has_value();
    for (QLabel* l : {m_nazev, m_popisky_IC, m_hodnoty_IC})
        l->setVisible(s_firmou && !probiha);
    // Both editing buttons are blocked while the lookup runs.
    m_zadat_rucne->setEnabled(!probiha);
    m_upravit->setEnabled(!probiha);
    Aktualizovat_tlacitka();
}

void Sekce_zakladni::Nastaveni_ulozena()
{
    // From now on, an incomplete password edit falls back to the hash just saved.
    m_hash_pred_upravou = m_app.hash_hesla;
}

void Sekce_zakladni::Aktualizovat_tlacitka()
{
    // The load buttons are enabled only when no lookup runs and Lze_nacist_firmu accepts the text.
    const bool lze = !m_nacitani && Lze_nacist_firmu(m_app.registr, m_moje_firma->text());
    m_nacist->setEnabled(lze);
    m_nacist_dalsi->setEnabled(lze);
}

void Sekce_zakladni::Heslo_zmeneno()
{
    // Posoudit_heslo gives the message to show and a hash that is empty when the pair is not
    // acceptable.
    const Stav_hesla stav = Posoudit_heslo(m_heslo->text(), m_heslo_znovu->text());
    m_zprava_hesla->setText(stav.zprava);
    // A password half typed is no password: until both edits hold an
    // acceptable one, the password held before the editing stays.
    m_app.hash_hesla = stav.hash.isEmpty() ? m_hash_pred_upravou : stav.hash;
}

} // namespace zel::ui
