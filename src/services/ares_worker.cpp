// The register lookup's thread: it owns its HTTP client, touches no registry
// and no control, and hands everything back as signals, which Qt queues to
// the receivers' thread because they are emitted from the worker thread.

#include "services/ares_worker.h"

namespace zel {

TARES::TARES(Rezim_ARES rezim, const QString& dotaz, const Tfirma& puvodni, Nastaveni_ARES nastaveni, QObject* parent)
    : QObject(parent), m_rezim(rezim), m_dotaz(dotaz), m_puvodni(puvodni), m_nastaveni(std::move(nastaveni))
{
    qRegisterMetaType<Tfirma>();
    qRegisterMetaType<zel::Zprava>();
}

TARES::~TARES() = default;

bool TARES::Spustit()
{
    return m_beh.Spustit([this] { Prubeh(); });
}

bool TARES::Cekat(int ms)
{
    return m_beh.Cekat(ms);
}

void TARES::Prubeh()
{
    const bool partner = Nacteni_partnera();
    emit Probiha_nacitani_z_ARESu(partner, true);

    HttpClient klient;
    const Vysledek_ARES v = Nacist_z_ARESu(klient, m_nastaveni, m_rezim, m_dotaz, m_puvodni);
    switch (v.stav) {
    case Vysledek_ARES::Stav::nalezena:
        if (v.uplne)
            emit Udaje_ziskany(v.firma, partner, m_rezim != Rezim_ARES::aktualizace_partnera, v.udaj_o_registraci);
        else
            emit Neuplne_udaje(v.firma, partner, v.udaj_o_registraci);
        break;
    case Vysledek_ARES::Stav::nenalezena:
        if (!v.zprava.isEmpty())
            emit Zprava(QString::fromLatin1(kTitulek_ARES), v.zprava);
        break;
    case Vysledek_ARES::Stav::vzdano:
        if (v.rozhodnuti)
            emit Potreba_rozhodnuti(*v.rozhodnuti);
        break; // otherwise the question was the message
    }

    emit Probiha_nacitani_z_ARESu(partner, false);
}

} // namespace zel
