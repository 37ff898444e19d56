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

// Writes a file of the data folder `koren`, creating its folder with all
// parents. The path must stay inside `koren`, and so must every symbolic link
// on the way: a link that leads elsewhere is refused, so that a link placed
// in the data folder cannot make the program overwrite a file outside it.
// With a time, the file's last-write time is set to it afterwards.
// The user's data are private: the file is readable and writable by its
// owner only (0600, also when it existed with wider rights), and folders
// made on the way are the owner's only (0700).
Result<void> Zapsat_datovy_soubor(const QString& koren, const QString& cesta, const QByteArray& obsah,
                                  DateTime cas_zmeny = DateTime());

// The same for a file of the program folder `koren` (a downloaded reference
// file): the same checks, with the rights the system gives new files.
Result<void> Zapsat_soubor_programu(const QString& koren, const QString& cesta, const QByteArray& obsah,
                                    DateTime cas_zmeny = DateTime());

// Makes a folder of the user's data with every missing parent, each new one
// the owner's only (0700); a folder that exists is left as it is.
bool Vytvorit_soukromou_slozku(const QString& cesta);

// The same for a file the user named (an output file, a chosen folder):
// links are followed wherever they lead.
Result<void> Zapsat_soubor(const QString& cesta, const QByteArray& obsah, DateTime cas_zmeny = DateTime());

// Whether writing `cesta` stays inside `koren` with links resolved; the
// refusal says where the path leads.
Result<void> Zustava_ve_slozce(const QString& koren, const QString& cesta);

// Sets a file's last-write time (local time, whole seconds kept).
Result<void> Nastavit_cas_souboru(const QString& cesta, DateTime cas_zmeny);

} // namespace zel
