// The reliability check's thread: a network failure, a time-out or an answer
// without a verdict ends quietly as "unknown", which hides the warning
// without claiming that the payer is reliable.

#include "services/vat_reliability_worker.h"

namespace zel {

Tkontrola_spolehlivosti_platce_DPH::Tkontrola_spolehlivosti_platce_DPH(const QString& DIC,
                                                                       Nastaveni_kontroly_DPH nastaveni,
                                                                       QObject* parent)
    : QObject(parent), m_DIC(DIC), m_nastaveni(std::move(nastaveni))
{
    qRegisterMetaType<Spolehlivost_platce>();
}

Tkontrola_spolehlivosti_platce_DPH::~Tkontrola_spolehlivosti_platce_DPH() = default;

Tkontrola_spolehlivosti_platce_DPH*
Tkontrola_spolehlivosti_platce_DPH::Pro_firmu(const Tfirma& firma, const Nastaveni_kontroly_DPH& nastaveni,
                                              QObject* parent)
{
    if (!Kontrolovat_spolehlivost(firma))
        return nullptr;
    return new Tkontrola_spolehlivosti_platce_DPH(firma.DIC, nastaveni, parent);
}

bool Tkontrola_spolehlivosti_platce_DPH::Spustit()
{
    return m_beh.Spustit([this] {
        HttpClient klient;
        const Result<Odpoved_spolehlivosti> odpoved = Zkontrolovat_spolehlivost(klient, m_nastaveni, m_DIC);
        emit Zkontrolovano(m_DIC, odpoved.ok() ? odpoved->stav : Spolehlivost_platce::neznamo);
    });
}

bool Tkontrola_spolehlivosti_platce_DPH::Cekat(int ms)
{
    return m_beh.Cekat(ms);
}

} // namespace zel
