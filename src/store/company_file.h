#pragma once
// Company files: the current own company in <company folder>my_company.xml,
// every partner's company in <data folder>partners/<ID>.xml, shared by all own
// companies. The file holds the company block only; the record's ID is the
// file name stem and its datum the file's last-write time.

#include "core/model.h"
#include "core/result.h"
#include "store/store_context.h"

#include <QString>

namespace zel {

// The file of a partner company: <data folder>partners/<safe ID>.xml.
QString Soubor_firmy(const Kontext_uloziste& ctx, const QString& ID);

// The bytes of a company file (root "company" with the company block).
QByteArray Obsah_souboru_firmy(const Tfirma& firma);

// Writes the company (the own company when je_moje_firma, otherwise the
// partner company named by its ID), sets the file time to firma.datum and
// remembers the saved copy. A partner company without an ID is refused: its
// file would be ".xml", which no load ever reads.
Result<void> Ulozit_firmu_do_souboru(const Kontext_uloziste& ctx, const Tfirma& firma, bool je_moje_firma);

// Reads a company file: the ID from the file name (empty for
// my_company.xml), datum from the file time in whole seconds; the saved copy
// is remembered. An error for a missing, broken or unreadable file.
Result<Tfirma> Nacist_firmu_ze_souboru(const Kontext_uloziste& ctx, const QString& cesta);

// Reads every <data folder>partners/*.xml (names longer than ".xml") into
// the known-company list. A company already in the list is updated in place,
// so partners that share it see the new data. A file that cannot be read is
// skipped and reported.
void Nacist_zname_firmy(const Kontext_uloziste& ctx);

// Writes the own company when it differs from the copy taken when it was
// loaded (every field of the block, the IČ too): datum becomes `ted` in whole
// seconds. True when the file was written.
Result<bool> Ulozit_moji_firmu_pri_zmene(const Kontext_uloziste& ctx, Tfirma& moje, const Tfirma& nactena_kopie,
                                         DateTime ted);

} // namespace zel
