#pragma once
// The invoice file: every invoice of the current own company, of any type and
// either direction, is one XML file "faktura_<number>.xml" in the folder of
// its direction ("customer invoices/", "supplier invoices/"). The file's
// last-write time is the invoice's modification time `datum`.

#include "core/model.h"
#include "core/result.h"
#include "store/store_context.h"
#include "store/xml_tree.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zel {

class Registr;

// "<company folder><direction> invoices/", ending with "/".
QString Slozka_faktur(const Kontext_uloziste& ctx, Tsmer smer);
// The invoice file and the PDF beside it; the number passes through
// Bezpecna_cast_nazvu, so any number stays inside the folder.
QString Cesta_faktury(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo);
QString Cesta_pdf_faktury(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo);

// The element tree of an invoice file (root "invoice").
Xml_uzel Faktura_na_xml(const Tfaktura& faktura, const Registr& registr);

// Writes the file of the invoice with that direction and number, sets the
// file time to its `datum` and remembers the saved copy. An error when there
// is no such invoice or the file cannot be written.
Result<void> Ulozit_fakturu_do_souboru(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo);
// Writes the file of a record, in the registry or not, with the file time set
// to its `datum`; the registry is left as it is.
Result<void> Zapsat_soubor_faktury(const Kontext_uloziste& ctx, const Tfaktura& faktura);

// A read invoice and the total its register row shows.
struct Nactena_faktura {
    const Tfaktura* faktura = nullptr; // owned by the registry
    Money soucet_seznamu;
};

// Reads an invoice from its element tree. Only a file that reads whole
// changes the registry: the record is appended to the invoice list, a partner
// found only among the known companies is appended to the partner list, and
// the saved copy is remembered. An error (the reason) for a file that names
// an unknown partner, type, price type or currency, or holds an unreadable
// date, number or VAT payer status.
Result<Nactena_faktura> Nacist_fakturu_z_xml(const Xml_uzel& koren, Tsmer smer, DateTime datum, Registr& registr);
// The same from the bytes of a file.
Result<Nactena_faktura> Nacist_fakturu_z_bajtu(const QByteArray& obsah, Tsmer smer, DateTime datum, Registr& registr);

// Reads the file `nazev` (a bare name such as "faktura_2024001.xml") of the
// direction's folder; `datum` is the file's last-write time in whole seconds.
// A file that cannot be read is skipped with the message "Nepodařilo se
// načíst fakturu s číslem ..." and the reason is the error.
Result<Nactena_faktura> Nacist_fakturu_ze_souboru(const Kontext_uloziste& ctx, Tsmer smer, const QString& nazev);

// Reads every "faktura_*.xml" of the direction's folder in name order; the
// invoices read, for the register of the direction.
std::vector<Nactena_faktura> Nacist_faktury(const Kontext_uloziste& ctx, Tsmer smer);

} // namespace zel
