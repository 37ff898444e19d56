// The company editor (TForm6) and the bank-account dialog (TForm7) driven
// key by key on a loaded company: what the fields take, when saving is
// possible, the VAT-payer tick, the duplicate messages through the
// interaction, and what was saved read back from the files.

#include "core/bank_account_rules.h"
#include "core/format.h"
#include "store/bank_tokens.h"
#include "store/company_file.h"
#include "store/partner_file.h"
#include "support/company_context.h"
#include "ui/bank_account_dialog.h"
#include "ui/company_dialog.h"
#include "ui_support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::Kontext_s_firmou;

namespace {

// Selecting everything and pressing Backspace empties the field through a key event instead of a
// direct text change. On a field that is already empty the Backspace changes nothing, so the
// helper also works on blank fields before it types the new text.
void Vyprazdnit_a_napsat(QLineEdit* pole, const QString& text)
{
    pole->setFocus();
    pole->selectAll();
    QTest::keyClick(pole, Qt::Key_Backspace);
    Napsat(pole, text);
}

// A Czech company typed into the editor, field by field.
void Napsat_ceskou_firmu(Dialog_firmy& d, const QString& IC)
{
    // Only the name is emptied first, because activation can prefill it (the partner test passes
    // "Kovárna"). The other fields are typed onto whatever they hold, so they must start empty. An
    // IČ prefilled by activation gets the argument appended to it, which is why the own-company
    // test replaces the IČ afterwards.
    Vyprazdnit_a_napsat(d.nazev(), QStringLiteral("Kovárna Dvořák"));
    Napsat(d.ulice(), QStringLiteral("Lidická"));
    Napsat(d.cislo_domovni(), QStringLiteral("1024"));
    Napsat(d.PSC(), QStringLiteral("60200"));
    Napsat(d.obec(), QStringLiteral("Brno"));
    Napsat(d.IC(), IC);
}

// The interaction has been given `pocet` messages, the last one this error.
void Posledni_chyba(const Kontext_s_firmou& k, size_t pocet, const char* titulek, const char* text)
{
    // An ASSERT failing inside this void helper returns only from the helper. The calling test
    // goes on running with the failure recorded.
    ASSERT_EQ(k.uzivatel.zpravy.size(), pocet);
    const Zprava& z = k.uzivatel.zpravy.back();
    EXPECT_EQ(z.nazev_okna, QString::fromUtf8(titulek));
    EXPECT_EQ(z.text_zpravy, QString::fromUtf8(text));
    EXPECT_EQ(z.typ, Druh_zpravy::chyba);
}

void Vybrat_banku(Dialog_bankovniho_uctu& d, const QString& kod)
{
    // The match is on the code followed by " - ", so "0800" picks "0800 - Česká spořitelna, a.s."
    // but would not pick an item whose code merely starts with "080". The first match wins.
    for (int i = 0; i < d.banka()->count(); ++i)
        if (d.banka()->itemText(i).startsWith(kod + QStringLiteral(" - "))) {
            d.banka()->setCurrentIndex(i);
            return;
        }
    // The failure is non-fatal, so the test continues with whatever bank was selected before, and
    // the later checks show the consequence.
    ADD_FAILURE() << "no bank " << kod.toStdString();
}

} // namespace

