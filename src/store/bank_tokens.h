#pragma once
// The API tokens of the own bank accounts are secrets: whoever holds one can
// read the account's movements at the bank. They live in the secret store
// (the system keyring), never in bank_accounts.xml. Older versions wrote
// them into that file in clear; reading such a file moves them into the
// store and rewrites the file without them, but only after the store has
// taken every one, so that the only copy of a token is never lost.

#include "core/model.h"
#include "core/result.h"

#include <QString>

#include <vector>

namespace zel {

class Uloziste_tajemstvi;

// The key of an account's token: the company folder (two data folders, or
// two own companies, keep separate ones) and the account (number, bank code
// and bank country).
QString Klic_tokenu_uctu(const QString& slozka_firmy, const QString& BAN, const QString& BC, const QString& zeme);
QString Klic_tokenu_uctu(const QString& slozka_firmy, const Tbankovni_ucet& ucet);

// Stores the account's token; an empty token removes the key.
Result<void> Ulozit_token_uctu(const QString& slozka_firmy, const Tbankovni_ucet& ucet, Uloziste_tajemstvi& tajemstvi);

// Writes bank_accounts.xml with the accounts but none of their tokens (without
// accounts nothing is written). The one exception is a token an older
// version left in clear in the file on the disk, for an account that is
// still listed: it stays until the secret store has taken it.
Result<void> Zapsat_vlastni_ucty(const QString& slozka_firmy, const std::vector<Tbankovni_ucet>& ucty);
// After the last own account was removed: bank_accounts.xml, when there is
// one, is written without any account, so that the account does not come
// back at the next load.
Result<void> Zapsat_bez_uctu(const QString& slozka_firmy);

// After the accounts were read from bank_accounts.xml: every token found in
// clear in the file goes into the secret store, and once the store holds
// them all the file is rewritten without them (everything else, its
// last-write time too, as it was). Accounts at a bank that offers a token
// and have none in the file get theirs from the store. A failure leaves the
// file as it was, and the tokens read from it stay in `ucty` for this run.
Result<void> Prevzit_tokeny_uctu(const QString& slozka_firmy, std::vector<Tbankovni_ucet>& ucty,
                                 Uloziste_tajemstvi& tajemstvi);

} // namespace zel
