// Exact money arithmetic. Rounding works on the exact rational value, so R4
// and R2 never see a binary approximation: 2.345 is 23450/10000, and a tie is
// a tie.

#include "core/money.h"

#include "core/quantity.h"

#include <cmath>

namespace zel {

namespace {

constexpr __int128 kMin128 = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);

// |v|; the one value without a positive counterpart is taken as the largest.
__int128 abs128(__int128 v)
{
    return v == kMin128 ? ~kMin128 : (v < 0 ? -v : v);
}

__int128 gcd128(__int128 a, __int128 b)
{
    a = abs128(a);
    b = abs128(b);
    while (b != 0) {
        __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// num/den rounded to a whole number; ties to even or away from zero.
__int128 roundDiv(__int128 num, __int128 den, bool tiesToEven)
{
    if (den == 0)
        return 0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const __int128 a = abs128(num);
    __int128 q = a / den;
    const __int128 r = a % den;
    // r against den - r rather than 2r against den: no overflow near the limits.
    const __int128 rest = den - r;
    if (r > rest || (r == rest && (!tiesToEven || (q % 2) != 0)))
        ++q;
    return negative ? -q : q;
}

// 128-bit products and sums with overflow detection: a value out of range
// becomes the invalid value (denominator 0), which rounds to 0 instead of
// wrapping into a wrong amount.
bool mul(__int128 a, __int128 b, __int128* out)
{
    return !__builtin_mul_overflow(a, b, out);
}
bool add(__int128 a, __int128 b, __int128* out)
{
    return !__builtin_add_overflow(a, b, out);
}

std::int64_t clampToInt64(__int128 v)
{
    if (v > static_cast<__int128>(INT64_MAX))
        return INT64_MAX;
    if (v < static_cast<__int128>(INT64_MIN))
        return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

} // namespace

QString Money::toFixed4() const
{
    const bool negative = m_units < 0;
    const unsigned long long a =
        negative ? 0ULL - static_cast<unsigned long long>(m_units) : static_cast<unsigned long long>(m_units);
    QString text =
        QString::number(a / kScale) + QLatin1Char('.') + QStringLiteral("%1").arg(a % kScale, 4, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

bool Money::parseFixed(const QString& text, Money* out)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    __int128 whole = 0;
    int digits = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        whole = whole * 10 + (text[i++].unicode() - '0');
        if (++digits > 15)
            return false;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            if (++fracDigits > 4)
                return false;
            frac = frac * 10 + (text[i++].unicode() - '0');
        }
    }
    if (i != text.size() || (digits == 0 && fracDigits == 0))
        return false;
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    const __int128 units = whole * kScale + frac;
    *out = Money::fromUnits(static_cast<std::int64_t>(negative ? -units : units));
    return true;
}

Exact::Exact(__int128 num, __int128 den) : m_num(num), m_den(den)
{
    if (m_den < 0) {
        m_num = -m_num;
        m_den = -m_den;
    }
    if (m_den != 0) {
        const __int128 g = gcd128(m_num, m_den);
        if (g > 1) {
            m_num /= g;
            m_den /= g;
        }
    }
}

Exact::Exact(const Quantity& q) : Exact(q.decimalScaled() * Money::kScale, Quantity::kDecimalScale) {}

Exact Exact::operator+(const Exact& o) const
{
    if (m_den == 0 || o.m_den == 0)
        return Exact(0, 0);
    __int128 a, b, num, den;
    if (m_den == o.m_den) {
        if (!add(m_num, o.m_num, &num))
            return Exact(0, 0);
        return Exact(num, m_den);
    }
    if (!mul(m_num, o.m_den, &a) || !mul(o.m_num, m_den, &b) || !add(a, b, &num) || !mul(m_den, o.m_den, &den))
        return Exact(0, 0);
    return Exact(num, den);
}

Exact Exact::operator-(const Exact& o) const
{
    return *this + (-o);
}

// Values are in money units, so a product of two values carries one scale too
// many and a quotient one too few.
Exact Exact::operator*(const Exact& o) const
{
    __int128 num, den, den2;
    if (m_den == 0 || o.m_den == 0 || !mul(m_num, o.m_num, &num) || !mul(m_den, o.m_den, &den)
        || !mul(den, Money::kScale, &den2))
        return Exact(0, 0);
    return Exact(num, den2);
}

Exact Exact::operator/(const Exact& o) const
{
    __int128 num, num2, den;
    if (o.m_num == 0 || m_den == 0 || o.m_den == 0 || !mul(m_num, o.m_den, &num) || !mul(num, Money::kScale, &num2)
        || !mul(m_den, o.m_num, &den))
        return Exact(0, 0);
    return Exact(num2, den);
}

Money R4(const Exact& value)
{
    return Money::fromUnits(clampToInt64(roundDiv(value.m_num, value.m_den, true)));
}

Money R2(const Exact& value)
{
    __int128 den;
    if (!mul(value.m_den, 100, &den))
        return Money();
    const __int128 hundredths = roundDiv(value.m_num, den, false);
    __int128 units;
    if (!mul(hundredths, 100, &units))
        return Money::fromUnits(hundredths < 0 ? INT64_MIN : INT64_MAX);
    return Money::fromUnits(clampToInt64(units));
}

__int128 Quantity::decimalScaled() const
{
    const long double scaled = std::roundl(m_value * static_cast<long double>(kDecimalScale));
    // Beyond any quantity a document holds (or not a number): no quantity.
    if (!(std::fabs(scaled) < 1e30L))
        return 0;
    return static_cast<__int128>(scaled);
}

} // namespace zel
