/*
 * Turns the texts of a from/to amount filter into a range and into the text one edit must take to
 * keep the pair ordered; bound() drops amounts of zero or less, so they set no bound.
 */
#include "core/amount_filter.h"

#include "core/format.h"

namespace zel {

namespace {

std::optional<Money> bound(const QString& text)
{
    const Money castka = Castka_filtru(text);
    return castka > Money() ? std::optional<Money>(castka) : std::nullopt;
}

bool filled(const QString& text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

Money Castka_filtru(const QString& text)
{
    if (const auto carka = Precist_castku(text))
        return *carka;
    // The point reading is tried only when the text has no comma, so a comma text the first parser
    // rejects gives zero.
    if (!text.contains(u','))
        return Text_na_castku_s_teckou(text);
    return Money();
}

Rozsah_castek Rozsah_z_textu(const QString& od, const QString& do_)
{
    return Rozsah_castek{bound(od), bound(do_)};
}

std::optional<QString> Srovnat_do(const QString& od, const QString& do_)
{
    if (filled(od) && filled(do_) && Castka_filtru(od) > Castka_filtru(do_))
        return od;
    return std::nullopt;
}

std::optional<QString> Srovnat_od(const QString& od, const QString& do_)
{
    const Money horni = Castka_filtru(do_);
    // A "to" of zero or less never pulls "from" down.
    if (filled(od) && filled(do_) && horni < Castka_filtru(od) && horni > Money())
        return do_;
    return std::nullopt;
}

} // namespace zel
