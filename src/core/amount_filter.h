#pragma once
// The amount filters of the registers: a pair of money edits "from" and
// "to" over a column of amounts. A bound counts only when its edit holds an
// amount above zero; an empty edit, text that is no number and zero or less
// set no bound. The pair keeps itself ordered: a changed "from" raises "to",
// a settled "to" lowers "from" (the register waits for "to" to settle).

#include "core/money.h"

#include <QString>

#include <optional>

namespace zel {

// The amount of a filter edit: blanks removed, a decimal comma or point;
// zero for an empty text or one that is no number.
Money Castka_filtru(const QString& text);

struct Rozsah_castek {
    std::optional<Money> od;  // amount >= od
    std::optional<Money> do_; // amount <= do_

    // Whether any bound is set (the condition is removed without one).
    bool Aktivni() const { return od.has_value() || do_.has_value(); }
    bool Obsahuje(Money castka) const { return (!od || castka >= *od) && (!do_ || castka <= *do_); }
    bool operator==(const Rozsah_castek&) const = default;
};

// The range of the two edits' texts.
Rozsah_castek Rozsah_z_textu(const QString& od, const QString& do_);

// "from" changed: the text "to" takes when both edits hold text and
// from > to (none: "to" stays).
std::optional<QString> Srovnat_do(const QString& od, const QString& do_);
// "to" settled: the text "from" takes when both edits hold text, to < from
// and to > 0 (none: "from" stays).
std::optional<QString> Srovnat_od(const QString& od, const QString& do_);

} // namespace zel
