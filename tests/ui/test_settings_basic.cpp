// "Základní údaje" along the paths a new user takes, each followed by a
// restart on the same data folder: the own bank accounts added and removed
// from the page, the own company entered by hand or completed after the
// register's incomplete answer, renamed, a second one fetched and switched
// to in "Firma:", the start-up password, "Tykání:", and a scan of the data
// folder for the secrets a session typed.

#include "core/system_info.h"
#include "settings/mail_section.h"
#include "store/bank_tokens.h"
#include "store/reference_data.h"
#include "support/fake_http_server.h"
#include "support/service_fixtures.h"
#include "ui/bank_account_dialog.h"
#include "ui/bottom_bar.h"
#include "ui/company_dialog.h"
#include "ui/password_dialog.h"
#include "settings_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

// The company name the register fixture returns for IČ 29504856; the "Firma:" box and the page
// heading are compared against it.
const QString kModra_sova = QStringLiteral("Modrá Sova Software s.r.o.");
// The sole trader's name from the second fixture; it is what appears in the dialog, the "Firma:"
// box and the page once that subject is fetched.
const QString kSmolikova = QStringLiteral("Petra Smolíková");

// The register knows two subjects: a company (29504856) and a sole trader
// (07145268); `bez_cisla_domovniho`: the sole trader's seat lacks its house
// number, so the register's data are incomplete.
zel::test::FakeHandler Rejstrik(bool bez_cisla_domovniho = false)
{
    // The handler compares the whole request path with kCesta_subjektu plus the IČ, so any other
    // IČ or extra text in the path gets the 404 body below.
    return [bez_cisla_domovniho](const FakeRequest& r) {
        if (r.path == kCesta_subjektu + "29504856")
            return jsonReply(200, serviceFixture(QStringLiteral("ares-subject.json")));
        if (r.path == kCesta_subjektu + "07145268") {
            QByteArray odpoved = serviceFixture(QStringLiteral("ares-subject-osvc.json"));
            if (bez_cisla_domovniho) {
                // QJsonObject::value returns a copy, so the seat is taken out, changed and
                // inserted back; editing sidlo alone would leave subjekt unchanged.
                QJsonObject subjekt = QJsonDocument::fromJson(odpoved).object();
                QJsonObject sidlo = subjekt.value(QStringLiteral("sidlo")).toObject();
                sidlo.remove(QStringLiteral("cisloDomovni"));
                subjekt.insert(QStringLiteral("sidlo"), sidlo);
                // Re-serialising changes only the formatting of the fixture, and the one missing
                // key is the only difference in content.
                odpoved = QJsonDocument(subjekt).toJson();
            }
            return jsonReply(200, odpoved);
        }
        return jsonReply(404, "{\"kod\":\"NENALEZENO\"}");
    };
}

// Types the IČ into "Moje firma:", presses "Načíst" (or "Načíst jako
// další...") and waits until the lookup has ended.
void Nacist_z_rejstriku(Program& p, const QString& IC)
{
    Sekce_zakladni* z = p.zakladni();
    // The field gets focus before the text goes in, as the user's click would give it.
    z->moje_firma()->setFocus();
    Napsat(z->moje_firma(), IC);
    // Once an own company exists, "Načíst" is hidden and "Načíst jako další..." is used instead
    // (see SecondOwnCompanyAndSwitchingKeepEachCompanysSettings), so the visible one is pressed.
    QPushButton* nacist = z->nacist()->isVisible() ? z->nacist() : z->nacist_dalsi();
    // A fatal assertion in this void helper ends only the helper; the calling test then goes on
    // and fails on its next checks.
    ASSERT_TRUE(nacist->isEnabled());
    QTest::mouseClick(nacist, Qt::LeftButton);
    // The lookup runs asynchronously; qWaitFor polls for up to 20 seconds and returns false on
    // timeout, which fails the assertion.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.stranka()->nacteni()->probiha(); }, 20000));
}

// The accounts in "Bankovní účet:" as the box lists them (their first line).
QStringList Ucty(const Sekce_zakladni* z)
{
    QStringList out;
    for (int i = 0; i < z->ucty()->count(); ++i)
        out << z->ucty()->itemText(i).section(u'\r', 0, 0);
    return out;
}

QString Vychozi_ucet(const Program& p)
{
    // stav.firma is dereferenced without a check, so callers must already have an own company
    // loaded.
    const auto& ucet = p.stav.firma->nastaveni.bankovni_ucet;
    // An empty string stands for "no invoices' account set", which the tests expect after every
    // account is removed.
    return ucet ? ucet->BAN : QString();
}

// Picks the account in the page's box as the user does.
void Vybrat_ucet(Program& p, const QString& zacatek)
{
    QComboBox* box = p.zakladni()->ucty();
    // The match is on the first line of each item; an absent text gives -1 and fails ASSERT_GE
    // with the text printed.
    const int i = static_cast<int>(Ucty(p.zakladni()).indexOf(zacatek));
    ASSERT_GE(i, 0) << zacatek.toStdString();
    // Setting the index through code is enough: the tests expect the invoices' account to follow
    // this selection at once.
    box->setCurrentIndex(i);
}

// Every file under the folder whose bytes hold the text (in UTF-8 or UTF-16).
QStringList Soubory_s_textem(const QString& slozka, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The UTF-16 form is the string's code units in host byte order, two bytes each; "ab" becomes
    // four bytes.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QStringList out;
    // Hidden and System are added so dot-files and system files are read too, and Subdirectories
    // makes the scan recursive.
    QDirIterator it(slozka, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        QFile f(cesta);
        // EXPECT rather than ASSERT: a file that cannot be opened is reported, but the scan goes
        // on with the remaining files.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cesta.toStdString();
        const QByteArray obsah = f.readAll();
        // A raw byte search, so the text counts wherever it sits in a file, whatever the file's
        // format.
        if (obsah.contains(utf8) || obsah.contains(utf16))
            out << cesta;
    }
    return out;
}

