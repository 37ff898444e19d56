#pragma once
// Every data file is written whole and atomically: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the old one. A crash or a full disk at any
// moment leaves the previous file intact; a failed write is an error value.

#include "core/datetime.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace zel {

// Writes the file (creating its folder with all parents) and, when a time is
// given, sets the file's last-write time to it afterwards.
Result<void> Zapsat_soubor(const QString& cesta, const QByteArray& obsah, DateTime cas_zmeny = DateTime());

// Sets a file's last-write time (local time, whole seconds kept).
Result<void> Nastavit_cas_souboru(const QString& cesta, DateTime cas_zmeny);

} // namespace zel
