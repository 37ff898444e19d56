#pragma once
// Money is a fixed-point decimal with exactly four decimal places, held as a
// signed 64-bit count of ten-thousandths. Binary floating point never holds
// money. Products and quotients are formed exactly (see Exact) and rounded only
// when the result is stored, by one of the two named roundings:
//   R4 - to 0.0001, ties to even (every stored intermediate value)
//   R2 - to 0.01, ties away from zero (where the program rounds to hundredths)

#include <QString>

#include <compare>
#include <cstdint>

namespace zel {

class Quantity;

class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    // The count of ten-thousandths: fromUnits(12500) is 1.25.
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    // Whole currency units: fromWhole(21) is 21.0000.
    static constexpr Money fromWhole(std::int64_t whole) { return Money(whole * kScale); }
    // Hundredths: fromCents(12345) is 123.45.
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents * 100); }

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }

    constexpr Money operator-() const { return Money(saturated(-static_cast<__int128>(m_units))); }
    // Sums saturate at the limits instead of wrapping into a wrong amount.
    constexpr Money operator+(Money o) const { return Money(saturated(static_cast<__int128>(m_units) + o.m_units)); }
    constexpr Money operator-(Money o) const { return Money(saturated(static_cast<__int128>(m_units) - o.m_units)); }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

    // "121.0000", "-10.7000": the exchange format of the command line and tests.
    QString toFixed4() const;
    // Parses "121", "-10.7", "0.0001" (a point, at most four decimals; no
    // blanks, no separators). For the user's texts see the formatting module.
    static bool parseFixed(const QString& text, Money* out);

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    static constexpr std::int64_t saturated(__int128 v)
    {
        return v > INT64_MAX ? INT64_MAX : (v < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(v));
    }
    std::int64_t m_units = 0;
};

// An exact rational value measured in money units (ten-thousandths), used to
// form products and quotients of money, rates and quantities before the one
// rounding that stores the result. Numerator and denominator are 128-bit and
// kept reduced; realistic invoice amounts stay far from their limits.
class Exact {
public:
    Exact(Money m) : m_num(m.units()), m_den(1) {}
    Exact(const Quantity& q);
    static Exact whole(std::int64_t n) { return Exact(static_cast<__int128>(n) * Money::kScale, 1); }

    Exact operator+(const Exact& o) const;
    Exact operator-(const Exact& o) const;
    Exact operator*(const Exact& o) const; // value times value
    Exact operator/(const Exact& o) const; // value divided by value (0 when dividing by 0)
    Exact operator-() const { return Exact(-m_num, m_den); }

    int sign() const { return m_num > 0 ? 1 : (m_num < 0 ? -1 : 0); }
    __int128 numerator() const { return m_num; }
    __int128 denominator() const { return m_den; }

private:
    Exact(__int128 num, __int128 den);
    friend Money R4(const Exact&);
    friend Money R2(const Exact&);
    __int128 m_num; // value = m_num / m_den money units
    __int128 m_den; // > 0; 0 only for the result of a division by zero
};

// To 0.0001, ties to even.
[[nodiscard]] Money R4(const Exact& value);
// To 0.01, ties away from zero (2.345 -> 2.35, -2.345 -> -2.35).
[[nodiscard]] Money R2(const Exact& value);

} // namespace zel
