#pragma once
// The display scale of the main window: chosen once at start from the
// window's width after the system's own scaling, it multiplies the pixel
// sizes of the dialogs the program builds at run time.

namespace zel {

struct Meritko_zobrazeni {
    int uroven = 0;       // 0, 1 or 2
    double faktor1 = 1.0; // 1.0, 1.25, 1.5: sizes of dialogs built at run time
    double faktor2 = 1.0; // 1.0, 1.064, 1.13: the layout of some pages
};

// Up to 1300 pixels wide: level 0; 1301 to 1600: level 1; wider: level 2.
Meritko_zobrazeni Urcit_meritko(int sirka_okna);

// A grid column widened for the scale level: k = 0 for the main window's
// grids, 1 for the dialogs' grids.
int Rozsirit_sloupec(int sirka, const Meritko_zobrazeni& m, int k);

// The main window on the screen it opens on. Its client area is designed at
// 1017 × 654 pixels; on a smaller screen (a 1366 × 768 laptop at 125 %
// leaves about 1093 × 580 logical pixels, a 1024 × 600 netbook with a task
// bar about 1024 × 560) it opens as large as the screen allows. Whatever the
// screen it started on, the user may make it as small as the smallest size
// below, at which every page is whole (the settings and the register's
// detail panel scroll), or larger than designed.
struct Velikost_okna {
    int sirka = 0; // the client width
    int vyska = 0; // the client height
    int min_sirka = 0;
    int min_vyska = 0;
};
// dostupna_*: the screen's available area (without the task bar);
// ram_sirky / ram_vysky: what the window frame and title bar add;
// ulozena_vyska: the client height the user left the window at last time
// (0: none).
Velikost_okna Urcit_velikost_okna(int dostupna_sirka, int dostupna_vyska, int ram_sirky, int ram_vysky,
                                  int ulozena_vyska);
inline constexpr int kNavrhova_sirka_okna = 1017;
inline constexpr int kNavrhova_vyska_okna = 654;
// The smallest client area: it fits a 1024 × 600 screen with the window's
// frame and a task bar. Below it the pages have too little room to be used.
inline constexpr int kNejmensi_sirka_okna = 1000;
inline constexpr int kNejmensi_vyska_okna = 520;

} // namespace zel
