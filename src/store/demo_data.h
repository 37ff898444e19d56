#pragma once
// A realistic own company for tests, screenshots and benchmarks: partners in
// Czechia and Slovakia, invoices of every type and direction with 1 to 20
// items at several VAT rates, some in euros, paid and unpaid, cancellations
// and corrective documents made of earlier invoices as the program makes
// them, and cash receipts for invoices paid in cash. Generated from a seed, so the same
// seed gives the same company.

#include "core/model.h"
#include "core/result.h"

#include <QDate>
#include <QString>

namespace zel {

class Registr;

struct Parametry_dema {
    QString IC = QStringLiteral("12345679"); // the own company's IČ (with its check digit)
    int faktury = 50;
    int partneri = 10;
    unsigned seed = 1;
    QDate dnes = QDate(2026, 12, 13); // the last issue date
};

// Fills the registry with the generated company's partners, invoices and cash
// receipts (the registry must hold the reference data: currencies, banks,
// languages). Returns the own company's record.
Tfirma Vygenerovat_demo(Registr& registr, const Parametry_dema& parametry);

// Generates the demo company and writes it into the data folder through the
// store: the company record and settings, partners, invoices and cash
// receipts. ctx.slozka_firmy becomes the company's folder.
struct Kontext_uloziste;
Result<Tfirma> Zapsat_demo(Kontext_uloziste& ctx, const Parametry_dema& parametry);

// Whether an IČ has the right check digit (weights 8..2, modulo 11).
bool Je_platne_IC(const QString& IC);
// The IČ made of seven digits and their check digit.
QString Doplnit_kontrolni_cislici(const QString& sedm_cislic);

} // namespace zel
