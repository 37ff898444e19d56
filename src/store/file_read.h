#pragma once
// Reading a whole data file together with its last-write time, with one
// open: loading a company reads thousands of files, and every extra look at
// a file's metadata (or at the time-zone rules) costs as much as the read.

#include "core/datetime.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace zel {

struct Obsah_souboru {
    QByteArray bajty;
    DateTime datum;  // the last write, in local time, to the millisecond
};

// Only a regular file (or a link to one) is read: a named pipe, a device or
// a folder in its place is an error at once, never a wait.
Result<Obsah_souboru> Precist_soubor(const QString& cesta);

// A file time (milliseconds since 1970 UTC) in local time as a day count.
DateTime Mistni_cas_souboru(qint64 ms_od_1970);

} // namespace zel
