// Own bank accounts added through the library and partners' accounts set:
// bank_accounts.xml written and read back, duplicates refused, and the API
// token kept in the keyring, never in a file of the data folder, also when
// an older file held it in clear or the keyring refuses.

#include "app/bank_accounts.h"

#include "core/bank_account_rules.h"
#include "core/format.h"
#include "store/atomic_file.h"
#include "store/bank_tokens.h"
#include "store/company_settings.h"
#include "store/folders.h"
#include "store/partner_file.h"
#include "support/company_context.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Drives the library's account functions against a Kontext_s_firmou fixture and checks three
// places together: the registry in k.app.registr, the company's nastaveni and zaloha, and the
// files in the company folder. k.tajemstvi serves as the keyring: obsah() shows what it holds and
// Nastavit_selhani makes it refuse. Nacist_znovu loads the company again from the same folder,
// given either the keyring or nullptr, so a test can see what a restart keeps. Tests that seed an
// older file do it in the fixture's setup callback, which runs before the load whose messages land
// in k.uzivatel.zpravy.
const QString kToken = QStringLiteral("fio-9a7Xq2-tajny-token");

// Looks a bank up by code and country in the app's registry. It throws when nothing matches, so a
// wrong code in a test fails that test instead of dereferencing null. The country defaults to CZ.
const Tbanka& bank(const Kontext_aplikace& app, const char* BC, const char* zeme = "CZ")
{
    const Tbanka* b = Banka_dle_kodu(QString::fromLatin1(BC), QString::fromLatin1(zeme), app.registr);
    if (!b)
        throw std::runtime_error("no such bank");
    return *b;
}

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of failing here.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, so a setup callback can seed a company folder that does not
// exist yet. ASSERT_TRUE in a void helper returns only from this helper, not from the calling
// test.
void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Uses a fixed time of day with non-zero seconds, so comparing with a file stamp or a partner's
// datum checks the time as well as the day.
DateTime at(int y, int m, int d)
{
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(7, 8, 9)));
}

// An older bank_accounts.xml with a token in clear, one at a bank that is no
// longer in the bank list, and the element bank_country.
const QByteArray kOlderFile = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<bank_accounts>\n"
                              "  <bank_account>\n    <BAN>2400123456</BAN>\n    <BC>2010</BC>\n"
                              "    <country>CZ</country>\n    <token>fio-9a7Xq2-tajny-token</token>\n"
                              "  </bank_account>\n"
                              "  <bank_account>\n    <BAN>99</BAN>\n    <BC>9999</BC>\n"
                              "    <bank_country>CZ</bank_country>\n    <token>druhy-token</token>\n"
                              "  </bank_account>\n"
                              "</bank_accounts>\n";

} // namespace

// A single call must update the registry, the settings list and the default account, and must
// raise exactly one own-accounts change.
TEST(BankAccounts, AddedOwnAccountIsWrittenBecomesTheDefaultAndIsThereAfterReadingBack)
{
    Kontext_s_firmou k;
    ASSERT_TRUE(k.app.registr.vlastni_ucty().empty());
    int oznameni = 0;
    // Counts only changes of kind vlastni_ucty, so other notifications raised during the add do
    // not disturb the expected count of one.
    QObject::connect(&k.app.registr, &Registr::Zmeneno,
                     [&](const Zmena_registru& z) { oznameni += z.co == Zmena_registru::Co::vlastni_ucty; });
    // An empty token is passed, and its result is still expected ok: having no token to store is
    // not a failure.
    const auto pridano = Pridat_bankovni_ucet(k.app, "19-2000145399", bank(k.app, "0800"), {});
    ASSERT_TRUE(pridano.ok()) << pridano.error().toStdString();
    EXPECT_TRUE(pridano->token.ok());
    // The IBAN is filled in by the add itself, not only by a later load.
    EXPECT_EQ(pridano->ucet.IBAN, "CZ6508000000192000145399");
    EXPECT_EQ(oznameni, 1);
    ASSERT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    EXPECT_EQ(k.app.registr.vlastni_ucty()[0]->BAN, "19-2000145399");
    ASSERT_EQ(k.app.firma->nastaveni.bankovni_ucty.size(), 1u);
    ASSERT_TRUE(k.app.firma->nastaveni.bankovni_ucet);
    EXPECT_EQ(k.app.firma->nastaveni.bankovni_ucet->BAN, "19-2000145399");
    // The settings page still has to save the settings (with a new date).
    EXPECT_TRUE(k.app.firma->zaloha.bankovni_ucty.empty());

    // A second account leaves the default as it was.
    ASSERT_TRUE(Pridat_bankovni_ucet(k.app, "123457", bank(k.app, "0900", "SK"), {}).ok());
    EXPECT_EQ(k.app.firma->nastaveni.bankovni_ucet->BAN, "19-2000145399");

    // Reloads with the same keyring. Order is kept as added, and each bank is resolved back to its
    // record, including the SK one.
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const auto& ucty = znovu->app.registr.vlastni_ucty();
    ASSERT_EQ(ucty.size(), 2u);
    EXPECT_EQ(ucty[0]->BAN, "19-2000145399");
    EXPECT_EQ(ucty[0]->banka->BC, "0800");
    EXPECT_EQ(ucty[0]->IBAN, "CZ6508000000192000145399");
    EXPECT_EQ(ucty[1]->banka->zeme, "SK");
}

