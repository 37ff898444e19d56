#pragma once
// What "Přidat" of the bank-account dialog (`TForm7`) does: add an own bank
// account of the current company, or set the account of a partner. Both go
// through the registry and the store; an account's API token goes to the
// secret store, never into a data file.

#include "app/app_context.h"
#include "core/result.h"

namespace zel {

struct Pridany_ucet {
    Tbankovni_ucet ucet; // the account as added, with its IBAN (and its token, for this run)
    // Whether the secret store took the token (always fine without one).
    // When it did not, the account is added all the same and the token
    // lasts for this run only.
    Result<void> token;
};

// Adds an own account (`Pridat_bankovni_ucet`): the token goes to the secret
// store, bank_accounts.xml is written with the accounts (never with a
// token), then the registry takes the new list of own accounts and the
// settings page's accounts get it too (it becomes the default account when
// there is none). An error, with nothing changed, when no own company is
// loaded, when a Czech or Slovak number fails its check (Overit_cislo_uctu),
// when an own account with the same number at the same bank exists
// ("Tento bankovní účet je již zadaný.") or when the file cannot be written.
// The company settings still count as changed afterwards, so that the
// settings page saves them with a new settings date.
Result<Pridany_ucet> Pridat_bankovni_ucet(Kontext_aplikace& kontext, const QString& BAN, const Tbanka& banka,
                                          const QString& token);

// Removes an own account (the settings page's "Smazat"): the registry and
// the settings page's accounts lose it (the default account becomes the
// first one left, or none), its token leaves the secret store, and
// bank_accounts.xml is written with the accounts left (without any, with
// none, so that the last account does not come back). An error when the
// token or the file could not be removed or written (the account is gone
// from the registry all the same) or when there is no such account.
Result<void> Odebrat_bankovni_ucet(Kontext_aplikace& kontext, const Tbankovni_ucet& ucet);

// Gives the partner of the current own company the account (created when it
// has none): the number, the bank and the IBAN; datum becomes `ted` and the
// partner's files are written. An error, with nothing changed, when a Czech
// or Slovak number fails its check; an error when the partner is not there
// or the files cannot be written (the registry holds the change then).
Result<void> Nastavit_ucet_partnera(Kontext_aplikace& kontext, const QString& ID_partnera, const QString& BAN,
                                    const Tbanka& banka, DateTime ted);

// "Smazat" of the partner page's account: the partner has no account from
// now on; datum becomes `ted` and the partner's files are written. An error
// when the partner is not there or the files cannot be written.
Result<void> Smazat_ucet_partnera(Kontext_aplikace& kontext, const QString& ID_partnera, DateTime ted);

} // namespace zel
