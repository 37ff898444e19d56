#pragma once
// The program-wide files of the data folder: settings.ini (whose presence
// tells a later start from the first one), password.txt with the start-up
// password hash, login.txt with the web account's login, and
// account settings.ini with the form of address. The SMTP password is kept
// in the secret store, never in settings.ini.

#include "core/datetime.h"
#include "core/result.h"
#include "store/settings_records.h"

#include <QString>

namespace zel {

class Uloziste_tajemstvi;

// settings.ini as read at start.
struct Nactena_nastaveni_programu {
    Nastaveni_programu nastaveni;
    bool existuje = false; // false: first start, nastaveni holds the defaults
    // The fate of the SMTP password: an error when it could not be read from
    // the secret store, or when a password found in clear in an older
    // settings.ini could not be moved there (the file is then left as it was
    // and the password is still in nastaveni for this run).
    Result<void> heslo;
};

// Reads settings.ini. A password an older version kept in clear in the file
// is moved into the secret store and the file is rewritten without it, only
// after the store has taken it.
Nactena_nastaveni_programu Nacist_nastaveni_programu(const QString& datova_slozka, Uloziste_tajemstvi& tajemstvi);
// The same without the secret store (the command line): the SMTP password is
// not read, and a password an older version kept in clear is read from the
// file, which stays as it is.
Nactena_nastaveni_programu Nacist_nastaveni_programu_bez_tajemstvi(const QString& datova_slozka);

// The user's name of settings.ini ("Moje jméno:", the issuer's name on
// documents) without touching the rest of the settings or the secret store:
// what making a document needs. Empty when the file or the key is missing.
QString Nacist_moje_jmeno(const QString& datova_slozka);

// Writes settings.ini: the sections "Basic data" and "SMTP" are erased and
// written anew, other sections stay. The secret store is brought in line
// with the SMTP settings only where they differ from what it was last found
// holding or asked to hold (`heslo_v_ulozisti`, updated here): a used,
// non-empty password is stored, a stored one that is no longer used is
// removed, and nothing else touches the store. When the store refuses, the
// file is still written (without the password) unless the file on the disk
// still holds the only copy of a password in clear, in which case it is
// left untouched and the store is asked again at the next save; either way
// the answer is an error.
Result<void> Zapsat_nastaveni_programu(const QString& datova_slozka, Nastaveni_programu& nastaveni,
                                       Uloziste_tajemstvi& tajemstvi);

// Where the SMTP password is entered: brings the secret store in line with
// the SMTP settings at once, by the rule of Zapsat_nastaveni_programu. A
// refusal is answered with kHeslo_SMTP_jen_pro_beh (or, for a removal,
// kHeslo_SMTP_neodebrano) and the store's own words; the refused password
// is not offered again in this run, so saving the settings later, or
// closing the program, has nothing more to say about it.
Result<void> Ulozit_heslo_SMTP(const QString& datova_slozka, Nastaveni_SMTP& smtp, Uloziste_tajemstvi& tajemstvi);
inline const char* const kHeslo_SMTP_jen_pro_beh =
    "Heslo k SMTP serveru nelze uložit do úložiště hesel systému, platí proto jen do ukončení programu. "
    "Při příštím spuštění ho zadej znovu.";
inline const char* const kHeslo_SMTP_neodebrano =
    "Heslo k SMTP serveru nelze odebrat z úložiště hesel systému, zůstává v něm uložené.";

// The stored start-up password hash: the first line of password.txt, trimmed.
// Empty (no password) when settings.ini or password.txt is missing or the
// first line is empty.
QString Nacist_hash_hesla(const QString& datova_slozka);
// Writes password.txt with the hash, or deletes it when the start-up password
// is off or no hash is held. Failing to delete it is an error: the program
// would keep asking for a password the user switched off.
Result<void> Zapsat_hash_hesla(const QString& datova_slozka, bool heslo_zapnuto, const QString& hash);

// login.txt: exactly two lines (the e-mail and the password hash); any other
// file gives an empty login.
Prihlaseni_k_uctu Nacist_prihlaseni(const QString& datova_slozka);
// Two lines, each ending with CR LF, UTF-8.
Result<void> Zapsat_prihlaseni(const QString& datova_slozka, const Prihlaseni_k_uctu& prihlaseni);

// account settings.ini, key T-form: the informal form of address ("Tykání:").
bool Nacist_nastaveni_uctu(const QString& datova_slozka);
// The account-settings date: the file's last-write time.
DateTime Datum_nastaveni_uctu(const QString& datova_slozka);
// Writes T-form and sets the file's last-write time back to the
// account-settings date (left at the time of writing when that date is empty).
Result<void> Ulozit_nastaveni_uctu(const QString& datova_slozka, bool tykani, DateTime datum_nastaveni_uctu);

// Saving the program-wide settings: settings.ini, then password.txt (written
// or deleted), then login.txt. Every file is attempted; the answer names
// every failure. Synchronizing or closing afterwards is the caller's step.
Result<void> Ulozit(const QString& datova_slozka, Nastaveni_programu& nastaveni, bool heslo_zapnuto,
                    const QString& hash_hesla, const Prihlaseni_k_uctu& prihlaseni, Uloziste_tajemstvi& tajemstvi);

// File names in the data folder.
inline const char* const kSoubor_nastaveni = "settings.ini";
inline const char* const kSoubor_hesla = "password.txt";
inline const char* const kSoubor_prihlaseni = "login.txt";
inline const char* const kSoubor_nastaveni_uctu = "account settings.ini";

} // namespace zel
