// The settings files of the data folder and of a company folder: round trips,
// defaults of missing files, older file variants, and the SMTP password that
// never reaches a file.

#include "store/company_settings.h"
#include "store/ini_file.h"
#include "store/program_settings.h"
#include "store/secret_store.h"
#include "store/settings_change.h"

#include "core/format.h"
#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/folders.h"
#include "support/fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;
using zel::test::shipped;
using zel::test::writeFile;

namespace {

// Returns the whole file as bytes, or empty bytes when the file cannot be opened, so a missing
// file reads like an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Path of name inside the temporary folder.
QString in(const QTemporaryDir& dir, const char* name)
{
    return QDir(dir.path()).filePath(QString::fromUtf8(name));
}

// DateTime from whole date and time parts; used as file times and settings dates.
DateTime at(int y, int m, int d, int hh, int mm, int ss)
{
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
}

// An account with the bank looked up by code and country, the IBAN made from BAN and bank, and an
// optional token. The expectation names the code when no bank is found.
Tbankovni_ucet account(const char* BAN, const char* BC, const char* country, const char* token = "")
{
    Tbankovni_ucet u;
    u.BAN = QString::fromLatin1(BAN);
    u.banka = Banka_dle_kodu(QString::fromLatin1(BC), QString::fromLatin1(country), shipped());
    EXPECT_NE(u.banka, nullptr) << BC;
    u.IBAN = IBAN(u.BAN, *u.banka);
    u.token = QString::fromLatin1(token);
    return u;
}

} // namespace

// INI ------------------------------------------------------------------------

TEST(IniFile, ReadsWindowsIniTextLeniently)
{
    // CRLF text covering these lines: a key before any section, padding around key and value, a
    // line without '=', a line without a key, a comment, a repeated key in another case, a quoted
    // value, number and text flags, a header without ']', and the same section again in another
    // case.
    const Ini_soubor ini = Ini_soubor::Z_textu("stray=before any section\r\n"
                                               "[Basic data]\r\n"
                                               "  name = Jan Novák  \r\n"
                                               "broken line without equals\r\n"
                                               "=no key\r\n"
                                               "; a comment=1\r\n"
                                               "NAME=second occurrence\r\n"
                                               "quoted=\"  padded  \"\r\n"
                                               "flag=7\r\n"
                                               "zero=0\r\n"
                                               "text=abc\r\n"
                                               "[broken header\r\n"
                                               "lost=1\r\n"
                                               "[basic DATA]\r\n"
                                               "height=700\r\n");
    // Section and key names match without regard to case, the first occurrence wins over NAME, and
    // the spaces around the value are trimmed.
    EXPECT_EQ(ini.cist("basic data", "Name"), "Jan Novák"); // case-insensitive, first occurrence
    // The surrounding quotes are removed and the spaces inside them are kept.
    EXPECT_EQ(ini.cist("Basic data", "quoted"), "  padded  ");
    // height comes after "[basic DATA]", so a header repeated in another case continues the same
    // section; 685 is the unused default.
    EXPECT_EQ(ini.cist_cislo("Basic data", "height", 685), 700); // a repeated section is the same section
    // A logical value is an integer: 7 reads as true and 0 as false.
    EXPECT_TRUE(ini.cist_logicke("Basic data", "flag", false));
    EXPECT_FALSE(ini.cist_logicke("Basic data", "zero", true));
    // For "abc" the given default comes back, whichever it is.
    EXPECT_TRUE(ini.cist_logicke("Basic data", "text", true)); // no integer: the default
    EXPECT_FALSE(ini.cist_logicke("Basic data", "text", false));
    // A key above the first header belongs to no section.
    EXPECT_FALSE(ini.ma_klic("Basic data", "stray"));
    // Keys after a header without ']' are not read as part of Basic data.
    EXPECT_FALSE(ini.ma_klic("Basic data", "lost"));
    // A line starting with ';' is a comment, not a key.
    EXPECT_FALSE(ini.ma_klic("Basic data", "; a comment"));
    EXPECT_EQ(ini.cist("Missing", "x", "default"), "default");

    // A lone CR ends a line too, so nothing after it hides inside a value.
    const Ini_soubor cr = Ini_soubor::Z_textu("[S]\ra=1\rb=2");
    EXPECT_EQ(cr.cist("S", "a"), "1");
    EXPECT_EQ(cr.cist("S", "b"), "2");
}

TEST(IniFile, WritingASectionErasesItAndKeepsTheOthers)
{
    QTemporaryDir dir;
    const QString path = in(dir, "x.ini");
    writeFile(dir.path(), "x.ini", "[Basic data]\nold_key=1\nname=a\n[Other]\nkeep=yes\n");
    Ini_soubor ini = Ini_soubor::Precist(path);
    ASSERT_TRUE(ini.existuje());
    ini.smazat_sekci("Basic data");
    ini.zapsat("Basic data", "name", "b");
    ini.zapsat_logicke("Basic data", "flag", true);
    ASSERT_TRUE(ini.Ulozit(dir.path(), path).ok());
    // The rewritten section comes after Other with old_key gone. The expected text also shows CR
    // LF line ends, a blank line between sections, and true written as 1.
    EXPECT_EQ(readAll(path), "[Other]\r\nkeep=yes\r\n\r\n[Basic data]\r\nname=b\r\nflag=1\r\n");
}

TEST(IniFile, ValuesSurviveARoundTrip)
{
    QTemporaryDir dir;
    const QString path = in(dir, "x.ini");
    // Values that need care when written: empty, padded with spaces, in quotes, with '=', with
    // diacritics and with backslashes. Each must read back unchanged.
    const QStringList values = {"",      "plain",         "  lead and trail ",  "\"quoted\"",
                                "a=b=c", "Žluťoučký kůň", "C:\\Users\\jan\\PDF"};
    Ini_soubor ini;
    for (int i = 0; i < values.size(); ++i)
        ini.zapsat("S", QString::number(i), values[i]);
    // A plain value cannot hold a line break: CR LF becomes one space, so the text after it never
    // becomes a key of its own.
    ini.zapsat("S", "broken", "first\r\nsecond=injected");
    // zapsat_text keeps several lines in one value. cist_text gives them back with LF line ends,
    // and a literal backslash-n stays as written.
    ini.zapsat_text("S", "multi", "line 1\r\nline 2\\n stays\n");
    ASSERT_TRUE(ini.Ulozit(dir.path(), path).ok());
    const Ini_soubor back = Ini_soubor::Precist(path);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.cist("S", QString::number(i)), values[i]) << i;
    EXPECT_EQ(back.cist("S", "broken"), "first second=injected"); // one line, no key "second"
    EXPECT_FALSE(back.ma_klic("S", "second"));
    EXPECT_EQ(back.cist_text("S", "multi"), "line 1\nline 2\\n stays\n");
}

TEST(IniFile, OldEncodingsAreRead)
{
    QTemporaryDir dir;
    // A UTF-8 file with a BOM, and one without a BOM in the single-byte encoding its name gives,
    // both read as the same name.
    writeFile(dir.path(), "bom.ini", "\xEF\xBB\xBF[Basic data]\r\nname=Jiří\r\n");
    writeFile(dir.path(), "cp1250.ini", "[Basic data]\r\nname=Ji\xF8\xED\r\n");
    EXPECT_EQ(Ini_soubor::Precist(in(dir, "bom.ini")).cist("Basic data", "name"), "Jiří");
    EXPECT_EQ(Ini_soubor::Precist(in(dir, "cp1250.ini")).cist("Basic data", "name"), "Jiří");
    // existuje tells a missing file apart from an empty one.
    EXPECT_FALSE(Ini_soubor::Precist(in(dir, "missing.ini")).existuje());
}

