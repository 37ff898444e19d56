// The program's version with its date, the start's decision after an
// update, the About dialog's status line and the new version's web page.

#include "core/program_version.h"

#include <gtest/gtest.h>

using namespace zel;

TEST(Verze, VersionWithItsDate)
{
    EXPECT_EQ(Verze_s_datem(QStringLiteral("2608291")), QStringLiteral("2608291 (29.08.2026)"));
    EXPECT_EQ(Verze_s_datem(QStringLiteral("2612130")), QStringLiteral("2612130 (13.12.2026)"));
    EXPECT_EQ(Verze_s_datem(QStringLiteral("3001019")), QStringLiteral("3001019 (01.01.2030)"));
}

TEST(Verze, StartAfterAnUpdateShowsWhatIsNewOtherwiseChecks)
{
    struct Pripad {
        bool prvni;
        const char* posledni;
        Krok_verze krok;
    };
    const Pripad pripady[] = {
        {true, "0", Krok_verze::nic}, // the first start welcomes instead
        {true, "2608291", Krok_verze::nic},
        {false, "0", Krok_verze::nova_verze}, // no last_version yet: an older program saved
        {false, "2608291", Krok_verze::nova_verze},
        {false, "2612129", Krok_verze::nova_verze}, // compared as numbers
        {false, "2612130", Krok_verze::zjistit_verzi},
        {false, "2701010", Krok_verze::zjistit_verzi}, // a newer program saved last: nothing new here
        {false, "", Krok_verze::nova_verze},
        {false, " 2612130 ", Krok_verze::zjistit_verzi},
        {false, "abc", Krok_verze::nova_verze}, // unreadable counts as 0
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(Krok_verze_pri_startu(p.prvni, QString::fromUtf8(p.posledni), QStringLiteral("2612130")), p.krok)
            << p.prvni << " '" << p.posledni << "'";
    // Numbers, not texts: "999" is older than "2612130" though it sorts after it.
    EXPECT_TRUE(Je_aktualizovano(QStringLiteral("999"), QStringLiteral("2612130")));
    EXPECT_FALSE(Je_aktualizovano(QStringLiteral("2612130"), QStringLiteral("999")));
}

TEST(Verze, StatusLinesAndValues)
{
    EXPECT_EQ(static_cast<int>(Stav_verze::zastarala), 0);
    EXPECT_EQ(static_cast<int>(Stav_verze::aktualni), 1);
    EXPECT_EQ(static_cast<int>(Stav_verze::chyba), 2);
    EXPECT_EQ(static_cast<int>(Stav_verze::nezjisten), 3);
    EXPECT_EQ(Text_stavu_verze(Stav_verze::zastarala), QStringLiteral("Verze není aktuální."));
    EXPECT_EQ(Text_stavu_verze(Stav_verze::aktualni), QStringLiteral("Verze je aktuální."));
    EXPECT_EQ(Text_stavu_verze(Stav_verze::chyba), QStringLiteral("Nepodařilo se zjistit aktuální verzi."));
    EXPECT_TRUE(Text_stavu_verze(Stav_verze::nezjisten).isEmpty());
}

TEST(Verze, AboutButtonOnlyForWhatTheProgramCanDo)
{
    using T = Tlacitko_verze;
    const T zjistit{true, QStringLiteral("Zjistit verzi")};
    const T aktualizovat{true, QStringLiteral("Aktualizovat")};
    const T nic{false, QStringLiteral("Zjistit verzi")};
    // A program that checks and updates.
    EXPECT_EQ(Tlacitko_o_programu(Stav_verze::nezjisten, true, true), zjistit);
    EXPECT_EQ(Tlacitko_o_programu(Stav_verze::chyba, true, true), zjistit);
    EXPECT_EQ(Tlacitko_o_programu(Stav_verze::zastarala, true, true), aktualizovat);
    EXPECT_EQ(Tlacitko_o_programu(Stav_verze::aktualni, true, true), nic);
    // Without the version check there is nothing to press.
    for (Stav_verze s : {Stav_verze::nezjisten, Stav_verze::chyba, Stav_verze::aktualni})
        EXPECT_FALSE(Tlacitko_o_programu(s, false, false).zobrazeno);
    // Without the update an outdated version offers no "Aktualizovat".
    EXPECT_FALSE(Tlacitko_o_programu(Stav_verze::zastarala, true, false).zobrazeno);
}

TEST(Verze, NewVersionPage)
{
    EXPECT_EQ(Odkaz_nove_verze(QStringLiteral("https://www.zelvarinka.cz"), QStringLiteral("2612130"),
                               QStringLiteral("CZ12345678")),
              QStringLiteral("https://www.zelvarinka.cz/zdroj/nova-verze-2612130/CZ12345678"));
    EXPECT_EQ(Odkaz_nove_verze(QStringLiteral("https://www.zelvarinka.cz"), QStringLiteral("2612130"), QString()),
              QStringLiteral("https://www.zelvarinka.cz/zdroj/nova-verze-2612130/"));
}