// The number and the bank together decide what counts as a duplicate.
TEST(BankAccounts, SameNumberAtTheSameBankIsRefusedAtAnotherBankAccepted)
{
    Kontext_s_firmou k;
    ASSERT_TRUE(Pridat_bankovni_ucet(k.app, "2000145399", bank(k.app, "0800"), {}).ok());
    // Snapshot taken before the duplicate attempt; the refused add must leave the file byte for
    // byte as it was.
    const QByteArray file = readAll(k.slozka_firmy() + "bank_accounts.xml");
    const auto again = Pridat_bankovni_ucet(k.app, "2000145399", bank(k.app, "0800"), {});
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "Tento bankovní účet je již zadaný.");
    EXPECT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    EXPECT_EQ(readAll(k.slozka_firmy() + "bank_accounts.xml"), file);

    // The same number at bank 0300 is accepted, so the number alone does not make a duplicate.
    ASSERT_TRUE(Pridat_bankovni_ucet(k.app, "2000145399", bank(k.app, "0300"), {}).ok());
    EXPECT_EQ(k.app.registr.vlastni_ucty().size(), 2u);
}

// Two writers put their output in separate temporary folders. With no account carrying a token,
// both files must be identical, so the own-account writer adds nothing of its own to the shared
// format.
TEST(BankAccounts, AccountsWithoutATokenAreWrittenAsBefore)
{
    QTemporaryDir dir;
    QTemporaryDir dir2;
    const std::vector<Tbankovni_ucet> ucty = {
        Tbankovni_ucet{"19-2000145399", {}, Banka_dle_kodu("0800", "CZ", shipped()), {}},
        Tbankovni_ucet{"123456", {}, Banka_dle_kodu("0900", "SK", shipped()), {}},
    };
    ASSERT_TRUE(Zapsat_vlastni_ucty(dir.path(), ucty).ok());
    ASSERT_TRUE(Zapsat_bankovni_ucty(dir2.path(), ucty).ok());
    EXPECT_EQ(readAll(dir.filePath("bank_accounts.xml")), readAll(dir2.filePath("bank_accounts.xml")));
    EXPECT_TRUE(Zapsat_vlastni_ucty(dir.path(), {}).ok()); // nothing to write
}

