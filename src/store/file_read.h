#pragma once
// Reading a whole data file together with its last-write time, with one
// open: loading a company reads thousands of files, and every extra look at
// a file's metadata (or at the time-zone rules) costs as much as the read.

#include "core/datetime.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zel {

struct Obsah_souboru {
    QByteArray bajty;
    DateTime datum; // the last write, in local time, to the millisecond
};

// The largest file the program reads whole: many times the largest document,
// settings or reference file a user could have (a company's biggest invoice
// with thousands of items is a few megabytes), and small enough that a
// damaged or planted file of gigabytes is refused at once instead of filling
// the memory.
inline constexpr qint64 kNejvetsi_soubor = 64 * 1024 * 1024;
// A PDF (a document's own, or a received one the user attaches) may hold
// scanned pages: a far larger limit, still far below what would exhaust the
// memory.
inline constexpr qint64 kNejvetsi_PDF = 1024 * 1024 * 1024;

// Only a regular file (or a link to one) is read: a named pipe, a device or
// a folder in its place is an error at once, never a wait. A file larger
// than `nejvic_bajtu` is an error too, found before anything is read.
Result<Obsah_souboru> Precist_soubor(const QString& cesta, qint64 nejvic_bajtu = kNejvetsi_soubor);

// The error text of a file over the limit.
QString Text_prilis_velkeho_souboru(qint64 velikost, qint64 nejvic_bajtu);

// The entries of a folder that match the pattern and are meant to be read
// as files, by name: regular files, and also what stands in a file's place
// (a named pipe, a device, a link to nothing), so that the reader refuses it
// and the user hears of it instead of its being passed over. Folders are
// left out.
QStringList Soubory_ke_cteni(const QString& slozka, const QString& vzor);

// A file time (milliseconds since 1970 UTC) in local time as a day count.
DateTime Mistni_cas_souboru(qint64 ms_od_1970);

} // namespace zel
