// The settings page's actions on the application context: a company taken
// over from the register becomes the current, default own company with its
// files; what changed is saved and is there after a restart; switching
// companies and taking another one over save first; and the page's own rules.

#include "app/settings_actions.h"
#include "store/company_images.h"

#include "core/system_info.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "store/settings_change.h"
#include "support/fixtures.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace zel;

namespace {

// Builds a DateTime on one fixed day from an hour and a minute, always with 7 seconds and 450
// milliseconds. The restart test expects the saved settings date back as 10:00:07 with no
// milliseconds, so the stored date keeps whole seconds only.
DateTime at(int h, int m)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 13), QTime(h, m, 7, 450)));
}

// Fills a company the way the register returns it: a fixed address, a VAT payer, and a DIC made by
// putting "CZ" before the IC. For example, fetched(..., "12345679") gets DIC "CZ12345679", which
// is the key the tests then expect in aktualni_firma and vychozi_firma.
Tfirma fetched(const char* nazev, const char* ic)
{
    Tfirma f;
    f.nazev = QString::fromUtf8(nazev);
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QStringLiteral("321");
    f.PSC = QStringLiteral("602 00");
    f.obec = QStringLiteral("Brno");
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QString::fromLatin1(ic);
    f.DIC = QStringLiteral("CZ") + f.IC;
    f.platce_DPH = Tplatce_DPH::ano;
    return f;
}

// One run of the program on a data folder. A Program built with another Program's dir reads what
// that one saved, which is how these tests model a restart, so the first Program must stay alive
// while the later ones use its folder.
struct Program {
    // Declared before app, so app is destroyed before the temporary folder is removed. When
    // another folder is passed in, this one stays empty and unused.
    QTemporaryDir dir;
    Kontext_aplikace app;
    // Scripted user interaction; the tests read its zpravy to confirm that no message reached the
    // user.
    test::Skriptovana_interakce user;
    explicit Program(const QTemporaryDir* data = nullptr)
    {
        // The interaction is set first, so any message from choosing the folders or loading the
        // data already goes to the scripted user.
        app.Nastavit_interakci(user);
        // The program folder comes from the build's ZELVARINKA_PROGRAM_DIR, and the data folder
        // from the passed directory or, without one, this object's own dir.
        EXPECT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), (data ? data : &dir)->path()).ok());
        // Loading the program data sets prvni_spusteni: true on an empty data folder, false on a
        // folder a previous run saved into.
        app.Nacist_data_programu();
    }
};

} // namespace

TEST(SettingsActions, ACompanyTakenOverIsThereAfterARestart)
{
    Program first;
    EXPECT_TRUE(first.app.prvni_spusteni);
    // Taking over makes the fetched company current and default under its DIC, and keeps the given
    // registration statement in the company's new settings.
    ASSERT_TRUE(
        Prevzit_moji_firmu(
            first.app, fetched("Zahradnictví Lípa s.r.o.", "12345679"),
            "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně, oddíl C, vložce 12345.",
            at(9, 30))
            .ok());
    EXPECT_EQ(first.app.aktualni_firma, "CZ12345679");
    EXPECT_EQ(first.app.vychozi_firma, "CZ12345679");
    EXPECT_EQ(first.app.nastaveni.jmeno, "Zahradnictví Lípa s.r.o.") << "an empty name takes the company's";
    // The company is in the register of own companies exactly once.
    ASSERT_EQ(first.app.registr.moje_firmy().size(), 1u);

    // Settings changed on the page, the form of address, a start-up password.
    Nactena_moje_firma& f = *first.app.firma;
    // These changes go only into the loaded company and the context in memory; nothing reaches
    // disk until Ulozit_zmeny, and the restart below depends on that save.
    f.nastaveni.nastaveni.doba_splatnosti = 21;
    f.nastaveni.nastaveni.format_cisla_bezne_faktury = QStringLiteral("FV{RRRR}{PPPP}");
    first.app.Nastavit_tykani(true);
    first.app.hash_hesla = Hash_hesla(QStringLiteral("tajné heslo"));
    first.app.nastaveni.jmeno = QStringLiteral("Jana Lípová");
    // at(10, 0) gives 10:00:07.450; this time becomes the settings date that is read back after
    // the restart.
    ASSERT_TRUE(Ulozit_zmeny(first.app, at(10, 0)).ok());

    // Same data folder, fresh context: everything checked below must come from the files the first
    // run wrote.
    Program second(&first.dir);
    EXPECT_FALSE(second.app.prvni_spusteni);
    EXPECT_EQ(second.app.vychozi_firma, "CZ12345679");
    EXPECT_EQ(second.app.nastaveni.jmeno, "Jana Lípová");
    EXPECT_TRUE(second.app.tykani());
    EXPECT_EQ(second.app.hash_hesla, Hash_hesla(QStringLiteral("tajné heslo")));
    // Starting does not load the default company. firma is dereferenced next, so this load must
    // succeed first.
    ASSERT_TRUE(second.app.Nacist_vychozi_firmu().ok());
    const Nactena_moje_firma& g = *second.app.firma;
    EXPECT_EQ(g.firma.nazev, "Zahradnictví Lípa s.r.o.");
    EXPECT_EQ(g.firma.platce_DPH, Tplatce_DPH::ano);
    EXPECT_EQ(g.nastaveni.nastaveni.doba_splatnosti, 21);
    EXPECT_EQ(g.nastaveni.nastaveni.format_cisla_bezne_faktury, "FV{RRRR}{PPPP}");
    // The registration statement given at takeover survived the save and reload, next to the
    // changed settings.
    EXPECT_TRUE(g.nastaveni.nastaveni.udaj_o_registraci.contains("vložce 12345")) << "kept for the new company";
    EXPECT_EQ(g.nastaveni.datum, DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 0, 7))));
    // Neither the first run nor the restart showed the user a message.
    EXPECT_TRUE(second.user.zpravy.empty());
}

