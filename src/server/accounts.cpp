/*
 * Keeps accounts, the companies granted to them and the login check, each call borrowing a
 * database connection through Pujcit. A private Soukrome holds the state the calls share: a
 * semaphore that bounds how many argon2id verifications run at once, 64 mutexes that line up one
 * account's attempts, a dummy hash verified for unknown accounts, and a keyed-digest cache of
 * recently accepted credentials under its own lock. The administration methods normalize the
 * address, run one statement and turn an empty RETURNING into a failure. Prihlasit reads the day's
 * counts for account and address, refuses when either is spent, verifies through the cache or the
 * slow hash, and on failure raises both counts.
 */
#include "server/accounts.h"

#include "server/log.h"

#include <QHash>
#include <QRegularExpression>

#include <mutex>
#include <semaphore>

#include <sodium.h>

namespace zel {

namespace {

// An accepted credential is remembered for 600 seconds, and the cache holds at most 10000 entries.
constexpr int kCacheSeconds = 600;
constexpr int kCacheEntries = 10000;

QString normalEmail(const QString& email)
{
    return email.trimmed().toLower();
}

} // namespace

// The pattern is anchored and the text is not trimmed, so only exactly 128 lowercase hex digits
// pass; uppercase digits or a trailing space fail.
bool Je_hash_hesla(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{128}$"));
    return re.match(text).hasMatch();
}

struct Ucty::Soukrome {
    Databaze& db;
    Hodiny& hodiny;
    const Konfigurace& k;
    // At most soubeznych_hashu verifications run together; 256 is only the type's ceiling.
    std::counting_semaphore<256> hashe;
    // Two accounts whose keys hash to the same stripe also wait for each other.
    std::mutex pruhy[64]; // one account's attempts at a time (by its key's hash)
    QByteArray dummy;     // verified when there is no such account, so that both take as long
    // Drawn at random when the object is built, so a digest means nothing outside this process and
    // the cache starts empty after a restart.
    unsigned char cacheKey[crypto_generichash_KEYBYTES];
    std::mutex cacheLock;
    // The value is the Unix time until which the entry counts.
    QHash<QByteArray, qint64> cache; // digest of (account, stored hash, presented) -> valid until

    Soukrome(Databaze& d, Hodiny& h, const Konfigurace& kk) : db(d), hodiny(h), k(kk), hashe(kk.soubeznych_hashu)
    {
        randombytes_buf(cacheKey, sizeof cacheKey);
    }

    // A 32-byte keyed BLAKE2b of account id, stored argon2 text and presented hash, joined by
    // newlines. Because the stored text is part of it, changing the password makes every old entry
    // miss.
    QByteArray cacheDigest(qint64 ucet, const QByteArray& stored, const QString& presented) const
    {
        const QByteArray input = QByteArray::number(ucet) + '\n' + stored + '\n' + presented.toLatin1();
        QByteArray out(32, Qt::Uninitialized);
        crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), out.size(),
                           reinterpret_cast<const unsigned char*>(input.constData()), input.size(), cacheKey,
                           sizeof cacheKey);
        return out;
    }

    // An entry hits only while its expiry is later than now; expired entries stay until remember
    // prunes them.
    bool cached(const QByteArray& digest)
    {
        std::lock_guard lock(cacheLock);
        const auto it = cache.constFind(digest);
        return it != cache.constEnd() && *it > hodiny.Unix();
    }

    // Pruning runs only when the cache is full; if nothing had expired it stays full, the digest
    // is not stored, and the next login pays the slow hash again.
    void remember(const QByteArray& digest)
    {
        std::lock_guard lock(cacheLock);
        const qint64 now = hodiny.Unix();
        if (cache.size() >= kCacheEntries)
            cache.removeIf([now](const auto& e) { return e.value() <= now; });
        if (cache.size() < kCacheEntries)
            cache.insert(digest, now + kCacheSeconds);
    }

    // The output is NUL-terminated text carrying algorithm, parameters and salt, so
    // QByteArray(out) stops at its end. Empty when hashing fails, for example for lack of memory.
    // Latin-1 is lossless here because the input is hex.
    QByteArray hash(const QString& heslo) const
    {
        char out[crypto_pwhash_STRBYTES];
        const QByteArray in = heslo.toLatin1();
        if (crypto_pwhash_str(out, in.constData(), in.size(), k.argon2_operace, k.argon2_pamet) != 0)
            return QByteArray();
        return QByteArray(out);
    }

    // The semaphore is held only across the verification, so callers beyond the limit wait instead
    // of hashing in parallel.
    bool verify(const QByteArray& stored, const QString& heslo)
    {
        hashe.acquire();
        const QByteArray in = heslo.toLatin1();
        const bool ok = crypto_pwhash_str_verify(stored.constData(), in.constData(), in.size()) == 0;
        hashe.release();
        return ok;
    }
};

