/*
 * Runs the ARES lookup and the exchange rate update as background workers. Their signals are
 * routed to the context's interaction and to callbacks. A run ends when the worker reports it has
 * stopped: it is then scheduled for deletion, and if the user answered the worker's question with
 * the first button, a new run starts. Nacteni_moji_firmy and Aktualizace_kurzu each keep a flag so
 * that one run at a time is live. Cekat pumps the event loop until that flag clears or time runs
 * out.
 */
#include "app/service_runs.h"

#include "app/settings_actions.h"
#include "services/ares_worker.h"
#include "services/rates_worker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace zel {

// Polls `hotovo`, letting queued events in for up to 20 ms between checks so worker signals can
// arrive. With `ms` 0 an unfinished wait fails at once; a negative `ms` waits without limit.
bool Cekat_na(const std::function<bool()>& hotovo, int ms)
{
    QDeadlineTimer konec(ms);
    while (!hotovo()) {
        if (konec.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The worker is told nothing of the interaction. Its messages and questions come back as signals
// and are answered here. All connections use `vlastnik` as their context, so they end with it.
// `konec` receives whether the user asked for another run.
TARES* Spustit_beh_ARES(Kontext_aplikace& app, Nastaveni_ARES nastaveni, Rezim_ARES rezim, const QString& dotaz,
                        const Tfirma& puvodni, QObject* vlastnik, Vysledky_ARES vysledky)
{
    nastaveni.adresa = app.adresa_ARES;
    nastaveni.datova_slozka = app.datova_slozka;
    nastaveni.interakce = nullptr; // the worker never asks
    auto* beh = new TARES(rezim, dotaz, puvodni, nastaveni, vlastnik);
    // Shared because the question and end lambdas are copies that outlive this call.
    auto znovu = std::make_shared<bool>(false);
    QObject::connect(beh, &TARES::Udaje_ziskany, vlastnik,
                     [ziskano = vysledky.ziskano](const Tfirma& firma, bool, bool pridat, const QString& udaj) {
                         ziskano(firma, pridat, udaj);
                     });
    QObject::connect(
        beh, &TARES::Neuplne_udaje, vlastnik,
        [neuplne = vysledky.neuplne](const Tfirma& firma, bool, const QString& udaj) { neuplne(firma, udaj); });
    QObject::connect(beh, &TARES::Zprava, vlastnik, [&app](const QString& titulek, const QString& text) {
        app.interakce().Oznamit(titulek, text, Druh_zpravy::informace);
    });
    QObject::connect(beh, &TARES::Potreba_rozhodnuti, vlastnik,
                     [&app, znovu](const Zprava& otazka) { *znovu = app.interakce().Zeptat_se(otazka) == 0; });
    QObject::connect(beh, &TARES::Probiha_nacitani_z_ARESu, vlastnik,
                     [beh, znovu, konec = vysledky.konec](bool, bool probiha) {
                         if (probiha)
                             return;
                         // Deferred because this runs inside the worker's own signal.
                         beh->deleteLater();
                         konec(*znovu);
                     });
    beh->Spustit();
    return beh;
}

Nacteni_moji_firmy::Nacteni_moji_firmy(Kontext_aplikace& app, QObject* parent) : QObject(parent), m_app(app) {}

Nacteni_moji_firmy::~Nacteni_moji_firmy()
{
    delete m_beh;
}

// A blank query, or one made while a run is live, is refused. Probiha_nacitani(true) is emitted
// once per request, and repeated runs keep it on.
bool Nacteni_moji_firmy::Spustit(const QString& dotaz)
{
    if (m_probiha || dotaz.trimmed().isEmpty())
        return false;
    m_dotaz = dotaz;
    m_probiha = true;
    emit Probiha_nacitani(true);
    Spustit_beh();
    return true;
}

void Nacteni_moji_firmy::Spustit_beh()
{
    // A repeat reruns the same stored query with the same settings. Only the final end clears the
    // flag and emits false.
    m_beh = Spustit_beh_ARES(m_app, nastaveni, Rezim_ARES::moje_firma, m_dotaz, Tfirma(), this,
                             {[this](const Tfirma& firma, bool, const QString& udaj) { Prevzit(firma, udaj); },
                              [this](const Tfirma& firma, const QString& udaj) { emit Neuplne_udaje(firma, udaj); },
                              [this](bool znovu) {
                                  if (znovu) {
                                      Spustit_beh();
                                      return;
                                  }
                                  m_probiha = false;
                                  emit Probiha_nacitani(false);
                              }});
}

bool Nacteni_moji_firmy::Cekat(int ms)
{
    return Cekat_na([this] { return !m_probiha; }, ms);
}

// The error is told under "Moje firma". Firma_prevzata still follows whenever a current company is
// set afterwards.
bool Nacteni_moji_firmy::Prevzit(const Tfirma& firma, const QString& udaj_o_registraci)
{
    const Result<void> r = Prevzit_moji_firmu(m_app, firma, udaj_o_registraci, ted());
    if (!r.ok())
        m_app.interakce().Oznamit(QStringLiteral("Moje firma"), r.error(), Druh_zpravy::chyba);
    // A company that loaded is the current one even when a settings file
    // could not be written.
    if (!m_app.aktualni_firma.isEmpty())
        emit Firma_prevzata();
    return r.ok();
}

Aktualizace_kurzu::Aktualizace_kurzu(Kontext_aplikace& app, QObject* parent) : QObject(parent), m_app(app) {}

Aktualizace_kurzu::~Aktualizace_kurzu()
{
    delete m_beh;
}

// A new worker is created for each run, and `m_znovu` is reset so an old answer cannot trigger a
// repeat. If the worker does not start, it is deleted at once, the flag is cleared and false is
// returned.
bool Aktualizace_kurzu::Spustit()
{
    if (m_probiha || m_app.adresa_sluzby.isEmpty())
        return false;
    Nastaveni_kurzu n;
    n.adresa = m_app.adresa_sluzby;
    n.datova_slozka = m_app.datova_slozka;
    auto* beh = new Tkurzy(m_app.registr, n, this);
    m_beh = beh;
    m_znovu = false;
    m_probiha = true;
    connect(beh, &Tkurzy::Kurzy_prevzaty, this, [this](int pocet, const QString& chyba) {
        if (!chyba.isEmpty())
            m_app.interakce().Oznamit(QString::fromUtf8(kTitulek_aktualizace_kurzu), chyba, Druh_zpravy::varovani);
        emit Kurzy_prevzaty(pocet);
    });
    connect(beh, &Tkurzy::Potreba_rozhodnuti, this,
            [this](const Zprava& otazka) { m_znovu = m_app.interakce().Zeptat_se(otazka) == 0; });
    connect(beh, &Tkurzy::Probiha_aktualizace_kurzu, this, [this, beh](bool probiha) {
        if (probiha) {
            emit Probiha_aktualizace(true);
            return;
        }
        // The flag clears before the possible repeat, so that Spustit does not refuse it.
        beh->deleteLater();
        m_probiha = false;
        emit Probiha_aktualizace(false);
        if (m_znovu)
            Spustit();
    });
    if (beh->Spustit())
        return true;
    delete beh;
    m_probiha = false;
    return false;
}

bool Aktualizace_kurzu::Cekat(int ms)
{
    return Cekat_na([this] { return !m_probiha; }, ms);
}

} // namespace zel