// Program-wide settings ------------------------------------------------------

TEST(ProgramSettings, MissingFileIsAFirstStartWithDefaults)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    // The data folder has no settings.ini.
    const auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    EXPECT_FALSE(read.existuje);
    // There is no password to fetch, so there is no store error.
    EXPECT_TRUE(read.heslo.ok());
    // Defaults: version "0", height 685, first screen 0, no SMTP password in use.
    EXPECT_EQ(read.nastaveni.posledni_verze, "0");
    EXPECT_EQ(read.nastaveni.vyska, 685);
    EXPECT_EQ(read.nastaveni.uvodni_obrazovka, 0);
    EXPECT_FALSE(read.nastaveni.SMTP.heslo_pouzito);
    EXPECT_FALSE(QFileInfo::exists(in(dir, "settings.ini"))); // reading creates nothing
}

TEST(ProgramSettings, RoundTripWithThePasswordInTheStore)
{
    QTemporaryDir dir;
    QTemporaryDir pdf;
    Pametove_uloziste_tajemstvi secrets;
    Nastaveni_programu n;
    n.vychozi_firma = "CZ12345678";
    n.jmeno = "Jan Novák";
    n.tiskarna = "Laser";
    n.uvodni_obrazovka = 1;
    n.ukladat_automaticky_PDF = true;
    // umisteni_PDF names an existing folder, since a folder that does not exist is dropped on
    // reading.
    n.umisteni_PDF = pdf.path();
    n.posledni_verze = "2608291";
    n.vyska = 730;
    // Server, login, password in use, the password itself, the copy address, and the last member
    // left empty.
    n.SMTP = {"smtp.example.cz", "jan", true, "tajné heslo", "kopie@example.cz", {}};
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());

    const QByteArray file = readAll(in(dir, "settings.ini"));
    // Basic data comes first, with its keys in a fixed order.
    EXPECT_TRUE(file.startsWith("[Basic data]\r\ndefault_company=CZ12345678\r\nname=Jan Novák\r\n"));
    EXPECT_TRUE(file.contains("[SMTP]\r\naddress=smtp.example.cz\r\nlogin=jan\r\npassword_is_used=1\r\n"
                              "send_copy_to=kopie@example.cz\r\n"));
    // No key holds the password itself.
    EXPECT_FALSE(file.contains("password="));
    // The password is kept in the secret store under the key Klic_hesla_SMTP gives for this data
    // folder.
    EXPECT_EQ(secrets.obsah().value(Klic_hesla_SMTP(dir.path())), "tajné heslo");

    const auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    ASSERT_TRUE(read.existuje);
    ASSERT_TRUE(read.heslo.ok());
    const Nastaveni_programu& b = read.nastaveni;
    EXPECT_EQ(b.vychozi_firma, n.vychozi_firma);
    EXPECT_EQ(b.jmeno, n.jmeno);
    EXPECT_EQ(b.tiskarna, n.tiskarna);
    EXPECT_EQ(b.uvodni_obrazovka, 1);
    EXPECT_TRUE(b.ukladat_automaticky_PDF);
    EXPECT_EQ(b.umisteni_PDF, n.umisteni_PDF);
    EXPECT_EQ(b.posledni_verze, "2608291");
    EXPECT_EQ(b.vyska, 730);
    EXPECT_EQ(b.SMTP.adresa, "smtp.example.cz");
    EXPECT_EQ(b.SMTP.login, "jan");
    EXPECT_TRUE(b.SMTP.heslo_pouzito);
    // The password read back comes from the store.
    EXPECT_EQ(b.SMTP.heslo, "tajné heslo");
    EXPECT_EQ(b.SMTP.kopie_na, "kopie@example.cz");

    // Switching the password off takes it out of the store too.
    n.SMTP.heslo_pouzito = false;
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    // Switching the password off empties the store, and the next read finds no password.
    EXPECT_TRUE(secrets.obsah().isEmpty());
    EXPECT_EQ(Nacist_nastaveni_programu(dir.path(), secrets).nastaveni.SMTP.heslo, "");
}

TEST(ProgramSettings, PdfLocationIsTakenOnlyWhenTheFolderExists)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    // A PDF location that does not exist and a height that is no number.
    writeFile(dir.path(), "settings.ini", "[Basic data]\r\nPDF_location=/no/such/folder\r\nheight=abc\r\n");
    const auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    // Both fall back: no PDF location, height 685.
    EXPECT_EQ(read.nastaveni.umisteni_PDF, "");
    EXPECT_EQ(read.nastaveni.vyska, 685);
}

TEST(ProgramSettings, ClearPasswordOfAnOlderVersionMovesIntoTheStore)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    // Settings of an older kind, with the SMTP password in clear text and an extra section.
    const QByteArray old = "[Basic data]\r\nname=Jan\r\n[SMTP]\r\naddress=smtp.x.cz\r\npassword_is_used=1\r\n"
                           "password=staré heslo\r\n[Extra]\r\nkeep=1\r\n";
    writeFile(dir.path(), "settings.ini", old);
    const DateTime stamp = at(2023, 5, 6, 7, 8, 9);
    // The file time is set here so it can be shown that the move keeps it.
    ASSERT_TRUE(Nastavit_cas_souboru(in(dir, "settings.ini"), stamp).ok());

    // Reading moves the password into the store and rewrites the file.
    const auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    ASSERT_TRUE(read.heslo.ok()) << read.heslo.error().toStdString();
    EXPECT_EQ(read.nastaveni.SMTP.heslo, "staré heslo");
    EXPECT_EQ(secrets.obsah().value(Klic_hesla_SMTP(dir.path())), "staré heslo");
    const QByteArray now = readAll(in(dir, "settings.ini"));
    // The file loses only the password key, keeps password_is_used and the extra section, and
    // keeps its old file time.
    EXPECT_FALSE(now.contains("password="));
    EXPECT_TRUE(now.contains("password_is_used=1"));
    EXPECT_TRUE(now.contains("[Extra]\r\nkeep=1"));
    EXPECT_EQ(Datum_souboru(in(dir, "settings.ini")), stamp);

    // The next start finds it in the store.
    EXPECT_EQ(Nacist_nastaveni_programu(dir.path(), secrets).nastaveni.SMTP.heslo, "staré heslo");
}

TEST(ProgramSettings, RefusingStoreNeverLosesTheClearPassword)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    // From here every request to the store fails.
    secrets.Nastavit_selhani(true);
    const QByteArray old = "[SMTP]\r\npassword_is_used=1\r\npassword=jediná kopie\r\n";
    writeFile(dir.path(), "settings.ini", old);

    const auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    // The move failed and says so, but the password is still read from the file.
    EXPECT_FALSE(read.heslo.ok());
    EXPECT_EQ(read.nastaveni.SMTP.heslo, "jediná kopie"); // usable in this run
    // The file is left as it was, so the only copy of the password survives.
    EXPECT_EQ(readAll(in(dir, "settings.ini")), old);

    // Saving while the store still refuses leaves the file as it was.
    Nastaveni_programu n = read.nastaveni;
    n.jmeno = "changed";
    // Saving is refused as well, and the file stays byte for byte as it was, clear password
    // included.
    EXPECT_FALSE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    EXPECT_EQ(readAll(in(dir, "settings.ini")), old);

    // Once the store works, the move happens.
    secrets.Nastavit_selhani(false);
    // With the store working again, the next read moves the password and removes it from the file.
    ASSERT_TRUE(Nacist_nastaveni_programu(dir.path(), secrets).heslo.ok());
    EXPECT_FALSE(readAll(in(dir, "settings.ini")).contains("jediná kopie"));
}

