#pragma once
// Loading an own company: its record, settings, bank accounts, templates,
// rounding, partners, invoices, cash receipts, deletion logs and images, in
// the order the program has always loaded them. The parts that show things
// on the screen are the caller's: everything here fills the registry and
// returns the settings for the settings page.

#include "core/result.h"
#include "store/invoice_file.h"
#include "store/settings_records.h"
#include "store/store_context.h"

#include <optional>
#include <vector>

namespace zel {

struct Nactena_moje_firma {
    Tfirma firma;                         // my_company.xml
    Tfirma nactena_kopie;                 // the copy that tells whether the record changed
    bool nova = false;                    // the company folder did not exist and was made
    Tzaloha_nastaveni nastaveni;          // what the settings page shows
    Tzaloha_nastaveni zaloha;             // the settings copy taken after loading
    bool existuji_nastaveni = false;      // the company settings.ini exists
    std::optional<QString> logo;          // the company's logo file
    std::optional<QString> podpis;        // its signature file
    std::vector<Nactena_faktura> odchozi; // for the registers, with their list totals
    std::vector<Nactena_faktura> prichozi;
};

// The company folder of an own company: "<data folder>my companies/<ID>/".
QString Slozka_moji_firmy(const QString& datova_slozka, const QString& ID);

// Loads the own company with that ID into the registry; ctx.slozka_firmy
// becomes its folder. The known companies (the data folder's partners/) must
// be loaded before, as at start.
Result<Nactena_moje_firma> Nacist_moji_firmu(Kontext_uloziste& ctx, const QString& ID);

// The list of own companies: every non-empty folder of "my companies/"
// (empty ones are removed), with the country code found by the Czech name in
// my_company.xml. Returns the index of the default company, or -1; with no
// default set, the first company becomes the default (vychozi_ID is updated).
int Nacist_seznam_mych_firem(const Kontext_uloziste& ctx, QString& vychozi_ID);

} // namespace zel
