#pragma once
// Reading the plain text files the program ships and keeps: the encoding is
// taken from a byte-order mark; without one the text is UTF-8, and a file
// that is not valid UTF-8 is read as Windows-1250, the code page Czech data
// files have always used.

#include <QString>
#include <QStringList>

#include <optional>

namespace zel {

std::optional<QString> Precist_text(const QString& cesta);
// The lines without their line ends (LF or CR LF); none for a missing file.
QStringList Precist_radky(const QString& cesta);

} // namespace zel