// Chooses the company in "Firma:" with the arrow key, as the user does.
void Zvolit_firmu(Program& p, const QString& nazev)
{
    QComboBox* box = p.okno->lista()->firmy();
    const int cil = box->findText(nazev);
    ASSERT_GE(cil, 0) << nazev.toStdString();
    // One arrow key moves by one item, so the target must be next to the current one; with the
    // current item at 1 and the target at 0, Key_Up is sent.
    ASSERT_EQ(std::abs(cil - box->currentIndex()), 1);
    box->setFocus();
    QTest::keyClick(box, cil > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
}

// Types the start-up password into the real password dialog when it appears.
struct Psani_hesla {
    // How many times the password dialog was answered; the tests expect 1 when a password is set
    // and 0 when it is not.
    int dialogu = 0;
    Odpovidac odpovidac;
    // The lambda captures this, so the object must not be moved or copied while odpovidac can
    // still call it; dialogu is declared first and is therefore set before the lambda can run.
    explicit Psani_hesla(const QString& heslo, int limit_ms = 20000)
        : odpovidac(
            [this, heslo](QWidget* w) {
                auto* d = qobject_cast<Dialog_hesla*>(w);
                // A fatal failure here returns only from the lambda; the widget that appeared was
                // not a password dialog.
                ASSERT_NE(d, nullptr);
                ++dialogu;
                Napsat(d->heslo(), heslo);
                // Return submits the dialog, as the user would.
                QTest::keyClick(d->heslo(), Qt::Key_Return);
            },
            limit_ms)
    {}
};

} // namespace

// Three runs on one data folder with one in-memory keyring: accounts added and removed, then
// checked after each restart, and files scanned for the token and for removed account numbers.
TEST(Zakladni_udaje, OwnBankAccountsStayExactlyAsLeftAndTheTokenOnlyInTheKeyring)
{
    FakeHttpServer ARES(Rejstrik());
    Docasny_program slozka;
    // The keyring outlives every Program here, so a token can come back after a restart although
    // no file holds it.
    Pametove_uloziste_tajemstvi klicenka;
    const QString token = QStringLiteral("fio-api-7Qx2Lm9Vw4");
    QString klic_tokenu;
    {
        // Each run sits in its own block, so the Program is destroyed before the next one opens
        // the same folder.
        Program p(slozka, ARES.url(QString()), &klicenka);
        Sekce_zakladni* z = p.zakladni();
        EXPECT_FALSE(z->pridat_ucet()->isEnabled()) << "no own company yet";
        Nacist_z_rejstriku(p, QStringLiteral("29504856"));
        ASSERT_TRUE(p.stav.firma.has_value());
        EXPECT_TRUE(z->pridat_ucet()->isEnabled());
        EXPECT_TRUE(Ucty(z).isEmpty());
        EXPECT_FALSE(z->ucty()->isEnabled());
        EXPECT_FALSE(z->smazat_ucet()->isVisible());

        // The token is given with a leading space; the keyring later holds it without that space,
        // so the input is trimmed on the way.
        Pridat_ucet(p, QStringLiteral("2400123455"), QStringLiteral("2010"), QStringLiteral(" ") + token);
        EXPECT_EQ(Ucty(z), QStringList{QStringLiteral("2400123455/2010 (CZ)")});
        EXPECT_TRUE(z->ucty()->isEnabled());
        EXPECT_TRUE(z->smazat_ucet()->isVisible());
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2400123455")) << "the first account is the invoices' account";
        // The key is built from the company folder, the number, the bank code and the country; the
        // same key is used at the end to check that removal deletes the entry.
        klic_tokenu = Klic_tokenu_uctu(p.stav.Uloziste().slozka_firmy, QStringLiteral("2400123455"),
                                       QStringLiteral("2010"), QStringLiteral("CZ"));
        EXPECT_EQ(klicenka.obsah().value(klic_tokenu), token);

        Pridat_ucet(p, QStringLiteral("19-2000145399"), QStringLiteral("0800"));
        Pridat_ucet(p, QStringLiteral("2000145399"), QStringLiteral("0300"));
        // The box does not keep the order of adding: three accounts added as 2400…, 19-…, 2000…
        // are listed in ascending text order.
        EXPECT_EQ(Ucty(z),
                  (QStringList{QStringLiteral("19-2000145399/0800 (CZ)"), QStringLiteral("2000145399/0300 (CZ)"),
                               QStringLiteral("2400123455/2010 (CZ)")}));
        // Adding accounts leaves the selection on the invoices' account, the first one added.
        EXPECT_EQ(z->ucty()->currentText().section(u'\r', 0, 0), QStringLiteral("2400123455/2010 (CZ)"));
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2400123455"));

        // The one picked is the invoices' account; "Smazat" removes it and
        // the invoices take the first one left.
        Vybrat_ucet(p, QStringLiteral("19-2000145399/0800 (CZ)"));
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("19-2000145399"));
        // "Smazat" removes the selected account. The invoices then take 2400123455, the earliest
        // added of the two left, although 2000145399 is listed above it.
        QTest::mouseClick(z->smazat_ucet(), Qt::LeftButton);
        EXPECT_EQ(Ucty(z),
                  (QStringList{QStringLiteral("2000145399/0300 (CZ)"), QStringLiteral("2400123455/2010 (CZ)")}));
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2400123455"));
        EXPECT_EQ(p.stav.registr.vlastni_ucty().size(), 2u);
        Vybrat_ucet(p, QStringLiteral("2000145399/0300 (CZ)"));
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2000145399"));
        // No message box was raised during the whole session.
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
        p.Zavrit();
    }
    // After closing, no file holds the token or the removed account's number.
    EXPECT_EQ(Soubory_s_textem(slozka.data(), token), QStringList());
    EXPECT_EQ(Soubory_s_textem(slozka.data(), QStringLiteral("19-2000145399")), QStringList());
    {
        // No register address is passed on this run, so no lookup can happen; the keyring is
        // passed again.
        Program p(slozka, {}, &klicenka);
        // F5 brings up the settings page.
        QTest::keyClick(p.okno.get(), Qt::Key_F5);
        Sekce_zakladni* z = p.zakladni();
        EXPECT_EQ(Ucty(z),
                  (QStringList{QStringLiteral("2000145399/0300 (CZ)"), QStringLiteral("2400123455/2010 (CZ)")}));
        // The selection saved in the previous run is restored both in the box and as the invoices'
        // account.
        EXPECT_EQ(z->ucty()->currentText().section(u'\r', 0, 0), QStringLiteral("2000145399/0300 (CZ)"));
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2000145399"));
        const auto& ucty = p.stav.firma->nastaveni.bankovni_ucty;
        const auto fio =
            std::find_if(ucty.begin(), ucty.end(), [](const Tbankovni_ucet& u) { return u.BAN == "2400123455"; });
        ASSERT_NE(fio, ucty.end());
        // No file holds the token, so its presence in memory shows it was read back from the
        // keyring.
        EXPECT_EQ(fio->token, token) << "the token comes back from the keyring";

        // Both removed: the list is empty and stays so.
        QTest::mouseClick(z->smazat_ucet(), Qt::LeftButton);
        EXPECT_EQ(Ucty(z), QStringList{QStringLiteral("2400123455/2010 (CZ)")});
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2400123455"));
        QTest::mouseClick(z->smazat_ucet(), Qt::LeftButton);
        EXPECT_TRUE(Ucty(z).isEmpty());
        EXPECT_FALSE(z->smazat_ucet()->isVisible());
        EXPECT_FALSE(z->ucty()->isEnabled());
        EXPECT_EQ(Vychozi_ucet(p), QString());
        // The keyring entry disappears together with its account.
        EXPECT_FALSE(klicenka.obsah().contains(klic_tokenu)) << "the token leaves with its account";
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
        p.Zavrit();
    }
    // A third run confirms that the empty list, not just the on-screen state, was saved.
    Program p(slozka, {}, &klicenka);
    EXPECT_TRUE(Ucty(p.zakladni()).isEmpty());
    EXPECT_FALSE(p.zakladni()->smazat_ucet()->isVisible());
    EXPECT_TRUE(p.stav.registr.vlastni_ucty().empty());
    EXPECT_TRUE(p.stav.firma->nastaveni.bankovni_ucty.empty());
    EXPECT_EQ(Vychozi_ucet(p), QString());
    // Even the last account's number no longer appears in any file.
    EXPECT_EQ(Soubory_s_textem(slozka.data(), QStringLiteral("2400123455")), QStringList());
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