TEST(Dialog_firmy, CzechPartnerNeedsAnEightDigitIcAndIsSavedWithoutDic)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    QSignalSpy pridan(&d, &Dialog_firmy::partner_pridan);
    // Here the second argument true opens the partner form and the third argument lands in the
    // name field. In own-company mode (false) the same argument lands in the IČ field instead.
    d.Aktivovat(nullptr, true, QStringLiteral("Kovárna"));
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.objectName(), "TForm6");
    EXPECT_EQ(d.windowTitle(), "Přidání partnera");
    EXPECT_EQ(d.height(), 351);
    // The layout's minimum height must fit into the fixed dialog height, or some fields would be
    // squeezed or cut off.
    EXPECT_LE(d.layout()->minimumSize().height(), d.height()); // every field fits
    EXPECT_EQ(d.zeme()->objectName(), "LUCombo1");
    EXPECT_EQ(d.zeme()->currentText(), "Česká republika");
    EXPECT_EQ(d.zeme()->count(), Zeme_editoru_firmy(k.app.registr).size());
    EXPECT_FALSE(d.platce()->isHidden());
    EXPECT_TRUE(d.platce_ano()->isHidden());
    EXPECT_EQ(d.nazev()->text(), "Kovárna");
    EXPECT_EQ(d.focusWidget(), d.nazev());
    EXPECT_FALSE(d.ulozit()->isEnabled());
    EXPECT_EQ(d.PSC()->maxLength(), 6);

    Napsat_ceskou_firmu(d, QStringLiteral("1234567"));
    // The IČ field itself does not stop at eight characters. The ninth digit typed below is
    // accepted into the field and only disables saving, and Backspace back to eight re-enables it.
    EXPECT_FALSE(d.ulozit()->isEnabled()); // seven digits
    Napsat(d.IC(), QStringLiteral("8"));
    EXPECT_EQ(d.IC()->text(), "12345678");
    EXPECT_TRUE(d.ulozit()->isEnabled()); // eight digits, no DIČ
    Napsat(d.IC(), QStringLiteral("9"));
    EXPECT_FALSE(d.ulozit()->isEnabled());
    QTest::keyClick(d.IC(), Qt::Key_Backspace);
    EXPECT_TRUE(d.ulozit()->isEnabled());

    QTest::mouseClick(d.ulozit(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(pridan.size(), 1);
    // The signal's first argument is the new partner's ID, which the reload below looks up. It
    // equals the typed name.
    const QString ID = pridan[0][0].toString();
    EXPECT_EQ(ID, "Kovárna Dvořák");
    EXPECT_TRUE(k.uzivatel.zpravy.empty());

    // The company is read back from its files with the same secret store, so the checks below see
    // what was written to disk rather than the in-memory registry.
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tpartner* partner = znovu->app.registr.Najit_partnera(ID);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->firma->IC, "12345678");
    EXPECT_EQ(partner->firma->PSC, "60200");
    // A Czech partner saved with an IČ and no DIČ is stored as a non-payer.
    EXPECT_EQ(partner->firma->platce_DPH, Tplatce_DPH::ne);
}

TEST(Dialog_firmy, NumberFieldsTakeDigitsAndPastedDigits)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    d.Aktivovat(nullptr, true);
    // Letters and the slash are dropped while typing, so "12a/3" leaves "123". The orientation
    // number below keeps letters.
    Napsat(d.cislo_domovni(), QStringLiteral("12a/3"));
    EXPECT_EQ(d.cislo_domovni()->text(), "123");
    Napsat(d.PSC(), QStringLiteral("602 00x1"));
    // The space and the letter are dropped and the sixth digit fills the field. The final "1" is
    // the seventh digit and is cut by the six-character limit.
    EXPECT_EQ(d.PSC()->text(), "602001"); // digits only, at most six
    Napsat(d.IC(), QStringLiteral("IČ25"));
    EXPECT_EQ(d.IC()->text(), "25");
    Napsat(d.cislo_orientacni(), QStringLiteral("7a"));
    EXPECT_EQ(d.cislo_orientacni()->text(), "7a"); // the house number takes letters

    QApplication::clipboard()->setText(QStringLiteral("IČ: 596 641"));
    d.IC()->setFocus();
    // The cursor is moved to the end without selecting, so the pasted digits append to "25". Only
    // the digits of "IČ: 596 641" are inserted, giving "25596641".
    d.IC()->end(false);
    QTest::keyClick(d.IC(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.IC()->text(), "25596641");
    QApplication::clipboard()->setText(QStringLiteral("č. 1024"));
    // With the whole text selected the paste replaces "123". Only the digits of "č. 1024" are
    // inserted.
    d.cislo_domovni()->selectAll();
    QTest::keyClick(d.cislo_domovni(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.cislo_domovni()->text(), "1024");
}

TEST(Dialog_firmy, DicTicksThePayerForACzechPartnerAndTurnsToCapitals)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    d.Aktivovat(nullptr, true);
    Napsat_ceskou_firmu(d, QStringLiteral("12345678"));
    EXPECT_FALSE(d.platce()->isChecked());
    Napsat(d.DIC(), QStringLiteral("CZ12345678"));
    // A DIČ of the CZ-plus-eight-digits form ticks the payer box for a Czech partner. Once the DIČ
    // is shortened to "CZ123" the tick is removed again.
    EXPECT_TRUE(d.platce()->isChecked());
    EXPECT_TRUE(d.ulozit()->isEnabled());
    Vyprazdnit_a_napsat(d.DIC(), QStringLiteral("CZ123"));
    EXPECT_FALSE(d.platce()->isChecked());
    // A non-empty DIČ that does not fit the VAT-number pattern blocks saving, even though name,
    // address and IČ are complete.
    EXPECT_FALSE(d.ulozit()->isEnabled()); // not the VAT-number pattern

    Vyprazdnit_a_napsat(d.DIC(), QStringLiteral("cz12345678"));
    // Lower-case input is accepted as a valid DIČ and ticks the box, but its text is left
    // unchanged until focus leaves the field.
    EXPECT_TRUE(d.platce()->isChecked());
    d.activateWindow(); // focus moves only in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.DIC()->setFocus();
    EXPECT_EQ(d.DIC()->text(), "cz12345678");
    QTest::keyClick(d.DIC(), Qt::Key_Tab); // leaving it
    EXPECT_EQ(d.DIC()->text(), "CZ12345678");

    // A foreign partner's DIČ leaves the tick alone.
    d.zeme()->setCurrentIndex(d.zeme()->findText(QStringLiteral("Slovenská republika")));
    // The tick set by the Czech DIČ above stays on after switching to Slovakia. For a foreign
    // partner the DIČ neither sets nor clears it, as the next two steps show.
    Vyprazdnit_a_napsat(d.DIC(), QStringLiteral("SK1"));
    EXPECT_TRUE(d.platce()->isChecked());
    d.platce()->setChecked(false);
    Vyprazdnit_a_napsat(d.DIC(), QStringLiteral("SK2020123456"));
    EXPECT_FALSE(d.platce()->isChecked());
}