TEST(ProgramSettings, RefusingStoreOnSaveStillSavesTheRestAndSaysSo)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    secrets.Nastavit_selhani(true);
    Nastaveni_programu n;
    n.jmeno = "Jan";
    n.SMTP.heslo_pouzito = true;
    n.SMTP.heslo = "heslo";
    // The store refuses the new password, so the save reports an error.
    EXPECT_FALSE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    const QByteArray file = readAll(in(dir, "settings.ini"));
    // The other settings are still written, the password is not.
    EXPECT_TRUE(file.contains("name=Jan"));
    EXPECT_FALSE(file.contains("heslo"));
    // Reading with a refusing store is an error value, not an empty success.
    const auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    // The read reports the store's failure instead of passing off an empty password as success.
    EXPECT_FALSE(read.heslo.ok());
    EXPECT_EQ(read.nastaveni.SMTP.heslo, "");
}

TEST(ProgramSettings, NoFileOfTheDataFolderHoldsTheSmtpPassword)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    // A password no other content holds, so any match in a file can only be this password.
    const QString password = "Xq7-unikátní-heslo";
    writeFile(dir.path(), "settings.ini", "[SMTP]\r\npassword_is_used=1\r\npassword=" + password.toUtf8() + "\r\n");
    // The older settings.ini with the password in clear text is read first, which moves the
    // password into the store.
    ASSERT_TRUE(Nacist_nastaveni_programu(dir.path(), secrets).heslo.ok());

    Nastaveni_programu n;
    n.SMTP.heslo_pouzito = true;
    n.SMTP.heslo = password;
    // Ulozit writes the settings, the start-up password file and the login file, each hash 128
    // characters long.
    ASSERT_TRUE(Ulozit(dir.path(), n, true, QString(128, u'a'), {"jan@example.cz", QString(128, u'b')}, secrets).ok());
    // Also writes the account settings file, so every file the data folder can hold is there.
    ASSERT_TRUE(Ulozit_nastaveni_uctu(dir.path(), true, DateTime()).ok());
    n.SMTP.heslo_pouzito = false; // off: the old rule would have dropped it from the file only now
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());

    int files = 0;
    for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        ++files;
        const QByteArray bytes = readAll(path);
        EXPECT_FALSE(bytes.contains(password.toUtf8())) << path.toStdString();
        // The same password as UTF-16 code units in memory order, to catch it stored in that
        // encoding.
        const QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
        EXPECT_FALSE(bytes.contains(utf16)) << path.toStdString();
    }
    EXPECT_EQ(files, 4); // settings.ini, password.txt, login.txt, account settings.ini
}

TEST(ProgramSettings, SettingsWithoutAPasswordNeverTouchTheSecretStore)
{
    // A store that refuses everything, as a desktop without a keyring does:
    // whatever the settings hold, without a password nothing asks it.
    const struct {
        const char* popis;
        QByteArray soubor; // settings.ini before the start; empty: a first start
    } cases[] = {
        {"first start", {}},
        {"server without a password", "[SMTP]\r\naddress=smtp.x.cz\r\npassword_is_used=0\r\n"},
        {"password switched off", "[Basic data]\r\nname=Jan\r\n[SMTP]\r\npassword_is_used=0\r\n"},
    };
    // Each case gets a fresh folder and a store that refuses every request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popis);
        QTemporaryDir dir;
        // An empty soubor writes no file, which makes a first start.
        if (!c.soubor.isEmpty())
            writeFile(dir.path(), "settings.ini", c.soubor);
        Pametove_uloziste_tajemstvi secrets;
        secrets.Nastavit_selhani(true);
        auto read = Nacist_nastaveni_programu(dir.path(), secrets);
        // Nothing needed the store, so reading reports no password error.
        EXPECT_TRUE(read.heslo.ok());
        read.nastaveni.vyska = 700;
        const auto saved = Ulozit(dir.path(), read.nastaveni, false, {}, {}, secrets);
        // The save succeeds and writes the new height.
        EXPECT_TRUE(saved.ok()) << saved.error().toStdString();
        EXPECT_TRUE(readAll(in(dir, "settings.ini")).contains("height=700"));
        // pocet_pozadavku counts the requests to the store; neither reading nor saving made one.
        EXPECT_EQ(secrets.pocet_pozadavku(), 0);
    }
}

namespace {

// A data folder whose settings use the SMTP password the store holds.
void withStoredPassword(const QTemporaryDir& dir, Pametove_uloziste_tajemstvi& secrets, const QString& password)
{
    // The password is put into the store directly; settings.ini only says that a password is in
    // use.
    ASSERT_TRUE(secrets.Ulozit(Klic_hesla_SMTP(dir.path()), password).ok());
    writeFile(dir.path(), "settings.ini", "[SMTP]\r\npassword_is_used=1\r\n");
}

} // namespace

TEST(ProgramSettings, PasswordTheStoreCannotReadIsNeitherRemovedNorOverwritten)
{
    // The keyring is away at this start: the password stays where it is
    // for a later start, and saving says nothing about it.
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    const QString key = Klic_hesla_SMTP(dir.path());
    withStoredPassword(dir, secrets, "uložené");
    // From here the store refuses, as when the keyring is away.
    secrets.Nastavit_selhani(true);
    auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    // Reading reports the failure and leaves the password empty.
    EXPECT_FALSE(read.heslo.ok());
    EXPECT_EQ(read.nastaveni.SMTP.heslo, "");
    // The number of requests so far; saving must add none.
    const int asked = secrets.pocet_pozadavku();
    // Saving succeeds and neither removes nor overwrites the stored password, although the
    // settings in memory hold an empty one.
    EXPECT_TRUE(Zapsat_nastaveni_programu(dir.path(), read.nastaveni, secrets).ok());
    EXPECT_EQ(secrets.pocet_pozadavku(), asked);
    secrets.Nastavit_selhani(false);
    // With the store back, the password is still there and is read again.
    EXPECT_EQ(secrets.obsah().value(key), "uložené");
    EXPECT_EQ(Nacist_nastaveni_programu(dir.path(), secrets).nastaveni.SMTP.heslo, "uložené");
}

TEST(ProgramSettings, StoreIsAskedOnlyWhenThePasswordChanges)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    const QString key = Klic_hesla_SMTP(dir.path());
    withStoredPassword(dir, secrets, "první");
    auto read = Nacist_nastaveni_programu(dir.path(), secrets);
    ASSERT_EQ(read.nastaveni.SMTP.heslo, "první");
    Nastaveni_programu& n = read.nastaveni;
    // The number of requests so far, the base for the counts below.
    int asked = secrets.pocet_pozadavku();

    // Saved again as it was read: the store is left alone.
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    EXPECT_EQ(secrets.pocet_pozadavku(), asked);
    // A new password is stored once.
    n.SMTP.heslo = "druhé";
    // Ulozit_heslo_SMTP stores the new password. The save after it does not store it again, so the
    // count grows by one only.
    ASSERT_TRUE(Ulozit_heslo_SMTP(dir.path(), n.SMTP, secrets).ok());
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    EXPECT_EQ(secrets.pocet_pozadavku(), asked + 1);
    EXPECT_EQ(secrets.obsah().value(key), "druhé");
    // Switched off, it is removed once; an empty password is none.
    n.SMTP.heslo_pouzito = false;
    // Switching off removes the password with one request; the second save finds nothing to remove
    // and asks nothing, so the count ends at asked + 2.
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    EXPECT_EQ(secrets.pocet_pozadavku(), asked + 2);
    EXPECT_FALSE(secrets.obsah().contains(key));
    n.SMTP.heslo_pouzito = true;
    // On again but with an empty password, which counts as no password: no request, and the count
    // stays at asked + 2.
    n.SMTP.heslo.clear();
    ASSERT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    EXPECT_EQ(secrets.pocet_pozadavku(), asked + 2);
}

