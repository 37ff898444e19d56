#pragma once
// The value formats of the synchronization documents. The program writes every
// member as a JSON string; a reader takes every member as text (a JSON number
// as its text, null and a missing member as empty) and converts it here.
//
// Date-times travel as local time "yyyy-mm-dd hh:mm:ss" in whole seconds. The
// service keeps them as such texts: normalised (zero-padded, milliseconds
// dropped) they sort as the moments they name.

#include "core/datetime.h"
#include "core/money.h"
#include "core/quantity.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace zel {

// A member as text: a string as it is, a number as its shortest text, a
// boolean as "True"/"False", null, a missing member, an array or an object as
// empty.
QString Text_hodnoty(const QJsonValue& hodnota);
QString Text_clenu(const QJsonObject& objekt, const QString& nazev);
// Absent or null.
bool Je_prazdny_clen(const QJsonObject& objekt, const QString& nazev);

// "yyyy-mm-dd hh:mm:ss": a date-time text as the documents write it, from a
// text with one- or two-digit fields and optional milliseconds; none when the
// text names no valid date and time. The text is kept as local wall time:
// nothing is shifted across a change of summer time.
std::optional<QString> Normalizovany_cas(const QString& text);
// "yyyy-mm-dd"; none when the text is no valid date.
std::optional<QDate> Precist_datum_dokumentu(const QString& text);

QString Zapsat_cas_dokumentu(DateTime cas);     // whole seconds
QString Zapsat_datum_dokumentu(DateTime datum); // the calendar day
// The moment a normalised date-time text names (empty for an invalid text).
DateTime Cas_z_dokumentu(const QString& text);

// Money: the shortest decimal text with a point ("1234.5", "21", "0.125");
// reading removes blanks and gives 0 for a text that is no number.
QString Zapsat_penize(Money castka);
Money Precist_penize(const QString& text);
// Quantities: the shortest decimal text with a point; reading takes up to
// four decimals and gives 0 for a text that is no number.
QString Zapsat_mnozstvi(Quantity pocet);
Quantity Precist_mnozstvi(const QString& text);

// Integers in decimal; booleans "0"/"1", read also as "False"/"True" in any
// letter case. None for any other text.
std::optional<qint64> Precist_cele_cislo(const QString& text);
std::optional<bool> Precist_logickou_hodnotu(const QString& text);
inline QString Zapsat_logickou_hodnotu(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace zel
