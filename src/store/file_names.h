#pragma once
// File names made from document numbers and identifiers. A number is the
// user's text ("FA-24/017", even "../x"): every character a file system
// refuses or that could leave the folder is written as %XX (its UTF-8 bytes
// in hexadecimal), so the name stays inside its folder. Names of numbers
// that are already safe stay exactly as they were, so existing folders keep
// working. The number itself is stored inside each file.

#include <QString>

namespace zel {

QString Bezpecna_cast_nazvu(const QString& cast);
// The original text of a name part made by Bezpecna_cast_nazvu (a literal
// "%" that is not followed by two hexadecimal digits stays as it is).
QString Puvodni_cast_nazvu(const QString& cast);

} // namespace zel
