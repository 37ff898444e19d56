// The start before the main window: the data folder rule, the start-up
// password (asked once, only when stored), the single-instance guard, the
// required files and what the loading leaves in the program's state.

#include "core/system_info.h"
#include "store/folders.h"
#include "ui/password_dialog.h"
#include "ui/single_instance.h"
#include "ui/startup.h"
#include "support/fake_http_server.h"
#include "support/named_pipe.h"
#include "ui_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

TEST(Datova_slozka, MyDataBesideTheProgramWins)
{
    // Docasny_program copies the required files into a new temporary program folder and creates
    // data() there, so this first call finds "my data/" beside the program.
    Docasny_program p; // has "my data/"
    const auto data = Datova_slozka(p.program(), p.aplikacni_data());
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.value(), p.data());
    EXPECT_FALSE(QFileInfo::exists(p.aplikacni_data())); // neither used nor created

    // With "my data/" removed, Datova_slozka must fall back to the application-data folder and
    // create its subfolder there.
    QDir(p.data()).removeRecursively();
    const auto jinde = Datova_slozka(p.program(), p.aplikacni_data());
    ASSERT_TRUE(jinde.ok());
    // For example, aplikacni_data() is "<tmp>/appdata", so the expected folder is
    // "<tmp>/appdata/Zelvarinka/", with the trailing slash kept.
    EXPECT_EQ(jinde.value(), p.aplikacni_data() + QStringLiteral("/Zelvarinka/"));
    EXPECT_TRUE(QFileInfo(jinde.value()).isDir());
}

