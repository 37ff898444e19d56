// Display scale levels: the window's width after the system's scaling tells
// how much larger than designed everything was drawn, and the program undoes
// part of it for the dialogs it lays out itself.

#include "core/display_scale.h"

#include <algorithm>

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

Velikost_okna Urcit_velikost_okna(int dostupna_sirka, int dostupna_vyska, int ram_sirky, int ram_vysky,
                                  int ulozena_vyska)
{
    Velikost_okna v;
    const int sirka = std::max(kNejmensi_sirka_okna, dostupna_sirka - ram_sirky);
    const int vyska = std::max(kNejmensi_vyska_okna, dostupna_vyska - ram_vysky);
    v.min_sirka = kNejmensi_sirka_okna;
    v.min_vyska = kNejmensi_vyska_okna;
    v.sirka = std::min(kNavrhova_sirka_okna, sirka);
    v.vyska = std::clamp(std::max(ulozena_vyska, kNavrhova_vyska_okna), v.min_vyska, vyska);
    return v;
}

} // namespace zel