TEST(ProgramSettings, PasswordRefusedWhereItIsEnteredLivesForThisRunOnly)
{
    QTemporaryDir dir;
    Pametove_uloziste_tajemstvi secrets;
    secrets.Nastavit_selhani(true);
    Nastaveni_programu n;
    n.SMTP.heslo_pouzito = true;
    n.SMTP.heslo = "jen teď";
    // Entering the password asks the refusing store once.
    const auto entered = Ulozit_heslo_SMTP(dir.path(), n.SMTP, secrets);
    ASSERT_FALSE(entered.ok());
    // The program's words first, then the store's.
    EXPECT_EQ(entered.error(), QString::fromUtf8(kHeslo_SMTP_jen_pro_beh) + "\nÚložiště hesel není dostupné.");
    // The password stays in memory for this run.
    EXPECT_EQ(n.SMTP.heslo, "jen teď");
    // Saving (at the close) does not offer it again and has nothing to say.
    EXPECT_TRUE(Zapsat_nastaveni_programu(dir.path(), n, secrets).ok());
    // Still one request: the save did not try the store again.
    EXPECT_EQ(secrets.pocet_pozadavku(), 1);
    // Nor is the password written to settings.ini instead.
    EXPECT_FALSE(readAll(in(dir, "settings.ini")).contains("jen teď"));
    // A password that cannot be removed says so in its own words.
    Pametove_uloziste_tajemstvi working;
    Nastaveni_programu m;
    m.SMTP.heslo_pouzito = true;
    m.SMTP.heslo = "uložené";
    // A working store takes the password first.
    ASSERT_TRUE(Ulozit_heslo_SMTP(dir.path(), m.SMTP, working).ok());
    working.Nastavit_selhani(true);
    m.SMTP.heslo_pouzito = false;
    // Switching the password off then has to remove it from the store, which now refuses, so the
    // call fails.
    const auto removed = Ulozit_heslo_SMTP(dir.path(), m.SMTP, working);
    ASSERT_FALSE(removed.ok());
    // The error begins with kHeslo_SMTP_neodebrano.
    EXPECT_TRUE(removed.error().startsWith(QString::fromUtf8(kHeslo_SMTP_neodebrano)));
}

TEST(ProgramSettings, StartUpPasswordFile)
{
    QTemporaryDir dir;
    // A 128-character hash.
    const QString hash = QString(127, u'0') + u'f';
    writeFile(dir.path(), "password.txt", hash.toUtf8() + "\r\n");
    // Without settings.ini the hash is not read, even though password.txt exists.
    EXPECT_EQ(Nacist_hash_hesla(dir.path()), ""); // no settings.ini: no password
    writeFile(dir.path(), "settings.ini", "");
    // An empty settings.ini is enough; the hash is the first line of password.txt.
    EXPECT_EQ(Nacist_hash_hesla(dir.path()), hash);
    writeFile(dir.path(), "password.txt", "\r\n" + hash.toUtf8() + "\r\n");
    EXPECT_EQ(Nacist_hash_hesla(dir.path()), ""); // an empty first line is no password

    // With the password on, the file holds the hash followed by CR LF.
    ASSERT_TRUE(Zapsat_hash_hesla(dir.path(), true, hash).ok());
    EXPECT_EQ(readAll(in(dir, "password.txt")), hash.toUtf8() + "\r\n");
    EXPECT_EQ(Nacist_hash_hesla(dir.path()), hash);
    // On but with an empty hash deletes the file.
    ASSERT_TRUE(Zapsat_hash_hesla(dir.path(), true, "").ok()); // on, but no hash held
    EXPECT_FALSE(QFileInfo::exists(in(dir, "password.txt")));
    ASSERT_TRUE(Zapsat_hash_hesla(dir.path(), true, hash).ok());
    // Off deletes the file whatever hash is given.
    ASSERT_TRUE(Zapsat_hash_hesla(dir.path(), false, hash).ok());
    EXPECT_FALSE(QFileInfo::exists(in(dir, "password.txt")));
    EXPECT_TRUE(Zapsat_hash_hesla(dir.path(), false, hash).ok()); // nothing to delete
}

