#pragma once
// The settings files of an own company's folder: settings.ini,
// bank_accounts.xml, mail_settings.xml, documents_appearance.xml and
// rounding.dat. Missing or unreadable files give the defaults of
// settings_records.h and never an error; writing goes through the atomic
// file writer, and the files that carry the company-settings date get it as
// their last-write time.

#include "core/datetime.h"
#include "core/result.h"
#include "store/settings_records.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zel {

class Registr;

// settings.ini. Every field takes the file's value or its default; only
// udaj_o_registraci keeps the value it had when the file is missing.
void Nacist_nastaveni_firmy(const QString& slozka_firmy, Nastaveni_firmy& nastaveni);
// Erases "Basic data" and writes it anew: BAN, BC and bank_country only when
// the record names a default account, then the other keys in their order.
Result<void> Zapsat_nastaveni_firmy(const QString& slozka_firmy, const Nastaveni_firmy& nastaveni, DateTime datum);
// The company-settings date: the last-write time of settings.ini.
DateTime Datum_nastaveni_firmy(const QString& slozka_firmy);
bool Existuji_nastaveni_firmy(const QString& slozka_firmy);

// The account the settings name as the default one: the first whose account
// number, bank code and bank country equal theirs when all three are given;
// otherwise the first account (the one the account box shows). None without
// accounts.
const Tbankovni_ucet* Vychozi_ucet(const std::vector<Tbankovni_ucet>& ucty, const Nastaveni_firmy& nastaveni);

// bank_accounts.xml: the accounts in file order with their IBAN; an account
// whose bank (by code and country) is not in the bank list is skipped.
std::vector<Tbankovni_ucet> Nacist_bankovni_ucty(const QString& slozka_firmy, const Registr& registr);
std::vector<Tbankovni_ucet> Bankovni_ucty_z_xml(const QByteArray& obsah, const Registr& registr);
// Writes the accounts as given; without accounts nothing is written and an
// older file stays as it was. A token given is written as the element
// `token`, the form in which older versions kept it: the program itself
// writes its accounts through Zapsat_vlastni_ucty (bank_tokens.h), which
// leaves the tokens to the secret store.
Result<void> Zapsat_bankovni_ucty(const QString& slozka_firmy, const std::vector<Tbankovni_ucet>& ucty);

// mail_settings.xml. A missing or unreadable file gives the built-in template
// for a new company, and an empty template when the company's settings.ini
// exists; no reminders either way.
Nastaveni_posty Nacist_nastaveni_posty(const QString& slozka_firmy);
// The content of mail_settings.xml; none when it is no readable document.
std::optional<Nastaveni_posty> Nastaveni_posty_z_xml(const QByteArray& obsah);
// Bodies are written with LF line breaks; "reminders" only when there are any.
Result<void> Zapsat_nastaveni_posty(const QString& slozka_firmy, const Nastaveni_posty& posta, DateTime datum);

// documents_appearance.xml, written only: loading a company always starts
// from the two default fonts.
Result<void> Zapsat_vzhled_dokladu(const QString& slozka_firmy, const Tpismo& standardni, const Tpismo& tucne,
                                   DateTime datum);

// rounding.dat as its lines say (currency code and step, file order); none
// when the file is missing. A step that is no number, or a negative one,
// reads as 0; a line without ";" is skipped.
std::optional<std::vector<Tzaokrouhleni>> Nacist_zaokrouhleni(const QString& slozka_firmy);
// Applies what rounding.dat says to the currencies and the rounding list:
// without the file every currency gets 0.01; with it each line sets the
// currency of its code and the list entry of that code, and a currency
// without a line keeps its step.
void Pouzit_zaokrouhleni(Registr& registr, const std::optional<std::vector<Tzaokrouhleni>>& radky);
// One "CODE;step" line per entry, the step in its shortest form with a point.
Result<void> Zapsat_zaokrouhleni(const QString& slozka_firmy, const std::vector<Tzaokrouhleni>& zaokrouhleni,
                                 DateTime datum);
// The current steps of the currencies, in currency order.
std::vector<Tzaokrouhleni> Zaokrouhleni_men(const Registr& registr);

// Saving the company settings, the file steps in their order: my_company.xml
// (through the given step, when there is one), bank_accounts.xml (only with
// accounts, without their tokens: Zapsat_vlastni_ucty), settings.ini, documents_appearance.xml, mail_settings.xml and
// rounding.dat; the last four get the company-settings date as their file
// time (the current time when that date is empty). Every step is attempted. On success the answer is the new settings copy; on a
// failure the caller keeps the old copy, so the settings still count as
// changed.
Result<Tzaloha_nastaveni> Ulozit_nastaveni_moji_firmy(const QString& slozka_firmy, const Tzaloha_nastaveni& aktualni,
                                                      const std::function<Result<void>()>& ulozit_moji_firmu = {});

// File names in the company folder.
inline const char* const kSoubor_nastaveni_firmy = "settings.ini";
inline const char* const kSoubor_uctu = "bank_accounts.xml";
inline const char* const kSoubor_posty = "mail_settings.xml";
inline const char* const kSoubor_vzhledu = "documents_appearance.xml";
inline const char* const kSoubor_zaokrouhleni = "rounding.dat";

} // namespace zel
