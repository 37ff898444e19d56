#pragma once
// Deletion logs and identifiers of companies and partners. Synchronization
// learns from the logs which documents, partners and companies were deleted
// and when; identifiers are file names made from company names, with parts of
// the address added when two companies share a name.

#include "core/datetime.h"
#include "core/model.h"
#include "core/result.h"

#include <QString>

namespace zel {

class Registr;
struct Kontext_uloziste;

// "2024-03-31 14:05:09;2024001"
QString Radek_smazani(DateTime kdy, const QString& klic);
// Appends one line to a log (the log is rewritten whole and atomically).
Result<void> Pripsat_radek_smazani(const QString& koren, const QString& soubor, const QString& radek);
// Reloads the four deleted-record lists of the current company from its six logs.
void Nacist_smazane(const Kontext_uloziste& ctx);

// A document saved under a number: the number is no longer a deleted one
// (the deleted-invoice list forgets it; the logs keep their lines).
void Vyradit_ze_smazanych(Registr& registr, Tsmer smer, const QString& cislo);

// The paths of the logs of the current company.
QString Log_smazanych_faktur(const Kontext_uloziste& ctx, Tsmer smer);
QString Log_smazanych_pokladnich_dokladu(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer);
QString Log_smazanych_partneru(const Kontext_uloziste& ctx);
QString Log_smazanych_firem(const Kontext_uloziste& ctx);

// The identifier text of a company at an address level 0 to 4, before cleaning.
QString Text_ID_firmy(const Tfirma& firma, int uroven);
// Trims, turns characters a file name cannot hold into "-", folds "--", and
// strips leading and trailing "-"; empty when fewer than two characters remain.
QString Ocistit_nazev_souboru(const QString& text);
// The identifier of a company name: the cleaned text, or for a name that
// cleans to nothing, a name that still makes a usable file name.
QString Identifikator_z_textu(const QString& text);

const Tpartner* Najit_partnera_firmy(const Registr& registr, const QString& ID_firmy);
const Tsmazany_partner* Najit_smazaneho_partnera(const Registr& registr, const QString& ID);

} // namespace zel