// Typing in the account dialog: a number with a wrong check digit is refused with a message naming
// the wrong part, and a valid one is stored split into prefix, number, bank code and IBAN.
TEST(Zakladni_udaje, AnOwnAccountTypedAsCzechsWriteItIsCheckedAndKeptInItsParts)
{
    FakeHttpServer ARES(Rejstrik());
    Docasny_program slozka;
    {
        Program p(slozka, ARES.url(QString()));
        Sekce_zakladni* z = p.zakladni();
        Nacist_z_rejstriku(p, QStringLiteral("29504856"));
        ASSERT_TRUE(p.stav.firma.has_value());

        QTest::mouseClick(z->pridat_ucet(), Qt::LeftButton);
        // QPointer becomes null if the dialog is deleted after it closes; the later checks `!d ||
        // !d->isVisible()` accept either a hidden or a deleted dialog.
        QPointer<Dialog_bankovniho_uctu> d = Otevreny_dialog<Dialog_bankovniho_uctu>(p);
        ASSERT_TRUE(d);
        // A digit off: said which part is wrong; nothing is added.
        Napsat(d->cislo(), QStringLiteral("1234567/0100"));
        EXPECT_EQ(d->banka()->currentText(), QStringLiteral("0100 - Komerční banka, a.s."));
        QTest::keyClick(d->cislo(), Qt::Key_Return);
        // On the error the dialog stays open, so the user can correct the text.
        ASSERT_TRUE(d && d->isVisible());
        // Only the number before the slash, 1234567, is named as wrong.
        EXPECT_EQ(p.texty_zprav(), QStringList{QStringLiteral("Číslo účtu 1234567 není platné: nesedí jeho kontrolní "
                                                              "součet. Zkontrolujte, zda je opsané správně.")});
        EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Přidání bankovního účtu"));
        EXPECT_TRUE(Ucty(z).isEmpty());
        // Typed right, with the bank code after the slash: it chooses the bank.
        d->cislo()->selectAll();
        Napsat(d->cislo(), QStringLiteral("19-2000145399/0800"));
        EXPECT_EQ(d->banka()->currentText(), QStringLiteral("0800 - Česká spořitelna, a.s."));
        QTest::keyClick(d->cislo(), Qt::Key_Return);
        EXPECT_TRUE(!d || !d->isVisible());
        EXPECT_EQ(Ucty(z), QStringList{QStringLiteral("19-2000145399/0800 (CZ)")});
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("19-2000145399"));
        // Still one message: the earlier error, and nothing new for the valid account.
        EXPECT_EQ(p.zpravy.zpravy.size(), 1u);
        p.Zavrit();
    }
    // Reopened without a keyring; the account itself has no secret to need one.
    Program p(slozka);
    ASSERT_EQ(p.stav.registr.vlastni_ucty().size(), 1u);
    const Tbankovni_ucet& ucet = *p.stav.registr.vlastni_ucty()[0];
    EXPECT_EQ(ucet.BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(ucet.banka->BC, QStringLiteral("0800"));
    // The IBAN follows the Czech layout: CZ, the check digits 65, the bank code 0800, the prefix
    // 19 padded to 000019 and the number 2000145399.
    EXPECT_EQ(ucet.IBAN, QStringLiteral("CZ6508000000192000145399"));
}

