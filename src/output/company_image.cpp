/*
 * Decodes the company's logo or signature and picks which file to show. Precist_obrazek reads a
 * file's bytes and decodes them in memory. Nacist_obrazek_firmy uses it on either a freshly chosen
 * file or the one already kept in the company folder, and only then copies a chosen file into that
 * folder. Decoding first means a chosen file that cannot be decoded is never copied.
 */
#include "output/company_image.h"

#include "store/company_images.h"
#include "store/file_read.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace zel {

Result<Dekodovany_obrazek> Precist_obrazek(const QString& cesta)
{
    const auto bytes = Precist_soubor(cesta);
    if (!bytes)
        return fail(QStringLiteral("Obrázek %1 nelze načíst: %2").arg(cesta, bytes.error()));
    QBuffer buffer;
    buffer.setData(bytes->bajty);
    buffer.open(QIODevice::ReadOnly);
    // The reader guesses the format from the buffer's contents, so format() is read before read()
    // and names the decoded type whatever the file's extension.
    QImageReader reader(&buffer);
    Dekodovany_obrazek out;
    out.pripona = QString::fromLatin1(reader.format());
    out.obrazek = reader.read();
    if (out.obrazek.isNull())
        return fail(QStringLiteral("Obrázek %1 nelze načíst: %2").arg(cesta, reader.errorString()));
    return out;
}

Result<std::optional<Nacteny_obrazek>> Nacist_obrazek_firmy(const QString& zvolena_cesta, const QString& slozka_firmy,
                                                            const QString& jmeno, DateTime cas)
{
    // A non-empty path that is not an existing regular file is treated as no choice, and the
    // company's own image is used.
    const bool chosen = !zvolena_cesta.isEmpty() && QFileInfo(zvolena_cesta).isFile();
    QString source = zvolena_cesta;
    if (!chosen) {
        const auto own = Najit_obrazek(slozka_firmy, jmeno);
        if (!own)
            return std::optional<Nacteny_obrazek>();
        source = *own;
    }
    auto image = Precist_obrazek(source);
    if (!image.ok())
        return fail(image.error());
    Nacteny_obrazek out;
    out.obrazek = std::move(image.value().obrazek);
    out.velikost = Velikost_zobrazeni(out.obrazek.size());
    out.soubor = source;
    // The copy's path replaces the source path, so the caller keeps the file inside the company
    // folder rather than the user's original.
    if (chosen) {
        auto copy = Zkopirovat_obrazek(source, slozka_firmy, jmeno, image->pripona, cas);
        if (!copy.ok())
            return fail(QString::fromUtf8(kObrazek_neulozen) + u'\n' + copy.error());
        out.soubor = *copy;
    } else {
        // An older marker no longer hides anything; it only goes.
        (void)Zrusit_znacku_odebrani(slozka_firmy, jmeno);
    }
    return std::optional<Nacteny_obrazek>(std::move(out));
}

} // namespace zel