TEST(ProgramSettings, LoginFileNeedsExactlyTwoLines)
{
    struct Case {
        const char* content;
        const char* email;
        const char* hash;
    };
    // Only two lines are accepted, ended by CR LF or LF, with the last line end optional and a
    // UTF-8 BOM skipped. A third line, even an empty one, or a single line gives both values
    // empty.
    const Case cases[] = {
        {"jan@x.cz\r\nabc\r\n", "jan@x.cz", "abc"},
        {"jan@x.cz\nabc", "jan@x.cz", "abc"},
        {"\xEF\xBB\xBFjan@x.cz\r\nabc\r\n", "jan@x.cz", "abc"},
        {"jan@x.cz\r\nabc\r\nthird\r\n", "", ""},
        {"jan@x.cz\r\nabc\r\n\r\n", "", ""},
        {"jan@x.cz\r\n", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        writeFile(dir.path(), "login.txt", c.content);
        const auto login = Nacist_prihlaseni(dir.path());
        EXPECT_EQ(login.email, c.email) << c.content;
        EXPECT_EQ(login.hash_hesla, c.hash) << c.content;
    }
    QTemporaryDir dir;
    EXPECT_EQ(Nacist_prihlaseni(dir.path()).email, "");
    // Written as exactly two lines with CR LF, the e-mail in UTF-8.
    ASSERT_TRUE(Zapsat_prihlaseni(dir.path(), {"jiří@x.cz", "abc"}).ok());
    EXPECT_EQ(readAll(in(dir, "login.txt")), QString("jiří@x.cz\r\nabc\r\n").toUtf8());
    EXPECT_EQ(Nacist_prihlaseni(dir.path()).email, "jiří@x.cz");
    // Empty values still make two lines, which read back as empty.
    ASSERT_TRUE(Zapsat_prihlaseni(dir.path(), {"", ""}).ok());
    EXPECT_EQ(readAll(in(dir, "login.txt")), "\r\n\r\n");
    EXPECT_EQ(Nacist_prihlaseni(dir.path()).hash_hesla, "");
    // A line break inside a value cannot make the file three lines long.
    ASSERT_TRUE(Zapsat_prihlaseni(dir.path(), {"a@x.cz\r\n", "abc"}).ok());
    EXPECT_EQ(Nacist_prihlaseni(dir.path()).hash_hesla, "abc");
}

TEST(ProgramSettings, AccountSettingsKeepTheirDate)
{
    QTemporaryDir dir;
    // No file: no flag and no date.
    EXPECT_FALSE(Nacist_nastaveni_uctu(dir.path()));
    EXPECT_TRUE(Datum_nastaveni_uctu(dir.path()).isEmpty());
    const DateTime date = at(2024, 2, 29, 23, 59, 58);
    // Writes the flag under Basic data as T-form and sets the file time to the given date.
    ASSERT_TRUE(Ulozit_nastaveni_uctu(dir.path(), true, date).ok());
    EXPECT_EQ(readAll(in(dir, "account settings.ini")), "[Basic data]\r\nT-form=1\r\n");
    EXPECT_TRUE(Nacist_nastaveni_uctu(dir.path()));
    EXPECT_EQ(Datum_nastaveni_uctu(dir.path()), date);
    // Writing false keeps the given date, which is read back from the file time.
    ASSERT_TRUE(Ulozit_nastaveni_uctu(dir.path(), false, date).ok());
    EXPECT_FALSE(Nacist_nastaveni_uctu(dir.path()));
    EXPECT_EQ(Datum_nastaveni_uctu(dir.path()), date);
}

// Company settings.ini -------------------------------------------------------

TEST(CompanySettings, MissingFileGivesDefaultsButKeepsTheRegistrationStatement)
{
    QTemporaryDir dir;
    Nastaveni_firmy n;
    n.doba_splatnosti = 30;
    n.email = "old";
    n.udaj_o_registraci = "Zapsáno u KS v Brně";
    // Reading with the file missing resets the fields to defaults: here the due period goes from
    // 30 to 14 and the e-mail becomes empty. The registration statement already held is kept.
    Nacist_nastaveni_firmy(dir.path(), n);
    EXPECT_EQ(n.doba_splatnosti, 14);
    EXPECT_EQ(n.email, "");
    EXPECT_EQ(n.udaj_o_registraci, "Zapsáno u KS v Brně");
    // The default number format for each kind of document.
    EXPECT_EQ(n.format_cisla_bezne_faktury, "{R}{M}{D}{PPPP}");
    EXPECT_EQ(n.format_cisla_proforma_faktury, "1{R}{M}{D}{PPP}");
    EXPECT_EQ(n.format_cisla_zalohove_faktury, "2{R}{M}{D}{PPP}");
    EXPECT_EQ(n.format_cisla_opravne_faktury, "3{R}{M}{D}{PPP}");
    EXPECT_EQ(n.format_cisla_storno_faktury, "4{R}{M}{D}{PPP}");
    EXPECT_EQ(n.format_cisla_prijmoveho_pokladniho_dokladu, "PP{R}{M}{D}{PPPP}");
    EXPECT_EQ(n.format_cisla_vydajoveho_pokladniho_dokladu, "VP{R}{M}{D}{PPPP}");
    // The default form of payment is bank transfer.
    EXPECT_EQ(n.forma_uhrady, Tforma_uhrady::bankovni_prevod);
    // A missing file also has no date.
    EXPECT_FALSE(Existuji_nastaveni_firmy(dir.path()));
    EXPECT_TRUE(Datum_nastaveni_firmy(dir.path()).isEmpty());

    // With the file, the statement comes from it, even when the key is missing.
    writeFile(dir.path(), "settings.ini", "[Basic data]\r\nform_of_payment=cash\r\n");
    // With the file present, a missing registration key gives an empty statement, and "cash" reads
    // as hotovost.
    Nacist_nastaveni_firmy(dir.path(), n);
    EXPECT_EQ(n.udaj_o_registraci, "");
    EXPECT_EQ(n.forma_uhrady, Tforma_uhrady::hotovost);
    // An unknown form of payment falls back to bank transfer, and a due period that is no number
    // falls back to 14.
    writeFile(dir.path(), "settings.ini", "[Basic data]\r\nform_of_payment=cheque\r\nmaturity_period=x\r\n");
    Nacist_nastaveni_firmy(dir.path(), n);
    EXPECT_EQ(n.forma_uhrady, Tforma_uhrady::bankovni_prevod);
    EXPECT_EQ(n.doba_splatnosti, 14);
}

TEST(CompanySettings, RoundTripInKeyOrderWithTheFileTime)
{
    QTemporaryDir dir;
    Nastaveni_firmy n;
    n.BAN = "19-2000145399";
    n.BC = "0800";
    n.zeme_banky = "CZ";
    n.doba_splatnosti = 21;
    n.format_cisla_bezne_faktury = "FA{RR}{PPP}";
    n.format_cisla_vydajoveho_pokladniho_dokladu = "V{PPPP}";
    n.forma_uhrady = Tforma_uhrady::gopay;
    n.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene = true;
    n.cislo_objednavky = true;
    n.konstantni_symbol = true;
    n.vzdy_zobrazovat_mnozstvi = true;
    n.poznamka_na_vyuctovaci_fakture_k_proforme = "Zaplaceno zálohou.\nDěkujeme.";
    n.zobrazit_QR_kod = true;
    n.email = "info@firma.cz";
    n.telefon = "+420 123 456 789";
    n.zobrazit_jmeno_vystavitele = true;
    n.zobrazit_ceny_na_dodacim_listu = true;
    n.udaj_o_registraci = "Spisová značka C 123 vedená u Krajského soudu v Brně";
    n.logo_cesta = "C:\\obrázky\\logo.png";
    n.podpis_cesta = "/home/jan/podpis.jpg";
    const DateTime date = at(2024, 3, 31, 14, 5, 7);
    // Writing also sets the file time to the given date, which Datum_nastaveni_firmy returns.
    ASSERT_TRUE(Zapsat_nastaveni_firmy(dir.path(), n, date).ok());
    EXPECT_EQ(Datum_nastaveni_firmy(dir.path()), date);

    const QString text = QString::fromUtf8(readAll(in(dir, "settings.ini")));
    // Collects keys in file order: each non-empty line that is no header, up to its first '='.
    QStringList keys;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        if (!line.startsWith(u'['))
            keys << line.section(u'=', 0, 0);
    // Every key of a full settings set, in this fixed order.
    EXPECT_EQ(keys.join(u','),
              "BAN,BC,bank_country,maturity_period,ID_format,proforma_ID_format,down_payment_ID_format,"
              "correction_of_invoice_ID_format,cancellation_ID_format,in_cash_receipt_ID_format,"
              "ex_cash_receipt_ID_format,form_of_payment,always_show_IBAN_and_BIC_if_foreign_currency,order_number,"
              "constant_symbol,always_show_quantity,note_on_standard_invoice_for_proforma,display_QR_code,email,"
              "phone,show_issuer's_name,show_prices_on_delivery_note,registration_info,logo_path,signature_path");
    // The form of payment is written as GoPay.
    EXPECT_TRUE(text.contains("form_of_payment=GoPay\r\n"));

    Nastaveni_firmy b;
    Nacist_nastaveni_firmy(dir.path(), b);
    EXPECT_EQ(b.BAN, n.BAN);
    EXPECT_EQ(b.BC, n.BC);
    EXPECT_EQ(b.zeme_banky, n.zeme_banky);
    EXPECT_EQ(b.doba_splatnosti, 21);
    EXPECT_EQ(b.format_cisla_bezne_faktury, "FA{RR}{PPP}");
    // Formats never set read back as their defaults.
    EXPECT_EQ(b.format_cisla_proforma_faktury, "1{R}{M}{D}{PPP}");
    EXPECT_EQ(b.format_cisla_vydajoveho_pokladniho_dokladu, "V{PPPP}");
    EXPECT_EQ(b.forma_uhrady, Tforma_uhrady::gopay);
    EXPECT_TRUE(b.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene && b.cislo_objednavky && b.konstantni_symbol
                && b.vzdy_zobrazovat_mnozstvi && b.zobrazit_QR_kod && b.zobrazit_jmeno_vystavitele
                && b.zobrazit_ceny_na_dodacim_listu);
    EXPECT_EQ(b.poznamka_na_vyuctovaci_fakture_k_proforme, n.poznamka_na_vyuctovaci_fakture_k_proforme);
    EXPECT_EQ(b.email, n.email);
    EXPECT_EQ(b.telefon, n.telefon);
    EXPECT_EQ(b.udaj_o_registraci, n.udaj_o_registraci);
    EXPECT_EQ(b.logo_cesta, n.logo_cesta);
    EXPECT_EQ(b.podpis_cesta, n.podpis_cesta);

    // Without a default account the three keys are not written at all.
    n.BAN.clear();
    n.BC.clear();
    n.zeme_banky.clear();
    ASSERT_TRUE(Zapsat_nastaveni_firmy(dir.path(), n, date).ok());
    // With no default account, no BAN, BC or bank_country line is written.
    EXPECT_FALSE(readAll(in(dir, "settings.ini")).contains("BAN="));
}

TEST(CompanySettings, DefaultAccountByBankCountryOrTheOlderCountryKey)
{
    // Two accounts share BAN 222, one at 0800 in CZ and one at 0900 in SK, so the bank code and
    // the country decide between them.
    const std::vector<Tbankovni_ucet> accounts = {account("111", "0100", "CZ"), account("222", "0800", "CZ"),
                                                  account("222", "0900", "SK")};
    // Expected index into accounts. bank_country is read first, and the older country key only
    // without it; for example BAN 222, BC 0800, country CZ finds index 1. Without a country, or
    // with no matching account, the first account is the default.
    const struct {
        const char* file;
        int expected;
    } cases[] = {
        {"[Basic data]\r\nBAN=222\r\nBC=0900\r\nbank_country=SK\r\n", 2},
        {"[Basic data]\r\nBAN=222\r\nBC=0800\r\ncountry=CZ\r\n", 1},
        {"[Basic data]\r\nBAN=222\r\nBC=0900\r\nbank_country=SK\r\ncountry=CZ\r\n", 2},
        {"[Basic data]\r\nBAN=222\r\nBC=0800\r\n", 0},               // no country: the first account
        {"[Basic data]\r\nBAN=999\r\nBC=0800\r\ncountry=CZ\r\n", 0}, // no such account
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        writeFile(dir.path(), "settings.ini", c.file);
        Nastaveni_firmy n;
        Nacist_nastaveni_firmy(dir.path(), n);
        EXPECT_EQ(Vychozi_ucet(accounts, n), &accounts[c.expected]) << c.file;
        // With no accounts there is no default, whatever the file says.
        EXPECT_EQ(Vychozi_ucet({}, n), nullptr);
    }
}

// bank_accounts.xml ----------------------------------------------------------

TEST(CompanySettings, BankAccountsRoundTripAndOlderVariants)
{
    QTemporaryDir dir;
    // Only the first account has a token.
    const std::vector<Tbankovni_ucet> accounts = {account("19-2000145399", "0800", "CZ", "tok-1"),
                                                  account("1234567890", "0900", "SK")};
    ASSERT_TRUE(Zapsat_bankovni_ucty(dir.path(), accounts).ok());
    const QByteArray xml = readAll(in(dir, "bank_accounts.xml"));
    // The bank's country is written in a country element.
    EXPECT_TRUE(xml.contains("<country>CZ</country>"));
    // A token element is written only when the token is not empty.
    EXPECT_EQ(xml.count("<token>"), 1); // only when not empty
    // Reading looks each bank up again in the list and gives back BAN, bank, IBAN and token.
    const auto back = Nacist_bankovni_ucty(dir.path(), shipped());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].BAN, "19-2000145399");
    EXPECT_EQ(back[0].banka, accounts[0].banka);
    EXPECT_EQ(back[0].IBAN, "CZ6508000000192000145399");
    EXPECT_EQ(back[0].token, "tok-1");
    EXPECT_EQ(back[1].banka->zeme, "SK");
    EXPECT_EQ(back[1].token, "");

    // Older variants: bank_country alone; country with bank_country; country alone with an unknown
    // bank code; a CZ bank code under SK; and a plain older entry.
    writeFile(
        dir.path(), "bank_accounts.xml",
        "<bank_accounts>"
        "<bank_account><BAN>1</BAN><BC>0800</BC><bank_country>CZ</bank_country></bank_account>"
        "<bank_account><BAN>2</BAN><BC>0900</BC><country>CZ</country><bank_country>SK</bank_country></bank_account>"
        "<bank_account><BAN>3</BAN><BC>9999</BC><country>CZ</country></bank_account>"
        "<bank_account><BAN>4</BAN><BC>0800</BC><country>SK</country></bank_account>"
        "<bank_account><BAN>5</BAN><BC>0100</BC><country>CZ</country></bank_account>"
        "</bank_accounts>");
    const auto older = Nacist_bankovni_ucty(dir.path(), shipped());
    // Accounts 3 and 4 find no bank for their code and country and are dropped. Account 2 takes
    // its bank from bank_country SK rather than country CZ.
    ASSERT_EQ(older.size(), 3u); // banks not in the list are skipped
    EXPECT_EQ(older[0].BAN, "1");
    EXPECT_EQ(older[1].BAN, "2");
    EXPECT_EQ(older[1].banka->zeme, "SK");
    EXPECT_EQ(older[2].BAN, "5");
}

