/*
 * Runs SQL on SQLite or PostgreSQL behind the Spojeni interface and pools the connections. Each
 * backend binds $1, $2, ... as values and turns an answer into Radky cells of raw bytes, none for
 * NULL. The base transaction calls are plain statements sent through Skript. SQLite's overrides
 * add a writer mutex that every SQLite connection of one Databaze shares. Pujcit lends
 * connections, at most pocet_spojeni at once, and the Zapujcka destructor gives them back through
 * vratit.
 */
#include "server/database.h"

#include <QHash>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace zel {

QString Radky::text(int r, int s) const
{
    const auto& v = m_radky[r][s];
    return v ? QString::fromUtf8(*v) : QString();
}

qint64 Radky::cislo(int r, int s) const
{
    const auto& v = m_radky[r][s];
    // NULL reads as 0, and so does text that is not a whole number, as toLongLong returns 0 on
    // failure.
    return v ? v->toLongLong() : 0;
}

QByteArray Radky::bajty(int r, int s) const
{
    const auto& v = m_radky[r][s];
    return v ? *v : QByteArray();
}

QByteArray Radky::blob(int r, int s) const
{
    const auto& v = m_radky[r][s];
    if (!v)
        return QByteArray();
    // PostgreSQL's text form of bytea is "\x" followed by hex digits, so "\x0a0b" becomes the
    // bytes 0x0a 0x0b; SQLite blobs arrive raw and are returned as they are.
    if (m_hex_blob && v->startsWith("\\x"))
        return QByteArray::fromHex(v->mid(2));
    return *v;
}

