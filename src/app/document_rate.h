#pragma once
// The exchange rate of a foreign-currency tax document: the national bank's
// rate of its taxable-supply date turns its VAT into crowns on the PDF and in
// the QR code, and its amounts into crowns in the registers' sums. Saving
// such a document makes sure the rate history has that rate: from the bank
// when it answers, else typed by the user; the rate then goes into the
// history, where every document of that currency and day finds it.

#include "app/app_context.h"
#include "core/result.h"
#include "services/cnb_rates.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zel {

inline constexpr char kTitulek_kurzu_dokladu[] = "Kurz měny";

// The rate a document needs and the history lacks.
struct Chybejici_kurz {
    const Tmena* mena = nullptr;
    QDate den; // the taxable-supply date (the issue date without one)
};

// A tax document (regular, cancellation, corrective) computed with VAT
// (`s_DPH`) in a currency other than crowns whose rate day has no rate in
// the history (Kurz_dne). None for any other document or when the rate is
// there.
std::optional<Chybejici_kurz> Chybejici_kurz_dokladu(const Tfaktura& faktura, bool s_DPH);

// What the user is told when the bank did not give the rate: which rate is
// missing, what it is needed for and what can be done.
QString Text_chybejiciho_kurzu(const QString& kod_meny, QDate den);
// The caption of the rate field: "Kurz (Kč za 1 EUR):".
QString Popisek_kurzu(const QString& kod_meny);

// Asks the national bank (the context's host; none: nothing is asked) for
// the rate of the currency on the day. The request runs on a worker thread
// while this thread keeps the windows painted (user input waits until the
// answer); the time-outs and silent retries are those of the bank lookup.
// When they are spent the retry question is asked here, and Yes asks the
// bank again. None when the bank gave no rate or the user gave up.
std::optional<Money> Stahnout_kurz_z_CNB(Kontext_aplikace& kontext, const QString& kod_meny, QDate den,
                                         Nastaveni_CNB nastaveni = {});

// Puts the rate of the currency for the day into the history (replacing the
// day's entry) and rewrites the history file. When the file cannot be
// written the rate stays in the history for this run and the error says so.
Result<void> Zapsat_kurz(Kontext_aplikace& kontext, const QString& kod_meny, QDate den, Money kurz);

} // namespace zel
