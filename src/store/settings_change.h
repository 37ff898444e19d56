#pragma once
// Whether the company settings on the settings page differ from the settings
// copy taken when they were last loaded or saved (the question asked before
// leaving a company or the settings page).

#include "store/settings_records.h"

namespace zel {

// True as soon as one of these holds, tested in this order: the company
// settings.ini does not exist; the default account differs (when there are
// accounts and the copy has a default account); the due period; one of the
// seven number formats; the form of payment; the order-number,
// constant-symbol or quantity check boxes; the trimmed note for the settling
// invoice; the QR-code check box; the e-mail or the phone; showing the
// issuer's name or the prices on delivery notes; IBAN and BIC with a foreign
// currency; the registration statement; either document font; the template's
// subject or body; a currency's rounding step; the accounts (count, then
// account number, bank code and bank country by position); the reminders
// (count, then subject, body with LF line breaks and number of days).
bool Nastaveni_pozmeneno(const Tzaloha_nastaveni& aktualni, const Tzaloha_nastaveni& kopie,
                         bool nastaveni_firmy_existuji);

} // namespace zel
