#pragma once
// Documents made from other documents: a copy of a document as a new document
// of another type, and the regular invoice that settles a proforma once it is
// paid in full. The records are built here; writing their files and putting
// them into the registry is the caller's (a record joins the registry only
// after its file holds it).

#include "core/model.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zel {

class Registr;

// What a copy is made with besides its source.
struct Parametry_kopie {
    Tfirma moje_firma;    // the own company: the supplier of an outgoing copy, the customer of an incoming one
    QString format_cisla; // the current number format of the new type
    QDate dnes;           // the issue date and the date the number is made for
};

// A copy of a document as a new document of the type: the source's texts,
// payment details, notes, language, currency, rounding, partner and items
// (or, without items, its VAT lines); a new number of the type in the
// source's direction, issued today, with the source's taxable-supply date
// when the source is computed with VAT, due after as many days as the
// source's due date was after its issue date; unpaid, unsent, not reminded,
// linked to nothing. Its `datum` is left empty for the caller. An error when
// the format gives no number or a number the direction already has.
Result<std::unique_ptr<Tfaktura>> Zkopirovat_fakturu(const Registr& registr, const Tfaktura& zdroj, Ttyp_dokladu typ,
                                                     const Parametry_kopie& parametry);

// What a recorded payment asks of a proforma's settling invoice: a proforma
// paid in full that has none gets one; one paid less than its total (or not
// at all) loses the one it has. A settling invoice is the regular invoice of
// the proforma's direction whose number its `bezna` holds.
enum class Vyuctovani_proformy { nic, vytvorit, smazat };
Vyuctovani_proformy Posoudit_vyuctovani_proformy(const Registr& registr, const Tfaktura& faktura);

// The settling invoice of a proforma that exists; none otherwise.
const Tfaktura* Vyuctovaci_faktura_proformy(const Registr& registr, const Tfaktura& proforma);
// The other way: the proforma a regular invoice settles (the proforma of its
// direction whose `bezna` names it); none for any other document.
const Tfaktura* Proforma_vyuctovaci_faktury(const Registr& registr, const Tfaktura& faktura);

// The settling invoice of a proforma: its copy as a regular invoice, paid as
// the proforma is (the same payment text and amount), with the note before
// the items taken from the company setting "Poznámka na vyúčtovací faktuře k
// proformě:" (trimmed).
Result<std::unique_ptr<Tfaktura>> Vytvorit_vyuctovaci_fakturu(const Registr& registr, const Tfaktura& proforma,
                                                              const Parametry_kopie& parametry,
                                                              const QString& poznamka);

// "Byla vytvořena vyúčtovací faktura 2024001 k proforma faktuře 2024P001."
QString Zprava_o_vyuctovaci_fakture(const QString& cislo, const QString& cislo_proformy);
inline const char* const kTitulek_vyuctovaci_faktury = "Vytvoření vyúčtovací faktury";

} // namespace zel
