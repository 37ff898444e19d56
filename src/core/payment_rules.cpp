// Payment rules: the stored amount of each payment state and what the
// register and its dialog show of it.

#include "core/payment_rules.h"

#include "core/format.h"

#include <algorithm>

namespace zel {

Money Zaplacena_castka(const Tstav_zaplaceni& stav, Money zadana, Money cena_dokladu)
{
    // Only the dated state keeps the typed amount, and the undated one takes the document total
    // passed in.
    switch (stav.stav()) {
    case Tstav_zaplaceni::Stav::nezaplacena:
        return Money();
    case Tstav_zaplaceni::Stav::zaplacena:
        return cena_dokladu;
    case Tstav_zaplaceni::Stav::zaplacena_dne:
        return zadana;
    }
    // Reached only for a state value outside the three cases, and gives zero.
    return Money();
}

bool Zaplacena_v_plne_vysi(const Tstav_zaplaceni& stav, Money zaplaceno, Money k_uhrade)
{
    // The paid amount is rounded to hundredths before the comparison, and an equal amount counts
    // as full.
    return stav.Je_zaplacena() && !(R2(Exact(zaplaceno)) < k_uhrade);
}

Money Zbyva_zaplatit(const Tstav_zaplaceni& stav, Money zaplaceno, Money k_uhrade)
{
    if (!stav.Je_zaplacena())
        return k_uhrade;
    // Example: k_uhrade -100 and zaplaceno -120 give zbytek +20, whose sign differs from -100, so
    // zero is returned.
    const Money zbytek = k_uhrade - R2(Exact(zaplaceno));
    // Nothing is left once the payment reaches the amount, whichever its sign.
    if (zbytek.isZero() || (zbytek.units() < 0) != (k_uhrade.units() < 0))
        return Money();
    return zbytek;
}

QDate Nejpozdejsi_datum_zaplaceni(const QDate& dnes)
{
    return dnes;
}

bool Zaplatit_oznacene(bool nektere_oznaceny, bool vybrany_oznacen)
{
    return nektere_oznaceny && vybrany_oznacen;
}

Predvyplneni_zaplaceni Predvyplnit_zaplaceni(const Tstav_zaplaceni& stav, Money zaplaceno, Money cena_dokladu,
                                             bool na_oznacenych, const QDate& dnes)
{
    Predvyplneni_zaplaceni p;
    const auto datum = stav.Datum_zaplaceni();
    // A stored date later than today is clamped to today, and an undated or unpaid state opens on
    // today.
    p.datum = datum ? std::min(datum->toQDate(), Nejpozdejsi_datum_zaplaceni(dnes)) : dnes;
    // The amount edit is hidden when the dialog acts on several marked rows.
    p.s_castkou = !na_oznacenych;
    p.castka = stav.Je_zaplacena() ? zaplaceno : cena_dokladu;
    return p;
}

int Vyska_dialogu_zaplaceni(bool s_castkou)
{
    return s_castkou ? 75 : 53;
}

QPoint Umisteni_dialogu_zaplaceni(const QPoint& bunka_vlevo_nahore)
{
    return bunka_vlevo_nahore + QPoint(-94, 4);
}

QString Text_zaplaceni(const Tstav_zaplaceni& stav)
{
    const auto datum = stav.Datum_zaplaceni();
    // Blank when the state carries no date, as for an unpaid document or one paid by the check
    // box.
    return datum ? datum->toQDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString Napoveda_zaplaceni(const Tstav_zaplaceni& stav, Money zaplaceno)
{
    // Uses the same date test as Text_zaplaceni, so the hint appears exactly when the cell shows a
    // date.
    return stav.Datum_zaplaceni() ? Castka_na_text(zaplaceno) : QString();
}

} // namespace zel
