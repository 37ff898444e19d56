// The settings page's actions on the application context: a company taken
// over from the register becomes the current, default own company with its
// files; what changed is saved and is there after a restart; switching
// companies and taking another one over save first; and the page's own rules.

#include "app/settings_actions.h"

#include "core/system_info.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "support/fixtures.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

DateTime at(int h, int m)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 13), QTime(h, m, 7, 450)));
}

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

struct Program {
    QTemporaryDir dir;
    Kontext_aplikace app;
    test::Skriptovana_interakce user;
    explicit Program(const QTemporaryDir* data = nullptr)
    {
        app.Nastavit_interakci(user);
        EXPECT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), (data ? data : &dir)->path()).ok());
        app.Nacist_data_programu();
    }
};

} // namespace

TEST(SettingsActions, ACompanyTakenOverIsThereAfterARestart)
{
    Program first;
    EXPECT_TRUE(first.app.prvni_spusteni);
    ASSERT_TRUE(Prevzit_moji_firmu(first.app, fetched("Zahradnictví Lípa s.r.o.", "12345679"),
                                   "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně, oddíl C, vložce 12345.",
                                   at(9, 30))
                    .ok());
    EXPECT_EQ(first.app.aktualni_firma, "CZ12345679");
    EXPECT_EQ(first.app.vychozi_firma, "CZ12345679");
    EXPECT_EQ(first.app.nastaveni.jmeno, "Zahradnictví Lípa s.r.o.") << "an empty name takes the company's";
    ASSERT_EQ(first.app.registr.moje_firmy().size(), 1u);

    // Settings changed on the page, the form of address, a start-up password.
    Nactena_moje_firma& f = *first.app.firma;
    f.nastaveni.nastaveni.doba_splatnosti = 21;
    f.nastaveni.nastaveni.format_cisla_bezne_faktury = QStringLiteral("FV{RRRR}{PPPP}");
    first.app.Nastavit_tykani(true);
    first.app.hash_hesla = Hash_hesla(QStringLiteral("tajné heslo"));
    first.app.nastaveni.jmeno = QStringLiteral("Jana Lípová");
    ASSERT_TRUE(Ulozit_zmeny(first.app, at(10, 0)).ok());

    Program second(&first.dir);
    EXPECT_FALSE(second.app.prvni_spusteni);
    EXPECT_EQ(second.app.vychozi_firma, "CZ12345679");
    EXPECT_EQ(second.app.nastaveni.jmeno, "Jana Lípová");
    EXPECT_TRUE(second.app.tykani());
    EXPECT_EQ(second.app.hash_hesla, Hash_hesla(QStringLiteral("tajné heslo")));
    ASSERT_TRUE(second.app.Nacist_vychozi_firmu().ok());
    const Nactena_moje_firma& g = *second.app.firma;
    EXPECT_EQ(g.firma.nazev, "Zahradnictví Lípa s.r.o.");
    EXPECT_EQ(g.firma.platce_DPH, Tplatce_DPH::ano);
    EXPECT_EQ(g.nastaveni.nastaveni.doba_splatnosti, 21);
    EXPECT_EQ(g.nastaveni.nastaveni.format_cisla_bezne_faktury, "FV{RRRR}{PPPP}");
    EXPECT_TRUE(g.nastaveni.nastaveni.udaj_o_registraci.contains("vložce 12345")) << "kept for the new company";
    EXPECT_EQ(g.nastaveni.datum, DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 0, 7))));
    EXPECT_TRUE(second.user.zpravy.empty());
}

TEST(SettingsActions, SwitchingCompaniesSavesTheOneLeft)
{
    Program p;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Beta s.r.o.", "27082440"), {}, at(9, 5)).ok());
    ASSERT_EQ(p.app.registr.moje_firmy().size(), 2u);
    EXPECT_EQ(p.app.aktualni_firma, "CZ27082440");

    p.app.firma->nastaveni.nastaveni.telefon = QStringLiteral("+420 777 000 111");
    ASSERT_TRUE(Prepnout_firmu(p.app, "CZ12345679", at(9, 10)).ok());
    EXPECT_EQ(p.app.aktualni_firma, "CZ12345679");
    EXPECT_EQ(p.app.firma->firma.nazev, "Alfa s.r.o.");
    ASSERT_TRUE(Prepnout_firmu(p.app, "CZ27082440", at(9, 11)).ok());
    EXPECT_EQ(p.app.firma->nastaveni.nastaveni.telefon, "+420 777 000 111");

    // A company whose folder cannot be read leaves none current and says so.
    EXPECT_FALSE(Prepnout_firmu(p.app, "CZ/..", at(9, 12)).ok());
    EXPECT_TRUE(p.app.aktualni_firma.isEmpty());
}

TEST(SettingsActions, TakingAnotherCompanyOverSavesTheOneLeft)
{
    Program p;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    p.app.firma->nastaveni.nastaveni.doba_splatnosti = 45;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Beta s.r.o.", "27082440"), {}, at(9, 5)).ok());
    EXPECT_EQ(p.app.aktualni_firma, "CZ27082440");
    EXPECT_NE(p.app.firma->nastaveni.nastaveni.doba_splatnosti, 45) << "the new company has its own settings";

    ASSERT_TRUE(Prepnout_firmu(p.app, "CZ12345679", at(9, 10)).ok());
    EXPECT_EQ(p.app.firma->nastaveni.nastaveni.doba_splatnosti, 45);
    EXPECT_TRUE(p.user.zpravy.empty());
}

TEST(SettingsActions, PageRules)
{
    Program p;
    ASSERT_TRUE(Prevzit_moji_firmu(p.app, fetched("Alfa s.r.o.", "12345679"), {}, at(9, 0)).ok());
    const struct {
        const char* text;
        bool enabled;
    } load[] = {{"", false}, {"   ", false}, {"12345679", false}, {" 12345679 ", false}, {"27082440", true},
                {"Zelený kopec", true}};
    for (const auto& c : load)
        EXPECT_EQ(Lze_nacist_firmu(p.app.registr, QString::fromUtf8(c.text)), c.enabled) << c.text;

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
        EXPECT_EQ(s.hash.isEmpty(), !c.hash) << c.heslo;
        if (c.hash) {
            EXPECT_EQ(s.hash, Hash_hesla(QString::fromUtf8(c.heslo)));
        }
    }
}
