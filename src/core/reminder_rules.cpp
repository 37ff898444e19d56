/*
 * Turns day counts relative to the due date into reminder tab rules: titles, the first free count
 * for a new template, its sorted place, and stepping a changed count past taken days within the
 * allowed range.
 */
#include "core/reminder_rules.h"

#include "core/count_words.h"

#include <algorithm>
#include <cstdlib>

namespace zel {

QString Titulek_upominky(int dny)
{
    if (dny == 0)
        return QStringLiteral("Upomínka na den splatnosti");
    const int n = std::abs(dny);
    // The sign only picks the trailing word; the count shown is its magnitude.
    return QStringLiteral("Upomínka ") + Pocet_s_tvarem(n, "den", "dny", "dnů")
           + (dny < 0 ? QStringLiteral(" před") : QStringLiteral(" po"));
}

int Dny_nove_upominky(const std::vector<int>& ostatni)
{
    int dny = 0;
    // Only counts from 0 upward are tried, so taken negative days never matter; {0,1,3} gives 2.
    while (std::find(ostatni.begin(), ostatni.end(), dny) != ostatni.end())
        ++dny;
    return dny;
}

bool Lze_pridat_upominku(const std::vector<int>& ostatni)
{
    return Dny_nove_upominky(ostatni) <= kNejvice_dni_upominky;
}

int Poradi_upominky(const std::vector<int>& serazene, int dny)
{
    // upper_bound places it after equal counts: {0,3,3,7} with 3 gives 3.
    return static_cast<int>(std::upper_bound(serazene.begin(), serazene.end(), dny) - serazene.begin());
}

int Volne_dny_upominky(const std::vector<int>& ostatni, int puvodni, int nove)
{
    nove = std::clamp(nove, kNejmene_dni_upominky, kNejvice_dni_upominky);
    const auto obsazeno = [&](int d) { return std::find(ostatni.begin(), ostatni.end(), d) != ostatni.end(); };
    // Equal counts step upward; with others {5,6}, 4→5 gives 7 and 7→6 gives 4.
    const int krok = nove >= puvodni ? 1 : -1;
    for (int d = nove; d >= kNejmene_dni_upominky && d <= kNejvice_dni_upominky; d += krok)
        if (!obsazeno(d))
            return d;
    return puvodni;
}

} // namespace zel
