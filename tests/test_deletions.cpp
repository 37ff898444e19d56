// Deletion logs and the identifiers made from company names.

#include "store/deletions.h"

#include "core/registry.h"
#include "store/store_context.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

TEST(Deletions, LogLinesRoundTrip)
{
    QTemporaryDir dir;
    Registr r;
    // The company folder sits below the data folder; the per-company logs go there, and the
    // company log is written relative to the data folder.
    Kontext_uloziste ctx{r, dir.path() + "/", dir.path() + "/my companies/CZ1/"};
    const DateTime when = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)));
    // A log line is the moment as yyyy-MM-dd HH:mm:ss, a semicolon and then the number exactly as
    // given.
    EXPECT_EQ(Radek_smazani(when, "2024001"), "2024-03-31 14:05:09;2024001");
    ASSERT_TRUE(Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_faktur(ctx, Tsmer::odchozi),
                                      Radek_smazani(when, "2024001"))
                    .ok());
    // This number contains the separator itself; reading it back as "FA;2" shows that a line is
    // split only at its first semicolon.
    ASSERT_TRUE(
        Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_faktur(ctx, Tsmer::odchozi), Radek_smazani(when, "FA;2"))
            .ok());
    ASSERT_TRUE(Pripsat_radek_smazani(ctx.datova_slozka,
                                      Log_smazanych_pokladnich_dokladu(ctx, Tpokladni_doklad_smer::vydajovy),
                                      Radek_smazani(when, "VP1"))
                    .ok());
    ASSERT_TRUE(
        Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_partneru(ctx), Radek_smazani(when, "Novák")).ok());
    ASSERT_TRUE(
        Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_firem(ctx), Radek_smazani(when, "Novák, Brno")).ok());
    // A damaged line is skipped, the others are read.
    test::writeFile(ctx.slozka_firmy, "supplier invoices/deleted.dat", "garbage\r\n2024-03-31 14:05:09;P7\r\n");

    // The outgoing-invoice log holds just the two lines appended to it, each ended by CRLF; the
    // supplier-invoice log written above is a separate file.
    QFile log(Log_smazanych_faktur(ctx, Tsmer::odchozi));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "2024-03-31 14:05:09;2024001\r\n2024-03-31 14:05:09;FA;2\r\n");

    Nacist_smazane(ctx);
    // Three entries: the two outgoing lines plus "P7" from the supplier-invoice log. The "garbage"
    // line is dropped.
    ASSERT_EQ(r.smazane_faktury().size(), 3u);
    EXPECT_EQ(r.smazane_faktury()[0].cislo, "2024001");
    EXPECT_EQ(r.smazane_faktury()[0].smer, Tsmer::odchozi);
    EXPECT_EQ(r.smazane_faktury()[0].datum_smazani.toQDateTime(), when.toQDateTime());
    EXPECT_EQ(r.smazane_faktury()[1].cislo, "FA;2");
    // The outgoing log's entries come first and the incoming ones after them, each entry's
    // direction taken from the log it was read from.
    EXPECT_EQ(r.smazane_faktury()[2].smer, Tsmer::prichozi);
    ASSERT_EQ(r.smazane_pokladni_doklady().size(), 1u);
    EXPECT_EQ(r.smazane_pokladni_doklady()[0].smer, Tpokladni_doklad_smer::vydajovy);
    ASSERT_EQ(r.smazani_partneri().size(), 1u);
    // "NOVÁK" finds the partner logged as "Novák", so this lookup ignores letter case, diacritics
    // included.
    EXPECT_TRUE(Najit_smazaneho_partnera(r, "NOVÁK"));
    ASSERT_EQ(r.smazane_firmy().size(), 1u);
    EXPECT_EQ(r.smazane_firmy()[0].ID, "Novák, Brno");
    // Loading again replaces the lists.
    Nacist_smazane(ctx);
    // A second load gives 3 entries again rather than 6, because the lists are replaced and not
    // appended to.
    EXPECT_EQ(r.smazane_faktury().size(), 3u);
}

TEST(Deletions, IdentifierTextAtEachLevel)
{
    Tfirma f;
    f.nazev = "Novák";
    f.zeme = "Česká republika";
    f.PSC = "602 00";
    f.obec = "Brno";
    f.ulice = "Dlouhá";
    f.cislo_domovni = "12";
    // Each level adds detail: 1 the town, 2 the street and house number, 3 the postal code before
    // the town, and 4 the country.
    const char* expected[] = {
        "Novák",
        "Novák, Brno",
        "Novák, Brno, Dlouhá 12",
        "Novák, 602 00 Brno, Dlouhá 12",
        "Novák, Česká republika, 602 00 Brno, Dlouhá 12",
    };
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(Text_ID_firmy(f, level), QString::fromUtf8(expected[level])) << level;
    Tfirma sparse;
    sparse.nazev = "X";
    sparse.obec = "Ostrava";
    sparse.cislo_domovni = "5";
    // With no postal code, level 3 shows the town as level 1 does, and with no street the house
    // number stands alone.
    EXPECT_EQ(Text_ID_firmy(sparse, 3), "X, Ostrava, 5") << "no postal code: the town as at level 1";
    sparse.obec.clear();
    EXPECT_EQ(Text_ID_firmy(sparse, 1), "X");
}

// For each name the test checks both the cleaned file name and the identifier made from it.
TEST(Deletions, CleaningNames)
{
    struct Case {
        const char* name;
        const char* cleaned;
        const char* identifier;
    } cases[] = {
        {"A/B: test?", "A-B- test", "A-B- test"},
        {" -XY- ", "XY", "XY"},
        {"A", "", "A"},
        {"---", "", "firma"},
        {"", "", "firma"},
        {"a<b>c|d*e\"f\\g", "a-b-c-d-e-f-g", "a-b-c-d-e-f-g"},
        {"x---y", "x--y", "x--y"}, // "--" folded once, left to right
        {"Žlutý kůň, s.r.o.", "Žlutý kůň, s.r.o.", "Žlutý kůň, s.r.o."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ocistit_nazev_souboru(QString::fromUtf8(c.name)), QString::fromUtf8(c.cleaned)) << c.name;
        EXPECT_EQ(Identifikator_z_textu(QString::fromUtf8(c.name)), QString::fromUtf8(c.identifier)) << c.name;
    }
}