// A token given to the add goes to the keyring, under a key built from the company folder and the
// account. The registry record keeps it in memory for the current run.
TEST(BankAccounts, TokenGoesToTheKeyringAndIntoNoFileOfTheDataFolder)
{
    Kontext_s_firmou k;
    const Tbanka& fio = bank(k.app, "2010");
    const auto pridano = Pridat_bankovni_ucet(k.app, "2400123455", fio, kToken);
    ASSERT_TRUE(pridano.ok()) << pridano.error().toStdString();
    ASSERT_TRUE(pridano->token.ok()) << pridano->token.error().toStdString();
    // This overload of Klic_tokenu_uctu takes the account record; other tests build the same key
    // from BAN, bank code and country.
    EXPECT_EQ(k.tajemstvi.obsah().value(Klic_tokenu_uctu(k.slozka_firmy(), pridano->ucet)), kToken);
    EXPECT_EQ(k.app.registr.vlastni_ucty()[0]->token, kToken); // for this run

    // The settings page saves everything it holds, the token in memory too.
    const auto saved = Ulozit_nastaveni_moji_firmy(k.slozka_firmy(), k.app.firma->nastaveni);
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    EXPECT_TRUE(QFileInfo::exists(k.slozka_firmy() + "bank_accounts.xml"));
    // Searching for a fragment as well catches a file that holds the token only in part.
    EXPECT_EQ(k.Soubory_s_textem(kToken), QStringList());
    EXPECT_EQ(k.Soubory_s_textem("tajny-token"), QStringList());

    // The next start takes it from the keyring; without one it has none.
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    ASSERT_EQ(znovu->app.registr.vlastni_ucty().size(), 1u);
    EXPECT_EQ(znovu->app.registr.vlastni_ucty()[0]->token, kToken);
    EXPECT_EQ(znovu->app.firma->nastaveni.bankovni_ucty[0].token, kToken);
    // A normal load with a working keyring shows the user no message.
    EXPECT_TRUE(znovu->uzivatel.zpravy.empty());
    // Without a keyring the account still loads, but with an empty token, and no file gained the
    // token during that load.
    const auto bez = k.Nacist_znovu(nullptr);
    EXPECT_EQ(bez->app.registr.vlastni_ucty()[0]->token, "");
    EXPECT_EQ(k.Soubory_s_textem(kToken), QStringList());
}

// An older file with clear tokens, seeded with a chosen modification time, must move both tokens
// to the keyring. The tokens are stripped from the file, yet the file's stamp is left unchanged.
TEST(BankAccounts, ClearTokenOfAnOlderFileMovesIntoTheKeyringAndLeavesTheFile)
{
    const DateTime stamp = at(2023, 5, 6);
    Kontext_s_firmou k(4, [&](Kontext_s_firmou& f) {
        write(f.slozka_firmy() + "bank_accounts.xml", kOlderFile);
        // The stamp is set after writing, because writing itself updates the modification time.
        ASSERT_TRUE(Nastavit_cas_souboru(f.slozka_firmy() + "bank_accounts.xml", stamp).ok());
    });
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    // The first token is keyed by the account's BAN, bank code and country as read from the file.
    EXPECT_EQ(k.tajemstvi.obsah().value(Klic_tokenu_uctu(k.slozka_firmy(), "2400123456", "2010", "CZ")), kToken);
    // The second account's bank is not in the bank list and its country comes from bank_country,
    // yet its token is still moved under BAN 99, bank 9999 and CZ.
    EXPECT_EQ(k.tajemstvi.obsah().value(Klic_tokenu_uctu(k.slozka_firmy(), "99", "9999", "CZ")), "druhy-token");
    const QByteArray now = readAll(k.slozka_firmy() + "bank_accounts.xml");
    // No token element is left anywhere in the file, including in the unknown bank's entry.
    EXPECT_FALSE(now.contains("token"));
    EXPECT_TRUE(now.contains("<BC>9999</BC>")); // an account of an unknown bank stays in the file
    EXPECT_TRUE(now.contains("<bank_country>CZ</bank_country>"));
    EXPECT_EQ(Datum_souboru(k.slozka_firmy() + "bank_accounts.xml"), stamp);
    EXPECT_EQ(k.Soubory_s_textem(kToken), QStringList());

    // The token of the run is the one that was in the file, in every copy.
    ASSERT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    EXPECT_EQ(k.app.registr.vlastni_ucty()[0]->token, kToken);
    // nastaveni, zaloha and the default bankovni_ucet are separate copies, and each one must carry
    // the migrated token.
    EXPECT_EQ(k.app.firma->nastaveni.bankovni_ucty[0].token, kToken);
    EXPECT_EQ(k.app.firma->zaloha.bankovni_ucty[0].token, kToken);
    ASSERT_TRUE(k.app.firma->nastaveni.bankovni_ucet);
    EXPECT_EQ(k.app.firma->nastaveni.bankovni_ucet->token, kToken);
}