TEST(SettingsActions, SwitchingCompaniesSavesTheOneLeft)
{
    Program p;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    // Each takeover makes the new company current; the first stays among the own companies, which
    // gives two.
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Beta s.r.o.", "27082440"), {}, at(9, 5)).ok());
    ASSERT_EQ(p.app.registr.moje_firmy().size(), 2u);
    EXPECT_EQ(p.app.aktualni_firma, "CZ27082440");

    // The phone changes only in memory for the current company. Reading it back after switching
    // away and back shows that the switch saved it.
    p.app.firma->nastaveni.nastaveni.telefon = QStringLiteral("+420 777 000 111");
    // Switching loads the company with the given DIC and makes it current.
    ASSERT_TRUE(Prepnout_firmu(p.app, "CZ12345679", at(9, 10)).ok());
    EXPECT_EQ(p.app.aktualni_firma, "CZ12345679");
    EXPECT_EQ(p.app.firma->firma.nazev, "Alfa s.r.o.");
    ASSERT_TRUE(Prepnout_firmu(p.app, "CZ27082440", at(9, 11)).ok());
    EXPECT_EQ(p.app.firma->nastaveni.nastaveni.telefon, "+420 777 000 111");

    // A company whose folder cannot be read leaves none current and says so.
    EXPECT_FALSE(Prepnout_firmu(p.app, "CZ/..", at(9, 12)).ok());
    // After a failed switch no company is current; the company that was current before the attempt
    // does not stay current.
    EXPECT_TRUE(p.app.aktualni_firma.isEmpty());
}

TEST(SettingsActions, TakingAnotherCompanyOverSavesTheOneLeft)
{
    Program p;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    // Changed in memory only; another company is taken over right after.
    p.app.firma->nastaveni.nastaveni.doba_splatnosti = 45;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Beta s.r.o.", "27082440"), {}, at(9, 5)).ok());
    EXPECT_EQ(p.app.aktualni_firma, "CZ27082440");
    // The new company starts from its own settings, not from those of the company it replaced.
    EXPECT_NE(p.app.firma->nastaveni.nastaveni.doba_splatnosti, 45) << "the new company has its own settings";

    ASSERT_TRUE(Prepnout_firmu(p.app, "CZ12345679", at(9, 10)).ok());
    // The value seen after switching back can only come from the save the second takeover made.
    EXPECT_EQ(p.app.firma->nastaveni.nastaveni.doba_splatnosti, 45);
    // None of these steps showed the user a message.
    EXPECT_TRUE(p.user.zpravy.empty());
}

