#pragma once
// What the settings page does beyond binding its fields: taking an own
// company over (fetched from the business register or entered by hand),
// switching between own companies, and saving what changed. Everything here
// works on the application context and the store; the page only shows it.

#include "app/app_context.h"
#include "output/company_image.h"

namespace zel {

// The own company's ID: its country code and IČ ("CZ12345679").
QString ID_moji_firmy(const Registr& registr, const Tfirma& firma);

// Takes a company over as a new own company: what changed in the company
// current until then is saved first (as switching companies saves it); the
// new one becomes an entry of the own-company list and the default company,
// its folder is created and loaded as the current company with the record as
// its own (`datum` = `ted`), the user's name takes the company's name while
// it is empty, the registration statement goes into the new company's
// settings, and the program and company settings are saved.
Result<void> Prevzit_moji_firmu(Kontext_aplikace& app, Tfirma firma, const QString& udaj_o_registraci, DateTime ted);

// After the own company was edited: its entry in the own-company list (and
// so "Firma:") takes the company's new name.
void Obnovit_nazev_moji_firmy(Kontext_aplikace& app);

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

// The three labels of the loaded own company: its name with the address
// (formatted in Czech) below it, "IČ:" or "IČ:" and "DIČ:" on two lines,
// and the values beside them.
struct Popisky_moji_firmy {
    QString nazev_a_adresa;
    QString popisky;
    QString hodnoty;
};
Popisky_moji_firmy Popsat_moji_firmu(const Registr& registr, const Tfirma& firma);

// A rounding step typed into the rounding grid: a number with the decimal
// comma (a point is taken too) from 0,01 to 1000; none for anything else.
std::optional<Money> Precist_krok_zaokrouhleni(const QString& text);
// A currency's rounding step changed on the page: the currency rounds by it
// at once, and the company's settings keep it.
void Nastavit_zaokrouhleni(Kontext_aplikace& app, const QString& mena, Money krok);

// The largest logo or signature file the program takes, in bytes.
inline constexpr qint64 kNejvetsi_obrazek = 500000;
// The refusal of a larger file: "Maximální velikost souboru je 500kB."
QString Zprava_prilis_velky_obrazek();

enum class Obrazek_firmy { logo, podpis };
// "Načtení loga", "Načtení podpisu": the caption of a refusal.
QString Titulek_nacteni_obrazku(Obrazek_firmy obrazek);

// Loading the logo or the signature of the current company: the chosen file
// when it exists (refused when larger than kNejvetsi_obrazek or not an image
// the program can read; otherwise copied into the company folder and kept
// as the chosen path), else the company's own image file; none when neither
// is there. An error (with a message for the user) changes nothing.
Result<std::optional<Nacteny_obrazek>> Nacist_obrazek(Kontext_aplikace& app, Obrazek_firmy obrazek,
                                                      const QString& zvolena_cesta, DateTime ted);
// "Odebrat": the company has no logo (signature) from now on.
Result<void> Odebrat_obrazek_firmy(Kontext_aplikace& app, Obrazek_firmy obrazek, DateTime ted);

} // namespace zel