// The keyring fails during the first load, so it never receives a copy and the file's clear token
// must survive everything that follows.
TEST(BankAccounts, RefusingKeyringNeverLosesTheClearToken)
{
    Kontext_s_firmou k(4, [](Kontext_s_firmou& f) {
        write(f.slozka_firmy() + "bank_accounts.xml", kOlderFile);
        // The failure is switched on inside the setup callback, so it is already in force when the
        // company loads.
        f.tajemstvi.Nastavit_selhani(true);
    });
    // Said as a warning; the token works for this run; the file is as it was.
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, "Načítání firmy");
    EXPECT_EQ(k.uzivatel.zpravy[0].typ, Druh_zpravy::varovani);
    EXPECT_TRUE(k.uzivatel.zpravy[0].text_zpravy.contains("bank_accounts.xml"));
    // The whole file still equals the seed: nothing was rewritten when the move failed.
    EXPECT_EQ(readAll(k.slozka_firmy() + "bank_accounts.xml"), kOlderFile);
    EXPECT_EQ(k.app.registr.vlastni_ucty()[0]->token, kToken);

    // Saving the settings and adding an account meanwhile keep the only copy.
    ASSERT_TRUE(Ulozit_nastaveni_moji_firmy(k.slozka_firmy(), k.app.firma->nastaveni).ok());
    // The add itself succeeds; only its token part reports that the keyring refused.
    const auto pridano = Pridat_bankovni_ucet(k.app, "2400999991", bank(k.app, "2010"), "novy-token");
    ASSERT_TRUE(pridano.ok()) << pridano.error().toStdString();
    EXPECT_FALSE(pridano->token.ok()); // the new token lasts for this run only, and says so
    EXPECT_EQ(k.app.registr.vlastni_ucty()[1]->token, "novy-token");
    const QByteArray file = readAll(k.slozka_firmy() + "bank_accounts.xml");
    // After the save and the add, the old clear token is still in the file, while the new token
    // reached no file at all.
    EXPECT_TRUE(file.contains(kToken.toUtf8()));
    EXPECT_FALSE(file.contains("novy-token"));
    EXPECT_EQ(k.Soubory_s_textem("novy-token"), QStringList());

    // Once the keyring works, the next start moves it.
    k.tajemstvi.Nastavit_selhani(false);
    // Once the keyring works again, a reload migrates the clear token without any message, and the
    // token leaves every file.
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_TRUE(znovu->uzivatel.zpravy.empty());
    EXPECT_EQ(znovu->app.registr.vlastni_ucty()[0]->token, kToken);
    EXPECT_EQ(k.Soubory_s_textem(kToken), QStringList());
}

// With nullptr as the keyring, the load reads the clear token from the file for the run. It
// neither rewrites the file nor puts anything into k.tajemstvi.
TEST(BankAccounts, WithoutAKeyringTheTokenIsNeitherReadNorMoved)
{
    Kontext_s_firmou k;
    // Written after the fixture has loaded, so only the reload without a keyring reads this file.
    write(k.slozka_firmy() + "bank_accounts.xml", kOlderFile);
    const auto bez = k.Nacist_znovu(nullptr);
    EXPECT_EQ(bez->app.registr.vlastni_ucty()[0]->token, kToken);
    EXPECT_EQ(readAll(k.slozka_firmy() + "bank_accounts.xml"), kOlderFile);
    EXPECT_TRUE(k.tajemstvi.obsah().isEmpty());
}