TEST(CompanySettings, SavingWithoutAccountsLeavesTheOlderFileUntouched)
{
    QTemporaryDir dir;
    writeFile(dir.path(), "bank_accounts.xml", "<bank_accounts>older</bank_accounts>");
    const DateTime stamp = at(2022, 1, 2, 3, 4, 5);
    ASSERT_TRUE(Nastavit_cas_souboru(in(dir, "bank_accounts.xml"), stamp).ok());
    // A settings set without accounts.
    Tzaloha_nastaveni current;
    auto saved = Ulozit_nastaveni_moji_firmy(dir.path(), current);
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    // With no accounts the older file is not written: its content and file time stay.
    EXPECT_EQ(readAll(in(dir, "bank_accounts.xml")), "<bank_accounts>older</bank_accounts>");
    EXPECT_EQ(Datum_souboru(in(dir, "bank_accounts.xml")), stamp);
}

// mail_settings.xml ----------------------------------------------------------

TEST(CompanySettings, MailSettingsRoundTripWithLfBodies)
{
    QTemporaryDir dir;
    Nastaveni_posty p;
    // Bodies with CR LF and XML special characters, and reminders with day counts.
    p.odchozi_doklad = {"Faktura {cislo}", "Dobrý den,\r\n\r\nv příloze <faktura> & vše.\r\n", false};
    p.upominky.push_back(Tupominka{"Upomínka 1", "Prosím\r\nzaplaťte", 7, nullptr});
    p.upominky.push_back(Tupominka{"Upomínka 2", "Naposledy", 21, nullptr});
    const DateTime date = at(2024, 1, 1, 0, 0, 1);
    ASSERT_TRUE(Zapsat_nastaveni_posty(dir.path(), p, date).ok());
    EXPECT_EQ(Datum_souboru(in(dir, "mail_settings.xml")), date);
    // The file holds no CR, so the CR LF bodies are stored with LF.
    EXPECT_FALSE(readAll(in(dir, "mail_settings.xml")).contains('\r'));

    const auto back = Nacist_nastaveni_posty(dir.path());
    EXPECT_EQ(back.odchozi_doklad.predmet, "Faktura {cislo}");
    // The body reads back with LF line ends, and the <, > and & text is unchanged.
    EXPECT_EQ(back.odchozi_doklad.telo, "Dobrý den,\n\nv příloze <faktura> & vše.\n");
    ASSERT_EQ(back.upominky.size(), 2u);
    EXPECT_EQ(back.upominky[0].telo, "Prosím\nzaplaťte");
    EXPECT_EQ(back.upominky[0].pocet_dni, 7);
    EXPECT_EQ(back.upominky[1].predmet, "Upomínka 2");
    EXPECT_EQ(back.upominky[1].pocet_dni, 21);

    p.upominky.clear();
    ASSERT_TRUE(Zapsat_nastaveni_posty(dir.path(), p, date).ok());
    // Without reminders no reminders element is written.
    EXPECT_FALSE(readAll(in(dir, "mail_settings.xml")).contains("reminders"));
}