TEST(Kontrola_hesla, AskedOnlyWhenAPasswordIsStored)
{
    // The stored hash comes from the same Hash_hesla the program uses, and each case puts it in
    // place of the HASH marker in the contents of password.txt.
    const QByteArray hash = Hash_hesla(QStringLiteral("heslo")).toUtf8();
    struct Pripad {
        const char* popis;
        bool nastaveni;
        const char* heslo; // nullptr: no password.txt
        bool zeptat;
    };
    // The callback may be called only when settings.ini exists and the first line of password.txt
    // holds the hash; in "empty first line" the hash on the second line must be ignored.
    const Pripad pripady[] = {
        {"stored", true, "HASH\r\n", true},
        {"first start ignores password.txt", false, "HASH\r\n", false},
        {"no password.txt", true, nullptr, false},
        {"empty first line", true, "\r\nHASH\r\n", false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        Docasny_program p;
        // Writing settings.ini makes this a later start; without it the password file must not be
        // read at all.
        if (c.nastaveni)
            p.Zapsat(p.data() + QStringLiteral("settings.ini"), "[Basic data]\r\nname=Jan\r\n");
        if (c.heslo)
            p.Zapsat(p.data() + QStringLiteral("password.txt"), QByteArray(c.heslo).replace("HASH", hash));
        int dotazu = 0;
        QString dotazany_hash;
        // The callback takes the place of the dialog and always refuses, so Kontrola_hesla must
        // return false exactly when it asked and true when it did not.
        const bool vstup = Kontrola_hesla(p.data(), [&](const QString& h) {
            ++dotazu;
            dotazany_hash = h;
            return false;
        });
        EXPECT_EQ(dotazu, c.zeptat ? 1 : 0);
        EXPECT_EQ(vstup, !c.zeptat);
        if (c.zeptat) {
            // The callback gets only the hash: the "\r\n" that ends the line in the file is not
            // part of it.
            EXPECT_EQ(dotazany_hash, QString::fromUtf8(hash));
        }
    }
}

namespace {

// Types the password into the real dialog when it appears and counts the dialogs.
struct Psani_hesla {
    // Counts answered dialogs; the Odpovidac stops its timer at the first dialog, so this is at
    // most 1.
    int dialogu = 0;
    std::unique_ptr<Odpovidac> odpovidac;
    explicit Psani_hesla(const QString& heslo)
    {
        // The lambda runs from the timer inside the dialog's own event loop, so typing and
        // pressing Return closes the dialog and lets the blocked start go on; a failed ASSERT_NE
        // returns only from the lambda.
        odpovidac = std::make_unique<Odpovidac>([this, heslo](QWidget* w) {
            auto* d = qobject_cast<Dialog_hesla*>(w);
            ASSERT_NE(d, nullptr);
            ++dialogu;
            // Napsat is needed because "tajné" has a letter outside ASCII.
            Napsat(d->heslo(), heslo);
            QTest::keyClick(d->heslo(), Qt::Key_Return);
        });
    }
};

} // namespace

TEST(Spustit, WrongPasswordEndsTheProgramRightOneStartsIt)
{
    // The false pass types "tajne" without the accent, which does not match the stored hash of
    // "tajné"; the true pass types the stored password exactly.
    for (const bool spravne : {false, true}) {
        SCOPED_TRACE(spravne);
        Docasny_program p;
        p.Zapsat(p.data() + QStringLiteral("settings.ini"), "[Basic data]\r\nname=Jan\r\n");
        p.Zapsat(p.data() + QStringLiteral("password.txt"), Hash_hesla(QStringLiteral("tajné")).toUtf8() + "\r\n");
        // The typist is created before Spustit so that its timer is already running when the
        // password dialog blocks.
        Psani_hesla psani(spravne ? QStringLiteral("tajné") : QStringLiteral("tajne"));
        Zaznam_zprav zaznam;
        Stav_programu stav;
        // Every message goes into zaznam.zpravy instead of a window, so an empty list later shows
        // that nothing was reported.
        stav.Nastavit_interakci(zaznam);
        const auto vysledek = Spustit(stav, Volby(p));
        EXPECT_EQ(psani.dialogu, 1);
        EXPECT_EQ(vysledek, spravne ? Vysledek_startu::pokracovat : Vysledek_startu::konec);
        EXPECT_TRUE(zaznam.zpravy.empty()); // ends silently
        if (spravne) {
            EXPECT_FALSE(stav.prvni_spusteni);
            EXPECT_EQ(stav.nastaveni.jmeno, QStringLiteral("Jan"));
            EXPECT_EQ(stav.hash_hesla, Hash_hesla(QStringLiteral("tajné")));
        } else {
            // Nothing was loaded after the refused password.
            EXPECT_TRUE(stav.registr.meny.empty());
        }
    }
}

TEST(Spustit, MissingRequiredFileIsReportedAndEndsOffline)
{
    Docasny_program p;
    // tips.xml is one of the Potrebne_soubory the fixture copied; with it gone and no service
    // address in the settings, the start reports one error and ends.
    ASSERT_TRUE(QFile::remove(p.program() + QStringLiteral("tips.xml")));
    Zaznam_zprav zaznam;
    Stav_programu stav;
    stav.Nastavit_interakci(zaznam);
    EXPECT_EQ(Spustit(stav, Volby(p)), Vysledek_startu::konec);
    ASSERT_EQ(zaznam.zpravy.size(), 1u);
    EXPECT_EQ(zaznam.zpravy[0].nazev_okna, QStringLiteral("Kontrola potřebných souborů"));
    EXPECT_EQ(zaznam.zpravy[0].text_zpravy, QStringLiteral("Chybí potřebný soubor. Nepodařilo se jej stáhnout."));
    EXPECT_EQ(zaznam.zpravy[0].typ, Druh_zpravy::chyba);
    EXPECT_TRUE(stav.adresa_sluzby.isEmpty());
}

TEST(Spustit, FirstStartLoadsReferenceDataAndTips)
{
    // No settings.ini is written, so this is a first start: no password is asked and only the
    // shipped reference data is loaded.
    Docasny_program p;
    Zaznam_zprav zaznam;
    Stav_programu stav;
    stav.Nastavit_interakci(zaznam);
    ASSERT_EQ(Spustit(stav, Volby(p)), Vysledek_startu::pokracovat);
    EXPECT_TRUE(stav.prvni_spusteni);
    EXPECT_EQ(stav.datova_slozka, p.data());
    EXPECT_FALSE(stav.registr.meny.empty());
    EXPECT_FALSE(stav.registr.banky.empty());
    EXPECT_FALSE(stav.registr.tipy.empty());
    EXPECT_TRUE(stav.registr.moje_firmy().empty());
    EXPECT_TRUE(stav.vychozi_firma.isEmpty());
    EXPECT_FALSE(stav.ID_pocitace.isEmpty());
    EXPECT_TRUE(zaznam.zpravy.empty());
}

TEST(Spustit, ServiceAddressComesFromTheSettings)
{
    // The fake service answers every request with status 200 and an empty body.
    zel::test::FakeHttpServer sluzba([](const zel::test::FakeRequest&) {
        return zel::test::FakeReply{200, {}, QByteArray()}; // no dates: nothing to download
    });
    Docasny_program p;
    p.Zapsat(p.data() + QStringLiteral("settings.ini"),
             "[Basic data]\r\nname=Jan\r\n[Service]\r\naddress=" + sluzba.url().toUtf8() + "\r\n");
    Zaznam_zprav zaznam;
    Stav_programu stav;
    stav.Nastavit_interakci(zaznam);
    ASSERT_EQ(Spustit(stav, Volby(p)), Vysledek_startu::pokracovat);
    EXPECT_EQ(stav.adresa_sluzby, sluzba.url());
    const auto dotazy = sluzba.requests();
    // The start makes exactly one POST to the check path, and its body names the bank files joined
    // by "|".
    ASSERT_EQ(dotazy.size(), 1u);
    EXPECT_EQ(dotazy[0].method, QByteArray("POST"));
    EXPECT_EQ(dotazy[0].path, QByteArray("/aktualizace/zelvarinka/kontrola.php"));
    EXPECT_TRUE(dotazy[0].body.contains("banks/CZ.dat|banks/SK.dat"));
}

// tips.xml or a font of the program folder is a named pipe: the start goes
// on without it at once (it used to wait for a writer and never showed the
// window).
TEST(Spustit, PipesInTheProgramFolderDoNotHoldTheStart)
{
    // Each pass puts a named pipe in place of one required file; a plain read of a pipe that has
    // no writer would block.
    for (const char* soubor : {"tips.xml", "fonts/OpenSans-Regular.ttf"}) {
        SCOPED_TRACE(soubor);
        Docasny_program p;
        p.Zapsat(p.data() + QStringLiteral("settings.ini"), "[Basic data]\r\nname=Jan\r\n");
        QFile::remove(p.program() + QString::fromLatin1(soubor));
        zel::test::NamedPipe roura(p.program() + QString::fromLatin1(soubor));
        Zaznam_zprav zaznam;
        Stav_programu stav;
        stav.Nastavit_interakci(zaznam);
        Vysledek_startu vysledek = Vysledek_startu::konec;
        // The start must return within 5000 ms.
        EXPECT_TRUE(zel::test::finishesWithin(5000, [&] { vysledek = Spustit(stav, Volby(p)); }, {&roura}));
        EXPECT_EQ(vysledek, Vysledek_startu::pokracovat);
        EXPECT_FALSE(stav.registr.meny.empty());
    }
}

TEST(Jedina_instance, SecondGuardRefusesWhileTheFirstHolds)
{
    // The lock lies in a temporary folder, away from the lock of a running program.
    QTemporaryDir dir;
    const QString zamek = dir.filePath(QStringLiteral("zelvarinka.lock"));
    // A unique_ptr lets the first guard be destroyed in the middle of the test to free the lock.
    auto prvni = std::make_unique<Jedina_instance>(zamek);
    ASSERT_TRUE(prvni->Ziskat());
    EXPECT_TRUE(prvni->Ziskat()); // asking again keeps it
    Jedina_instance druha(zamek);
    EXPECT_FALSE(druha.Ziskat());
    EXPECT_FALSE(druha.drzi());
    prvni.reset();
    Jedina_instance treti(zamek);
    EXPECT_TRUE(treti.Ziskat());
}

// The program is started while a first run holds it (open, or still ending
// its work after its window closed): the second start says so in a message
// and ends, instead of ending without a word.
TEST(Jedina_instance, ASecondStartSaysThatTheProgramRuns)
{
    QTemporaryDir runtime; // the user's runtime folder, where the lock lies
    QTemporaryDir snimky;
    // The default lock path follows XDG_RUNTIME_DIR, so the variable is pointed at the temporary
    // folder only while the first guard takes its lock; isNull tells an unset variable from an
    // empty one when restoring it.
    const QByteArray bylo = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    Jedina_instance prvni;
    const bool drzi = prvni.Ziskat();
    if (bylo.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", bylo);
    ASSERT_TRUE(drzi);
    ASSERT_TRUE(prvni.Vychozi_zamek() != QString() && QFileInfo(runtime.path()).isDir());

    QProcess druhy;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    // The child gets the same runtime folder, so it finds the lock the first guard holds; the
    // offscreen platform lets it run with no display.
    prostredi.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    prostredi.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program photographs the dialogs it shows and answers them.
    prostredi.insert(QStringLiteral("ZELVARINKA_SCREENSHOTS"), snimky.filePath(QStringLiteral("druhy-")));
    druhy.setProcessEnvironment(prostredi);
    druhy.start(QStringLiteral(ZELVARINKA_PROGRAM_DIR "/zelvarinka"), {});
    ASSERT_TRUE(druhy.waitForFinished(20000));
    EXPECT_EQ(druhy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(druhy.exitCode(), 0);
    // The screenshot prefix is "druhy-", so this file exists only if the second run showed its
    // message dialog.
    EXPECT_TRUE(QFileInfo::exists(snimky.filePath(QStringLiteral("druhy-message.png")))) << "no message was shown";
    EXPECT_FALSE(Text_druheho_spusteni().isEmpty());
}
