#pragma once
// The exchange-rate history: for every currency of the list but CZK, one rate
// per day (CZK for one unit, 4 decimals), kept in "currency_conversion_history.dat"
// in the data folder, read at start and rewritten whole after every update.
// Lines: "CZK;EUR;20250314;25,015" ending in CR LF.

#include "core/model.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zel {

class Registr;

inline constexpr char kSoubor_historie_kurzu[] = "currency_conversion_history.dat";
inline constexpr char kZastaraly_soubor_kurzu[] = "currency_conversion.dat";
inline constexpr qint64 kMax_velikost_historie_kurzu = 500000;

// A rate as a decimal text with the given separator ("25,015", "0.15487"):
// digits, at most one separator, optional leading "-"; more than four
// decimals are rounded (R4). False for anything else.
bool Text_na_kurz(const QString& text, QChar oddelovac, Money* kurz);
// The shortest text with up to four decimals and a comma: "25,5", "24,125", "25".
QString Kurz_na_text(Money kurz);

// Reads the history of the folder into the currencies of the list (appending
// to each currency's entries). A history larger than 500000 bytes is not
// read; lines of currencies not in the list, of CZK, or that cannot be read
// are skipped. At the program's start (`pri_startu`) the oversized history
// and the obsolete rate file are also deleted; any other reader leaves the
// folder as it is.
void Nacist_historii_kurzu(Registr& registr, const QString& slozka, bool pri_startu);
// The file's content for the current histories.
QByteArray Text_historie_kurzu(const Registr& registr);
// Writes the history file atomically.
Result<void> Ulozit_historii_kurzu(const Registr& registr, const QString& slozka);

// The entry to use for a day: the first dated that day; else the first dated
// on the nearest of the six days before; else the first of the latest date
// not after today; else none.
const Tkurz* Kurz_ke_dni(const Tmena& mena, QDate den, QDate dnes = QDate::currentDate());
// The first entry dated exactly that day, or none.
const Tkurz* Kurz_presne_ke_dni(const Tmena& mena, QDate den);
// The rate of a day as the bank fixes it, when the history has it: the entry
// of that day; for a Saturday or a Sunday without one, the entry of the
// weekend's days before it, then of the Friday (the Friday's fixing holds
// over the weekend). None otherwise: a working day's rate is that day's own.
const Tkurz* Kurz_dne(const Tmena& mena, QDate den);

// A rate the user typed: blanks removed, a decimal comma (or point), at most
// four decimals, more than zero. The error says, in Czech, what is wrong.
Result<Money> Precist_zadany_kurz(const QString& text);

// A rate downloaded for a day.
struct Stazeny_kurz {
    QString kod;
    QDate datum;
    Money hodnota;
};
// Puts downloaded rates into the histories: the entry of that day gets the
// new value, or a new entry is appended. Codes not in the list are ignored.
// Returns how many rates were taken over.
int Prevzit_kurzy(Registr& registr, const std::vector<Stazeny_kurz>& kurzy);

} // namespace zel