// A company typed by hand: the page's text becomes the dialog's name, Save is enabled once the
// fields are filled, and the company with its pages survives a restart.
TEST(Zakladni_udaje, OwnCompanyEnteredByHandGetsItsPagesAndIsThereAfterARestart)
{
    Docasny_program slozka;
    {
        Program p(slozka);
        Sekce_zakladni* z = p.zakladni();
        EXPECT_EQ(z->zadat_rucne()->text(), QStringLiteral("Zadat ručně..."));
        z->moje_firma()->setFocus();
        Napsat(z->moje_firma(), QStringLiteral("Kovárna Dvořák"));
        QTest::mouseClick(z->zadat_rucne(), Qt::LeftButton);
        QPointer<Dialog_firmy> d = Otevreny_dialog<Dialog_firmy>(p);
        ASSERT_TRUE(d);
        // The dialog's objectName is compared as it stands.
        EXPECT_EQ(d->objectName(), QStringLiteral("TForm6"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Přidání mojí firmy"));
        EXPECT_EQ(d->nazev()->text(), QStringLiteral("Kovárna Dvořák")) << "the text typed is the name";
        EXPECT_TRUE(d->IC()->text().isEmpty());
        // Save stays disabled while only the name is filled in.
        EXPECT_FALSE(d->ulozit()->isEnabled());
        Napsat(d->ulice(), QStringLiteral("Lidická"));
        Napsat(d->cislo_domovni(), QStringLiteral("1024"));
        Napsat(d->PSC(), QStringLiteral("60200"));
        Napsat(d->obec(), QStringLiteral("Brno"));
        Napsat(d->IC(), QStringLiteral("25596641"));
        Napsat(d->DIC(), QStringLiteral("CZ25596641"));
        QTest::mouseClick(d->platce_ano(), Qt::LeftButton);
        ASSERT_TRUE(d->ulozit()->isEnabled());
        QTest::mouseClick(d->ulozit(), Qt::LeftButton);
        EXPECT_TRUE(!d || !d->isVisible());

        // Four pages appear once an own company exists; before that only the settings page is
        // shown.
        EXPECT_EQ(p.zalozky().size(), 4) << "the company's pages appear (\"Partneři\" with its first partner)";
        // The company key is "CZ" followed by the IČ; here that equals the DIČ, but the sole
        // trader's test shows the key is not taken from the DIČ.
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ25596641"));
        EXPECT_EQ(p.okno->lista()->firmy()->currentText(), QStringLiteral("Kovárna Dvořák"));
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(QStringLiteral("Kovárna Dvořák\nLidická 1024\n")))
            << z->nazev_a_adresa()->text().toStdString();
        EXPECT_EQ(z->hodnoty_IC()->text(), QStringLiteral("25596641\nCZ25596641"));
        // After saving, the input is cleared and the button offers another company.
        EXPECT_TRUE(z->moje_firma()->text().isEmpty());
        EXPECT_EQ(z->zadat_rucne()->text(), QStringLiteral("Zadat další ručně..."));
        EXPECT_TRUE(z->upravit_udaje()->isVisible());
        // The user's name starts out as the company name; the rename test shows that it does not
        // follow later renames.
        EXPECT_EQ(z->moje_jmeno()->text(), QStringLiteral("Kovárna Dvořák"));
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
    }
    // Restarted without any server; the company is read from the data folder.
    Program p(slozka);
    EXPECT_EQ(p.zalozky().size(), 4);
    EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ25596641"));
    EXPECT_EQ(p.okno->lista()->firmy()->currentText(), QStringLiteral("Kovárna Dvořák"));
    EXPECT_EQ(p.zakladni()->hodnoty_IC()->text(), QStringLiteral("25596641\nCZ25596641"));
    ASSERT_TRUE(p.stav.firma.has_value());
    EXPECT_EQ(p.stav.firma->firma.PSC, QStringLiteral("60200"));
    EXPECT_EQ(p.stav.firma->firma.platce_DPH, Tplatce_DPH::ano);
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

// The register's answer without a house number: the editor opens prefilled, Escape adds nothing,
// and once the number is typed the company is added with the register's other data, such as the
// registration note.
TEST(Zakladni_udaje, IncompleteRegisterDataOpenTheEditorPrefilledAndAreTakenOverOnceComplete)
{
    FakeHttpServer ARES(Rejstrik(true));
    Docasny_program slozka;
    {
        Program p(slozka, ARES.url(QString()));
        Sekce_zakladni* z = p.zakladni();

        // Escape in the editor takes nothing over; "Načíst" works again.
        Nacist_z_rejstriku(p, QStringLiteral("07145268"));
        QPointer<Dialog_firmy> d = Otevreny_dialog<Dialog_firmy>(p);
        ASSERT_TRUE(d);
        // Escape cancels: no company is created and only the settings page stays.
        QTest::keyClick(d->nazev(), Qt::Key_Escape);
        EXPECT_TRUE(!d || !d->isVisible());
        EXPECT_FALSE(p.stav.firma.has_value());
        EXPECT_EQ(p.zalozky(), QStringList{QStringLiteral("Nastavení")});
        // After a cancel the progress indicator is hidden and both buttons work again.
        EXPECT_FALSE(z->prubeh()->isVisible());
        EXPECT_TRUE(z->nacist()->isEnabled());
        EXPECT_TRUE(z->zadat_rucne()->isEnabled());

        // The IČ is still in the field, so pressing "Načíst" repeats the lookup without retyping
        // it.
        QTest::mouseClick(z->nacist(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p.stranka()->nacteni()->probiha(); }, 20000));
        d = Otevreny_dialog<Dialog_firmy>(p);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Přidání mojí firmy"));
        EXPECT_EQ(d->nazev()->text(), kSmolikova);
        EXPECT_EQ(d->ulice()->text(), QStringLiteral("Vymyšlená"));
        EXPECT_EQ(d->PSC()->text(), QStringLiteral("39701"));
        EXPECT_EQ(d->obec()->text(), QStringLiteral("Písek"));
        EXPECT_EQ(d->IC()->text(), QStringLiteral("07145268"));
        // The DIČ from the register differs from "CZ" plus the IČ.
        EXPECT_EQ(d->DIC()->text(), QStringLiteral("CZ7854233409"));
        EXPECT_TRUE(d->platce_ano()->isChecked());
        EXPECT_TRUE(d->cislo_domovni()->text().isEmpty());
        // Focus goes to the one empty required field.
        EXPECT_EQ(d->focusWidget(), d->cislo_domovni()) << "the missing part is to be typed";
        EXPECT_FALSE(d->ulozit()->isEnabled());
        Napsat(d->cislo_domovni(), QStringLiteral("77"));
        ASSERT_TRUE(d->ulozit()->isEnabled());
        QTest::mouseClick(d->ulozit(), Qt::LeftButton);

        EXPECT_EQ(p.zalozky().size(), 4);
        // The key is "CZ07145268", built from the IČ, not from the DIČ "CZ7854233409".
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ07145268"));
        EXPECT_EQ(p.okno->lista()->firmy()->currentText(), kSmolikova);
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(kSmolikova + QStringLiteral("\nVymyšlená 77\n")))
            << z->nazev_a_adresa()->text().toStdString();
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
    }
    Program p(slozka);
    ASSERT_TRUE(p.stav.firma.has_value());
    EXPECT_EQ(p.stav.firma->firma.cislo_domovni, QStringLiteral("77"));
    EXPECT_EQ(p.stav.firma->firma.DIC, QStringLiteral("CZ7854233409"));
    // The registration note comes from the register's answer, although the last step was done by
    // hand.
    EXPECT_EQ(p.stav.firma->nastaveni.nastaveni.udaj_o_registraci,
              QStringLiteral("Podnikatel je zapsán v živnostenském rejstříku."));
    EXPECT_EQ(p.okno->lista()->firmy()->currentText(), kSmolikova);
}

