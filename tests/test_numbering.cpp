// Document numbers: sequences per type, direction, format and period; the
// sequence part, variable symbol and settings sample; hand-typed numbers.

#include "core/numbering.h"

#include "core/registry.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

// This format is shared by most cases below. For 31 March 2024 the expectations turn it into
// 2403310001.
const QString kStandard = QStringLiteral("{R}{M}{D}{PPPP}");

// The helper adds an invoice with the given number and format. Direction and type default to an
// outgoing standard invoice.
void addInvoice(Registr& r, const QString& cislo, const QString& format, Tsmer smer = Tsmer::odchozi,
                Ttyp_dokladu typ = Ttyp_dokladu::bezna)
{
    auto f = Vytvorit_fakturu(typ);
    f->cislo = cislo;
    f->format_cisla = format;
    f->smer = smer;
    r.Pridat_fakturu(std::move(f));
}

// On failure the helper records a test error and returns "<error>", so the caller's comparison
// also fails instead of reading an empty value.
QString next(const Registr& r, const QString& format, QDate d, Tsmer smer = Tsmer::odchozi,
             Ttyp_dokladu typ = Ttyp_dokladu::bezna)
{
    const auto n = Nove_cislo(r, typ, smer, format, d);
    EXPECT_TRUE(n.ok()) << n.error().toStdString();
    return n.valueOr(QStringLiteral("<error>"));
}

} // namespace

TEST(Numbering, NextNumberWithinTypeDirectionFormatAndPeriod)
{
    Registr r;
    addInvoice(r, "2403310001", kStandard);
    addInvoice(r, "2403310007", kStandard);
    addInvoice(r, "2403310050", kStandard, Tsmer::prichozi);                        // incoming: its own sequence
    addInvoice(r, "2403310090", QString());                                         // typed by hand, not confirmed
    addInvoice(r, "2403310070", kStandard, Tsmer::odchozi, Ttyp_dokladu::proforma); // another type
    // The next number follows the highest sequence number of the matching invoices: after 0001 and
    // 0007 it gives 0008, leaving the gap unfilled. Numbers with another direction, type or an
    // empty format do not count.
    EXPECT_EQ(next(r, kStandard, QDate(2024, 3, 31)), "2403310008");
    // A different day is a different period under this format, so the sequence starts again at
    // 0001.
    EXPECT_EQ(next(r, kStandard, QDate(2024, 4, 1)), "2404010001");
    EXPECT_EQ(next(r, kStandard, QDate(2024, 3, 31), Tsmer::prichozi), "2403310051");
    // A wider sequence than its run, and the first number of a year.
    Registr y;
    // With no earlier invoice, the sequence starts at 1, padded to the three characters of {PPP}.
    EXPECT_EQ(next(y, "FA{RR}-{PPP}", QDate(2024, 1, 5)), "FA2024-001");
    addInvoice(y, "FA2024-999", "FA{RR}-{PPP}");
    // After 999 the number grows to four digits instead of wrapping to 000.
    EXPECT_EQ(next(y, "FA{RR}-{PPP}", QDate(2024, 6, 1)), "FA2024-1000");
    addInvoice(y, "FA2024-1000", "FA{RR}-{PPP}");
    // "1000" reads back as 100 by the run's width; the sequence still never repeats a number.
    EXPECT_EQ(next(y, "FA{RR}-{PPP}", QDate(2024, 6, 1)), "FA2024-1001");
    // A new year is a new period for {RR}, so the sequence returns to 001.
    EXPECT_EQ(next(y, "FA{RR}-{PPP}", QDate(2025, 1, 1)), "FA2025-001");
}

