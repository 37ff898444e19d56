// Display scale levels: the window's width after the system's scaling tells
// how much larger than designed everything was drawn, and the program undoes
// part of it for the dialogs it lays out itself.

#include "core/display_scale.h"

#include <cmath>

namespace zel {

Meritko_zobrazeni Urcit_meritko(int sirka_okna)
{
    if (sirka_okna <= 1300)
        return {0, 1.0, 1.0};
    if (sirka_okna <= 1600)
        return {1, 1.25, 1.064};
    return {2, 1.5, 1.13};
}

int Rozsirit_sloupec(int sirka, const Meritko_zobrazeni& m, int k)
{
    if (m.uroven == 0)
        return sirka;
    const double pridavek = sirka / (16.0 / m.uroven) + k * sirka * (m.faktor1 - 1.0);
    return sirka + static_cast<int>(std::lround(pridavek));
}

} // namespace zel
