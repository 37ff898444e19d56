#pragma once
// The cash receipt of a document paid in cash: an income receipt for an
// outgoing document, an expense receipt for an incoming one. A document has
// at most one receipt; issuing again keeps its number and replaces it.

#include "core/model.h"
#include "core/result.h"

#include <functional>
#include <memory>

namespace zel {

class Registr;

// Whether a document offers a receipt: paid in cash and not a proforma.
bool Lze_vystavit_pokladni_doklad(const Tfaktura& faktura);

// The receipt whose document has this direction and number; null when none.
const Tpokladni_doklad* Najit_pokladni_doklad(const Registr& registr, const Tfaktura& faktura);

// The amount and VAT lines of a receipt from its document: the document's own
// recapitulation when it is computed with VAT (the lines of its PDF, rounding
// line included), or the document's price, rounded to the document's unit.
// A document recorded as paid with less than that amount gets a receipt of
// the amount paid, its lines split in proportion. Replaces the receipt's
// castka and sazby.
void Spocitat_castku_pokladniho_dokladu(Tpokladni_doklad& doklad, const Tfaktura& faktura, const Registr& registr);

struct Parametry_pokladniho_dokladu {
    Tfirma moje_firma;    // the own company, copied into the receipt
    QString format_cisla; // the current number format of the receipt type
    DateTime ted;         // issue date (its day) and modification time
    // Removes the files of a receipt that is being replaced.
    std::function<void(const Tpokladni_doklad&)> odebrat_soubory;
};

// Builds the receipt of the document without changing the registry: it
// keeps the number of the document's earlier receipt, else takes the next
// number of the format; its purpose of payment is in the document's
// language. The program hands it to the document store, which writes it
// and only then lets the registry take it.
Result<std::unique_ptr<Tpokladni_doklad>> Sestavit_pokladni_doklad(const Registr& registr, const Tfaktura& faktura,
                                                                   const Parametry_pokladniho_dokladu& parametry);

// A registry in memory alone (no files): the receipt built as above appended
// to the receipt list, replacing an earlier one.
Result<const Tpokladni_doklad*> Vystavit_pokladni_doklad(Registr& registr, const Tfaktura& faktura,
                                                         const Parametry_pokladniho_dokladu& parametry);

} // namespace zel
