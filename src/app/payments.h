#pragma once
// Recording payments of documents from the registers: the check box (paid in
// full, no date, or unpaid again) and the "Zaplaceno" dialog (paid on a date,
// a given amount), for one document or for the marked rows at once.
//
// A payment is written to the document's file at once (atomically, with the
// time of the change as its modification time); only then does the registry
// take it, and its announcement updates the register rows and the partner
// sums. A write that fails changes nothing. After each payment a proforma's
// settling invoice is created or deleted as the payment asks
// (Vyuctovaci_k_proforme).
//
// The user is told through the context's interaction: of a payment that
// could not be recorded (caption "Zaplacení faktury"), of a settling invoice
// made (and of one that could not be made or deleted). The answers say the
// same for the caller, which shows nothing more.

#include "app/app_context.h"
#include "core/model.h"
#include "core/result.h"
#include "output/fonts.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zel {

inline const char* const kTitulek_zaplaceni = "Zaplacení faktury";

struct Parametry_zaplaceni {
    DateTime ted;        // the time of the change: the files' modification time, today's date
    Pisma_dokladu pisma; // the document fonts, for a settling invoice's PDF
};

// What became of a proforma's settling invoice.
struct Vysledek_vyuctovani {
    QString vytvorena; // the number of the settling invoice made now
    QString smazana;   // the number of the settling invoice deleted now
    QString chyba;     // why it could not be made or deleted (told already)
};

struct Vysledek_zaplaceni {
    Tsmer smer = Tsmer::odchozi;
    QString cislo;
    Money zaplacena_castka; // the amount stored
    Vysledek_vyuctovani vyuctovani;
};

// Records a payment state on the document with that direction and number
// (`Zaplaceni_faktury`): `zaplacena` with the amount the state stores
// (Zaplacena_castka: the document total for "paid" without a date, 0 for
// unpaid, `castka` for paid on a date). An error (told to the user) when
// there is no such document or its file could not be written; the registry
// and the file stay as they were.
Result<Vysledek_zaplaceni> Zaplaceni_faktury(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                             const Tstav_zaplaceni& zaplacena, Money castka,
                                             const Parametry_zaplaceni& parametry);

// The marked rows of a register paid at once: each document gets the same
// state; paid on a date, each with its own total. A document that cannot be
// paid does not stop the others; the failures are told together.
struct Vysledek_hromadneho_zaplaceni {
    std::vector<Vysledek_zaplaceni> zaplacene;
    QStringList chyby;
};
Vysledek_hromadneho_zaplaceni Zaplatit_faktury(Kontext_aplikace& app, Tsmer smer, const QStringList& cisla,
                                               const Tstav_zaplaceni& zaplacena, const Parametry_zaplaceni& parametry);

// After a payment of a document was recorded (`Vyuctovaci_k_proforme`; only
// proformas are concerned): a proforma paid in full without a settling
// invoice gets one (its copy as a regular invoice with a new number, paid as
// the proforma, with the company's settling note; the proforma names it; both
// files are written, an outgoing invoice's PDF is built, and the user is
// told "Byla vytvořena vyúčtovací faktura ... k proforma faktuře ...."). A
// proforma paid less than its total loses its settling invoice: it is deleted
// with its files as the user's deletion, and the proforma names none again.
// Nothing is made when a file cannot be written.
Vysledek_vyuctovani Vyuctovaci_k_proforme(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                          const Parametry_zaplaceni& parametry);

} // namespace zel
