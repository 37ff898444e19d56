#pragma once
// The public services as the program runs them for the current company: the
// own company fetched from the business register, and the exchange-rate
// update when a company loads. Each run goes to its worker on another
// thread; when a worker ends with the retry question, it is asked here
// through the context's interaction and, on Yes, the run starts again. The
// windows only show the progress and the results.

#include "app/app_context.h"
#include "core/datetime.h"
#include "services/ares.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace zel {

class TARES;
class Tkurzy;

// Runs the event loop until `hotovo` answers true; false when `ms` ran out
// first (the tests wait for runs this way).
bool Cekat_na(const std::function<bool()>& hotovo, int ms);

// One business-register lookup run for the thread that owns the registry:
// the worker never asks; its messages and its retry question go through the
// context's interaction here. `konec` learns whether the user chose to try
// again (the caller then starts a new run, keeping its progress on).
struct Vysledky_ARES {
    std::function<void(const Tfirma& firma, bool pridat_firmu, const QString& udaj_o_registraci)> ziskano;
    std::function<void(const Tfirma& firma, const QString& udaj_o_registraci)> neuplne;
    std::function<void(bool znovu)> konec;
};
TARES* Spustit_beh_ARES(Kontext_aplikace& app, Nastaveni_ARES nastaveni, Rezim_ARES rezim, const QString& dotaz,
                        const Tfirma& puvodni, QObject* vlastnik, Vysledky_ARES vysledky);

// "Načíst" / "Načíst jako další..." on the settings page.
class Nacteni_moji_firmy : public QObject {
    Q_OBJECT
public:
    explicit Nacteni_moji_firmy(Kontext_aplikace& app, QObject* parent = nullptr);
    ~Nacteni_moji_firmy() override;

    // Starts a lookup of the query typed into "Moje firma:"; false while a
    // lookup runs or for an empty query.
    bool Spustit(const QString& dotaz);
    bool probiha() const { return m_probiha; }
    // Waits until no lookup runs (the tests); false on time-out.
    bool Cekat(int ms);

    // Takes a company over as a new own company (found complete by the
    // register, or completed in the company editor); failures are shown.
    bool Prevzit(const Tfirma& firma, const QString& udaj_o_registraci);

    // The lookup's settings (time-outs, answer limit); the host and the data
    // folder come from the context at each start.
    Nastaveni_ARES nastaveni;
    // The clock of the takeover.
    std::function<DateTime()> ted = [] { return DateTime::fromQDateTime(QDateTime::currentDateTime()); };

signals:
    // Progress: on when the lookup starts, off when it has ended (also after
    // a failure); a retry after Yes stays within one on/off pair.
    void Probiha_nacitani(bool probiha);
    // The company was taken over and is the current company now.
    void Firma_prevzata();
    // The register's data lack an address part: the company editor
    // completes them and hands them to Prevzit.
    void Neuplne_udaje(const zel::Tfirma& firma, const QString& udaj_o_registraci);

private:
    void Spustit_beh();

    Kontext_aplikace& m_app;
    QString m_dotaz;
    QPointer<TARES> m_beh;
    bool m_probiha = false;
};

// The exchange-rate update started when an own company loads.
class Aktualizace_kurzu : public QObject {
    Q_OBJECT
public:
    explicit Aktualizace_kurzu(Kontext_aplikace& app, QObject* parent = nullptr);
    ~Aktualizace_kurzu() override;

    // Starts an update unless one runs; false when offline or running.
    bool Spustit();
    bool probiha() const { return m_probiha; }
    bool Cekat(int ms);

signals:
    void Probiha_aktualizace(bool probiha);
    void Kurzy_prevzaty(int pocet);

private:
    Kontext_aplikace& m_app;
    QPointer<Tkurzy> m_beh;
    bool m_probiha = false;
    bool m_znovu = false;
};

} // namespace zel