TEST(SettingsActions, PageRules)
{
    Program p;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    // Expected enabled state of loading by the entered text. Blank text is refused. The IC of the
    // company already taken over is refused also with spaces around it, so the text is trimmed
    // before the check. Another IC or a name is allowed.
    const struct {
        const char* text;
        bool enabled;
    } load[] = {{"", false},           {"   ", false},     {"12345679", false},
                {" 12345679 ", false}, {"27082440", true}, {"Zelený kopec", true}};
    for (const auto& c : load)
        EXPECT_EQ(Lze_nacist_firmu(p.app.registr, QString::fromUtf8(c.text)), c.enabled) << c.text;

    // Cases for the start-up password: the message when the pair is refused, and whether a hash
    // comes out. "tajne" has five characters, one fewer than the message asks for, and "tajné1"
    // and "tajné2" differ only in their last character.
    const struct {
        const char* heslo;
        const char* znovu;
        const char* zprava;
        bool hash;
    } hesla[] = {
        {"tajne", "tajne", "Heslo musí být dlouhé minimálně 6 znaků", false},
        {"", "", "Heslo musí být dlouhé minimálně 6 znaků", false},
        {"tajné1", "tajné2", "Hesla se liší", false},
        {"tajné1", "tajné1", "", true},
    };
    for (const auto& c : hesla) {
        const Stav_hesla s = Posoudit_heslo(QString::fromUtf8(c.heslo), QString::fromUtf8(c.znovu));
        EXPECT_EQ(s.zprava, QString::fromUtf8(c.zprava)) << c.heslo;
        // A hash comes out exactly when the pair is accepted, with an empty message, and it equals
        // Hash_hesla of the password itself.
        EXPECT_EQ(s.hash.isEmpty(), !c.hash) << c.heslo;
        if (c.hash) {
            EXPECT_EQ(s.hash, Hash_hesla(QString::fromUtf8(c.heslo)));
        }
    }
}

namespace {

// Returns the whole file as bytes, or empty bytes when the file cannot be opened, so a missing
// file compares like an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A real PNG padded after its end to exactly `bytes` bytes (the picture
// stays the one it was).
QString pngOfSize(const QTemporaryDir& dir, const char* name, qint64 bytes)
{
    // A 40x20 picture; the image test checks this size later to show that the padding does not
    // change what decodes.
    QImage image(QSize(40, 20), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path, "PNG"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::Append));
    // Opened for appending, f.size() is the size of the PNG just written, so the padding is the
    // rest up to bytes; bytes must be at least that encoded size.
    f.write(QByteArray(bytes - f.size(), '\x5a'));
    f.close();
    // The file ends exactly at bytes, which puts one test file right on the limit and another one
    // byte past it.
    EXPECT_EQ(QFileInfo(path).size(), bytes);
    return path;
}

} // namespace

