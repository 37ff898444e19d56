#pragma once
// Amounts in words on cash receipts: the whole units of an amount (the
// fraction is dropped), in Czech written as one word without blanks
// ("dvěstěpatnáct"), in English with blanks and commas between the groups.
// An amount below one whole unit gives an empty text.

#include "core/money.h"

#include <QString>

namespace zel {

// The largest amount the words cover: below 10^12 whole units.
inline constexpr std::int64_t kNejvetsi_castka_slovy = 999999999999LL;

QString Castka_slovy_cesky(Money castka);
QString Castka_slovy_anglicky(Money castka);

} // namespace zel
