#pragma once
// The program's command line: "--data DIR" (or "--data=DIR") opens another
// data folder, as zelvarinka-tool does; without it the environment's
// ZELVARINKA_DATA does; without either the program's own rule chooses.

#include <QString>
#include <QStringList>

namespace zel {

inline const char* const kPromenna_datove_slozky = "ZELVARINKA_DATA";

struct Volby_programu {
    QString datova_slozka; // empty: the program's rule
    QString chyba;         // a malformed command line, for the user
};

// `argumenty` without the program's name (Qt has taken its own options out).
Volby_programu Precist_volby_programu(const QStringList& argumenty, const QString& promenna_prostredi);

} // namespace zel
