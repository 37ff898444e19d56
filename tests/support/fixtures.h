#pragma once
// Shared test helpers: money from text, a registry with the shipped
// reference data, temporary folders with files.

#include "core/model.h"
#include "core/money.h"
#include "core/registry.h"

#include <QString>
#include <QTemporaryDir>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zel {
inline void PrintTo(const Tforma_uhrady_dokladu& forma, std::ostream* os)
{
    *os << (forma.Forma() ? "" : "unknown ") << '"' << forma.Nazev().toStdString() << '"';
}
inline void PrintTo(const Tstav_zaplaceni& stav, std::ostream* os)
{
    *os << "paid state " << static_cast<int>(stav.stav()) << " \"" << stav.Text().toStdString() << '"';
}
} // namespace zel

namespace zel::test {

// "121.5" -> Money; fails the test on a malformed literal.
Money M(const char* text);
// The shipped reference data (banks, currencies, rates, languages, countries).
Registr& shipped();
// Writes a UTF-8 file under the folder (creating its parents).
void writeFile(const QString& folder, const QString& relative, const QByteArray& content);
// Expects every field of the company block (all but ID and datum) to agree.
void Stejny_blok_firmy(const Tfirma& a, const Tfirma& b);

} // namespace zel::test
