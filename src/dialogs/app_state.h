#pragma once
// What the program knows for the whole run: the library's application
// context (folders, settings, registry, current company, keyring, the
// interaction) and what only the windows need, the display scale and what the
// version check found. main() owns it; the main window and its dialogs read
// and change it.

#include "app/app_context.h"
#include "core/display_scale.h"
#include "core/program_version.h"

namespace zel::ui {

struct Stav_programu : Kontext_aplikace {
    Meritko_zobrazeni meritko;
    Stav_verze stav_verze = Stav_verze::nezjisten; // what the version check found
};

} // namespace zel::ui
