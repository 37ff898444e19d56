#pragma once
// The company block shared by invoice, company and cash-receipt files:
// name, street, land_registry_number, house_number, postal_code, city,
// city_district, country, ID (the IČ), tax_ID, VAT_payer - in this order,
// all always written.

#include "core/model.h"
#include "core/result.h"
#include "store/xml_tree.h"

namespace zel {

class Registr;

void Zapsat_blok_firmy(Xml_uzel& uzel, const Tfirma& firma);
// Reads a block into a new company; an ID other than "my_company" becomes
// the record's ID, and the result is remembered as the saved copy of that
// company. An error when VAT_payer is not 0, 1 or 2.
Result<Tfirma> Nacist_blok_firmy(const Xml_uzel& uzel, const QString& ID, Registr& registr);

} // namespace zel
