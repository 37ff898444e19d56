/*
 * Turns JSON member values into texts and parses and normalises those texts for the
 * synchronization documents. Text_hodnoty gives strings, numbers and booleans one textual form, so
 * checks and readers see "5", "5.5" or "True" whatever the JSON type; null, missing members,
 * arrays and objects give an empty text. The money, quantity and date conversions hand on to the
 * core formatting functions.
 */
#include "sync/values.h"

#include "core/format.h"

#include <QRegularExpression>

namespace zel {

QString Text_hodnoty(const QJsonValue& hodnota)
{
    switch (hodnota.type()) {
    case QJsonValue::String:
        return hodnota.toString();
    case QJsonValue::Double: {
        const double d = hodnota.toDouble();
        // A whole number under 9e15 in magnitude prints as an integer: 5.0 gives "5"; 2.5 or 1e16
        // take the shortest 'g' form, "2.5" and "1e+16".
        if (d == static_cast<double>(static_cast<qint64>(d)) && std::abs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        // Precist_logickou_hodnotu compares case-insensitively, so it accepts these capitalised
        // texts.
        return hodnota.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return QString();
    }
}

QString Text_clenu(const QJsonObject& objekt, const QString& nazev)
{
    return Text_hodnoty(objekt.value(nazev));
}

bool Je_prazdny_clen(const QJsonObject& objekt, const QString& nazev)
{
    const QJsonValue v = objekt.value(nazev);
    return v.isUndefined() || v.isNull();
}

std::optional<QString> Normalizovany_cas(const QString& text)
{
    // Accepts one- or two-digit month, day and time parts, a blank or T between date and time, and
    // up to nine fraction digits, which are dropped; a zone suffix fails.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T](\\d{1,2}):(\\d{1,2}):(\\d{1,2})(?:\\.\\d{1,9})?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern lets through impossible values such as month 13 or February 30; QDate and QTime
    // reject them.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QDate> Precist_datum_dokumentu(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString Zapsat_cas_dokumentu(DateTime cas)
{
    return Cas_na_text_ISO(cas.withoutMilliseconds());
}
QString Zapsat_datum_dokumentu(DateTime datum)
{
    return Datum_na_text_ISO(datum);
}
DateTime Cas_z_dokumentu(const QString& text)
{
    return Text_na_cas(text).withoutMilliseconds();
}

QString Zapsat_penize(Money castka)
{
    return Castka_na_text_s_teckou(castka);
}
Money Precist_penize(const QString& text)
{
    return Text_na_castku_s_teckou(text);
}
QString Zapsat_mnozstvi(Quantity pocet)
{
    return Cislo_na_text_s_teckou(pocet);
}
Quantity Precist_mnozstvi(const QString& text)
{
    return Text_na_cislo(text);
}

std::optional<qint64> Precist_cele_cislo(const QString& text)
{
    bool ok = false;
    // Fractions, blanks inside the number and values beyond 64 bits fail; blanks around it are
    // trimmed first.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<bool> Precist_logickou_hodnotu(const QString& text)
{
    const QString t = text.trimmed();
    // Accepts "1", "0" and true or false in any letter case; anything else, the empty text
    // included, is no value.
    if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace zel
