#pragma once
// Where the program keeps its files: the program folder (the executable's,
// with the reference data and fonts) and the data folder (settings and own
// companies), and the last-write times the data files carry.

#include "core/datetime.h"
#include "core/result.h"

#include <QString>

namespace zel {

// "my data/" in the program folder when it exists; otherwise the user's
// application-data folder followed by "Zelvarinka/", created when missing.
// Both results end with "/".
Result<QString> Datova_slozka(const QString& slozka_programu, const QString& aplikacni_data);
// The same with the user's real application-data folder.
Result<QString> Datova_slozka(const QString& slozka_programu);

// The data folder that holds an own company's folder
// ("<data folder>/my companies/<ID>/"), ending with "/": the folder a
// company's files must not leave.
QString Datova_slozka_firmy(const QString& slozka_firmy);

// The file's last-write time in local time; an empty date for a missing file.
DateTime Datum_souboru(const QString& cesta);

} // namespace zel