Ucty::Ucty(Databaze& db, Hodiny& hodiny, const Konfigurace& k) : d(std::make_unique<Soukrome>(db, hodiny, k))
{
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    // 128 zero digits have the form of a real hash, so verifying against the dummy costs the same
    // as verifying against a real account with the configured parameters.
    d->dummy = d->hash(QString(128, u'0'));
}

Ucty::~Ucty() = default;

QByteArray Ucty::Hash_pro_ulozeni(const QString& hash_hesla) const
{
    return d->hash(hash_hesla);
}

// Hashing happens before a connection is borrowed, so the slow hash does not hold one. ON CONFLICT
// DO NOTHING RETURNING id yields no row when the address is taken, which is reported as an
// existing account; $3 fills both timestamps.
Result<void> Ucty::Pridat(const QString& email, const QString& hash_hesla)
{
    const QString e = normalEmail(email);
    if (e.isEmpty() || !e.contains(u'@') || e.size() > 254)
        return fail(QStringLiteral("not an e-mail address: %1").arg(email));
    if (!Je_hash_hesla(hash_hesla))
        return fail(QStringLiteral("the password hash must be 128 lowercase hex digits"));
    const QByteArray h = d->hash(hash_hesla);
    if (h.isEmpty())
        return fail(QStringLiteral("out of memory for the password hash"));
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    const QString ted = d->hodiny.Mistni_cas();
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("INSERT INTO ucty (email, heslo, vytvoren, zmenen) VALUES ($1, $2, $3, $3) "
                                   "ON CONFLICT (email) DO NOTHING RETURNING id"),
                    {e, QString::fromLatin1(h), ted});
    if (!r)
        return fail(r.error());
    if (r->prazdne())
        return fail(QStringLiteral("the account %1 exists already").arg(e));
    return {};
}

Result<void> Ucty::Zmenit_heslo(const QString& email, const QString& hash_hesla)
{
    if (!Je_hash_hesla(hash_hesla))
        return fail(QStringLiteral("the password hash must be 128 lowercase hex digits"));
    const QByteArray h = d->hash(hash_hesla);
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("UPDATE ucty SET heslo = $2, zmenen = $3 WHERE email = $1 RETURNING id"),
                    {normalEmail(email), QString::fromLatin1(h), d->hodiny.Mistni_cas()});
    if (!r)
        return fail(r.error());
    // No row from the UPDATE means no such account.
    if (r->prazdne())
        return fail(QStringLiteral("no account %1").arg(normalEmail(email)));
    // A new password also lifts today's block of the account.
    (void)(*s)->Dotaz(QStringLiteral("DELETE FROM pokusy WHERE klic = $1"),
                      {QStringLiteral("ucet:") + normalEmail(email)});
    return {};
}

Result<void> Ucty::Smazat(const QString& email)
{
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("DELETE FROM ucty WHERE email = $1 RETURNING id"), {normalEmail(email)});
    if (!r)
        return fail(r.error());
    if (r->prazdne())
        return fail(QStringLiteral("no account %1").arg(normalEmail(email)));
    return {};
}

// The company id is two uppercase letters and then 1 to 20 letters or digits: CZ12345678 passes,
// cz123 does not. All three statements share one transaction, so a failure leaves neither a new
// company nor a renamed one behind.
Result<void> Ucty::Udelit(const QString& email, const QString& firma, const QString& nazev)
{
    static const QRegularExpression id(QStringLiteral("^[A-Z]{2}[0-9A-Za-z]{1,20}$"));
    if (!id.match(firma).hasMatch())
        return fail(QStringLiteral("a company is named by its country code and IČ, e.g. CZ12345678"));
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    return V_transakci(**s, [&]() -> Result<void> {
        const Result<Radky> u =
            (*s)->Dotaz(QStringLiteral("SELECT id FROM ucty WHERE email = $1"), {normalEmail(email)});
        if (!u)
            return fail(u.error());
        if (u->prazdne())
            return fail(QStringLiteral("no account %1").arg(normalEmail(email)));
        // An existing company keeps its name when nazev is empty and is renamed otherwise.
        const Result<Radky> f = (*s)->Dotaz(
            QStringLiteral(
                "INSERT INTO firmy (id_firmy, nazev, vytvorena) VALUES ($1, $2, $3) "
                "ON CONFLICT (id_firmy) DO UPDATE SET nazev = CASE WHEN $2 = '' THEN firmy.nazev ELSE $2 END"),
            {firma, nazev, d->hodiny.Mistni_cas()});
        if (!f)
            return fail(f.error());
        // Granting a right twice succeeds, because the duplicate is ignored; u->cislo(0, 0) is the
        // account id just selected.
        const Result<Radky> p =
            (*s)->Dotaz(QStringLiteral("INSERT INTO prava (ucet, firma) VALUES ($1, $2) ON CONFLICT DO NOTHING"),
                        {u->cislo(0, 0), firma});
        if (!p)
            return fail(p.error());
        return {};
    });
}