TEST(CompanySettings, MissingMailSettingsGiveTheBuiltInTemplateOnlyForANewCompany)
{
    QTemporaryDir dir;
    // A folder with neither mail_settings.xml nor settings.ini is a new company and gets the
    // built-in template.
    const auto fresh = Nacist_nastaveni_posty(dir.path());
    EXPECT_EQ(fresh.odchozi_doklad.predmet, "{nazev_firmy} - {doklad} {cislo}");
    EXPECT_EQ(fresh.odchozi_doklad.telo.split(u'\n'),
              QStringList({"Dobrý den,", "", "posílám vám {doklad-4pad} za {popis}.", "", "S pozdravem", "{jmeno}"}));
    // The built-in template has no reminders.
    EXPECT_TRUE(fresh.upominky.empty());

    // Once settings.ini exists, the company is not new, and a missing mail file gives an empty
    // template.
    writeFile(dir.path(), "settings.ini", "[Basic data]\r\n");
    const auto existing = Nacist_nastaveni_posty(dir.path());
    EXPECT_EQ(existing.odchozi_doklad.predmet, "");
    EXPECT_EQ(existing.odchozi_doklad.telo, "");
}

// rounding.dat ---------------------------------------------------------------

TEST(CompanySettings, RoundingLines)
{
    QTemporaryDir dir;
    // Six lines: two plain steps, one with spaces around and inside the number, one with text, one
    // without ';', and a negative step.
    writeFile(dir.path(), "rounding.dat", "CZK;1\r\nEUR;0.01\r\nUSD; 0 .5 \r\nGBP;abc\r\nno semicolon\r\nPLN;-1\r\n");
    const auto lines = Nacist_zaokrouhleni(dir.path());
    ASSERT_TRUE(lines);
    // The line without ';' is skipped, which leaves five.
    ASSERT_EQ(lines->size(), 5u);
    // Spaces are dropped, so " 0 .5 " reads as 0.5; the text and the negative step read as zero.
    const char* expected[][2] = {
        {"CZK", "1.0000"}, {"EUR", "0.0100"}, {"USD", "0.5000"}, {"GBP", "0.0000"}, {"PLN", "0.0000"}};
    for (size_t i = 0; i < lines->size(); ++i) {
        EXPECT_EQ((*lines)[i].mena, expected[i][0]);
        EXPECT_EQ((*lines)[i].zaokrouhleni.toFixed4(), expected[i][1]) << i;
    }
    // A folder without rounding.dat gives no list at all, which differs from an empty list.
    EXPECT_FALSE(Nacist_zaokrouhleni(in(dir, "nowhere")));
}

TEST(CompanySettings, RoundingAppliesByCurrencyCode)
{
    Registr r;
    for (const char* code : {"CZK", "EUR", "USD"}) {
        auto m = std::make_unique<Tmena>();
        m->kod = code;
        // Each currency and each entry of the registry's list start at 0.5.
        m->zaokrouhleni = M("0.5");
        r.zaokrouhleni.push_back({code, M("0.5")});
        r.meny.push_back(std::move(m));
    }
    // The lines in another order than the currencies, one of them unknown.
    Pouzit_zaokrouhleni(r, std::vector<Tzaokrouhleni>{{"EUR", M("0.01")}, {"XXX", M("5")}, {"CZK", M("1")}});
    // Steps are matched by currency code: CZK and EUR change, and XXX matches nothing.
    EXPECT_EQ(r.Najit_menu("CZK")->zaokrouhleni, M("1"));
    EXPECT_EQ(r.Najit_menu("EUR")->zaokrouhleni, M("0.01"));
    EXPECT_EQ(r.Najit_menu("USD")->zaokrouhleni, M("0.5")); // no line: the step stays
    // The registry's own list gets the same steps.
    EXPECT_EQ(r.zaokrouhleni[0].zaokrouhleni, M("1"));
    EXPECT_EQ(r.zaokrouhleni[1].zaokrouhleni, M("0.01"));
    EXPECT_EQ(r.zaokrouhleni[2].zaokrouhleni, M("0.5"));

    // With no file, every currency and every list entry gets 0.01.
    Pouzit_zaokrouhleni(r, std::nullopt); // no file: 0.01 everywhere
    for (const auto& z : Zaokrouhleni_men(r))
        EXPECT_EQ(z.zaokrouhleni, M("0.01")) << z.mena.toStdString();
    for (const auto& z : r.zaokrouhleni)
        EXPECT_EQ(z.zaokrouhleni, M("0.01"));
}

TEST(CompanySettings, RoundingRoundTripInShortestForm)
{
    QTemporaryDir dir;
    const std::vector<Tzaokrouhleni> steps = {
        {"CZK", M("1")}, {"EUR", M("0.01")}, {"USD", M("0.05")}, {"HUF", M("100")}, {"JPY", M("0.0001")}};
    const DateTime date = at(2024, 7, 8, 9, 10, 11);
    ASSERT_TRUE(Zapsat_zaokrouhleni(dir.path(), steps, date).ok());
    // Each step is written in its shortest form without trailing zeros, each line ended by CR LF,
    // and the file time is set to the given date.
    EXPECT_EQ(readAll(in(dir, "rounding.dat")), "CZK;1\r\nEUR;0.01\r\nUSD;0.05\r\nHUF;100\r\nJPY;0.0001\r\n");
    EXPECT_EQ(Datum_souboru(in(dir, "rounding.dat")), date);
    const auto back = Nacist_zaokrouhleni(dir.path());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ((*back)[i].zaokrouhleni, steps[i].zaokrouhleni);
}

// Saving and loading a whole settings set -------------------------------------

