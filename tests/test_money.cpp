// Money: the two roundings against an exact decimal reference, and the
// fixed-point texts.

#include "core/money.h"
#include "core/quantity.h"

#include <gtest/gtest.h>

#include <random>

using namespace zel;

namespace {

// Reference rounding of a/b (b > 0) to whole units by a different route:
// floor division with explicit remainder inspection, in long arithmetic.
long long refRound(__int128 a, __int128 b, bool tiesEven)
{
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) { // floor
        q -= 1;
        r += b;
    }
    // value = q + r/b with 0 <= r < b
    if (2 * r > b)
        q += 1;
    else if (2 * r == b) {
        if (tiesEven)
            q += (q % 2 != 0) ? 1 : 0;
        else
            q += (q >= 0) ? 1 : 0; // away from zero: q + 0.5 with q >= 0 goes up, with q < 0 towards q
    }
    return static_cast<long long>(q);
}

} // namespace

TEST(Money, RoundingTable)
{
    struct Case {
        const char* value; // exact decimal
        const char* r4;
        const char* r2;
    };
    // Values given as ten-thousandths over a divisor to reach half units.
    const Case cases[] = {
        {"2.345", "2.3450", "2.3500"},    {"-2.345", "-2.3450", "-2.3500"}, {"0.005", "0.0050", "0.0100"},
        {"-0.005", "-0.0050", "-0.0100"}, {"0.0049", "0.0049", "0.0000"},
    };
    for (const auto& c : cases) {
        Money m;
        ASSERT_TRUE(Money::parseFixed(QString::fromLatin1(c.value), &m)) << c.value;
        EXPECT_EQ(R4(Exact(m)).toFixed4(), QString::fromLatin1(c.r4)) << c.value;
        EXPECT_EQ(R2(Exact(m)).toFixed4(), QString::fromLatin1(c.r2)) << c.value;
    }
    // Ties below the fourth decimal: 0.00005 and 0.00015 go to even.
    EXPECT_EQ(R4(Exact(Money::fromUnits(1)) / Exact(Money::fromWhole(2))).units(), 0);
    EXPECT_EQ(R4(Exact(Money::fromUnits(3)) / Exact(Money::fromWhole(2))).units(), 2);
    EXPECT_EQ(R4(Exact(Money::fromUnits(-3)) / Exact(Money::fromWhole(2))).units(), -2);
    EXPECT_EQ(R4(Exact(Money::fromUnits(-5)) / Exact(Money::fromWhole(2))).units(), -2);
}

TEST(Money, RoundingMatchesExactReferenceOnRandomValues)
{
    std::mt19937_64 rng(20261213);
    // Amounts up to a hundred billion crowns, rates and divisors of invoices.
    std::uniform_int_distribution<long long> amount(-1'000'000'000'000'000LL, 1'000'000'000'000'000LL);
    std::uniform_int_distribution<long long> small(1, 2'500'000);
    for (int i = 0; i < 200000; ++i) {
        const long long a = i % 7 == 0 ? (amount(rng) / 50) * 50 : amount(rng); // many exact halves
        const long long p = small(rng);
        // a * p / 1e6: an amount times a rate in percent.
        const Exact product = Exact(Money::fromUnits(a)) * Money::fromUnits(p) / Money::fromWhole(100);
        const __int128 num = static_cast<__int128>(a) * p;
        const __int128 den = 1000000;
        ASSERT_EQ(R4(product).units(), refRound(num, den, true)) << a << " " << p;
        ASSERT_EQ(R2(product).units(), refRound(num, den * 100, false) * 100) << a << " " << p;
        // a / (1 + p/100): a price without VAT.
        const Exact quotient =
            Exact(Money::fromUnits(a)) / (Exact(Money::fromWhole(100) + Money::fromUnits(p)) / Money::fromWhole(100));
        const __int128 qn = static_cast<__int128>(a) * 1000000;
        const __int128 qd = 1000000 + p;
        ASSERT_EQ(R4(quotient).units(), refRound(qn, qd, true)) << a << " " << p;
    }
}

TEST(Money, LimitsOfRealisticAmounts)
{
    // A hundred trillion crowns times 21 % stays exact.
    const Money big = Money::fromWhole(100'000'000'000'000LL);
    EXPECT_EQ(R4(Exact(big) * Money::fromWhole(21) / Money::fromWhole(100)).toFixed4(), "21000000000000.0000");
    EXPECT_EQ(Money::fromUnits(INT64_MAX).toFixed4(), "922337203685477.5807");
    EXPECT_EQ(Money::fromUnits(INT64_MIN).toFixed4(), "-922337203685477.5808");
    EXPECT_EQ(R4(Exact(Money::fromWhole(5)) / Exact(Money())).units(), 0) << "division by zero gives 0, never a crash";
}

TEST(Money, FixedTexts)
{
    Money m;
    EXPECT_TRUE(Money::parseFixed("121", &m));
    EXPECT_EQ(m.toFixed4(), "121.0000");
    EXPECT_TRUE(Money::parseFixed("-10.7", &m));
    EXPECT_EQ(m.toFixed4(), "-10.7000");
    EXPECT_TRUE(Money::parseFixed(".5", &m));
    EXPECT_EQ(m.toFixed4(), "0.5000");
    for (const char* bad : {"", "-", "1.23456", "1,5", "1 000", "abc", "1.2.3", "12e3"})
        EXPECT_FALSE(Money::parseFixed(QString::fromLatin1(bad), &m)) << bad;
}

TEST(Quantity, ProductsUseTheDecimalValue)
{
    // 0.3 is not exact in binary; times 0.0005 it must be exactly 0.00015,
    // a tie that goes to even.
    const Money price = Money::fromUnits(5);
    EXPECT_EQ(R4(Exact(Quantity(0.3L)) * price).units(), 2);
    EXPECT_EQ(R4(Exact(Quantity(0.1L)) * price).units(), 0); // 0.00005 -> 0
    EXPECT_EQ(R4(Exact(Quantity(3)) * Money::fromCents(3333)).toFixed4(), "99.9900");
}

TEST(Money, OutOfRangeNeverWraps)
{
    // A quantity and a price no document holds: the product stays at the
    // limit of its sign instead of wrapping into a wrong amount; a product
    // beyond 128 bits is no amount at all; sums saturate.
    const Quantity huge(99999999999999.9999L);
    const Money price = Money::fromUnits(-999999999999999999LL);
    EXPECT_EQ(R4(Exact(huge) * price).units(), INT64_MIN);
    EXPECT_EQ(R2(Exact(huge) * price).units(), INT64_MIN);
    const Exact beyond = Exact(price) * price * price;
    EXPECT_EQ(R4(beyond * price * price).units(), 0);
    EXPECT_EQ(Quantity(1e40L).decimalScaled(), 0);
    EXPECT_EQ((Money::fromUnits(INT64_MAX) + Money::fromUnits(1)).units(), INT64_MAX);
    EXPECT_EQ((Money::fromUnits(INT64_MIN) - Money::fromUnits(1)).units(), INT64_MIN);
    EXPECT_EQ((-Money::fromUnits(INT64_MIN)).units(), INT64_MAX);
    // Large but representable values still compute exactly.
    EXPECT_EQ(R4(Exact(Money::fromUnits(INT64_MAX)) / Exact(Money::fromWhole(1))).units(), INT64_MAX);
}
