#pragma once
// Partner files: <company folder>partners/<company ID>.xml holds what the
// current own company keeps about a partner (e-mail, bank account, sending
// template, reminders, due period, form of payment). The partner's name and
// address are the company record of the same name in the known-company list,
// shared, not copied.

#include "core/model.h"
#include "core/result.h"
#include "store/store_context.h"
#include "store/xml_tree.h"

#include <QString>

#include <memory>

namespace zel {

// The partner file of a company ID in the current own company's folder.
QString Soubor_partnera(const Kontext_uloziste& ctx, const QString& ID_firmy);

// The partner element (root "partner") of a partner.
Xml_uzel Zapsat_partnera(const Tpartner& partner);

// Writes the partner's company file and then the partner file (named by the
// company's ID), sets the file time to partner.datum and remembers the saved
// copy.
Result<void> Ulozit_partnera_do_souboru(const Kontext_uloziste& ctx, const Tpartner& partner);

// Reads a partner element into a new partner with its own empty company
// record. The bank comes from the bank list; reminders without their own
// texts refer to the first company-wide reminder with the same number of
// days. None when a number (due period, days of a reminder) is not a whole
// number.
std::unique_ptr<Tpartner> Nacist_partnera(const Xml_uzel& koren, const Registr& registr);

// Reads a partner file and joins it to the known company named by the file
// name (case-insensitive): the partner's firma is that very record. datum
// from the file time, whole seconds; the saved copy is remembered. None when
// the file cannot be read or the company is not known.
std::unique_ptr<Tpartner> Nacist_partnera_ze_souboru(const Kontext_uloziste& ctx, const QString& cesta);

// Appends every partner of <company folder>partners/*.xml (names longer than
// ".xml", by name) to the partner list; a file that gives no partner is
// reported ("Načítání partnerů") and loading goes on.
void Nacist_partnery(const Kontext_uloziste& ctx);

} // namespace zel