TEST(CompanySettings, SaveWritesEveryFileWithTheSettingsDateAndReturnsTheCopy)
{
    QTemporaryDir dir;
    Tzaloha_nastaveni a;
    a.bankovni_ucty = {account("111", "0100", "CZ"), account("19-2000145399", "0800", "CZ", "t")};
    // The default account is the second one.
    a.bankovni_ucet = a.bankovni_ucty[1];
    a.nastaveni.doba_splatnosti = 10;
    // A note with blanks around it, which is saved trimmed.
    a.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme = "  Poznámka \r\n";
    a.odchozi_doklad = {"Předmět", "Tělo\r\nřádek", false};
    a.upominky = {Tupominka{"U", "B", 3, nullptr}};
    a.zaokrouhleni = {{"CZK", M("1")}, {"EUR", M("0.01")}};
    a.datum = at(2024, 4, 5, 6, 7, 8);
    std::vector<QString> order;
    // Counts the calls of the step that writes my_company.xml; it runs once and before
    // settings.ini is written.
    auto saved = Ulozit_nastaveni_moji_firmy(dir.path(), a, [&]() -> Result<void> {
        order.push_back("my_company.xml");
        EXPECT_FALSE(QFileInfo::exists(in(dir, "settings.ini"))); // the first step
        return {};
    });
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    EXPECT_EQ(order.size(), 1u);
    // Each of these files gets a.datum as its file time.
    for (const char* name : {"settings.ini", "documents_appearance.xml", "mail_settings.xml", "rounding.dat"})
        EXPECT_EQ(Datum_souboru(in(dir, name)), a.datum) << name;
    EXPECT_TRUE(QFileInfo::exists(in(dir, "bank_accounts.xml")));
    const QByteArray appearance = readAll(in(dir, "documents_appearance.xml"));
    // Without chosen fonts, the appearance file holds the default ones.
    EXPECT_TRUE(appearance.contains("<name>Open Sans</name>"));
    EXPECT_TRUE(appearance.contains("<name>Open Sans Semibold</name>"));
    EXPECT_TRUE(appearance.contains("<bold>0</bold>"));

    // The copy matches what was saved: nothing counts as changed.
    EXPECT_EQ(saved->datum, a.datum);
    EXPECT_EQ(saved->nastaveni.BAN, "19-2000145399");
    EXPECT_EQ(saved->nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme, "Poznámka");

    // Loading the files back gives the same settings.
    Nastaveni_firmy n;
    Nacist_nastaveni_firmy(dir.path(), n);
    const auto accounts = Nacist_bankovni_ucty(dir.path(), shipped());
    ASSERT_EQ(accounts.size(), 2u);
    // The default account is found again from the BAN written to settings.ini.
    EXPECT_EQ(Vychozi_ucet(accounts, n), &accounts[1]);
    EXPECT_EQ(n.doba_splatnosti, 10);
    EXPECT_EQ(n.poznamka_na_vyuctovaci_fakture_k_proforme, "Poznámka");
    // The template body reads back with LF.
    EXPECT_EQ(Nacist_nastaveni_posty(dir.path()).odchozi_doklad.telo, "Tělo\nřádek");

    // A failing step is reported and yields no new copy; the other files are still written.
    QFile::remove(in(dir, "rounding.dat"));
    auto failed = Ulozit_nastaveni_moji_firmy(dir.path(), a, [] { return Result<void>(fail("my_company.xml: disk")); });
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains("disk"));
    // rounding.dat was removed just before, so its return shows that saving went on after the
    // failed first step.
    EXPECT_TRUE(QFileInfo::exists(in(dir, "rounding.dat")));
}

TEST(CompanySettings, MalformedFilesGiveDefaults)
{
    QTemporaryDir dir;
    // maturity_period=9 follows "[Basic data" without ']', so it is in no section and the default
    // 14 wins.
    const char broken[] = "\x00\x01[[[\r\n=\r\n[Basic data\r\nmaturity_period=9\r\n\xff\xfe\xfd";
    // sizeof broken - 1 drops only the terminating NUL. The explicit length keeps the embedded NUL
    // bytes, which a plain char pointer would cut off.
    writeFile(dir.path(), "settings.ini", QByteArray(broken, sizeof broken - 1));
    writeFile(dir.path(), "bank_accounts.xml", "<bank_accounts><bank_account><BAN>1</BAN><BC>0800");
    writeFile(dir.path(), "mail_settings.xml", "not xml at all <<<");
    writeFile(dir.path(), "rounding.dat", ";;;\r\n;\r\n\xff");
    Nastaveni_firmy n;
    Nacist_nastaveni_firmy(dir.path(), n);
    EXPECT_EQ(n.doba_splatnosti, 14);
    // Truncated XML gives no accounts.
    EXPECT_TRUE(Nacist_bankovni_ucty(dir.path(), shipped()).empty());
    const auto mail = Nacist_nastaveni_posty(dir.path());
    EXPECT_EQ(mail.odchozi_doklad.predmet, ""); // settings.ini exists: an empty template
    EXPECT_TRUE(mail.upominky.empty());
    const auto rounding = Nacist_zaokrouhleni(dir.path());
    ASSERT_TRUE(rounding);
    // Each entry read from the broken lines has a zero step.
    for (const auto& z : *rounding)
        EXPECT_EQ(z.zaokrouhleni, Money());

    // A different root element is not read, so the subject stays empty.
    writeFile(dir.path(), "mail_settings.xml", "<other><sending><subject>x</subject></sending></other>");
    EXPECT_EQ(Nacist_nastaveni_posty(dir.path()).odchozi_doklad.predmet, "");
    writeFile(dir.path(), "mail_settings.xml",
              "<mails><reminders><reminder><number_of_days>abc</number_of_days></reminder></reminders></mails>");
    // A reminder whose day count is no number is kept, with 0 days.
    const auto partial = Nacist_nastaveni_posty(dir.path());
    ASSERT_EQ(partial.upominky.size(), 1u);
    EXPECT_EQ(partial.upominky[0].pocet_dni, 0);
}

TEST(CompanySettings, NewCompanyFolderLoadsDefaultsAndCountsAsChangedUntilSaved)
{
    QTemporaryDir dir;
    // A registry with two currencies at step 1 and an empty rounding list.
    Registr r;
    for (const char* code : {"CZK", "EUR"}) {
        auto m = std::make_unique<Tmena>();
        m->kod = code;
        m->zaokrouhleni = M("1");
        r.meny.push_back(std::move(m));
    }
    // The file steps of loading a company, as the settings page takes them.
    Tzaloha_nastaveni current;
    // The same load steps the settings page takes, run on an empty folder.
    current.bankovni_ucty = Nacist_bankovni_ucty(dir.path(), shipped());
    Nacist_nastaveni_firmy(dir.path(), current.nastaveni);
    current.datum = Datum_nastaveni_firmy(dir.path());
    const Nastaveni_posty mail = Nacist_nastaveni_posty(dir.path());
    current.odchozi_doklad = mail.odchozi_doklad;
    current.upominky = mail.upominky;
    // With no rounding.dat, every step becomes 0.01.
    Pouzit_zaokrouhleni(r, Nacist_zaokrouhleni(dir.path()));
    current.zaokrouhleni = Zaokrouhleni_men(r);

    EXPECT_EQ(current.nastaveni.doba_splatnosti, 14);
    EXPECT_EQ(current.nastaveni.format_cisla_bezne_faktury, Vychozi_format_cisla(Ttyp_dokladu::bezna));
    EXPECT_EQ(current.odchozi_doklad.predmet, Vestavena_sablona().predmet);
    for (const auto& z : current.zaokrouhleni)
        EXPECT_EQ(z.zaokrouhleni, M("0.01"));

    const Tzaloha_nastaveni copy = current;
    // There is no settings.ini yet, so the new settings count as changed even against an identical
    // copy, and they get saved.
    EXPECT_TRUE(Nastaveni_pozmeneno(current, copy, Existuji_nastaveni_firmy(dir.path())));

    current.datum = at(2024, 6, 1, 12, 0, 0);
    auto saved = Ulozit_nastaveni_moji_firmy(dir.path(), current);
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    // After saving, the returned copy matches and settings.ini exists, so nothing counts as
    // changed.
    EXPECT_FALSE(Nastaveni_pozmeneno(current, *saved, Existuji_nastaveni_firmy(dir.path())));
    EXPECT_EQ(Datum_nastaveni_firmy(dir.path()), current.datum);
    // Now that settings.ini exists, its template is what mail_settings.xml says.
    EXPECT_EQ(Nacist_nastaveni_posty(dir.path()).odchozi_doklad.telo, Vestavena_sablona().telo);
}