Result<void> Ucty::Odebrat_pravo(const QString& email, const QString& firma)
{
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    // For an unknown address the subquery is NULL and nothing is deleted, so a missing account and
    // a missing right give the same message.
    const Result<Radky> r = (*s)->Dotaz(
        QStringLiteral("DELETE FROM prava WHERE firma = $2 AND ucet = (SELECT id FROM ucty WHERE email = $1) "
                       "RETURNING ucet"),
        {normalEmail(email), firma});
    if (!r)
        return fail(r.error());
    if (r->prazdne())
        return fail(QStringLiteral("%1 has no right to %2").arg(normalEmail(email), firma));
    return {};
}

// The rows are sorted by address, so one account's rows come together and a new entry starts when
// the address changes. The LEFT JOIN gives an account with no rights one row with a NULL company.
// Example: (a, CZ1), (a, CZ2), (b, NULL) become a with [CZ1, CZ2] and b with [].
Result<std::vector<Prehled_uctu>> Ucty::Seznam()
{
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("SELECT u.email, u.vytvoren, p.firma FROM ucty u LEFT JOIN prava p ON p.ucet = u.id "
                                   "ORDER BY u.email, p.firma"));
    if (!r)
        return fail(r.error());
    std::vector<Prehled_uctu> seznam;
    for (int i = 0; i < r->pocet(); ++i) {
        if (seznam.empty() || seznam.back().email != r->text(i, 0))
            seznam.push_back({r->text(i, 0), r->text(i, 1), {}});
        if (!r->je_null(i, 2))
            seznam.back().firmy.push_back(r->text(i, 2));
    }
    return seznam;
}