// A rename in the edit dialog reaches the "Firma:" box, its tooltip and the page heading, keeps
// the company key, and survives a restart.
TEST(Zakladni_udaje, RenamedOwnCompanyIsRenamedInTheCompanyBoxAndOnThePage)
{
    FakeHttpServer ARES(Rejstrik());
    Docasny_program slozka;
    const QString novy = QStringLiteral("Modrá Sova Labs s.r.o.");
    {
        Program p(slozka, ARES.url(QString()));
        Nacist_z_rejstriku(p, QStringLiteral("29504856"));
        Sekce_zakladni* z = p.zakladni();
        ASSERT_TRUE(z->upravit_udaje()->isVisible());
        QTest::mouseClick(z->upravit_udaje(), Qt::LeftButton);
        QPointer<Dialog_firmy> d = Otevreny_dialog<Dialog_firmy>(p);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Úprava mojí firmy"));
        EXPECT_EQ(d->nazev()->text(), kModra_sova);
        // The IČ cannot be changed while editing, which keeps the company key stable.
        EXPECT_FALSE(d->IC()->isEnabled());
        d->nazev()->setFocus();
        d->nazev()->selectAll();
        // Backspace on the selection clears the field before the new name is typed.
        QTest::keyClick(d->nazev(), Qt::Key_Backspace);
        Napsat(d->nazev(), novy);
        QTest::mouseClick(d->ulozit(), Qt::LeftButton);
        EXPECT_TRUE(!d || !d->isVisible());

        QComboBox* firmy = p.okno->lista()->firmy();
        // The box's objectName is compared as it stands.
        EXPECT_EQ(firmy->objectName(), QStringLiteral("AdvComboBox6"));
        // The company is renamed in place, not added a second time.
        EXPECT_EQ(firmy->count(), 1);
        EXPECT_EQ(firmy->currentText(), novy);
        EXPECT_EQ(firmy->toolTip(), novy);
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(novy + u'\n'));
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ29504856")) << "the IČ stays";
        // The user's name keeps the value it got when the company was added.
        EXPECT_EQ(z->moje_jmeno()->text(), kModra_sova) << "the user's name is the user's";
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
    }
    Program p(slozka);
    EXPECT_EQ(p.okno->lista()->firmy()->count(), 1);
    EXPECT_EQ(p.okno->lista()->firmy()->currentText(), novy);
    EXPECT_TRUE(p.zakladni()->nazev_a_adresa()->text().startsWith(novy + u'\n'));
    EXPECT_EQ(p.stav.firma->firma.nazev, novy);
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

