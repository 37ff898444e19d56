#pragma once
// The company's logo and signature as pictures: decoding the files that the
// store keeps (store/company_images.h) and loading the one to show.

#include "core/datetime.h"
#include "core/result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace zel {

struct Dekodovany_obrazek {
    QImage obrazek;
    QString pripona; // the extension of its format: "png", "jpeg", ...
};

// Decodes an image file; an error value for a missing or undecodable file.
Result<Dekodovany_obrazek> Precist_obrazek(const QString& cesta);

// What loading the logo or the signature shows.
struct Nacteny_obrazek {
    QImage obrazek;
    QSize velikost; // the display size
    QString soubor; // the company's image file
};
// Loading the logo (or the signature): the source is the chosen path when
// that file exists, else the company's image file; none when neither exists.
// A chosen file is copied into the company folder; the removal marker is
// deleted. An image that cannot be decoded is an error value, and a chosen
// file that cannot be decoded is not copied.
// A chosen image that decodes but cannot be copied is an error that begins
// with kObrazek_neulozen.
Result<std::optional<Nacteny_obrazek>> Nacist_obrazek_firmy(const QString& zvolena_cesta, const QString& slozka_firmy,
                                                            const QString& jmeno, DateTime cas);
inline const char* const kObrazek_neulozen = "Obrázek se nepodařilo uložit do složky firmy.";

} // namespace zel