Vysledek_prihlaseni Ucty::Prihlasit(const QString& email, const QString& hash_hesla, const QString& adresa)
{
    using Stav = Vysledek_prihlaseni::Stav;
    const QString e = normalEmail(email);
    // Cutting the address to 254 characters bounds the key's length.
    const QString kUcet = QStringLiteral("ucet:") + e.left(254);
    const QString kAdresa = QStringLiteral("adresa:") + adresa;
    // The attempts of one account are checked one at a time in this process,
    // so that guesses sent at once cannot all pass the count.
    std::lock_guard zamek(d->pruhy[qHash(kUcet) % std::size(d->pruhy)]);
    // Counts of any other day are ignored when compared with this text.
    const QString dnes = d->hodiny.Dnes();
    auto s = d->db.Pujcit();
    if (!s)
        return {Stav::chyba_serveru};
    // Several server processes over one PostgreSQL: the account's attempts
    // are also checked one at a time across them, under a lock of the
    // database that is given back before the connection is.
    struct Zamek_uctu {
        Spojeni* spojeni = nullptr;
        QString klic;
        // The destructor runs on every return path, including the early ones, and unlocks on the
        // same connection that took the lock.
        ~Zamek_uctu()
        {
            if (spojeni)
                (void)spojeni->Dotaz(QStringLiteral("SELECT pg_advisory_unlock(hashtextextended($1, 0))"), {klic});
        }
    } zamekUctu;
    // hashtextextended with seed 0 gives the same 64-bit lock id for the same key in every
    // process. Other dialects rely only on the in-process stripe.
    if ((*s)->dialekt() == Dialekt::postgresql) {
        if (!(*s)->Dotaz(QStringLiteral("SELECT pg_advisory_lock(hashtextextended($1, 0))"), {kUcet}))
            return {Stav::chyba_serveru};
        zamekUctu.klic = kUcet;
        zamekUctu.spojeni = &**s;
    }
    const Result<Radky> counts = (*s)->Dotaz(
        QStringLiteral("SELECT klic, den, pocet FROM pokusy WHERE klic = $1 OR klic = $2"), {kUcet, kAdresa});
    if (!counts)
        return {Stav::chyba_serveru};
    // A row from another day counts as zero: an account row with yesterday's date and pocet 5
    // leaves spentU at 0.
    int spentU = 0, spentA = 0;
    for (int i = 0; i < counts->pocet(); ++i)
        if (counts->text(i, 1) == dnes)
            (counts->text(i, 0) == kUcet ? spentU : spentA) = int(counts->cislo(i, 2));
    // The refusal comes before any verification, so even the right password is refused and no slow
    // hash is spent.
    if (spentU >= d->k.pokusu_na_ucet || spentA >= d->k.pokusu_na_adresu)
        return {Stav::vycerpano};

    const Result<Radky> ucet = (*s)->Dotaz(QStringLiteral("SELECT id, heslo FROM ucty WHERE email = $1"), {e});
    if (!ucet)
        return {Stav::chyba_serveru};
    // An unknown account gives id 0 and an empty stored text.
    const qint64 id = ucet->prazdne() ? 0 : ucet->cislo(0, 0);
    const QByteArray stored = ucet->prazdne() ? QByteArray() : ucet->bajty(0, 1);
    const bool format = Je_hash_hesla(hash_hesla);
    const QByteArray digest = d->cacheDigest(id, stored, hash_hesla);
    // The cache is consulted only for a known account and a well-formed hash.
    bool ok = id != 0 && format && d->cached(digest);
    if (!ok) {
        // An unknown account costs the same time as a wrong password.
        ok = format && id != 0 ? d->verify(stored, hash_hesla) : (d->verify(d->dummy, hash_hesla), false);
        if (ok)
            d->remember(digest);
    }
    // The upsert raises both counts; a row from an earlier day starts again at 1.
    if (!ok) {
        const QString upsert = QStringLiteral(
            "INSERT INTO pokusy (klic, den, pocet) VALUES ($1, $2, 1) ON CONFLICT (klic) DO UPDATE SET "
            "pocet = CASE WHEN pokusy.den = $2 THEN pokusy.pocet + 1 ELSE 1 END, den = $2 RETURNING pocet");
        const Result<Radky> u = (*s)->Dotaz(upsert, {kUcet, dnes});
        const Result<Radky> a = (*s)->Dotaz(upsert, {kAdresa, dnes});
        if (!u || !a)
            return {Stav::chyba_serveru};
        // With limits 10 per account and 50 per address and counts 4 and 12 after this failure,
        // left is min(6, 38) = 6. At 0 this was the last allowed attempt, and the next one is
        // refused by the earlier check. Only the account key is locked, so the address count can
        // have risen meanwhile and push left below zero.
        const int left =
            std::min(d->k.pokusu_na_ucet - int(u->cislo(0, 0)), d->k.pokusu_na_adresu - int(a->cislo(0, 0)));
        Zalogovat(Uroven_logu::info, "login_failed", {{"remote", adresa}, {"account", id}, {"left", qint64(left)}});
        if (left < 0)
            return {Stav::vycerpano};
        return {Stav::spatne, left};
    }
    // A successful login clears the account's failures of the day.
    if (spentU > 0)
        (void)(*s)->Dotaz(QStringLiteral("DELETE FROM pokusy WHERE klic = $1"), {kUcet});
    // Nonzero when the stored parameters differ from the configured ones. The presented hash is
    // hashed again, and the condition on the old text keeps a password changed in the meantime
    // from being overwritten.
    if (crypto_pwhash_str_needs_rehash(stored.constData(), d->k.argon2_operace, d->k.argon2_pamet) != 0) {
        const QByteArray novy = d->hash(hash_hesla);
        if (!novy.isEmpty())
            (void)(*s)->Dotaz(QStringLiteral("UPDATE ucty SET heslo = $2 WHERE id = $1 AND heslo = $3"),
                              {id, QString::fromLatin1(novy), QString::fromLatin1(stored)});
    }
    return {Stav::prijato, 0, id};
}

// True when at least one matching row exists.
Result<bool> Ucty::Ma_pravo(qint64 ucet, const QString& firma)
{
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("SELECT 1 FROM prava WHERE ucet = $1 AND firma = $2"), {ucet, firma});
    if (!r)
        return fail(r.error());
    return !r->prazdne();
}

Result<std::vector<Firma_uctu>> Ucty::Firmy_uctu(qint64 ucet)
{
    auto s = d->db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("SELECT f.id_firmy, f.nazev FROM prava p JOIN firmy f ON f.id_firmy = p.firma "
                                   "WHERE p.ucet = $1 ORDER BY f.id_firmy"),
                    {ucet});
    if (!r)
        return fail(r.error());
    std::vector<Firma_uctu> firmy;
    for (int i = 0; i < r->pocet(); ++i)
        firmy.push_back({r->text(i, 0), r->text(i, 1)});
    return firmy;
}

} // namespace zel