// Two own companies: a setting changed in the first survives fetching and switching to the second,
// switching away from an invoice in progress asks first, and each company's choice is kept across
// a restart.
TEST(Zakladni_udaje, SecondOwnCompanyAndSwitchingKeepEachCompanysSettings)
{
    FakeHttpServer ARES(Rejstrik());
    Docasny_program slozka;
    {
        Program p(slozka, ARES.url(QString()));
        Sekce_zakladni* z = p.zakladni();
        Nacist_z_rejstriku(p, QStringLiteral("29504856"));
        Pridat_ucet(p, QStringLiteral("19-2000145399"), QStringLiteral("0800"));
        Pridat_ucet(p, QStringLiteral("2000145399"), QStringLiteral("0300"));
        // A setting of this company changed, then another company fetched.
        Vybrat_ucet(p, QStringLiteral("2000145399/0300 (CZ)"));
        // With an own company present, "Načíst" is hidden, so the helper presses "Načíst jako
        // další...".
        EXPECT_FALSE(z->nacist()->isVisible());
        Nacist_z_rejstriku(p, QStringLiteral("07145268"));
        // Fetching another company makes it the current one.
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ07145268"));
        QComboBox* firmy = p.okno->lista()->firmy();
        ASSERT_EQ(firmy->count(), 2);
        // The box lists the companies in the order they were added.
        EXPECT_EQ(firmy->itemText(0), kModra_sova);
        EXPECT_EQ(firmy->itemText(1), kSmolikova);
        EXPECT_EQ(firmy->currentText(), kSmolikova);
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(kSmolikova + u'\n'));
        EXPECT_EQ(z->hodnoty_IC()->text(), QStringLiteral("07145268\nCZ7854233409"));
        // The new company starts with no accounts; they belong to each company separately.
        EXPECT_TRUE(Ucty(z).isEmpty());

        // With an invoice being written the switch is asked first; No keeps it.
        p.okno->Nastavit_rozdelanou_fakturu(Rozdelana_faktura::nova);
        // Answer 1 declines; the test expects the company and the box to stay as they were.
        p.zpravy.odpoved = 1;
        Zvolit_firmu(p, kModra_sova);
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Změna firmy"));
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy,
                  QStringLiteral("Máte rozdělanou fakturu, opravdu si přejete změnit firmu?"));
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ07145268"));
        // The box goes back to the current company after the refusal.
        EXPECT_EQ(firmy->currentText(), kSmolikova);
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(kSmolikova + u'\n'));

        // Answer 0 accepts the switch.
        p.zpravy.odpoved = 0;
        Zvolit_firmu(p, kModra_sova);
        ASSERT_EQ(p.zpravy.zpravy.size(), 2u);
        EXPECT_EQ(p.zpravy.zpravy[1].nazev_okna, QStringLiteral("Změna firmy"));
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ29504856"));
        EXPECT_EQ(firmy->currentText(), kModra_sova);
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(kModra_sova + u'\n'));
        EXPECT_EQ(z->hodnoty_IC()->text(), QStringLiteral("29504856\nCZ29504856"));
        EXPECT_EQ(Ucty(z),
                  (QStringList{QStringLiteral("19-2000145399/0800 (CZ)"), QStringLiteral("2000145399/0300 (CZ)")}));
        // The choice made before the second company was fetched was kept with the first company's
        // settings.
        EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("2000145399")) << "the choice made before the other company came";
        EXPECT_EQ(z->ucty()->currentText().section(u'\r', 0, 0), QStringLiteral("2000145399/0300 (CZ)"));

        // Changed again and left through "Firma:": no invoice, no question.
        Vybrat_ucet(p, QStringLiteral("19-2000145399/0800 (CZ)"));
        // The accepted switch left no invoice in progress, so this switch raises no question and
        // the count of messages stays at 2.
        Zvolit_firmu(p, kSmolikova);
        EXPECT_EQ(p.zpravy.zpravy.size(), 2u);
        EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ07145268"));
        EXPECT_TRUE(Ucty(z).isEmpty());
    }
    Program p(slozka);
    // The restart opens the company last switched to.
    EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ07145268")) << "the company last worked with";
    EXPECT_EQ(p.okno->lista()->firmy()->count(), 2);
    // The second company is at index 1, so one Key_Up reaches the first.
    Zvolit_firmu(p, kModra_sova);
    EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ29504856"));
    // The selection made just before leaving through "Firma:" was saved for that company.
    EXPECT_EQ(Vychozi_ucet(p), QStringLiteral("19-2000145399"));
    EXPECT_EQ(p.zakladni()->ucty()->currentText().section(u'\r', 0, 0), QStringLiteral("19-2000145399/0800 (CZ)"));
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