// Removing an account also deletes its keyring entry, and the default moves on to the account that
// remains.
TEST(BankAccounts, RemovedAccountTakesItsTokenAlongAndTheDefaultMovesOn)
{
    Kontext_s_firmou k;
    ASSERT_TRUE(Pridat_bankovni_ucet(k.app, "2400123455", bank(k.app, "2010"), kToken).ok());
    ASSERT_TRUE(Pridat_bankovni_ucet(k.app, "19-2000145399", bank(k.app, "0800"), {}).ok());
    // The key is rebuilt from BAN, bank code and country and must match the key the add used for
    // the token.
    const QString klic = Klic_tokenu_uctu(k.slozka_firmy(), "2400123455", "2010", "CZ");
    ASSERT_TRUE(k.tajemstvi.obsah().contains(klic));

    // Named by the registry's own record.
    ASSERT_TRUE(Odebrat_bankovni_ucet(k.app, *k.app.registr.vlastni_ucty()[0]).ok());
    EXPECT_FALSE(k.tajemstvi.obsah().contains(klic));
    ASSERT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    EXPECT_EQ(k.app.registr.vlastni_ucty()[0]->BAN, "19-2000145399");
    ASSERT_EQ(k.app.firma->nastaveni.bankovni_ucty.size(), 1u);
    ASSERT_TRUE(k.app.firma->nastaveni.bankovni_ucet);
    EXPECT_EQ(k.app.firma->nastaveni.bankovni_ucet->BAN, "19-2000145399");
    EXPECT_FALSE(readAll(k.slozka_firmy() + "bank_accounts.xml").contains("2400123455"));
    // A new record carrying the removed number and bank is refused, since no such account is
    // registered any more.
    EXPECT_FALSE(Odebrat_bankovni_ucet(k.app, Tbankovni_ucet{"2400123455", {}, &bank(k.app, "2010"), {}}).ok());

    // The last one: gone from the program and from the file, so that the
    // next load does not bring it back.
    ASSERT_TRUE(Odebrat_bankovni_ucet(k.app, *k.app.registr.vlastni_ucty()[0]).ok());
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());
    // With no account left, the default is cleared.
    EXPECT_FALSE(k.app.firma->nastaveni.bankovni_ucet);
    // Read straight from the folder: the file yields no account after the last removal.
    EXPECT_TRUE(Nacist_bankovni_ucty(k.slozka_firmy(), k.app.registr).empty());
    // A full company load through the app must succeed and must not bring the removed account
    // back.
    const Result<void> znovu = k.app.Nacist_firmu(k.app.aktualni_firma);
    EXPECT_TRUE(znovu.ok()) << (znovu ? std::string() : znovu.error().toStdString());
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());
}

TEST(BankAccounts, AnAccountFileThatCannotBeWrittenAddsNothing)
{
    Kontext_s_firmou k;
    // A folder created at the file's path makes the write fail; the add must then fail and leave
    // both the registry and the settings without the account.
    ASSERT_TRUE(QDir().mkpath(k.slozka_firmy() + "bank_accounts.xml")); // a folder in its place
    const auto pridano = Pridat_bankovni_ucet(k.app, "2000145399", bank(k.app, "0800"), {});
    EXPECT_FALSE(pridano.ok());
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());
    EXPECT_TRUE(k.app.firma->nastaveni.bankovni_ucty.empty());

    // An app context with no company loaded refuses the add; the bank record used here comes from
    // k's registry.
    Kontext_aplikace bez_firmy;
    EXPECT_FALSE(Pridat_bankovni_ucet(bez_firmy, "2000145399", bank(k.app, "0800"), {}).ok());
}

// Setting a partner's account updates the registry's partner record and stamps it with the given
// time. The partner's file is written with that same time.
TEST(BankAccounts, PartnerAccountIsSetAndWritten)
{
    Kontext_s_firmou k;
    // A pointer into the registry, read after each call to see the update made in place.
    const Tpartner* partner = k.app.registr.partneri()[0];
    const QString ID = partner->ID;
    const DateTime ted = at(2026, 12, 14);
    ASSERT_TRUE(Nastavit_ucet_partnera(k.app, ID, "19-2000145399", bank(k.app, "0800"), ted).ok());
    ASSERT_TRUE(partner->bankovni_ucet);
    EXPECT_EQ(partner->bankovni_ucet->BAN, "19-2000145399");
    EXPECT_EQ(partner->bankovni_ucet->IBAN, "CZ6508000000192000145399");
    EXPECT_EQ(partner->datum, ted);
    // Set again: the one account takes the new number.
    ASSERT_TRUE(Nastavit_ucet_partnera(k.app, ID, "123457", bank(k.app, "0900", "SK"), ted).ok());
    EXPECT_EQ(partner->bankovni_ucet->BAN, "123457");

    // The file path is built from the storage and the partner's firma ID; its modification time
    // must equal the time passed in.
    const QString file = Soubor_partnera(k.app.Uloziste(), partner->firma->ID);
    EXPECT_EQ(Datum_souboru(file), ted);
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    // Looked up again by ID after the reload, the partner must have the second number and its SK
    // bank.
    const Tpartner* nacteny = znovu->app.registr.Najit_partnera(ID);
    ASSERT_NE(nacteny, nullptr);
    ASSERT_TRUE(nacteny->bankovni_ucet);
    EXPECT_EQ(nacteny->bankovni_ucet->BAN, "123457");
    EXPECT_EQ(nacteny->bankovni_ucet->banka->zeme, "SK");

    // An unknown partner ID is refused.
    EXPECT_FALSE(Nastavit_ucet_partnera(k.app, "nobody", "123457", bank(k.app, "0800"), ted).ok());
}

