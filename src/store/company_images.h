#pragma once
// The logo and the signature files of an own company (decoding them is the
// output's work, output/company_image.h): "logo.<ext>" and
// "signature.<ext>" in the company folder are copies of the images the user
// chose; "logo.del" and "signature.del" mark a removal, their last-write time
// being the moment of removal (synchronization reads it).
//
// Which file is the company's image does not depend on the order in which
// the file system lists the folder: the newest image file (by last-write
// time, then by name) is the company's image, unless the removal marker is at
// least as new, in which case the company has none. A marker therefore hides
// every image that was there when the user removed it, and an image copied
// in later shows again.

#include "core/datetime.h"
#include "core/result.h"

#include <QSize>
#include <QString>

#include <optional>

namespace zel {

inline const char* const kJmeno_loga = "logo";
inline const char* const kJmeno_podpisu = "signature";

// The company's image file for the name ("logo" or "signature"); none when
// there is no image or it was removed.
std::optional<QString> Najit_obrazek(const QString& slozka_firmy, const QString& jmeno);

// The size an image is shown at: as it is when at most 105 pixels high and
// 415 wide, otherwise both sides scaled by min(105 / height, 415 / width),
// rounded to whole pixels.
QSize Velikost_zobrazeni(QSize velikost);

// Copies the chosen image file into the company folder as "<jmeno>.<its
// extension>" (replacing an older copy), with the last-write time `cas` in
// whole seconds, and deletes the removal marker. A file without an extension,
// or one named like the marker, takes `pripona_formatu` (the extension of its
// decoded format). Answers with the copy's path.
Result<QString> Zkopirovat_obrazek(const QString& zdroj, const QString& slozka_firmy, const QString& jmeno,
                                   const QString& pripona_formatu, DateTime cas);

// Deletes the removal marker of the name, if there is one.
Result<void> Zrusit_znacku_odebrani(const QString& slozka_firmy, const QString& jmeno);

// Removing the image: the company's image file is renamed to "<jmeno>.del"
// (an older marker is replaced) and gets the last-write time `cas`. Every
// other image file of the name is hidden by the marker. An error when the
// rename or the time cannot be done.
Result<void> Odebrat_obrazek(const QString& slozka_firmy, const QString& jmeno, DateTime cas);

} // namespace zel
