#pragma once
// A quantity of an item: extended-precision binary floating point, as quantities
// are stored. Quantities come from decimal texts with at most four decimals,
// so arithmetic with money uses the decimal value the quantity stands for
// (decimalScaled), which makes products with money exact and repeatable.

#include <QString>

#include <cstdint>

namespace zel {

class Quantity {
public:
    static constexpr std::int64_t kDecimalScale = 100000000; // 8 decimal places

    constexpr Quantity() = default;
    constexpr explicit Quantity(long double value) : m_value(value) {}
    static Quantity fromWhole(std::int64_t n) { return Quantity(static_cast<long double>(n)); }

    constexpr long double value() const { return m_value; }
    // The quantity as a whole count of 1e-8: the decimal it stands for.
    __int128 decimalScaled() const;
    bool operator==(const Quantity& o) const { return decimalScaled() == o.decimalScaled(); }

private:
    long double m_value = 0;
};

} // namespace zel
