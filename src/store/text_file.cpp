/*
 * Turns a file's bytes into text, choosing the encoding in this order: byte-order mark, strict
 * UTF-8, Windows-1250, Latin-1. Precist_radky then cuts that text into lines.
 */
#include "store/text_file.h"

#include "store/file_read.h"

#include <QStringDecoder>

namespace zel {

std::optional<QString> Precist_text(const QString& cesta)
{
    const auto read = Precist_soubor(cesta);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = read->bajty;
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        QString text = decoder(bytes);
        // Drops a leading U+FEFF if the decoded text still starts with one.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid())
        return cp1250(bytes);
    // Latin-1 maps every byte to a character, so this last step cannot fail.
    return QString::fromLatin1(bytes);
}

QStringList Precist_radky(const QString& cesta)
{
    const auto text = Precist_text(cesta);
    if (!text)
        return {};
    QStringList lines = text->split(QLatin1Char('\n'));
    for (auto& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A final line end leaves an empty last piece: "a\nb\n" gives a and b, without a third empty
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace zel
