#pragma once
// Cash-receipt files: <company folder>in cash receipts/ for income receipts
// and ex cash receipts/ for expense receipts, each receipt in
// <prijmovy|vydajovy>_pokladni_doklad_<number>.xml. Money is written in its
// shortest form with a decimal comma (150, 31,5), not with two decimals.

#include "core/model.h"
#include "core/result.h"
#include "store/store_context.h"
#include "store/xml_tree.h"

#include <QString>

#include <memory>

namespace zel {

// The folder of a direction, ending with "/".
QString Slozka_pokladnich_dokladu(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer);
// The bare file name of a receipt number (made safe for the file system).
QString Nazev_souboru_pokladniho_dokladu(Tpokladni_doklad_smer smer, const QString& cislo);

// The cash_receipt element of a receipt. partner_ID is the partner of the
// receipt's invoice; a receipt without an invoice (or whose invoice has no
// partner) gives its own partner's ID.
Xml_uzel Zapsat_pokladni_doklad(const Tpokladni_doklad& doklad);

// Writes the receipt's file and sets the file time to doklad.datum.
Result<void> Ulozit_pokladni_doklad_do_souboru(const Kontext_uloziste& ctx, const Tpokladni_doklad& doklad);

// Reads a cash_receipt element into a new receipt of that direction. The
// invoice and the partner are looked up in the registry; when the partner is
// not there the receipt keeps no partner but everything else is read. An error
// for an unreadable VAT_payer, date or amount or an unknown currency.
Result<std::unique_ptr<Tpokladni_doklad>> Nacist_pokladni_doklad(const Xml_uzel& koren, Tpokladni_doklad_smer smer,
                                                                 Registr& registr);

// Reads the file `nazev` of the direction's folder, takes datum from the file
// time (whole seconds) and appends the receipt to the cash-receipt list.
Result<const Tpokladni_doklad*> Nacist_pokladni_doklad_ze_souboru(const Kontext_uloziste& ctx,
                                                                  Tpokladni_doklad_smer smer, const QString& nazev);

// Clears the cash-receipt list and reads every *.xml of the income folder and
// then of the expense folder, by name. A file that cannot be read is skipped
// and reported ("Načítání pokladních dokladů").
void Nacist_pokladni_doklady(const Kontext_uloziste& ctx);

} // namespace zel
