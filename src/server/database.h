#pragma once
// The server's database: SQLite (one file, the default) or PostgreSQL (several
// server processes over one database). Both speak the same SQL here: numbered
// parameters $1, $2, ... bound as values (never text pasted into a statement),
// INSERT ... ON CONFLICT, RETURNING. What differs is said by the dialect (the
// DDL's types) and handled below this interface.
//
// Connections are pooled; a request borrows one for its duration. A
// connection is used by one thread at a time.

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace zel {

enum class Dialekt { sqlite, postgresql };

struct Blob {
    QByteArray data;
};
using Parametr = std::variant<std::nullptr_t, qint64, QString, Blob>;
using Parametry = std::vector<Parametr>;

// The rows of an answer, each value as the bytes the database gave (a number
// as its decimal text), none for NULL.
class Radky {
public:
    int pocet() const { return static_cast<int>(m_radky.size()); }
    bool prazdne() const { return m_radky.empty(); }
    bool je_null(int r, int s) const { return !m_radky[r][s].has_value(); }
    QString text(int r, int s) const;
    qint64 cislo(int r, int s) const;
    QByteArray bajty(int r, int s) const; // text columns as UTF-8
    QByteArray blob(int r, int s) const;  // binary columns

    std::vector<std::vector<std::optional<QByteArray>>> m_radky;
    bool m_hex_blob = false; // PostgreSQL's text form of bytea
};

class Spojeni {
public:
    virtual ~Spojeni() = default;
    virtual Dialekt dialekt() const = 0;
    // One statement with bound parameters.
    virtual Result<Radky> Dotaz(const QString& sql, const Parametry& parametry = {}) = 0;
    // Statements without parameters, separated by ";" (the schema).
    virtual Result<void> Skript(const QString& sql) = 0;
    // Whether the last error may go away when the transaction is run again
    // (a deadlock or a serialization failure of PostgreSQL, a busy SQLite).
    virtual bool Chyba_k_opakovani() const = 0;
    // Whether the connection still works (after an error).
    virtual bool V_poradku() = 0;

    // A transaction that writes: SQLite takes its write lock at once.
    virtual Result<void> Zacit_zapis();
    // A transaction that only reads, seeing one state of the data.
    Result<void> Zacit_cteni();
    virtual Result<void> Potvrdit();
    virtual void Vratit();
};

struct Nastaveni_databaze {
    Dialekt dialekt = Dialekt::sqlite;
    QString sqlite_soubor;    // the SQLite file
    QString postgresql;       // libpq connection string (without the password)
    QString postgresql_heslo; // read from the password file; never logged
    int pocet_spojeni = 8;
    int cekani_na_zamek_ms = 10000; // SQLite's busy time-out
};

class Databaze {
public:
    static Result<std::unique_ptr<Databaze>> Otevrit(const Nastaveni_databaze& nastaveni);
    ~Databaze();

    Dialekt dialekt() const { return m_nastaveni.dialekt; }

    // A borrowed connection, given back when it goes out of scope; a broken
    // one is closed instead and a new one opened on the next borrow.
    class Zapujcka {
    public:
        Zapujcka(Databaze& db, std::unique_ptr<Spojeni> s) : m_db(&db), m_spojeni(std::move(s)) {}
        Zapujcka(Zapujcka&& o) noexcept : m_db(o.m_db), m_spojeni(std::move(o.m_spojeni)) { o.m_db = nullptr; }
        Zapujcka& operator=(Zapujcka&&) = delete;
        ~Zapujcka();
        Spojeni* operator->() const { return m_spojeni.get(); }
        Spojeni& operator*() const { return *m_spojeni; }

    private:
        Databaze* m_db;
        std::unique_ptr<Spojeni> m_spojeni;
    };
    Result<Zapujcka> Pujcit();

    // A connection of its own, outside the pool (commands, migrations).
    Result<std::unique_ptr<Spojeni>> Nove_spojeni();

private:
    explicit Databaze(Nastaveni_databaze n) : m_nastaveni(std::move(n)) {}
    void vratit(std::unique_ptr<Spojeni> s);

    Nastaveni_databaze m_nastaveni;
    std::mutex m_zamek;
    std::condition_variable m_volno;
    std::vector<std::unique_ptr<Spojeni>> m_volna;
    int m_pujceno = 0;
    // SQLite's writers of this process take turns here rather than in
    // SQLite's busy handler, which sleeps and polls.
    std::shared_ptr<std::mutex> m_zapis = std::make_shared<std::mutex>();
};

// Runs the work in a writing transaction and commits it; an error rolls it
// back. A transaction that the database refused for a conflict with another
// one is run again, up to five times.
template <typename F> auto V_transakci(Spojeni& s, F&& prace) -> decltype(prace())
{
    for (int pokus = 0;; ++pokus) {
        if (Result<void> b = s.Zacit_zapis(); !b) {
            if (s.Chyba_k_opakovani() && pokus < 5)
                continue;
            return fail(b.error());
        }
        auto vysledek = prace();
        if (vysledek.ok()) {
            Result<void> c = s.Potvrdit();
            if (c.ok())
                return vysledek;
            s.Vratit();
            if (s.Chyba_k_opakovani() && pokus < 5)
                continue;
            return fail(c.error());
        }
        const bool znovu = s.Chyba_k_opakovani() && pokus < 5;
        s.Vratit();
        if (!znovu)
            return vysledek;
    }
}

} // namespace zel
