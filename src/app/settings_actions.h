#pragma once
// What the settings page does beyond binding its fields: taking an own
// company over (fetched from the business register or entered by hand),
// switching between own companies, and saving what changed. Everything here
// works on the application context and the store; the page only shows it.

#include "app/app_context.h"

namespace zel {

// The own company's ID: its country code and IČ ("CZ12345679").
QString ID_moji_firmy(const Registr& registr, const Tfirma& firma);

// Takes a company over as a new own company: it becomes an entry of the
// own-company list and the default company, its folder is created and loaded
// as the current company with the record as its own (`datum` = `ted`), the
// user's name takes the company's name while it is empty, the registration
// statement goes into the new company's settings, and the program and
// company settings are saved.
Result<void> Prevzit_moji_firmu(Kontext_aplikace& app, Tfirma firma, const QString& udaj_o_registraci, DateTime ted);

// Saves what changed: the own company's record and settings when they differ
// from their copies (the company-settings date becoming `ted`), the account
// settings when "Tykání" changed, and the program-wide settings. Every part is
// attempted; the answer names every failure.
Result<void> Ulozit_zmeny(Kontext_aplikace& app, DateTime ted);

// Switches to another own company (which becomes the default): what changed
// is saved first, then the company is loaded. A failed load leaves no current
// company and says why.
Result<void> Prepnout_firmu(Kontext_aplikace& app, const QString& ID, DateTime ted);

// The settings page's own rules.

// "Načíst" / "Načíst jako další..." are enabled while the field is not empty
// and its text is the IČ of no own company.
bool Lze_nacist_firmu(const Registr& registr, const QString& text);

// The start-up password edits: the message under them, and the hash to hold
// (empty while the password is not acceptable).
struct Stav_hesla {
    QString zprava;
    QString hash;
};
Stav_hesla Posoudit_heslo(const QString& heslo, const QString& heslo_znovu);

// The largest logo or signature file the program takes, in bytes.
inline constexpr qint64 kNejvetsi_obrazek = 500000;
// The refusal of a larger file: "Maximální velikost souboru je 500kB."
QString Zprava_prilis_velky_obrazek();

} // namespace zel
