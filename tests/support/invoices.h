#pragma once
// Invoices with known contents for the output tests: a Czech VAT payer
// supplier with a bank account, a Czech customer, items at 21 % and 12 %.

#include "core/registry.h"

#include <memory>

namespace zel::test {

// A registry with the shipped reference data (its own copy: rendering
// changes the current document language and tests add invoices).
std::unique_ptr<Registr> referenceRegistry();

// A standard outgoing invoice of a payer, appended to the registry.
Tfaktura& addInvoice(Registr& registr, Ttyp_dokladu typ = Ttyp_dokladu::bezna, const QString& cislo = "2025001",
                     const QString& jazyk = "cs");

} // namespace zel::test
