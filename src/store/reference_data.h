#pragma once
// Readers of the reference files shipped in the program folder: bank lists,
// currencies, VAT rates, document languages, country names and tips of the
// day. A missing file contributes nothing and a malformed line is skipped;
// reading never fails as a whole.

#include "core/model.h"

#include <QString>

#include <functional>

namespace zel {

class Interakce;
class Registr;

void Nacist_banky(Registr& registr, const QString& slozka_programu);
void Nacist_meny(Registr& registr, const QString& slozka_programu);
// Both countries' lists, each by itself and merged (what a document's rate
// boxes offer of them is core/vat_rates.h).
void Nacist_sazby_DPH(Registr& registr, const QString& slozka_programu);
void Nacist_jazyky(Registr& registr, const QString& slozka_programu);
void Nacist_zeme(Registr& registr, const QString& slozka_programu);
// The tips as the file words them (informal); the program converts the form
// of address when it shows one, so that a change of the form applies at once.
// A tip about a feature the program does not have yet is left out
// (Tip_k_zobrazeni).
void Nacist_tipy(Registr& registr, const QString& slozka_programu);
// Whether a tip may be shown: not while it speaks of a feature the program
// does not have yet (cash receipts from an invoice, synchronization with the
// web account, reminders offered on their day). The features and the words
// that name them are listed in one table; when a feature comes, its line
// says so and its tips show again.
bool Tip_k_zobrazeni(const Ttip& tip);

// Everything in the order the program loads it at start (tips last).
void Nacist_referencni_data(Registr& registr, const QString& slozka_programu);

// The tip of the day for a page: picks one of the tips not yet shown, marks
// it shown, and starts the round again when it was the last one. `nahoda`
// returns a number from 0 to n - 1. -1 when no tip applies to the page.
int Nacist_tip(std::vector<Ttip>& tipy, Tstranka stranka, const std::function<int(int n)>& nahoda);
// The text a tip is shown with: in the interaction's form of address, with
// the data folder of the running program where the tip names it.
QString Text_tipu(const Ttip& tip, const Interakce& interakce, const QString& datova_slozka);
inline const char* const kTip_datova_slozka = "{datova_slozka}";
// Whether a tip's line is a link to the web site.
bool Tip_je_odkaz(const Ttip& tip);
// The address a tip's link opens: the site, /zdroj/program-tip/ and the
// current own company's identifier (nothing without one).
QString Odkaz_tipu(const QString& web, const QString& ID_firmy);

// Column widths of the item-suggestion list of the invoice page: wider
// descriptions when the supplier charges no VAT, two more columns when it does.
struct Rozlozeni_napovidace {
    int sirka_seznamu;
    std::vector<int> sloupce; // description, quantity and unit, price, [rate, VAT]
};
Rozlozeni_napovidace Nacist_napovidac(bool dodavatel_s_DPH);

} // namespace zel
