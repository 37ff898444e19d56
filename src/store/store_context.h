#pragma once
// What every reader and writer of the data folder needs: the registry it
// fills, the folders, and the hooks through which the library reports to the
// user without opening a window itself.

#include "core/registry.h"

#include <QString>

#include <functional>

namespace zel {

// A message for the user: the application shows it in its message dialog.
struct Hlaseni {
    QString titulek;
    QString text;
};

struct Kontext_uloziste {
    Registr& registr;
    QString datova_slozka;  // ends with "/"
    QString slozka_firmy;   // the current own company's folder, ends with "/"
    // Shows an error message (error icon); by default nothing is shown.
    std::function<void(const Hlaseni&)> hlasit_chybu;
    // The form-of-address conversion of composed messages (identity by default).
    std::function<QString(const QString&)> osloveni;

    void chyba(const QString& titulek, const QString& text) const
    {
        if (hlasit_chybu)
            hlasit_chybu({titulek, osloveni ? osloveni(text) : text});
    }
};

// The contact sentence closing the messages about files that cannot be read.
inline const char* const kKontaktni_veta = "Pokud problém přetrvává, napiš prosím na podpora@zelvarinka.cz.";

} // namespace zel
