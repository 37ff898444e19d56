#include "store/file_names.h"

#include <QCryptographicHash>

namespace zel {

namespace {

bool refused(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7f || u == u'/' || u == u'\\' || u == u':' || u == u'*' || u == u'?' || u == u'"'
           || u == u'<' || u == u'>' || u == u'|';
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Longest part kept in full; file systems allow 255 bytes per name, and the
// name gets a prefix and an extension.
constexpr int kMaxBytes = 200;

} // namespace

QString Bezpecna_cast_nazvu(const QString& cast)
{
    QString out;
    out.reserve(cast.size());
    for (qsizetype i = 0; i < cast.size(); ++i) {
        const QChar c = cast[i];
        // A "%" that would read as an escape is escaped itself.
        const bool ambiguousPercent = c == u'%' && i + 2 < cast.size() && isHex(cast[i + 1]) && isHex(cast[i + 2]);
        if (refused(c) || ambiguousPercent) {
            for (const char byte : QString(c).toUtf8())
                out += QStringLiteral("%%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    // Dots alone would name the folder itself or its parent.
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        out.replace(u'.', QStringLiteral("%2E"));
    if (out.toUtf8().size() > kMaxBytes) {
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(cast.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
        QString cut = out;
        while (cut.toUtf8().size() > kMaxBytes - 13)
            cut.chop(1);
        out = cut + u'~' + hash;
    }
    return out;
}

QString Puvodni_cast_nazvu(const QString& cast)
{
    QByteArray bytes;
    const QByteArray utf8 = cast.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '%' && i + 2 < utf8.size() && isHex(QChar(utf8[i + 1])) && isHex(QChar(utf8[i + 2]))) {
            bytes += static_cast<char>(utf8.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += utf8[i];
        }
    }
    return QString::fromUtf8(bytes);
}

} // namespace zel