TEST(Numbering, SpecialFormatsAndFaultyCandidates)
{
    Registr r;
    // An empty format yields an empty number.
    EXPECT_EQ(next(r, QString(), QDate(2024, 1, 1)), "");
    // A format without {P} yields "0".
    EXPECT_EQ(next(r, "FA{R}", QDate(2024, 1, 1)), "0");
    // A number of the format whose sequence characters are not digits is no candidate.
    addInvoice(r, "24-ABC", "{R}-{PPP}");
    addInvoice(r, "24-004", "{R}-{PPP}");
    // The candidate with letters in its sequence part is skipped, so 004 is the highest and 005
    // follows.
    EXPECT_EQ(next(r, "{R}-{PPP}", QDate(2024, 2, 2)), "24-005");
    // A hand-typed number that happens to equal the next one is skipped.
    addInvoice(r, "24-005", QString());
    EXPECT_EQ(next(r, "{R}-{PPP}", QDate(2024, 2, 2)), "24-006");
    // Only {M}: restarts with each month number, whatever the year.
    Registr m;
    addInvoice(m, "03-0004", "{M}-{PPPP}");
    EXPECT_EQ(next(m, "{M}-{PPPP}", QDate(2025, 3, 9)), "03-0005");
    // Cash receipts of one direction share their sequence; the other direction does not count.
    auto receipt = std::make_unique<Tpokladni_doklad>();
    receipt->cislo = "PP2403310004";
    receipt->format_cisla = "PP{R}{M}{D}{PPPP}";
    m.Pridat_pokladni_doklad(std::move(receipt));
    // The receiving cash receipt continues from the stored PP...0004. The spending type, with the
    // same format and date, starts at 0001, so the two types keep separate sequences.
    EXPECT_EQ(next(m, "PP{R}{M}{D}{PPPP}", QDate(2024, 3, 31), Tsmer::odchozi, Ttyp_dokladu::prijmovy_pokladni),
              "PP2403310005");
    EXPECT_EQ(next(m, "PP{R}{M}{D}{PPPP}", QDate(2024, 3, 31), Tsmer::odchozi, Ttyp_dokladu::vydajovy_pokladni),
              "PP2403310001");
}

TEST(Numbering, FormatCheck)
{
    struct Case {
        const char* format;
        const char* error; // empty: accepted
    } cases[] = {
        {"{R}{M}{D}{PPPP}", ""},
        {"FA{RR}-{P}", ""},
        {"{R}{M}", "Číslo musí obsahovat pořadové číslo {P}"},
        {"{PPP", "Číslo musí obsahovat pořadové číslo {P}"},
        {"{R}{R}{PPP}", "Značka {R} smí být ve formátu čísla jen jednou."},
        {"{PP}-{PP}", "Formát čísla smí obsahovat pořadové číslo {P} jen jednou."},
        {"{X}{PPP}", "Formát čísla obsahuje složenou závorku, která nepatří k žádné značce."},
        {"FA}{PPP}", "Formát čísla obsahuje složenou závorku, která nepatří k žádné značce."},
    };
    for (const auto& c : cases) {
        const auto result = ZkontrolovatCislo(QString::fromUtf8(c.format));
        EXPECT_EQ(result.error(), QString::fromUtf8(c.error)) << c.format;
        // An empty expected error means the format is accepted. Only rejected formats are then
        // tried with Nove_cislo.
        if (*c.error) {
            // A malformed format read from a file gives no number rather than a broken one.
            Registr r;
            const auto n =
                Nove_cislo(r, Ttyp_dokladu::bezna, Tsmer::odchozi, QString::fromUtf8(c.format), QDate(2024, 1, 1));
            // A rejected format may either fail or produce "0". Both count as giving no usable
            // number.
            EXPECT_TRUE(!n.ok() || *n == "0") << c.format;
        }
    }
}

TEST(Numbering, PeriodSequencePartAndVariableSymbol)
{
    EXPECT_TRUE(Stejne_obdobi("2403310001", kStandard, QDate(2024, 3, 31)));
    EXPECT_FALSE(Stejne_obdobi("2403310001", kStandard, QDate(2024, 3, 30)));
    EXPECT_TRUE(Stejne_obdobi("FA2024-001", "FA{RR}-{PPP}", QDate(2024, 12, 31)));
    // A format with no date token treats every date as the same period.
    EXPECT_TRUE(Stejne_obdobi("X-77", "X-{PP}", QDate(1999, 1, 1)));
    EXPECT_EQ(Vzit_poradove_cislo("2403310012", kStandard), "0012");
    EXPECT_EQ(Vzit_poradove_cislo("FA2024-017", "FA{RR}-{PPP}"), "017");
    // Without a format, or with a format lacking {P}, the sequence part is "0".
    EXPECT_EQ(Vzit_poradove_cislo("2403310012", QString()), "0");
    EXPECT_EQ(Vzit_poradove_cislo("X", "X{R}"), "0");
    EXPECT_EQ(Variabilni_symbol("PP2403310012"), "2403310012");
    EXPECT_EQ(Variabilni_symbol("FA-24/017"), "24017");
    // Only digits are kept, and only the last ten of them. Twelve digits lose their first two, and
    // no digits at all give an empty symbol.
    EXPECT_EQ(Variabilni_symbol("123456789012"), "3456789012");
    EXPECT_EQ(Variabilni_symbol("ABC"), "");
}