Result<void> Spojeni::Zacit_zapis()
{
    // BEGIN IMMEDIATE takes SQLite's write lock at once, not at the first write, where a deferred
    // transaction can meet SQLITE_BUSY.
    return Skript(dialekt() == Dialekt::sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Result<void> Spojeni::Zacit_cteni()
{
    // REPEATABLE READ gives every statement of the transaction the same snapshot; SQLite's
    // deferred BEGIN takes its snapshot at the first read.
    return Skript(dialekt() == Dialekt::sqlite ? QStringLiteral("BEGIN")
                                               : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
}

Result<void> Spojeni::Potvrdit()
{
    return Skript(QStringLiteral("COMMIT"));
}

// The result is dropped; V_poradku later shows whether a transaction was left open.
void Spojeni::Vratit()
{
    (void)Skript(QStringLiteral("ROLLBACK"));
}

namespace {

// --- SQLite ----------------------------------------------------------------

class SqliteSpojeni : public Spojeni {
public:
    SqliteSpojeni(sqlite3* db, std::shared_ptr<std::mutex> zapis) : m_db(db), m_zapis(std::move(zapis)) {}
    // Writers of this process queue on the mutex before BEGIN; a failed BEGIN releases it at once,
    // or every later writer would block.
    Result<void> Zacit_zapis() override
    {
        m_zapis->lock();
        m_zamceno = true;
        Result<void> r = Spojeni::Zacit_zapis();
        if (!r)
            odemknout();
        return r;
    }
    // After a failed COMMIT the transaction is still open, so the lock stays held until Vratit.
    Result<void> Potvrdit() override
    {
        Result<void> r = Spojeni::Potvrdit();
        if (r)
            odemknout();
        return r;
    }
    void Vratit() override
    {
        Spojeni::Vratit();
        odemknout();
    }

    // A connection destroyed inside a write transaction still releases the shared mutex; cached
    // statements are finalized before the handle is closed.
    ~SqliteSpojeni() override
    {
        odemknout();
        for (sqlite3_stmt* st : std::as_const(m_prikazy))
            sqlite3_finalize(st);
        sqlite3_close_v2(m_db);
    }

    Dialekt dialekt() const override { return Dialekt::sqlite; }

    Result<Radky> Dotaz(const QString& sql, const Parametry& parametry) override
    {
        // Statements are prepared once per SQL text and cached for the connection's life.
        sqlite3_stmt* st = m_prikazy.value(sql);
        if (!st) {
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
                != SQLITE_OK)
                return chyba();
            m_prikazy.insert(sql, st);
        }
        // Clearing the bindings means no value carries over from the previous run: a parameter not
        // passed this time binds as NULL.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (std::size_t i = 0; i < parametry.size(); ++i) {
            // Value i goes to the name "$" plus i + 1, so three values look up "$1", "$2" and
            // "$3".
            const QByteArray nazev = "$" + QByteArray::number(qulonglong(i + 1));
            const int index = sqlite3_bind_parameter_index(st, nazev.constData());
            if (index == 0)
                continue; // the statement does not use it
            const Parametr& p = parametry[i];
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::nullptr_t>(p)) {
                rc = sqlite3_bind_null(st, index);
            } else if (const qint64* n = std::get_if<qint64>(&p)) {
                rc = sqlite3_bind_int64(st, index, *n);
            } else if (const QString* t = std::get_if<QString>(&p)) {
                const QByteArray u = t->toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is destroyed at the end of
                // this branch.
                rc = sqlite3_bind_text64(st, index, u.constData(), u.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                const QByteArray& b = std::get<Blob>(p).data;
                rc = sqlite3_bind_blob64(st, index, b.constData(), b.size(), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                return chyba();
        }
        Radky radky;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                // The error is read before the reset so that its message belongs to the failed
                // step.
                Result<Radky> e = chyba();
                sqlite3_reset(st);
                return e;
            }
            const int n = sqlite3_column_count(st);
            std::vector<std::optional<QByteArray>> radek(n);
            for (int c = 0; c < n; ++c) {
                // Integers, reals and text are all read as text, so a number arrives as its
                // decimal form for cislo to parse.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_BLOB: {
                    const void* data = sqlite3_column_blob(st, c);
                    radek[c] = QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(st, c));
                    break;
                }
                default: {
                    const unsigned char* data = sqlite3_column_text(st, c);
                    radek[c] = QByteArray(reinterpret_cast<const char*>(data), sqlite3_column_bytes(st, c));
                }
                }
            }
            radky.m_radky.push_back(std::move(radek));
        }
        sqlite3_reset(st);
        m_posledni = SQLITE_OK;
        return radky;
    }

    Result<void> Skript(const QString& sql) override
    {
        char* zprava = nullptr;
        // sqlite3_exec runs each ";"-separated statement in turn and stops at the first failure;
        // its message is freed with sqlite3_free.
        m_posledni = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &zprava);
        if (m_posledni != SQLITE_OK) {
            const QString text = QString::fromUtf8(zprava ? zprava : sqlite3_errmsg(m_db));
            sqlite3_free(zprava);
            return fail(QStringLiteral("SQLite: %1").arg(text));
        }
        return {};
    }

    bool Chyba_k_opakovani() const override
    {
        // The low byte of an extended code is its primary code, so the extended variants of
        // SQLITE_BUSY and SQLITE_LOCKED also count.
        return (m_posledni & 0xff) == SQLITE_BUSY || (m_posledni & 0xff) == SQLITE_LOCKED;
    }
    // Autocommit is on only when no transaction was left open, which is the condition for lending
    // the connection again.
    bool V_poradku() override { return sqlite3_get_autocommit(m_db) != 0; }

