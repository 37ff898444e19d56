#pragma once
// Exchange rates: the server fetches the national bank's daily file, keeps
// every fixing, and serves the last weeks to the program as
//   kurzy CNB <date of the newest fixing>
//   EUR|20250314|25.085
// (three leading pieces, then code|yyyymmdd|rate per line), the rate being CZK
// for one unit with a decimal point: a rate the bank gives for 100 or 1000
// units is divided, exactly, as the program's own look-up at the bank does.
//
// Over PostgreSQL several server processes share the work: one of them at a
// time holds the fetch for a refresh period (a lease row).

#include "core/result.h"
#include "server/clock.h"
#include "server/config.h"
#include "server/database.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace zel {

struct Radek_listku_CNB {
    QString kod;
    QString mnozstvi;
    QString kurz; // as the bank writes it, decimal comma
};
struct Listek_CNB {
    QDate datum; // the fixing's own date (from its first line)
    std::vector<Radek_listku_CNB> radky;
};

// Reads the bank's daily file; an error when it is not one.
Result<Listek_CNB> Precist_listek_CNB(const QByteArray& text);
// "15,487" for 100 units: "0.15487". None when a text is no number.
std::optional<QString> Kurz_za_jednotku(const QString& kurz, const QString& mnozstvi);

class Kurzy {
public:
    Kurzy(Databaze& db, Hodiny& hodiny, const Konfigurace& k) : m_db(db), m_hodiny(hodiny), m_k(k) {}
    ~Kurzy();

    // Stores a fixing (replacing the rates of its day); the count stored.
    Result<int> Ulozit(const Listek_CNB& listek);
    // The answer of the rates path: the fixings of the last configured days.
    Result<QByteArray> Odpoved();
    // Fetches the working days of the configured window that have no fixing
    // yet (today once it is published); the count of fixings stored.
    Result<int> Stahnout_chybejici();

    // The refresh in the background: at start and every refresh period, by
    // whichever process holds the lease.
    void Spustit_obnovu();
    void Zastavit();

private:
    Result<QByteArray> stahnout(QDate den);
    bool vzit_najem();

    Databaze& m_db;
    Hodiny& m_hodiny;
    const Konfigurace& m_k;
    std::set<QDate> m_bez_listku; // past days asked that had no fixing of their own (holidays)
    std::thread m_vlakno;
    std::mutex m_zamek;
    std::condition_variable m_budik;
    bool m_konec = false;
};

} // namespace zel
