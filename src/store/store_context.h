#pragma once
// What every reader and writer of the data folder needs: the registry it
// fills, the folders, and the interaction through which the library reports
// to the user without opening a window itself.

#include "core/interaction.h"
#include "core/registry.h"

#include <QString>

namespace zel {

struct Kontext_uloziste {
    Registr& registr;
    QString datova_slozka; // ends with "/"
    QString slozka_firmy;  // the current own company's folder, ends with "/"
    // Messages and questions; none: nothing is shown and questions get "No".
    Interakce* interakce = nullptr;

    // Shows an error message (error icon).
    void chyba(const QString& titulek, const QString& text) const
    {
        if (interakce)
            interakce->Oznamit(titulek, text, Druh_zpravy::chyba);
    }
    // A Yes/No question with the error icon; false when nobody can be asked.
    bool otazka(const QString& titulek, const QString& text) const
    {
        return interakce && interakce->Ano_ne(titulek, text, Druh_zpravy::chyba);
    }
};

// The contact sentence closing the messages about files that cannot be read.
inline const char* const kKontaktni_veta =
    "Pokud problém přetrvává, kontaktuj prosím podporu na adrese podpora@zelvarinka.cz.";

} // namespace zel