private:
    template <typename T = Radky> Result<T> chyba()
    {
        m_posledni = sqlite3_extended_errcode(m_db);
        return fail(QStringLiteral("SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    void odemknout()
    {
        if (m_zamceno) {
            m_zamceno = false;
            m_zapis->unlock();
        }
    }

    sqlite3* m_db;
    std::shared_ptr<std::mutex> m_zapis;
    bool m_zamceno = false;
    QHash<QString, sqlite3_stmt*> m_prikazy;
    int m_posledni = SQLITE_OK;
};

Result<std::unique_ptr<Spojeni>> openSqlite(const Nastaveni_databaze& n, std::shared_ptr<std::mutex> zapis)
{
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own serialization and relies on each connection being used by one
    // thread at a time.
    const int rc = sqlite3_open_v2(n.sqlite_soubor.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle; its message is more precise, and the handle
        // must still be closed.
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return fail(QStringLiteral("Databázi %1 nelze otevřít: %2").arg(n.sqlite_soubor, text));
    }
    sqlite3_busy_timeout(db, n.cekani_na_zamek_ms);
    auto s = std::make_unique<SqliteSpojeni>(db, std::move(zapis));
    // WAL: readers never wait for the writer; FULL: a transaction reported
    // as committed is on the disk, also when the machine loses power.
    if (Result<void> r = s->Skript(QStringLiteral(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA secure_delete=ON"));
        !r)
        return fail(r.error());
    return std::unique_ptr<Spojeni>(std::move(s));
}

// --- PostgreSQL ------------------------------------------------------------

class PgSpojeni : public Spojeni {
public:
    explicit PgSpojeni(PGconn* c) : m_c(c) {}
    ~PgSpojeni() override { PQfinish(m_c); }

    Dialekt dialekt() const override { return Dialekt::postgresql; }

    Result<Radky> Dotaz(const QString& sql, const Parametry& parametry) override
    {
        // A NULL keeps a null pointer and type 0, which libpq sends as NULL and leaves the server
        // to type.
        const int n = int(parametry.size());
        std::vector<QByteArray> hodnoty(n);
        std::vector<const char*> ukazatele(n, nullptr);
        std::vector<int> delky(n, 0), formaty(n, 0);
        std::vector<Oid> typy(n, 0);
        for (int i = 0; i < n; ++i) {
            const Parametr& p = parametry[i];
            if (std::holds_alternative<std::nullptr_t>(p))
                continue;
            if (const qint64* c = std::get_if<qint64>(&p)) {
                hodnoty[i] = QByteArray::number(*c);
                typy[i] = 20; // int8
            } else if (const QString* t = std::get_if<QString>(&p)) {
                hodnoty[i] = t->toUtf8();
                typy[i] = 25; // text
            } else {
                hodnoty[i] = std::get<Blob>(p).data;
                typy[i] = 17; // bytea, sent as binary
                formaty[i] = 1;
            }
            ukazatele[i] = hodnoty[i].constData();
            delky[i] = int(hodnoty[i].size());
        }
        const QByteArray text = sql.toUtf8();
        // Result format 0 is text: numbers come as decimal text and bytea in its hex form, hence
        // m_hex_blob.
        PGresult* res =
            PQexecParams(m_c, text.constData(), n, typy.data(), ukazatele.data(), delky.data(), formaty.data(), 0);
        const ExecStatusType st = PQresultStatus(res);
        // PQresultStatus of a null result is PGRES_FATAL_ERROR, so a lost connection ends here
        // too.
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
            Result<Radky> e = chyba(res);
            PQclear(res);
            return e;
        }
        m_stav.clear();
        Radky radky;
        radky.m_hex_blob = true;
        const int rows = PQntuples(res), cols = PQnfields(res);
        radky.m_radky.resize(rows);
        for (int r = 0; r < rows; ++r) {
            auto& radek = radky.m_radky[r];
            radek.resize(cols);
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(res, r, c))
                    radek[c] = QByteArray(PQgetvalue(res, r, c), PQgetlength(res, r, c));
        }
        PQclear(res);
        return radky;
    }

    Result<void> Skript(const QString& sql) override
    {
        PGresult* res = PQexec(m_c, sql.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(res);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            Result<Radky> e = chyba(res);
            PQclear(res);
            return fail(e.error());
        }
        m_stav.clear();
        PQclear(res);
        return {};
    }

    bool Chyba_k_opakovani() const override { return m_stav == "40001" || m_stav == "40P01"; }
    // A transaction left open, including one aborted by an error, is not idle, so the pool drops
    // the connection.
    bool V_poradku() override { return PQstatus(m_c) == CONNECTION_OK && PQtransactionStatus(m_c) == PQTRANS_IDLE; }

private:
    Result<Radky> chyba(PGresult* res)
    {
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        m_stav = state ? QByteArray(state) : QByteArray();
        const char* zprava = res ? PQresultErrorMessage(res) : nullptr;
        if (!zprava || !*zprava)
            zprava = PQerrorMessage(m_c);
        return fail(QStringLiteral("PostgreSQL: %1").arg(QString::fromUtf8(zprava).trimmed()));
    }

    PGconn* m_c;
    QByteArray m_stav; // SQLSTATE of the last error
};

Result<std::unique_ptr<Spojeni>> openPostgres(const Nastaveni_databaze& n)
{
    const QByteArray conninfo = n.postgresql.toUtf8();
    const QByteArray heslo = n.postgresql_heslo.toUtf8();
    // With expand_dbname set to 1 below, libpq parses the whole connection string given as dbname;
    // the password goes as its own keyword.
    std::vector<const char*> klice{"dbname", "application_name"};
    std::vector<const char*> hodnoty{conninfo.constData(), "zelvarinka-server"};
    if (!heslo.isEmpty()) {
        klice.push_back("password");
        hodnoty.push_back(heslo.constData());
    }
    klice.push_back(nullptr);
    hodnoty.push_back(nullptr);
    PGconn* c = PQconnectdbParams(klice.data(), hodnoty.data(), 1);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString text = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return fail(QStringLiteral("PostgreSQL: %1").arg(text));
    }
    // Notices ("already exists, skipping") are no business of the log.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    auto s = std::make_unique<PgSpojeni>(c);
    if (Result<void> r = s->Skript(QStringLiteral("SET client_encoding = 'UTF8'; SET TIME ZONE 'UTC'")); !r)
        return fail(r.error());
    return std::unique_ptr<Spojeni>(std::move(s));
}

} // namespace