// The start-up password: only a valid pair of entries is stored, and only as a hash; an invalid
// edit keeps the old hash, the next start asks for it, and switching it off removes the file.
TEST(Zakladni_udaje, StartUpPasswordIsKeptAsAHashOnlyOnceAcceptableAndAskedAtTheNextStart)
{
    FakeHttpServer ARES(Rejstrik());
    Docasny_program slozka;
    const QString heslo = QStringLiteral("Želva-42");
    // The expected value is computed with the same function the program uses, so the test does not
    // depend on the hash format.
    const QString hash = Hash_hesla(heslo);
    const QString soubor = slozka.data() + QStringLiteral("password.txt");
    {
        Program p(slozka, ARES.url(QString()));
        Nacist_z_rejstriku(p, QStringLiteral("29504856"));
        Sekce_zakladni* z = p.zakladni();
        // The password is off at first, with its field disabled.
        EXPECT_FALSE(z->heslo_zapnuto()->isChecked());
        EXPECT_FALSE(z->heslo()->isEnabled());
        QTest::mouseClick(z->heslo_zapnuto(), Qt::LeftButton);
        EXPECT_TRUE(z->heslo()->isEnabled());
        EXPECT_TRUE(z->heslo_znovu()->isEnabled());
        // Switching it on moves focus into the first field.
        EXPECT_TRUE(z->heslo()->hasFocus());

        // Typing appends. "Želva" has 5 characters, so the length rule fails; adding "-42" gives
        // "Želva-42", 8 characters, which differs from the still empty second field; "Želva-43"
        // differs too; replacing its last "3" with "2" makes both fields match and stores the
        // hash.
        Napsat(z->heslo(), QStringLiteral("Želva"));
        EXPECT_EQ(z->zprava_hesla()->text(), QStringLiteral("Heslo musí být dlouhé minimálně 6 znaků"));
        EXPECT_TRUE(p.stav.hash_hesla.isEmpty());
        Napsat(z->heslo(), QStringLiteral("-42"));
        EXPECT_EQ(z->zprava_hesla()->text(), QStringLiteral("Hesla se liší"));
        Napsat(z->heslo_znovu(), QStringLiteral("Želva-43"));
        EXPECT_EQ(z->zprava_hesla()->text(), QStringLiteral("Hesla se liší"));
        EXPECT_TRUE(p.stav.hash_hesla.isEmpty());
        QTest::keyClick(z->heslo_znovu(), Qt::Key_Backspace);
        Napsat(z->heslo_znovu(), QStringLiteral("2"));
        EXPECT_EQ(z->zprava_hesla()->text(), QString());
        EXPECT_EQ(p.stav.hash_hesla, hash);

        // Leaving the page saves the hash; an edit after it that is not
        // acceptable keeps the saved password.
        QTest::keyClick(p.okno.get(), Qt::Key_F1);
        ASSERT_NE(p.okno->stranka(), Tstranka::settings);
        EXPECT_EQ(Obsah(soubor), hash.toUtf8() + "\r\n");
        QTest::keyClick(p.okno.get(), Qt::Key_F5);
        ASSERT_EQ(p.okno->stranka(), Tstranka::settings);
        z->heslo()->setFocus();
        // end(false) moves the cursor to the end without selecting, so "!" is appended, giving
        // "Želva-42!", which no longer matches.
        z->heslo()->end(false);
        Napsat(z->heslo(), QStringLiteral("!"));
        EXPECT_EQ(z->zprava_hesla()->text(), QStringLiteral("Hesla se liší"));
        EXPECT_EQ(p.stav.hash_hesla, hash);
        EXPECT_TRUE(z->heslo_zapnuto()->isChecked());
        p.Zavrit();
        // Closing keeps the file as it was, and no file holds the password itself.
        EXPECT_EQ(Obsah(soubor), hash.toUtf8() + "\r\n");
        EXPECT_EQ(Soubory_s_textem(slozka.data(), heslo), QStringList());
    }
    {
        // The next start asks for it in the password dialog.
        Psani_hesla psani(heslo);
        Program p(slozka);
        EXPECT_EQ(psani.dialogu, 1);
        QTest::keyClick(p.okno.get(), Qt::Key_F5);
        Sekce_zakladni* z = p.zakladni();
        EXPECT_TRUE(z->heslo_zapnuto()->isChecked());
        // The field starts empty, since only the hash is stored.
        EXPECT_TRUE(z->heslo()->text().isEmpty());
        // "abc" is three characters, too short; the stored hash is kept.
        Napsat(z->heslo(), QStringLiteral("abc"));
        EXPECT_EQ(z->zprava_hesla()->text(), QStringLiteral("Heslo musí být dlouhé minimálně 6 znaků"));
        EXPECT_EQ(p.stav.hash_hesla, hash) << "the password from before the editing stays";

        // Switched off, the password is gone.
        QTest::mouseClick(z->heslo_zapnuto(), Qt::LeftButton);
        EXPECT_FALSE(z->heslo()->isEnabled());
        EXPECT_TRUE(z->heslo()->text().isEmpty());
        EXPECT_TRUE(z->zprava_hesla()->text().isEmpty());
        EXPECT_TRUE(p.stav.hash_hesla.isEmpty());
        p.Zavrit();
        // Switching the password off removes the password file on close.
        EXPECT_FALSE(QFileInfo::exists(soubor));
    }
    // A shorter 2-second limit, because no dialog is expected on this run.
    Psani_hesla psani(heslo, 2000);
    Program p(slozka);
    EXPECT_EQ(psani.dialogu, 0) << "nothing is asked without a password";
    EXPECT_FALSE(p.zakladni()->heslo_zapnuto()->isChecked());
    // Removing the password leaves the company data intact.
    EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ29504856"));
}

