#pragma once
// Accounts, the companies granted to them, and the login.
//
// The program sends the SHA-512 of the password (128 hex digits); the server
// keeps only an argon2id hash of that text, with its own salt. Login attempts
// are counted per account and per address for the day of the server's time
// zone and start again at its midnight: every failed attempt spends one of
// each; with none left every attempt is refused, the right password too,
// until midnight. A successful login clears the account's failures (not the
// address's). One account's attempts are checked one at a time.
//
// Every request that carries the account fields goes through Prihlasit, so a
// guess costs an attempt whichever path it is sent to. Correct credentials
// verified a moment ago are remembered in the process for a few minutes (a
// keyed digest, never the text), so that the requests of one synchronization
// run do not each pay for the slow hash.

#include "core/result.h"
#include "server/clock.h"
#include "server/config.h"
#include "server/database.h"

#include <QString>

#include <memory>
#include <vector>

namespace zel {

struct Vysledek_prihlaseni {
    enum class Stav { prijato, spatne, vycerpano, chyba_serveru } stav = Stav::spatne;
    int zbyva = 0;   // attempts left after a wrong one
    qint64 ucet = 0; // the account, when accepted
};

struct Firma_uctu {
    QString ID; // country code and IČ
    QString nazev;
};

struct Prehled_uctu {
    QString email;
    QString vytvoren;
    std::vector<QString> firmy;
};

// Whether a text is a password hash as the program sends it.
bool Je_hash_hesla(const QString& text);

class Ucty {
public:
    Ucty(Databaze& db, Hodiny& hodiny, const Konfigurace& k);
    ~Ucty();

    // Administration (the command line). Addresses are kept in lower case.
    Result<void> Pridat(const QString& email, const QString& hash_hesla);
    Result<void> Zmenit_heslo(const QString& email, const QString& hash_hesla);
    Result<void> Smazat(const QString& email);
    // Grants the company; it is created with the name when it is new.
    Result<void> Udelit(const QString& email, const QString& firma, const QString& nazev);
    Result<void> Odebrat_pravo(const QString& email, const QString& firma);
    Result<std::vector<Prehled_uctu>> Seznam();

    Vysledek_prihlaseni Prihlasit(const QString& email, const QString& hash_hesla, const QString& adresa);
    Result<bool> Ma_pravo(qint64 ucet, const QString& firma);
    Result<std::vector<Firma_uctu>> Firmy_uctu(qint64 ucet);

    // The argon2id text of a password hash (for tests and the restore of old accounts).
    QByteArray Hash_pro_ulozeni(const QString& hash_hesla) const;

private:
    struct Soukrome;
    std::unique_ptr<Soukrome> d;
};

} // namespace zel