TEST(Dialog_firmy, SlovakCompanyNeedsOnlyAName)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    d.Aktivovat(nullptr, true);
    d.zeme()->setFocus();
    // The country combo is editable, and typing the full name into its line edit selects that
    // entry.
    d.zeme()->lineEdit()->selectAll();
    Napsat(d.zeme()->lineEdit(), QStringLiteral("Slovenská republika"));
    EXPECT_EQ(d.zeme()->currentText(), "Slovenská republika");
    Napsat(d.nazev(), QStringLiteral("A"));
    // A single-character name is not enough to save. Two characters are, because Slovakia needs no
    // address or IČ here.
    EXPECT_FALSE(d.ulozit()->isEnabled());
    Napsat(d.nazev(), QStringLiteral("b"));
    EXPECT_TRUE(d.ulozit()->isEnabled());
    // A country that is not in the list cannot be saved.
    d.zeme()->lineEdit()->selectAll();
    Napsat(d.zeme()->lineEdit(), QStringLiteral("Atlantida"));
    EXPECT_FALSE(d.ulozit()->isEnabled());
}

TEST(Dialog_firmy, DuplicatePartnerIsToldThroughTheInteractionAndTheDialogStays)
{
    Kontext_s_firmou k;
    // The first partner of the loaded company is copied by value, so its IČ stays available after
    // the registry changes.
    const Tfirma known = *k.app.registr.partneri()[0]->firma;
    const auto partneru = k.app.registr.partneri().size();
    Dialog_firmy d(k.app);
    QSignalSpy pridan(&d, &Dialog_firmy::partner_pridan);
    Tfirma same = known;
    // With a unique IČ and no DIČ, the copy is still refused as the same partner, so the duplicate
    // check goes beyond IČ and DIČ.
    same.IC = QStringLiteral("99999999");
    same.DIC.clear();
    d.Aktivovat(&same, true);
    ASSERT_TRUE(d.ulozit()->isEnabled());
    QTest::mouseClick(d.ulozit(), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    Posledni_chyba(k, 1, "Přidání partnera", "Partner s těmito údaji již existuje.");

    // A new name with the known IČ isolates the IČ duplicate rule, which gives its own message.
    Vyprazdnit_a_napsat(d.nazev(), QStringLiteral("Úplně jiná firma"));
    Vyprazdnit_a_napsat(d.IC(), known.IC);
    QTest::mouseClick(d.ulozit(), Qt::LeftButton);
    Posledni_chyba(k, 2, "Přidání partnera", "Partner s tímto IČ již existuje.");
    EXPECT_EQ(pridan.size(), 0);
    // Neither refused save emitted the signal or added a partner, and the dialog stayed open for
    // correction.
    EXPECT_EQ(k.app.registr.partneri().size(), partneru);

    // Escape closes without saving.
    Vyprazdnit_a_napsat(d.IC(), QString());
    QTest::keyClick(d.nazev(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(k.app.registr.partneri().size(), partneru);
}

TEST(Dialog_firmy, EnterOnThePayerBoxSavesOnlyWhenSavingIsPossible)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    QSignalSpy pridan(&d, &Dialog_firmy::partner_pridan);
    d.Aktivovat(nullptr, true);
    Napsat(d.nazev(), QStringLiteral("Kovárna Dvořák"));
    // Neither Enter in a text field nor Enter on the payer box does anything while saving is
    // disabled.
    QTest::keyClick(d.nazev(), Qt::Key_Return); // Enter in a field saves nothing
    QTest::keyClick(d.platce(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // An empty IČ is passed here. The name is replaced, the address completes the form, and a
    // Czech partner without any IČ can be saved, unlike one with seven digits.
    Napsat_ceskou_firmu(d, QString());
    QTest::keyClick(d.nazev(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // Once saving is possible, Enter on the payer box saves and closes the dialog.
    QTest::keyClick(d.platce(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(pridan.size(), 1);
}

TEST(Dialog_firmy, NewOwnCompanyHasRadioButtonsAndIsHandedToTheSettingsPage)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    QSignalSpy zadana(&d, &Dialog_firmy::moje_firma_zadana);
    d.Aktivovat(nullptr, false, QStringLiteral("25596641"));
    EXPECT_EQ(d.windowTitle(), "Přidání mojí firmy");
    // The own-company form is taller than the partner form (374 against 351) and shows radio
    // buttons in place of the payer box, with "ne" chosen at first.
    EXPECT_EQ(d.height(), 374);
    EXPECT_LE(d.layout()->minimumSize().height(), d.height());
    EXPECT_TRUE(d.platce()->isHidden());
    EXPECT_FALSE(d.platce_ano()->isHidden());
    EXPECT_TRUE(d.platce_ne()->isChecked());
    EXPECT_EQ(d.IC()->text(), "25596641");
    EXPECT_EQ(d.nazev()->text(), "");

    // The IČ of the company already loaded is refused.
    Napsat_ceskou_firmu(d, QString());
    // This IČ is refused as the company already loaded in the fixture, with a different message
    // from the partner duplicates.
    Vyprazdnit_a_napsat(d.IC(), QStringLiteral("12345679"));
    QTest::mouseClick(d.ulozit(), Qt::LeftButton);
    Posledni_chyba(k, 1, "Přidání mojí firmy", "Tato firma je již v evidenci.");
    EXPECT_TRUE(d.isVisible());

    Vyprazdnit_a_napsat(d.IC(), QStringLiteral("25596641"));
    // Clicking selects the radio button and Enter on it saves. The new company is only handed out
    // by signal, as a Tfirma value.
    QTest::mouseClick(d.identifikovana_osoba(), Qt::LeftButton);
    QTest::keyClick(d.identifikovana_osoba(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(zadana.size(), 1);
    const Tfirma firma = zadana[0][0].value<Tfirma>();
    EXPECT_EQ(firma.nazev, "Kovárna Dvořák");
    EXPECT_EQ(firma.IC, "25596641");
    EXPECT_EQ(firma.platce_DPH, Tplatce_DPH::identifikovana_osoba);
}

TEST(Dialog_firmy, EditedOwnCompanyIsWrittenAndReadBack)
{
    Kontext_s_firmou k;
    Dialog_firmy d(k.app);
    QSignalSpy upravena(&d, &Dialog_firmy::moje_firma_upravena);
    // Edit mode returns false when there is nothing to edit; the fixture has its own company, so
    // it succeeds. The IČ is locked and saving is enabled from the start.
    ASSERT_TRUE(d.Aktivovat_uprava_moji_firmy());
    EXPECT_EQ(d.windowTitle(), "Úprava mojí firmy");
    EXPECT_FALSE(d.IC()->isEnabled());
    EXPECT_TRUE(d.ulozit()->isEnabled());
    EXPECT_TRUE(d.platce_ano()->isChecked());
    EXPECT_EQ(d.nazev()->text(), k.app.firma->firma.nazev);

    Vyprazdnit_a_napsat(d.nazev(), QStringLiteral("Zahradnictví Lípa a syn s.r.o."));
    // Switching from "ano" to "ne" must reach the file, as the reload below checks.
    QTest::mouseClick(d.platce_ne(), Qt::LeftButton);
    QTest::mouseClick(d.ulozit(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(upravena.size(), 1);
    EXPECT_EQ(upravena[0][0].value<Tfirma>().nazev, "Zahradnictví Lípa a syn s.r.o.");

    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    ASSERT_TRUE(znovu->app.firma);
    EXPECT_EQ(znovu->app.firma->firma.nazev, "Zahradnictví Lípa a syn s.r.o.");
    EXPECT_EQ(znovu->app.firma->firma.platce_DPH, Tplatce_DPH::ne);
}

TEST(Dialog_firmy, EditedPartnerShowsItsDataAndFocusesTheFirstEmptyAddressField)
{
    Kontext_s_firmou k;
    const Tpartner* partner = k.app.registr.partneri()[0];
    // A partner without a house number.
    Tfirma bez = *partner->firma;
    bez.cislo_orientacni.clear();
    bez.platce_DPH = Tplatce_DPH::ano;
    // The lambda replaces every field of the stored company with the edited copy.
    k.app.registr.Zmenit_firmu(bez.ID, [&](Tfirma& f) { f = bez; });

    Dialog_firmy d(k.app);
    QSignalSpy upraven(&d, &Dialog_firmy::partner_upraven);
    d.Aktivovat_uprava_partnera(*partner);
    EXPECT_EQ(d.windowTitle(), "Úprava partnera");
    EXPECT_TRUE(d.IC()->isEnabled());
    EXPECT_TRUE(d.platce()->isChecked());
    // The focus goes to the first empty address field, here the orientation number, instead of the
    // name.
    EXPECT_EQ(d.focusWidget(), d.cislo_orientacni());
    Napsat(d.cislo_orientacni(), QStringLiteral("5"));
    QTest::mouseClick(d.ulozit(), Qt::LeftButton);
    // If the dialog stays open, the first message is printed to show why.
    EXPECT_FALSE(d.isVisible()) << (k.uzivatel.zpravy.empty() ? "" : k.uzivatel.zpravy[0].text_zpravy.toStdString());
    ASSERT_EQ(upraven.size(), 1);
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    // The partner is looked up by the ID the signal carries, which must still resolve after
    // reload.
    const Tpartner* nacteny = znovu->app.registr.Najit_partnera(upraven[0][0].toString());
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->firma->cislo_orientacni, "5");
}

TEST(Dialog_bankovniho_uctu, AddModeOffersTheCountrysBanksAndFiltersTheNumber)
{
    Kontext_s_firmou k;
    Dialog_bankovniho_uctu d(k.app);
    d.Aktivovat_pridani();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.objectName(), "TForm7");
    EXPECT_EQ(d.windowTitle(), "Přidání bankovního účtu");
    EXPECT_EQ(d.zeme()->objectName(), "LUCombo1");
    EXPECT_EQ(d.banka()->objectName(), "AdvComboBox1");
    // Only the Czech and Slovak entries are offered, with the Czech one selected. The bank list
    // starts with no selection and holds exactly that country's banks.
    ASSERT_EQ(d.zeme()->count(), 2);
    EXPECT_EQ(d.zeme()->itemText(0), "Česká republika");
    EXPECT_EQ(d.zeme()->itemText(1), "Slovenská republika");
    EXPECT_EQ(d.zeme()->currentIndex(), 0);
    EXPECT_EQ(d.cislo()->maxLength(), 22);
    EXPECT_EQ(d.token()->maxLength(), 64);
    EXPECT_EQ(d.focusWidget(), d.cislo());
    EXPECT_EQ(d.banka()->currentIndex(), -1);
    EXPECT_EQ(static_cast<size_t>(d.banka()->count()), Banky_zeme(k.app.registr, "CZ").size());
    EXPECT_TRUE(d.kod_banky()->isHidden());
    EXPECT_TRUE(d.token()->isHidden());
    EXPECT_FALSE(d.pridat()->isEnabled());

    Napsat(d.cislo(), QStringLiteral("12-34-56abc"));
    // Letters are dropped and only the first hyphen is kept, so "12-34-56abc" becomes "12-3456".
    EXPECT_EQ(d.cislo()->text(), "12-3456");
    EXPECT_FALSE(d.pridat()->isEnabled()); // no bank yet
    Vybrat_banku(d, "2010");
    EXPECT_TRUE(d.pridat()->isEnabled());
    // Choosing the 2010 bank shows the token field. Switching to 0800 hides it again.
    EXPECT_FALSE(d.token()->isHidden()); // Fio: the API token
    Vybrat_banku(d, "0800");
    EXPECT_TRUE(d.token()->isHidden());
    QTest::keyClick(d.cislo(), Qt::Key_Backspace);
    QTest::keyClick(d.cislo(), Qt::Key_Backspace);
    // Two Backspaces from "12-3456" leave "12-34". Five characters are below what enables adding,
    // even with a bank chosen.
    EXPECT_EQ(d.cislo()->text(), "12-34");
    EXPECT_FALSE(d.pridat()->isEnabled()); // five characters

    // Changing the country refills the bank list with that country's banks, each item starting
    // with the bank code and " - ".
    d.zeme()->setCurrentIndex(1);
    EXPECT_EQ(static_cast<size_t>(d.banka()->count()), Banky_zeme(k.app.registr, "SK").size());
    EXPECT_TRUE(d.banka()->itemText(0).startsWith(Banky_zeme(k.app.registr, "SK")[0]->BC + " - "));

    QTest::keyClick(d.cislo(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // Escape closes the dialog without storing an account.
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());
}

TEST(Dialog_bankovniho_uctu, ExistingOwnAccountIsToldSameNumberAtAnotherBankIsAdded)
{
    Kontext_s_firmou k;
    Dialog_bankovniho_uctu d(k.app);
    QSignalSpy pridan(&d, &Dialog_bankovniho_uctu::ucet_pridan);
    d.Aktivovat_pridani();
    Napsat(d.cislo(), QStringLiteral("19-2000145399"));
    Vybrat_banku(d, "0800");
    d.cislo()->setFocus();
    QTest::keyClick(d.cislo(), Qt::Key_Return); // Enter presses "Přidat"
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(pridan.size(), 1);
    // The first add is stored at once in the registry's own accounts.
    EXPECT_EQ(k.app.registr.vlastni_ucty().size(), 1u);

    d.Aktivovat_pridani();
    EXPECT_EQ(d.cislo()->text(), ""); // emptied on show
    Napsat(d.cislo(), QStringLiteral("19-2000145399"));
    Vybrat_banku(d, "0800");
    QTest::mouseClick(d.pridat(), Qt::LeftButton);
    // The same number at the same bank is refused. The dialog stays open and focus returns to the
    // number field, which still holds the text.
    EXPECT_TRUE(d.isVisible());
    Posledni_chyba(k, 1, "Přidání bankovního účtu", "Tento bankovní účet je již zadaný.");
    EXPECT_EQ(d.focusWidget(), d.cislo());
    EXPECT_EQ(k.app.registr.vlastni_ucty().size(), 1u);

    // Only the bank changes. The same number at another bank counts as a different account and is
    // added without a new message.
    Vybrat_banku(d, "0300");
    QTest::mouseClick(d.pridat(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(pridan.size(), 2);
    EXPECT_EQ(k.uzivatel.zpravy.size(), 1u);

    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const auto& ucty = znovu->app.registr.vlastni_ucty();
    ASSERT_EQ(ucty.size(), 2u);
    // After reload the accounts come back in the order they were added.
    EXPECT_EQ(ucty[0]->BAN, "19-2000145399");
    EXPECT_EQ(ucty[0]->banka->BC, "0800");
    EXPECT_EQ(ucty[1]->banka->BC, "0300");
}

TEST(Dialog_bankovniho_uctu, TypedTokenIsTrimmedAndKeptInTheKeyringOnly)
{
    Kontext_s_firmou k;
    Dialog_bankovniho_uctu d(k.app);
    d.Aktivovat_pridani();
    Napsat(d.cislo(), QStringLiteral("2400123455"));
    Vybrat_banku(d, "2010");
    Napsat(d.token(), QStringLiteral(" tajny-token-z-dialogu "));
    // Surrounding spaces are removed while typing, not only on saving.
    EXPECT_EQ(d.token()->text(), "tajny-token-z-dialogu");
    QTest::mouseClick(d.pridat(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    const Tbankovni_ucet& ucet = *k.app.registr.vlastni_ucty()[0];
    // The token is stored in the secret store under a key built from the company folder and the
    // account. No file in the company folder contains its text.
    EXPECT_EQ(k.tajemstvi.obsah().value(Klic_tokenu_uctu(k.slozka_firmy(), ucet)), "tajny-token-z-dialogu");
    EXPECT_EQ(k.Soubory_s_textem(QStringLiteral("tajny-token-z-dialogu")), QStringList());
}

TEST(Dialog_bankovniho_uctu, PartnerModeSetsThePartnersAccountWithoutAToken)
{
    Kontext_s_firmou k;
    const Tpartner* partner = k.app.registr.partneri()[0];
    Dialog_bankovniho_uctu d(k.app);
    QSignalSpy nastaven(&d, &Dialog_bankovniho_uctu::ucet_partnera_nastaven);
    d.Aktivovat_pro_partnera(partner->ID);
    EXPECT_EQ(d.windowTitle(), "Nastavení bankovního účtu");
    Napsat(d.cislo(), QStringLiteral("2400123455"));
    Vybrat_banku(d, "2010");
    // In partner mode the token field stays hidden even for the bank that shows it in add mode.
    EXPECT_TRUE(d.token()->isHidden()); // a partner's account keeps no token
    // The keypad Enter key confirms as the main Return key does.
    QTest::keyClick(d.cislo(), Qt::Key_Enter);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(nastaven.size(), 1);
    EXPECT_EQ(nastaven[0][0].toString(), partner->ID);
    ASSERT_TRUE(partner->bankovni_ucet);
    EXPECT_EQ(partner->bankovni_ucet->BAN, "2400123455");
    // The account goes to the partner, not to the company's own accounts.
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());

    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tpartner* nacteny = znovu->app.registr.Najit_partnera(partner->ID);
    ASSERT_NE(nacteny, nullptr);
    ASSERT_TRUE(nacteny->bankovni_ucet);
    EXPECT_EQ(nacteny->bankovni_ucet->banka->BC, "2010");
}

TEST(Dialog_bankovniho_uctu, PartnerGoneMeanwhileIsToldAndNothingIsSet)
{
    Kontext_s_firmou k;
    Dialog_bankovniho_uctu d(k.app);
    QSignalSpy nastaven(&d, &Dialog_bankovniho_uctu::ucet_partnera_nastaven);
    // An unknown partner ID is only noticed on confirming. Unlike a validation error, the dialog
    // closes after the message and no signal is sent.
    d.Aktivovat_pro_partnera(QStringLiteral("nobody"));
    Napsat(d.cislo(), QStringLiteral("2400123455"));
    Vybrat_banku(d, "0800");
    QTest::mouseClick(d.pridat(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(nastaven.size(), 0);
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, "Nastavení bankovního účtu");
}

TEST(Dialog_bankovniho_uctu, AccountTypedAsCzechsWriteItChoosesItsBankAndKeepsItsParts)
{
    Kontext_s_firmou k;
    Dialog_bankovniho_uctu d(k.app);
    d.Aktivovat_pridani();
    Napsat(d.cislo(), QStringLiteral("19-2000145399 / 0800"));
    // Spaces around the slash are removed, and the code after the slash selects the matching bank,
    // which enables adding.
    EXPECT_EQ(d.cislo()->text(), "19-2000145399/0800");
    EXPECT_EQ(d.banka()->currentText(), "0800 - Česká spořitelna, a.s.");
    EXPECT_TRUE(d.pridat()->isEnabled());
    QTest::keyClick(d.cislo(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    ASSERT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    const Tbankovni_ucet& ucet = *k.app.registr.vlastni_ucty()[0];
    // The stored number drops the "/0800" part. The bank is kept through its code.
    EXPECT_EQ(ucet.BAN, "19-2000145399");
    EXPECT_EQ(ucet.banka->BC, "0800");
    // The IBAN is built by the usual rule: bank code 0800, the prefix padded to six digits
    // (000019) and the number to ten (2000145399) give the 20 digits "08000000192000145399". CZ
    // and the check digits 65 precede them.
    EXPECT_EQ(ucet.IBAN, "CZ6508000000192000145399");
    EXPECT_EQ(Text_ucet(ucet).section(u'\r', 0, 0), "19-2000145399/0800 (CZ)");

    // A Slovak account by the same rule.
    d.Aktivovat_pridani();
    // The country is switched before typing, so the code after the slash is looked up among the
    // Slovak banks. The IBAN below follows the same layout with SK and 0900.
    d.zeme()->setCurrentIndex(1);
    Napsat(d.cislo(), QStringLiteral("19-8742637541/0900"));
    EXPECT_TRUE(d.banka()->currentText().startsWith("0900 - "));
    QTest::mouseClick(d.pridat(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(k.uzivatel.zpravy.empty());

    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const auto& ucty = znovu->app.registr.vlastni_ucty();
    ASSERT_EQ(ucty.size(), 2u);
    EXPECT_EQ(ucty[0]->BAN, "19-2000145399");
    EXPECT_EQ(ucty[0]->IBAN, "CZ6508000000192000145399");
    EXPECT_EQ(ucty[1]->BAN, "19-8742637541");
    EXPECT_EQ(ucty[1]->banka->zeme, "SK");
    EXPECT_EQ(ucty[1]->IBAN, "SK6209000000198742637541");
}

TEST(Dialog_bankovniho_uctu, AnAccountFailingTheCheckIsRefusedSayingWhichPartIsWrong)
{
    Kontext_s_firmou k;
    Dialog_bankovniho_uctu d(k.app);
    QSignalSpy pridan(&d, &Dialog_bankovniho_uctu::ucet_pridan);
    d.Aktivovat_pridani();
    struct Pripad {
        const char* text;
        // An empty string means no bank is picked after typing; the loop tests its first
        // character.
        const char* banka; // chosen in "Banka:" after typing; empty: none
        const char* zprava;
    } pripady[] = {
        {"1234567/0100", "",
         "Číslo účtu 1234567 není platné: nesedí jeho kontrolní součet. Zkontrolujte, zda je opsané správně."},
        {"18-2000145399/0800", "",
         "Předčíslí účtu 18 není platné: nesedí jeho kontrolní součet. Zkontrolujte, zda je opsané správně."},
        {"2000145399/0999", "", "Banka s kódem 0999 není v seznamu českých bank. Zkontrolujte kód banky za lomítkem."},
        {"2000145399/0800", "0100",
         "Kód banky za lomítkem (0800) se neshoduje s bankou vybranou v seznamu (0100 - Komerční banka, a.s.). "
         "Zkontrolujte, která banka je správná."},
    };
    size_t zprav = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        Vyprazdnit_a_napsat(d.cislo(), QString::fromUtf8(p.text));
        if (*p.banka)
            Vybrat_banku(d, QString::fromUtf8(p.banka));
        // Each case is complete enough to enable adding, so the refusal comes from the check made
        // on clicking, not from a disabled button.
        ASSERT_TRUE(d.pridat()->isEnabled());
        QTest::mouseClick(d.pridat(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // Each refusal adds exactly one message, so the expected count grows by one per case.
        Posledni_chyba(k, ++zprav, "Přidání bankovního účtu", p.zprava);
        EXPECT_EQ(d.focusWidget(), d.cislo());
    }
    EXPECT_EQ(pridan.size(), 0);
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());
    // No account file is written while every add is refused.
    EXPECT_FALSE(QFileInfo::exists(k.slozka_firmy() + "bank_accounts.xml"));

    // Corrected in the same dialog, it is added.
    Vyprazdnit_a_napsat(d.cislo(), QStringLiteral("2000145399/0100"));
    EXPECT_EQ(d.banka()->currentText(), "0100 - Komerční banka, a.s.");
    QTest::keyClick(d.cislo(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(pridan.size(), 1);
    EXPECT_EQ(k.uzivatel.zpravy.size(), zprav);

    // A partner's account is checked the same way.
    const Tpartner* partner = k.app.registr.partneri()[0];
    const bool mel_ucet = partner->bankovni_ucet != nullptr;
    // The partner file's bytes are captured before the attempt; a file that cannot be opened gives
    // empty bytes.
    const QByteArray soubor = [&] {
        QFile f(Soubor_partnera(k.app.Uloziste(), partner->firma->ID));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    d.Aktivovat_pro_partnera(partner->ID);
    Napsat(d.cislo(), QStringLiteral("1234567/0100"));
    QTest::keyClick(d.cislo(), Qt::Key_Return);
    // The same checksum message appears under the partner title. The partner's account state and
    // file bytes must stay as they were.
    EXPECT_TRUE(d.isVisible());
    Posledni_chyba(k, zprav + 1, "Nastavení bankovního účtu",
                   "Číslo účtu 1234567 není platné: nesedí jeho kontrolní součet. Zkontrolujte, zda je opsané "
                   "správně.");
    EXPECT_EQ(partner->bankovni_ucet != nullptr, mel_ucet);
    QFile f(Soubor_partnera(k.app.Uloziste(), partner->firma->ID));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), soubor);
}
