// The display scale levels and the widened grid columns.

#include "core/display_scale.h"

#include <gtest/gtest.h>

using namespace zel;

TEST(Meritko_zobrazeni, LevelsByWindowWidth)
{
    struct Pripad {
        int sirka, uroven;
        double f1, f2;
    };
    for (const Pripad& p : {Pripad{1025, 0, 1.0, 1.0}, Pripad{1300, 0, 1.0, 1.0}, Pripad{1301, 1, 1.25, 1.064},
                            Pripad{1600, 1, 1.25, 1.064}, Pripad{1601, 2, 1.5, 1.13}}) {
        const auto m = Urcit_meritko(p.sirka);
        EXPECT_EQ(m.uroven, p.uroven) << p.sirka;
        EXPECT_DOUBLE_EQ(m.faktor1, p.f1) << p.sirka;
        EXPECT_DOUBLE_EQ(m.faktor2, p.f2) << p.sirka;
    }
}

TEST(Meritko_zobrazeni, GridColumnsWiden)
{
    EXPECT_EQ(Rozsirit_sloupec(100, Urcit_meritko(1000), 1), 100);
    // Level 1: width / 16, plus for dialogs width × 0.25.
    EXPECT_EQ(Rozsirit_sloupec(160, Urcit_meritko(1400), 0), 170);
    EXPECT_EQ(Rozsirit_sloupec(160, Urcit_meritko(1400), 1), 210);
    // Level 2: width / 8, plus width × 0.5.
    EXPECT_EQ(Rozsirit_sloupec(80, Urcit_meritko(1700), 0), 90);
    EXPECT_EQ(Rozsirit_sloupec(80, Urcit_meritko(1700), 1), 130);
}

TEST(Velikost_okna, FitsTheAvailableAreaOfTheScreen)
{
    struct Pripad {
        int sirka, vyska, ulozena;
        int v_sirka, v_vyska, min_sirka, min_vyska;
    };
    for (const Pripad& p : {
             // A full HD screen: the design size, or the height the user left;
             // the user may still make it as small as the smallest window.
             Pripad{1920, 1040, 0, 1017, 654, 1000, 520},
             Pripad{1920, 1040, 800, 1017, 800, 1000, 520},
             Pripad{1920, 1040, 2000, 1017, 1009, 1000, 520},
             // 1366 × 768 at 125 %: 1093 × 614 logical, less a 40 px task bar.
             Pripad{1093, 574, 654, 1017, 543, 1000, 520},
             // A 1024 × 600 netbook, without and with a 40 px task bar.
             Pripad{1024, 600, 0, 1008, 569, 1000, 520},
             Pripad{1024, 560, 654, 1008, 529, 1000, 520},
             // Smaller than the pages can be used at: the smallest window.
             Pripad{640, 400, 0, 1000, 520, 1000, 520},
         }) {
        const Velikost_okna v = Urcit_velikost_okna(p.sirka, p.vyska, 16, 31, p.ulozena);
        EXPECT_EQ(v.sirka, p.v_sirka) << p.sirka << "x" << p.vyska;
        EXPECT_EQ(v.vyska, p.v_vyska) << p.sirka << "x" << p.vyska;
        EXPECT_EQ(v.min_sirka, p.min_sirka) << p.sirka << "x" << p.vyska;
        EXPECT_EQ(v.min_vyska, p.min_vyska) << p.sirka << "x" << p.vyska;
    }
}
