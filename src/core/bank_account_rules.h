#pragma once
// The rules of the bank-account dialog (`TForm7`): what "Číslo účtu:" takes,
// which banks "Banka:" offers for a country, when the bank's API token is
// asked for, when "Přidat" may be pressed, and when an own account is there
// already. The dialog only binds these to its controls.

#include "core/model.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zel {

class Registr;

// "Přidání bankovního účtu" (an own account) or "Nastavení bankovního účtu"
// (a partner's).
QString Titulek_dialogu_uctu(bool pridani);

// The countries "Země:" offers, in this order.
QStringList Zeme_dialogu_uctu();
// The country code of one of them ("CZ", "SK"): from the Czech country list
// when it names the country, else the built-in code; empty for other names.
QString Kod_zeme_uctu(const QString& nazev_zeme, const Registr& registr);

// An account number as it is typed: only digits and the first "-" stay
// ("12-34-56abc" gives "12-3456").
QString Upravit_cislo_uctu(const QString& text);

// Whether the country chooses the bank from the bank list (the Czech and
// the Slovak Republic); other countries give the four-digit bank code.
bool Zeme_se_seznamem_bank(const QString& kod_zeme);
// The banks of the country's list, in the order of the bank list.
std::vector<const Tbanka*> Banky_zeme(const Registr& registr, const QString& kod_zeme);
// A bank as "Banka:" shows it: "<code> - <name>".
QString Text_banky(const Tbanka& banka);
// Whether the bank offers an API whose token the account keeps: its BIC
// starts with "FIO".
bool Banka_s_tokenem(const Tbanka* banka);
// The token as it is typed: without blanks at either end.
QString Upravit_token(const QString& token);

// "Přidat" is enabled when the number has at least 6 characters and either
// a bank is chosen (when the country has a bank list) or the bank code has
// exactly 4 characters (when it has not).
bool Lze_pridat_ucet(const QString& cislo, bool seznam_bank, const Tbanka* banka, const QString& kod_banky);

inline const char* const kUcet_jiz_zadan = "Tento bankovní účet je již zadaný.";

// The place of the own account with that number at that bank (the same bank
// record, or the same bank code and country), or -1. The same number at
// another bank is another account.
int Existuje_bankovni_ucet(const QString& BAN, const Tbanka& banka, const Registr& registr);

// Whether two accounts are the same account: the same number, bank code and
// bank country.
bool Stejny_ucet(const Tbankovni_ucet& a, const Tbankovni_ucet& b);

} // namespace zel
