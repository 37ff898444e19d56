// The payment rules: the amount each payment state stores, when a proforma
// counts as paid in full, and what the "Zaplaceno" dialog and the register's
// "Zaplaceno" cell show.

#include "core/datetime.h"
#include "core/payment_rules.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Table-driven tests of the payment rules as pure functions. Each case row carries a name that is
// streamed into a failing expectation, so a failure tells which case broke. Amounts are built with
// M, and kDnes is passed in as today instead of being read from a clock, so the results do not
// depend on when the tests run.
const QDate kDnes(2026, 12, 14);
Tstav_zaplaceni dne(int y, int m, int d)
{
    return Tstav_zaplaceni::Zaplacena_dne(DateTime::fromQDate(QDate(y, m, d)));
}

} // namespace

// The state comes first. Ticked stores the total, 12100, even when 5000 was typed, and cleared
// stores 0. A date stores what was typed, even 13000 above the total. A text read by Z_textu acts
// as ticked, so a typed 1 still stores 12100.
TEST(PaymentRules, StoredAmountFollowsThePaymentState)
{
    struct Pripad {
        const char* nazev;
        Tstav_zaplaceni stav;
        const char* zadana;
        const char* ulozena;
    };
    const Pripad pripady[] = {
        {"ticked: the total, whatever was typed", Tstav_zaplaceni::Zaplacena(), "5000", "12100"},
        {"cleared: nothing", {}, "5000", "0"},
        {"on a date: the amount typed", dne(2026, 12, 1), "5000", "5000"},
        {"on a date with nothing typed", dne(2026, 12, 1), "0", "0"},
        {"on a date, more than the total", dne(2026, 12, 1), "13000", "13000"},
        {"a text read from an older file counts as ticked", Tstav_zaplaceni::Z_textu("ano"), "1", "12100"},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(Zaplacena_castka(p.stav, M(p.zadana), M("12100")), M(p.ulozena)) << p.nazev;
}

// A dated payment needs at least the total, so 12099.99 against 12100 fails by one hundredth. With
// a total of 0 the state decides: ticked passes, but unpaid stays false although 0 reaches 0.
TEST(PaymentRules, PaidInFullNeedsAPaymentOfAtLeastTheTotal)
{
    struct Pripad {
        const char* nazev;
        Tstav_zaplaceni stav;
        const char* zaplaceno;
        const char* cena;
        bool v_plne_vysi;
    };
    const Pripad pripady[] = {
        {"ticked", Tstav_zaplaceni::Zaplacena(), "12100", "12100", true},
        {"on a date, the whole total", dne(2026, 12, 1), "12100", "12100", true},
        {"on a date, more", dne(2026, 12, 1), "12100.01", "12100", true},
        {"on a date, a hundredth less", dne(2026, 12, 1), "12099.99", "12100", false},
        {"on a date, nothing", dne(2026, 12, 1), "0", "12100", false},
        {"unpaid", {}, "0", "12100", false},
        // An unpaid document of no value is still unpaid.
        {"unpaid, total 0", {}, "0", "0", false},
        {"ticked, total 0", Tstav_zaplaceni::Zaplacena(), "0", "0", true},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(Zaplacena_v_plne_vysi(p.stav, M(p.zaplaceno), M(p.cena)), p.v_plne_vysi) << p.nazev;
}

// The dialog starts from today when the row is unpaid or ticked, and from the row's date when a
// date is set. A date later than kDnes is pulled back to kDnes. On marked rows the amount field is
// off, yet castka is still filled.
TEST(PaymentRules, DialogOpensWithTheRowsDateAndAmount)
{
    struct Pripad {
        const char* nazev;
        Tstav_zaplaceni stav;
        const char* zaplaceno;
        bool na_oznacenych;
        QDate datum;
        const char* castka;
        bool s_castkou;
    };
    const Pripad pripady[] = {
        {"unpaid: today and the total", {}, "0", false, kDnes, "12100", true},
        {"ticked: today and the paid amount", Tstav_zaplaceni::Zaplacena(), "12100", false, kDnes, "12100", true},
        {"paid on a date: that date and amount", dne(2026, 11, 3), "5000", false, QDate(2026, 11, 3), "5000", true},
        {"paid with nothing on a date", dne(2026, 11, 3), "0", false, QDate(2026, 11, 3), "0", true},
        {"a payment date after today is shown as today", dne(2027, 1, 5), "5000", false, kDnes, "5000", true},
        {"on the marked rows: no amount", dne(2026, 11, 3), "5000", true, QDate(2026, 11, 3), "5000", false},
        {"on the marked rows, unpaid", {}, "0", true, kDnes, "12100", false},
    };
    for (const Pripad& p : pripady) {
        const Predvyplneni_zaplaceni v =
            Predvyplnit_zaplaceni(p.stav, M(p.zaplaceno), M("12100"), p.na_oznacenych, kDnes);
        EXPECT_EQ(v.datum, p.datum) << p.nazev;
        EXPECT_EQ(v.castka, M(p.castka)) << p.nazev;
        EXPECT_EQ(v.s_castkou, p.s_castkou) << p.nazev;
    }
    EXPECT_EQ(Nejpozdejsi_datum_zaplaceni(kDnes), kDnes);
}

// Some marked rows are not enough; the selected row must be one of them.
TEST(PaymentRules, DialogActsOnMarkedRowsOnlyWhenTheSelectedRowIsOneOfThem)
{
    struct Pripad {
        bool nektere_oznaceny;
        bool vybrany_oznacen;
        bool na_oznacenych;
    };
    const Pripad pripady[] = {
        {false, false, false},
        {true, false, false},
        {true, true, true},
    };
    for (const Pripad& p : pripady) {
        EXPECT_EQ(Zaplatit_oznacene(p.nektere_oznaceny, p.vybrany_oznacen), p.na_oznacenych)
            << p.nektere_oznaceny << p.vybrany_oznacen;
        // Vyska_dialogu_zaplaceni gets the opposite of na_oznacenych, so the dialog is shorter on
        // marked rows.
        EXPECT_EQ(Vyska_dialogu_zaplaceni(!p.na_oznacenych), p.na_oznacenych ? 53 : 75);
    }
    // The dialog moves 94 left and 4 down from the given point: 700 becomes 606, 300 becomes 304.
    EXPECT_EQ(Umisteni_dialogu_zaplaceni(QPoint(700, 300)), QPoint(606, 304));
}

TEST(PaymentRules, RegisterCellShowsTheDateAndHintsTheAmount)
{
    struct Pripad {
        const char* nazev;
        Tstav_zaplaceni stav;
        QString text;
        QString napoveda;
    };
    const Pripad pripady[] = {
        {"unpaid", {}, QString(), QString()},
        {"ticked", Tstav_zaplaceni::Zaplacena(), QString(), QString()},
        {"paid on a date", dne(2026, 3, 5), QStringLiteral("05.03.2026"), QStringLiteral("5 000,00")},
    };
    // Only a dated payment shows a day and a hint with the amount, which is spaced and has a
    // decimal comma: 5000 reads 5 000,00.
    for (const Pripad& p : pripady) {
        EXPECT_EQ(Text_zaplaceni(p.stav), p.text) << p.nazev;
        EXPECT_EQ(Napoveda_zaplaceni(p.stav, M("5000")), p.napoveda) << p.nazev;
    }
}
