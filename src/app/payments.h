#pragma once
// Recording payments of documents from the registers: the check box (paid in
// full, no date, or unpaid again) and the "Zaplaceno" dialog (paid on a date,
// a given amount), for one document or for the marked rows at once.
//
// A payment is written to the document's file at once (atomically, with the
// time of the change as its modification time); only then does the registry
// take it, and its announcement updates the register rows and the partner
// sums. A write that fails changes nothing. After each payment a proforma's
// settling invoice is created as the payment asks, or deleted when the user
// agrees (Vyuctovaci_k_proforme).
//
// The user is told through the context's interaction: of a payment that
// could not be recorded (caption "Zaplacení faktury"), of a settling invoice
// made (and of one that could not be made or deleted), and asked before an
// issued settling invoice is deleted. The answers say the same for the
// caller, which shows nothing more.

#include "app/app_context.h"
#include "core/model.h"
#include "core/result.h"
#include "output/fonts.h"

#include <QString>
#include <QStringList>

#include <optional>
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
    // The user cancelled the question about the settling invoice: the
    // payment stays as it was and nothing was written.
    bool zruseno = false;
};

// Records a payment state on the document with that direction and number
// (`Zaplaceni_faktury`): `zaplacena` with the amount the state stores
// (Zaplacena_castka: the document total for "paid" without a date, 0 for
// unpaid, `castka` for paid on a date). An error (told to the user) when
// there is no such document or its file could not be written; the registry
// and the file stay as they were.
//
// A proforma whose settling invoice is issued and which the new state leaves
// paid less than in full asks first, naming both numbers
// (Zeptat_se_na_vyuctovaci): delete the settling invoice, keep it (the
// proforma goes on naming it, so paying in full again issues no second one),
// or cancel (the payment stays as it was: `zruseno`).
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
// proforma paid less than its total may lose its settling invoice: the
// invoice is a tax document with a number of the series, so it goes only
// with the user's consent (`odpoved`; without one the user is asked, and
// only "Smazat" deletes). Deleted, it goes with its files as the user's
// deletion, and the proforma names none again; kept, the proforma goes on
// naming it. Nothing is made when a file cannot be written.
enum class Odpoved_vyuctovaci { smazat, ponechat, zrusit };
Vysledek_vyuctovani Vyuctovaci_k_proforme(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                          const Parametry_zaplaceni& parametry,
                                          std::optional<Odpoved_vyuctovaci> odpoved = std::nullopt);

// Writes a document's payment state (`zaznam`: a copy of the stored
// document with the new state and time; `zmeneno`: whether it differs from
// the stored one) together with what the state asks of a proforma's
// settling invoice (`odpoved`: the user's answer about an issued one, as
// Vyuctovaci_k_proforme), all as one change: the payment, the new settling
// invoice and the proforma naming it, or the payment, the deleted settling
// invoice and the proforma naming none. When the settlement cannot be
// written, the payment is written alone and the settlement's error is told.
// An error when the payment itself could not be written.
Result<Vysledek_vyuctovani> Zapsat_platbu(Kontext_aplikace& app, std::unique_ptr<Tfaktura> zaznam, bool zmeneno,
                                          const Parametry_zaplaceni& parametry,
                                          std::optional<Odpoved_vyuctovaci> odpoved);

// Asks whether the settling invoice of a proforma that is no longer paid in
// full is to be deleted ("Smazat", "Ponechat", and with `se_zrusenim`
// "Storno", the default and the answer of nobody asked; without it "Ponechat"
// is the default).
Odpoved_vyuctovaci Zeptat_se_na_vyuctovaci(Kontext_aplikace& app, const QString& cislo_proformy,
                                           const QString& cislo_vyuctovaci, bool se_zrusenim);

} // namespace zel