Result<std::unique_ptr<Databaze>> Databaze::Otevrit(const Nastaveni_databaze& nastaveni)
{
    // Opening one connection here makes wrong settings fail at start; that connection waits in the
    // free list with m_pujceno at 0.
    std::unique_ptr<Databaze> db(new Databaze(nastaveni));
    Result<std::unique_ptr<Spojeni>> prvni = db->Nove_spojeni();
    if (!prvni)
        return fail(prvni.error());
    db->m_volna.push_back(std::move(prvni).value());
    return db;
}

Databaze::~Databaze() = default;

Result<std::unique_ptr<Spojeni>> Databaze::Nove_spojeni()
{
    // SQLite connections from outside the pool get the same writer mutex and queue with the pooled
    // writers.
    return m_nastaveni.dialekt == Dialekt::sqlite ? openSqlite(m_nastaveni, m_zapis) : openPostgres(m_nastaveni);
}

Result<Databaze::Zapujcka> Databaze::Pujcit()
{
    std::unique_lock lock(m_zamek);
    // With pocet_spojeni at 8 and all 8 lent, a borrower sleeps until vratit notifies. The count
    // rises before the lock is dropped, so connections opened in parallel cannot exceed the limit.
    m_volno.wait(lock, [&] { return !m_volna.empty() || m_pujceno < m_nastaveni.pocet_spojeni; });
    ++m_pujceno;
    if (!m_volna.empty()) {
        std::unique_ptr<Spojeni> s = std::move(m_volna.back());
        m_volna.pop_back();
        return Zapujcka(*this, std::move(s));
    }
    lock.unlock();
    Result<std::unique_ptr<Spojeni>> nove = Nove_spojeni();
    if (!nove) {
        // The reserved place is given back and a waiter woken, so a failed open does not shrink
        // the pool.
        std::lock_guard again(m_zamek);
        --m_pujceno;
        m_volno.notify_one();
        return fail(nove.error());
    }
    return Zapujcka(*this, std::move(nove).value());
}

void Databaze::vratit(std::unique_ptr<Spojeni> s)
{
    std::lock_guard lock(m_zamek);
    --m_pujceno;
    // A broken connection is destroyed; the lower count lets the next Pujcit open a new one.
    if (s && s->V_poradku())
        m_volna.push_back(std::move(s));
    m_volno.notify_one();
}

Databaze::Zapujcka::~Zapujcka()
{
    // A moved-from Zapujcka has m_db null and returns nothing.
    if (m_db)
        m_db->vratit(std::move(m_spojeni));
}

} // namespace zel