TEST(Numbering, SettingsSample)
{
    Registr r;
    // The sample shows the first number with its length, followed by the variable symbol. The word
    // for characters changes with the count: 1 znak, 3 znaky, 10 znaků.
    EXPECT_EQ(Ukazka_cisla(r, Ttyp_dokladu::bezna, kStandard, QDate(2024, 3, 31)),
              "2403310001 (10 znaků), VS: 2403310001 (10 znaků)");
    // The spending cash receipt sample has no VS part.
    EXPECT_EQ(Ukazka_cisla(r, Ttyp_dokladu::vydajovy_pokladni, "VP{R}{M}{D}{PPPP}", QDate(2024, 3, 31)),
              "VP2403310001 (12 znaků)");
    EXPECT_EQ(Ukazka_cisla(r, Ttyp_dokladu::bezna, "{P}", QDate(2024, 3, 31)), "1 (1 znak), VS: 1 (1 znak)");
    EXPECT_EQ(Ukazka_cisla(r, Ttyp_dokladu::bezna, "A{PP}", QDate(2024, 3, 31)), "A01 (3 znaky), VS: 01 (2 znaky)");
    EXPECT_EQ(Ukazka_cisla(r, Ttyp_dokladu::bezna, QString(), QDate(2024, 3, 31)), "");
    // The default format of each of the seven types passes ZkontrolovatCislo.
    for (auto typ : {Ttyp_dokladu::bezna, Ttyp_dokladu::proforma, Ttyp_dokladu::zalohova, Ttyp_dokladu::storno,
                     Ttyp_dokladu::opravny_doklad, Ttyp_dokladu::prijmovy_pokladni, Ttyp_dokladu::vydajovy_pokladni})
        EXPECT_TRUE(ZkontrolovatCislo(Vychozi_format_cisla(typ)).ok());
}

TEST(Numbering, HandTypedNumber)
{
    Registr r;
    addInvoice(r, "2403310001", kStandard);
    const Tfaktura* existing = r.faktury().front();
    using V = Rucni_cislo::Vysledek;
    const QString gen = QStringLiteral("2403310002");
    // An empty number, or one equal to the generated number, is reported as beze_zmeny.
    EXPECT_EQ(Zkontrolovat_rucni_cislo(r, Tsmer::odchozi, "", "x", gen, kStandard, nullptr).vysledek, V::beze_zmeny);
    EXPECT_EQ(Zkontrolovat_rucni_cislo(r, Tsmer::odchozi, gen, "x", gen, kStandard, nullptr).vysledek, V::beze_zmeny);
    const auto dup = Zkontrolovat_rucni_cislo(r, Tsmer::odchozi, "2403310001", "x", gen, kStandard, nullptr);
    // A number already used by another invoice in the same direction gives pouzito, with the
    // message and title shown below.
    EXPECT_EQ(dup.vysledek, V::pouzito);
    EXPECT_EQ(dup.zprava, "Číslo faktury 2403310001 je již použito.");
    EXPECT_EQ(dup.titulek, "Změna čísla faktury");
    // The document being edited may keep its own number; another direction does not clash.
    EXPECT_NE(Zkontrolovat_rucni_cislo(r, Tsmer::odchozi, "2403310001", "x", gen, kStandard, existing).vysledek,
              V::pouzito);
    EXPECT_NE(Zkontrolovat_rucni_cislo(r, Tsmer::prichozi, "2403310001", "x", gen, kStandard, nullptr).vysledek,
              V::pouzito);
    // A number not in use and different from the generated one gives zeptat_se, with a message
    // naming the current format. "FA-1" instead gives bez_formatu.
    const auto ask = Zkontrolovat_rucni_cislo(r, Tsmer::odchozi, "2403319999", "x", gen, kStandard, nullptr);
    EXPECT_EQ(ask.vysledek, V::zeptat_se);
    EXPECT_EQ(ask.zprava, "Zůstal zachován formát čísla: {R}{M}{D}{PPPP}?");
    EXPECT_EQ(ask.titulek, "Změna formátu čísla");
    EXPECT_EQ(Zkontrolovat_rucni_cislo(r, Tsmer::odchozi, "FA-1", "x", gen, kStandard, nullptr).vysledek,
              V::bez_formatu);
}