// The "Tykání:" checkbox switches the program's wording at once (placeholder, tip, close
// question), and the choice survives restarts in both directions.
TEST(Zakladni_udaje, FormOfAddressSwitchesAtOnceAndStaysAfterARestart)
{
    Docasny_program slozka;
    {
        Program p(slozka);
        Sekce_zakladni* z = p.zakladni();
        EXPECT_FALSE(z->tykani()->isChecked());
        // The checkbox's objectName is compared as it stands.
        EXPECT_EQ(z->tykani()->objectName(), QStringLiteral("CheckBox20"));
        EXPECT_EQ(z->moje_firma()->placeholderText(), QStringLiteral("Zadejte IČ nebo název."));
        // The registry tip whose formal text is shown is found first, so after the switch the same
        // tip can be rendered again in the informal form.
        const QString formalni = p.okno->lista()->text_tipu();
        const auto tip = std::find_if(p.stav.registr.tipy.begin(), p.stav.registr.tipy.end(), [&](const Ttip& t) {
            return Text_tipu(t, p.stav.interakce(), p.stav.datova_slozka) == formalni;
        });
        ASSERT_NE(tip, p.stav.registr.tipy.end()) << formalni.toStdString();

        QTest::mouseClick(z->tykani(), Qt::LeftButton);
        EXPECT_TRUE(p.stav.tykani());
        EXPECT_EQ(z->moje_firma()->placeholderText(), QStringLiteral("Zadej IČ nebo název."));
        EXPECT_NE(p.okno->lista()->text_tipu(), formalni);
        // The bar shows the same tip reworded, not a different tip.
        EXPECT_EQ(p.okno->lista()->text_tipu(), Text_tipu(*tip, p.stav.interakce(), p.stav.datova_slozka));
        p.zpravy.odpoved = 1; // "Ne" to the close question
        // Escape asks whether to close; the answer 1 set above declines, so the program stays
        // open.
        QTest::keyClick(p.okno.get(), Qt::Key_Escape);
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, QStringLiteral("Opravdu si přeješ ukončit program?"));
        p.Zavrit();
    }
    {
        Program p(slozka);
        Sekce_zakladni* z = p.zakladni();
        // The informal form is read back at start-up.
        EXPECT_TRUE(p.stav.tykani());
        EXPECT_TRUE(z->tykani()->isChecked());
        EXPECT_EQ(z->moje_firma()->placeholderText(), QStringLiteral("Zadej IČ nebo název."));
        p.zpravy.odpoved = 1;
        QTest::keyClick(p.okno.get(), Qt::Key_Escape);
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, QStringLiteral("Opravdu si přeješ ukončit program?"));

        // And back to the formal form, at once and for the next start.
        QTest::mouseClick(z->tykani(), Qt::LeftButton);
        EXPECT_FALSE(p.stav.tykani());
        EXPECT_EQ(z->moje_firma()->placeholderText(), QStringLiteral("Zadejte IČ nebo název."));
        QTest::keyClick(p.okno.get(), Qt::Key_Escape);
        ASSERT_EQ(p.zpravy.zpravy.size(), 2u);
        // The close question is worded formally again straight after the switch.
        EXPECT_EQ(p.zpravy.zpravy[1].text_zpravy, QStringLiteral("Opravdu si přejete ukončit program?"));
        p.Zavrit();
    }
    Program p(slozka);
    EXPECT_FALSE(p.stav.tykani());
    EXPECT_FALSE(p.zakladni()->tykani()->isChecked());
    EXPECT_EQ(p.zakladni()->moje_firma()->placeholderText(), QStringLiteral("Zadejte IČ nebo název."));
}

// Secrets typed in one session (SMTP password, bank token, start-up password) appear in no file,
// after the session and after a second run that reads them back and saves its settings again.
TEST(Zakladni_udaje, NoFileOfTheDataFolderHoldsASecretTypedInASession)
{
    FakeHttpServer ARES(Rejstrik());
    Docasny_program slozka;
    Pametove_uloziste_tajemstvi klicenka;
    const QString heslo_SMTP = QStringLiteral("Smtp-Pošta-5521");
    const QString token = QStringLiteral("FioToken-8kQ3zT1m");
    const QString heslo = QStringLiteral("Vstup-Žába-309");
    const QStringList tajemstvi = {heslo_SMTP, token, heslo};
    // Each secret is scanned for separately, so a failure names the one found.
    auto zadne_tajemstvi_v_souborech = [&] {
        for (const QString& t : tajemstvi)
            EXPECT_EQ(Soubory_s_textem(slozka.data(), t), QStringList()) << t.toStdString();
    };
    {
        Program p(slozka, ARES.url(QString()), &klicenka);
        Nacist_z_rejstriku(p, QStringLiteral("29504856"));
        // Here the token is given without a leading space.
        Pridat_ucet(p, QStringLiteral("2400123455"), QStringLiteral("2010"), token);
        Sekce_zakladni* z = p.zakladni();
        QTest::mouseClick(z->heslo_zapnuto(), Qt::LeftButton);
        Napsat(z->heslo(), heslo);
        Napsat(z->heslo_znovu(), heslo);

        // Section 3 is the one whose mail widgets are used next.
        p.stranka()->Vybrat_sekci(3);
        Sekce_emaily* e = p.stranka()->emaily();
        Prepsat(e->adresa(), QStringLiteral("smtp.example.cz"));
        Prepsat(e->uzivatel(), QStringLiteral("jana@example.cz"));
        // The SMTP password field is enabled only after its checkbox is clicked.
        QTest::mouseClick(e->heslo_pouzito(), Qt::LeftButton);
        ASSERT_TRUE(e->heslo()->isEnabled());
        Prepsat(e->heslo(), heslo_SMTP);
        // The SMTP password goes to the keyring under a key derived from the data folder.
        EXPECT_EQ(klicenka.obsah().value(Klic_hesla_SMTP(p.stav.datova_slozka)), heslo_SMTP);
        p.Zavrit();
        // This session is expected to end with exactly one message.
        EXPECT_TRUE(p.zpravy.zpravy.size() == 1u) << p.texty_zprav().join(u'\n').toStdString();
    }
    zadne_tajemstvi_v_souborech();
    // The password file holds only the hash followed by CRLF.
    EXPECT_EQ(Obsah(slozka.data() + QStringLiteral("password.txt")), Hash_hesla(heslo).toUtf8() + "\r\n");

    // The next run reads them back from the keyring and writes every file again.
    {
        // A password is set, so the start-up dialog must be answered first.
        Psani_hesla psani(heslo);
        Program p(slozka, {}, &klicenka);
        EXPECT_EQ(psani.dialogu, 1);
        // Both secrets are back in memory, and with no file holding them they can only have come
        // from the keyring.
        EXPECT_EQ(p.stav.nastaveni.SMTP.heslo, heslo_SMTP);
        ASSERT_EQ(p.stav.firma->nastaveni.bankovni_ucty.size(), 1u);
        EXPECT_EQ(p.stav.firma->nastaveni.bankovni_ucty[0].token, token);
        QTest::keyClick(p.okno.get(), Qt::Key_F5);
        p.stranka()->Vybrat_sekci(1);
        // An edit in another section means the settings are saved again on close; the scan after
        // it checks that this rewrite still leaves the secrets out.
        Prepsat(p.doklady()->format(Ttyp_dokladu::bezna), QStringLiteral("FV{R}{PPPP}"));
        p.Zavrit();
    }
    zadne_tajemstvi_v_souborech();
}
