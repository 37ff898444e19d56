#pragma once
// Tkurzy: the exchange-rate update from the vendor's web service, run when an
// own company is loaded. The download runs on a worker thread; taking the
// rates into the histories and rewriting the history file run together as
// one step on the thread that owns the object (the user-interface thread,
// which also reads the histories), so no reader sees a history mid-change.
// Signals, queued in this order: the update starts; [the rates were taken
// over]; [the retry question nobody on the worker's thread can answer: the
// owner asks it and, on Yes, starts a new update]; the update ends (always,
// also after giving up).
//
// Without a service address (offline) the update does nothing.

#include "core/result.h"
#include "services/rate_history.h"
#include "services/web_call.h"
#include "services/worker_thread.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace zel {

class Registr;

inline constexpr char kTitulek_aktualizace_kurzu[] = "Aktualizace měnových kurzů";

struct Nastaveni_kurzu {
    QString adresa; // the vendor's service; empty: offline
    QString cesta = QStringLiteral("/ex/stazeni_kurzu.php");
    QString datova_slozka; // where the history file is written
    int connect_timeout_ms = 500;
    int read_timeout_ms = 30000;
    int pocet_tichych = 4;         // silent retries, from 500 ms
    int zakladni_timeout_ms = 500; // both time-outs after a Yes
    qint64 max_odpoved = 8 * 1024 * 1024;
};

// Reads the service's answer: pieces cut at line ends and blanks, the first
// three skipped, then "CODE|yyyymmdd|rate" with a decimal point. Pieces of
// codes not among `kody` are skipped; a piece of a listed code whose date or
// rate cannot be read makes the whole answer unusable (an error), so that a
// damaged answer never changes part of the histories.
Result<std::vector<Stazeny_kurz>> Precist_kurzy_sluzby(const QByteArray& text, const QStringList& kody);

class Tkurzy : public QObject {
    Q_OBJECT
public:
    // The registry must outlive the object; the currency codes are read here.
    Tkurzy(Registr& registr, Nastaveni_kurzu nastaveni, QObject* parent = nullptr);
    ~Tkurzy() override; // waits for a run in progress

    // Starts the update; false when offline or already started.
    bool Spustit();
    bool Cekat(int ms = -1);

signals:
    void Probiha_aktualizace_kurzu(bool probiha);
    // After the rates went into the histories; chyba_ulozeni is empty when the
    // history file was written.
    void Kurzy_prevzaty(int pocet, const QString& chyba_ulozeni);
    void Potreba_rozhodnuti(const zel::Zprava& otazka);

private:
    void Prevzit(const std::vector<Stazeny_kurz>& kurzy);

    Registr& m_registr;
    Nastaveni_kurzu m_nastaveni;
    QStringList m_kody;
    Vlakno_behu m_beh; // last: ends (waits) before the members its work reads
};

} // namespace zel