// Each case must be refused with the same exact message by both the own-account add and the
// partner setter. Afterwards no account exists, no bank_accounts.xml was created, and the partner
// file matches its snapshot byte for byte.
TEST(BankAccounts, NumbersFailingTheNationalCheckAreRefusedWithNothingWritten)
{
    Kontext_s_firmou k;
    const Tpartner* partner = k.app.registr.partneri()[0];
    const QString soubor_partnera = Soubor_partnera(k.app.Uloziste(), partner->firma->ID);
    const QByteArray partner_pred = readAll(soubor_partnera);
    struct Pripad {
        const char* BAN;
        const char* BC;
        const char* zeme;
        const char* chyba;
    };
    // The cases cover a plain number, a prefix, an SK bank and an over-long number. In the last
    // one, 2000145399 with 0800 appended gives the 14 digits named in the message.
    const Pripad pripady[] = {
        {"1234567", "0100", "CZ",
         "Číslo účtu 1234567 není platné: nesedí jeho kontrolní součet. Zkontroluj, zda je opsané správně."},
        {"18-2000145399", "0800", "CZ",
         "Předčíslí účtu 18 není platné: nesedí jeho kontrolní součet. Zkontroluj, zda je opsané správně."},
        {"123456", "0900", "SK",
         "Číslo účtu 123456 není platné: nesedí jeho kontrolní součet. Zkontroluj, zda je opsané správně."},
        {"19-20001453990800", "0800", "CZ",
         "Číslo účtu může mít bez předčíslí nejvýše 10 číslic, zadané 20001453990800 jich má 14."},
    };
    for (const Pripad& p : pripady) {
        const auto pridano = Pridat_bankovni_ucet(k.app, p.BAN, bank(k.app, p.BC, p.zeme), {});
        // The assertion stops the test at the first case that is accepted, because the checks
        // after the loop assume nothing was written.
        ASSERT_FALSE(pridano.ok()) << p.BAN;
        EXPECT_EQ(pridano.error(), QString::fromUtf8(p.chyba)) << p.BAN;
        const Result<void> nastaveno =
            Nastavit_ucet_partnera(k.app, partner->ID, p.BAN, bank(k.app, p.BC, p.zeme), at(2026, 12, 14));
        ASSERT_FALSE(nastaveno.ok()) << p.BAN;
        EXPECT_EQ(nastaveno.error(), QString::fromUtf8(p.chyba)) << p.BAN;
    }
    EXPECT_TRUE(k.app.registr.vlastni_ucty().empty());
    EXPECT_FALSE(QFileInfo::exists(k.slozka_firmy() + "bank_accounts.xml"));
    EXPECT_EQ(readAll(soubor_partnera), partner_pred);
}

// A stored number that fails the check still loads without any message, and the file is left
// exactly as it was.
TEST(BankAccounts, AStoredAccountFailingTheCheckIsStillReadAndShown)
{
    // Entered before numbers were checked: nothing of it is lost.
    const QByteArray stary = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<bank_accounts>\n"
                             "  <bank_account>\n    <BAN>1234567</BAN>\n    <BC>0100</BC>\n"
                             "    <bank_country>CZ</bank_country>\n"
                             "  </bank_account>\n"
                             "</bank_accounts>\n";
    Kontext_s_firmou k(4, [&](Kontext_s_firmou& f) { write(f.slozka_firmy() + "bank_accounts.xml", stary); });
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    ASSERT_EQ(k.app.registr.vlastni_ucty().size(), 1u);
    const Tbankovni_ucet& ucet = *k.app.registr.vlastni_ucty()[0];
    EXPECT_EQ(ucet.BAN, "1234567");
    EXPECT_EQ(ucet.banka->BC, "0100");
    // The IBAN is compared with what the library's IBAN() gives for the same number and bank, not
    // with a literal.
    EXPECT_EQ(ucet.IBAN, IBAN("1234567", *ucet.banka));
    EXPECT_EQ(readAll(k.slozka_firmy() + "bank_accounts.xml"), stary);
}
