#pragma once
// The program's start before the main window shows: the data folder, the
// start-up password, the required files and the loading of reference data,
// settings, known companies, the own-company list and tips, in that order.
// The loading itself is the library's start-up path (Kontext_aplikace); the
// program adds the password, the required files and its fonts.

#include "dialogs/app_state.h"
#include "dialogs/message_dialog.h"

#include <functional>

namespace zel::ui {

// Asks for the password whose hash is given; true when it was right.
using Dotaz_na_heslo = std::function<bool(const QString& hash)>;

// The start-up password check of a data folder: nothing is asked when no
// password is stored (also when settings.ini is missing: a first start).
bool Kontrola_hesla(const QString& datova_slozka, const Dotaz_na_heslo& zeptat);

// The main window's loading at its creation: the required files first (a
// missing one is reported and the answer is false: the program ends), then
// the library's start-up path.
bool Nacist_pri_startu(Stav_programu& stav);

// Loads the default own company (when there is one) into the registry and
// makes it the current one; a failure is reported and leaves no current company.
void Nacist_vychozi_firmu(Stav_programu& stav);

struct Volby_startu {
    QString slozka_programu; // the executable's folder
    QString aplikacni_data;  // the user's application-data folder; empty: the real one
    QString datova_slozka;   // a data folder chosen on the command line; empty: the program's rule
    Dotaz_na_heslo heslo;    // empty: the password dialog
};

enum class Vysledek_startu { pokracovat, konec };

// Everything between the single-instance guard and the main window: the data
// folder, the password (one attempt), fonts and the loading. "konec" ends the
// program; any message has been shown through the context's interaction.
Vysledek_startu Spustit(Stav_programu& stav, const Volby_startu& volby);

} // namespace zel::ui