TEST(SettingsActions, ImageUpToTheLimitIsTakenALargerOrUndecodableOneChangesNothing)
{
    QTemporaryDir files;
    const QString exact = pngOfSize(files, "presne.png", kNejvetsi_obrazek);
    // The file at the limit is accepted and the one a byte larger is refused, so the limit is
    // inclusive.
    const QString over = pngOfSize(files, "vetsi.png", kNejvetsi_obrazek + 1);
    const QString noise = files.filePath(QStringLiteral("šum.png"));
    {
        QByteArray bytes(4096, '\0');
        quint32 x = 2463534242u; // xorshift: the same bytes every run, no image header
        // Each byte is the low 8 bits of the state after the three shift-and-xor steps, so the
        // 4096 bytes come out the same on every run.
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        QFile f(noise);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Logo and signature go through the same steps, each with a fresh Program, so nothing carries
    // over from one to the other.
    for (const Obrazek_firmy which : {Obrazek_firmy::logo, Obrazek_firmy::podpis}) {
        SCOPED_TRACE(which == Obrazek_firmy::logo ? "logo" : "signature");
        Program first;
        ASSERT_TRUE(Prevzit_moji_firmu(first.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
        Nactena_moje_firma& f = *first.app.firma;
        // References into the loaded company: they show what Nacist_obrazek and
        // Odebrat_obrazek_firmy change there without reading again, as long as firma keeps
        // pointing at the same company.
        const std::optional<QString>& file = which == Obrazek_firmy::logo ? f.logo : f.podpis;
        const QString& chosen =
            which == Obrazek_firmy::logo ? f.nastaveni.nastaveni.logo_cesta : f.nastaveni.nastaveni.podpis_cesta;

        // A folder where the copy goes: the image decodes, the copy fails,
        // and the message says so (not that the file is no picture).
        const QString v_ceste =
            QDir(first.app.Uloziste().slozka_firmy)
                .filePath(QString::fromLatin1(which == Obrazek_firmy::logo ? kJmeno_loga : kJmeno_podpisu)
                          + QStringLiteral(".png"));
        // A folder is made at the exact name the copy will take, with a folder inside it, so
        // writing the copy fails while the source image still decodes.
        ASSERT_TRUE(QDir().mkpath(v_ceste + QStringLiteral("/obsah")));
        const auto blocked = Nacist_obrazek(first.app, which, exact, at(9, 1));
        ASSERT_FALSE(blocked.ok());
        // The error begins with kObrazek_neulozen, which tells a failed copy apart from a file
        // that is no image.
        EXPECT_TRUE(blocked.error().startsWith(QString::fromUtf8(kObrazek_neulozen))) << blocked.error().toStdString();
        // A failed copy leaves the company with no image and no chosen path.
        EXPECT_FALSE(file.has_value());
        EXPECT_TRUE(chosen.isEmpty());
        // Removing the blocking folder lets the same call succeed next.
        ASSERT_TRUE(QDir(v_ceste).removeRecursively());

        // The result is a Result holding an optional image; here both the result and the image are
        // set.
        const auto taken = Nacist_obrazek(first.app, which, exact, at(9, 1));
        ASSERT_TRUE(taken.ok()) << taken.error().toStdString();
        ASSERT_TRUE(taken->has_value());
        // The decoded size is the 40x20 of the original, so the padding after the PNG end is
        // ignored by decoding.
        EXPECT_EQ((*taken)->obrazek.size(), QSize(40, 20));
        ASSERT_TRUE(file.has_value());
        // The copy sits in the company folder and keeps every byte of the source, padding
        // included, while the chosen path stays the source path.
        EXPECT_EQ(QFileInfo(*file).absolutePath(), QDir(first.app.Uloziste().slozka_firmy).absolutePath());
        EXPECT_EQ(readAll(*file), readAll(exact)) << "the copy in the company folder";
        EXPECT_EQ(chosen, exact);
        // Path, bytes and folder listing are kept for the checks after the refused calls.
        const QString copy = *file;
        const QByteArray copied = readAll(copy);
        const QStringList folder = QDir(first.app.Uloziste().slozka_firmy).entryList(QDir::Files);

        const auto larger = Nacist_obrazek(first.app, which, over, at(9, 2));
        ASSERT_FALSE(larger.ok());
        // One byte over the limit is refused with the size message and nothing is decoded.
        EXPECT_EQ(larger.error(), QStringLiteral("Maximální velikost souboru je 500kB."));
        const auto undecodable = Nacist_obrazek(first.app, which, noise, at(9, 3));
        ASSERT_FALSE(undecodable.ok());
        // The message names the file with native separators.
        EXPECT_EQ(undecodable.error(),
                  QStringLiteral("Soubor %1 se nepodařilo načíst jako obrázek.").arg(QDir::toNativeSeparators(noise)));

        // The company's image is the one taken before, its file untouched.
        EXPECT_EQ(file, copy);
        EXPECT_EQ(chosen, exact);
        EXPECT_EQ(readAll(copy), copied);
        EXPECT_EQ(QDir(first.app.Uloziste().slozka_firmy).entryList(QDir::Files), folder);
        // Saved so that the next Program can read the image choice.
        ASSERT_TRUE(Ulozit_zmeny(first.app, at(9, 4)).ok());

        Program second(&first.dir);
        ASSERT_TRUE(second.app.Nacist_vychozi_firmu().ok());
        // An empty path asks for the company's current image: the result is the copy in the
        // company folder, not a new choice.
        const auto again = Nacist_obrazek(second.app, which, QString(), at(10, 0));
        ASSERT_TRUE(again.ok());
        ASSERT_TRUE(again->has_value());
        EXPECT_EQ((*again)->soubor, copy);
        EXPECT_EQ((*again)->obrazek.size(), QSize(40, 20));

        // Removed: gone from the company, and still gone after a restart.
        ASSERT_TRUE(Odebrat_obrazek_firmy(second.app, which, at(10, 1)).ok());
        EXPECT_FALSE((which == Obrazek_firmy::logo ? second.app.firma->logo : second.app.firma->podpis).has_value());
        EXPECT_FALSE(QFileInfo::exists(copy));
        ASSERT_TRUE(Ulozit_zmeny(second.app, at(10, 2)).ok());
        Program third(&first.dir);
        ASSERT_TRUE(third.app.Nacist_vychozi_firmu().ok());
        EXPECT_FALSE((which == Obrazek_firmy::logo ? third.app.firma->logo : third.app.firma->podpis).has_value());
        // No image is no error: the result is ok with an empty optional.
        const auto none = Nacist_obrazek(third.app, which, QString(), at(11, 0));
        ASSERT_TRUE(none.ok());
        EXPECT_FALSE(none->has_value());
    }
}

TEST(SettingsActions, RoundingStepIsANumberFromOneHundredthToAThousand)
{
    // Accepted texts show a comma or a dot as the decimal separator, spaces around the number and
    // between digit groups dropped ("1 000" gives 1000), and trailing zeros allowed. Refused are
    // steps outside 0.01 to 1000 inclusive ("0", "0,009", "1000,01", "-1"), empty text, letters,
    // two separators and a unit after the number.
    const struct {
        const char* text;
        const char* krok; // nullptr: refused
    } cases[] = {
        {"1", "1"},        {"0,05", "0.05"},  {"0.5", "0.5"},   {" 0,01 ", "0.01"}, {"1000", "1000"},
        {"1 000", "1000"}, {"0,5000", "0.5"}, {"0", nullptr},   {"0,009", nullptr}, {"1000,01", nullptr},
        {"-1", nullptr},   {"", nullptr},     {"abc", nullptr}, {"1,2,3", nullptr}, {"5 Kč", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Money> krok = Precist_krok_zaokrouhleni(QString::fromUtf8(c.text));
        if (c.krok) {
            ASSERT_TRUE(krok.has_value()) << c.text;
            EXPECT_EQ(*krok, test::M(c.krok)) << c.text;
        } else {
            EXPECT_FALSE(krok.has_value()) << c.text;
        }
    }
}

TEST(SettingsActions, RoundingStepRoundsAtOnceAndIsThereAfterARestart)
{
    Program first;
    ASSERT_TRUE(Prevzit_moji_firmu(first.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    // CHF must be in the registry, because later lines dereference Najit_menu("CHF") without a
    // check.
    ASSERT_NE(first.app.registr.Najit_menu("CHF"), nullptr);
    // The EUR step before the change, to show that the change stays with CHF.
    const Money before = first.app.registr.Najit_menu("EUR")->zaokrouhleni;

    // The step changes in the registry at once, without any save.
    Nastavit_zaokrouhleni(first.app, QStringLiteral("CHF"), test::M("0.05"));
    EXPECT_EQ(first.app.registr.Najit_menu("CHF")->zaokrouhleni, test::M("0.05"));
    EXPECT_EQ(first.app.registr.Najit_menu("EUR")->zaokrouhleni, before) << "only that currency";
    const auto steps = Zaokrouhleni_men(first.app.registr);
    const auto chf = std::find_if(steps.begin(), steps.end(), [](const Tzaokrouhleni& z) { return z.mena == "CHF"; });
    ASSERT_NE(chf, steps.end());
    EXPECT_EQ(chf->zaokrouhleni, test::M("0.05"));
    // The new step makes the company's settings differ from their saved copy zaloha.
    EXPECT_TRUE(Nastaveni_pozmeneno(first.app.firma->nastaveni, first.app.firma->zaloha, true));
    ASSERT_TRUE(Ulozit_zmeny(first.app, at(9, 5)).ok());
    // The step is written to rounding.dat in the company folder as "CHF;0.05" ended by CR LF.
    EXPECT_TRUE(readAll(QDir(first.app.Uloziste().slozka_firmy).filePath(QStringLiteral("rounding.dat")))
                    .contains("CHF;0.05\r\n"));

    Program second(&first.dir);
    ASSERT_TRUE(second.app.Nacist_vychozi_firmu().ok());
    EXPECT_EQ(second.app.registr.Najit_menu("CHF")->zaokrouhleni, test::M("0.05"));
    EXPECT_EQ(second.app.registr.Najit_menu("EUR")->zaokrouhleni, before);
    // After loading, the settings and their copy agree again.
    EXPECT_FALSE(Nastaveni_pozmeneno(second.app.firma->nastaveni, second.app.firma->zaloha, true));
}
