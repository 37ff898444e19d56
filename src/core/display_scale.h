#pragma once
// The display scale of the main window: chosen once at start from the
// window's width after the system's own scaling, it multiplies the pixel
// sizes of the dialogs the program builds at run time.

namespace zel {

struct Meritko_zobrazeni {
    int uroven = 0;        // 0, 1 or 2
    double faktor1 = 1.0;  // 1.0, 1.25, 1.5: sizes of dialogs built at run time
    double faktor2 = 1.0;  // 1.0, 1.064, 1.13: the layout of some pages
};

// Up to 1300 pixels wide: level 0; 1301 to 1600: level 1; wider: level 2.
Meritko_zobrazeni Urcit_meritko(int sirka_okna);

// A grid column widened for the scale level: k = 0 for the main window's
// grids, 1 for the dialogs' grids.
int Rozsirit_sloupec(int sirka, const Meritko_zobrazeni& m, int k);

} // namespace zel
