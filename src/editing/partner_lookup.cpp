/*
 * Runs register lookups and VAT-payer reliability checks for the invoice page and reports the
 * results as signals. Nacteni_partnera allows one lookup at a time. Pridat_z_ARESu or Aktualizovat
 * set the mode and the busy flag, Spustit_beh starts a TARES run with three callbacks, and Prevzit
 * merges the company it receives into the store before emitting Firma_ziskana.
 * Varovani_nespolehlivosti starts one check per partner shown and tags it with a sequence number,
 * so only the latest answer can change the warning. Cekat on each class waits until its work has
 * ended.
 */
#include "editing/partner_lookup.h"

#include "app/service_runs.h"
#include "services/ares_worker.h"
#include "services/vat_reliability_worker.h"

#include <algorithm>

namespace zel {

QString Text_prubehu_ARES(bool aktualizace)
{
    return QString::fromUtf8(aktualizace ? kProbiha_aktualizace : kProbiha_nacitani_z_ARESu);
}

bool Stejne_udaje_firmy(const Tfirma& a, const Tfirma& b)
{
    // Only the fields the register fills in are compared; ID and datum are left out, so a refresh
    // that brings nothing new writes nothing.
    return a.nazev == b.nazev && a.ulice == b.ulice && a.cislo_domovni == b.cislo_domovni
           && a.cislo_orientacni == b.cislo_orientacni && a.PSC == b.PSC && a.obec == b.obec
           && a.cast_obce == b.cast_obce && a.zeme == b.zeme && a.IC == b.IC && a.DIC == b.DIC
           && a.platce_DPH == b.platce_DPH;
}

// --- Nacteni_partnera -----------------------------------------------------------

Nacteni_partnera::Nacteni_partnera(Kontext_aplikace& app, QObject* parent) : QObject(parent), m_app(app) {}

Nacteni_partnera::~Nacteni_partnera()
{
    // m_beh is a QPointer, so a run that is already destroyed makes this delete nullptr.
    delete m_beh;
}

bool Nacteni_partnera::Pridat_z_ARESu(const QString& dotaz)
{
    // A query of only whitespace is refused without emitting any signal.
    if (m_probiha || dotaz.trimmed().isEmpty())
        return false;
    m_dotaz = dotaz;
    // An empty m_puvodni marks a new-partner lookup; Prevzit reads m_puvodni only on a refresh.
    m_puvodni = Tfirma();
    m_aktualizace = false;
    m_probiha = true;
    emit Probiha_nacitani_z_ARESu(true, false);
    Spustit_beh();
    return true;
}

bool Nacteni_partnera::Aktualizovat(const Tfirma& firma)
{
    // The IČ drives the query, and Prevzit needs the ID to find the record again.
    if (m_probiha || firma.IC.trimmed().isEmpty() || firma.ID.isEmpty())
        return false;
    m_dotaz.clear();
    m_puvodni = firma;
    m_aktualizace = true;
    m_probiha = true;
    emit Probiha_nacitani_z_ARESu(true, true);
    Spustit_beh();
    return true;
}

void Nacteni_partnera::Spustit_beh()
{
    const Rezim_ARES rezim = m_aktualizace ? Rezim_ARES::aktualizace_partnera : Rezim_ARES::novy_partner;
    // In the third callback, znovu (the retry question answered Yes) restarts with the same query
    // and mode and keeps m_probiha set. Otherwise the flag drops and the end signal goes out.
    m_beh =
        Spustit_beh_ARES(m_app, nastaveni, rezim, m_dotaz, m_puvodni, this,
                         {[this](const Tfirma& firma, bool pridat, const QString&) { Prevzit(firma, pridat); },
                          [this](const Tfirma& firma, const QString&) { emit Neuplne_udaje(firma, !m_aktualizace); },
                          [this](bool znovu) {
                              if (znovu) {
                                  Spustit_beh();
                                  return;
                              }
                              m_probiha = false;
                              emit Probiha_nacitani_z_ARESu(false, m_aktualizace);
                          }});
}

void Nacteni_partnera::Prevzit(Tfirma firma, bool pridat_firmu)
{
    Registr& r = m_app.registr;
    if (!pridat_firmu) {
        // The refresh overwrites the partner's company record in place,
        // here on the registry's thread; the record keeps its identifier.
        const Tfirma* stavajici = r.Najit_firmu(m_puvodni.ID);
        // The record must still exist and still carry the IČ the refresh started with.
        if (!stavajici || stavajici->IC != m_puvodni.IC)
            return; // the company changed or went meanwhile: the answer is stale
        // Keeping the stored ID and date makes the comparison cover register data only and points
        // the overwrite at the same record.
        firma.ID = stavajici->ID;
        firma.datum = stavajici->datum;
        if (!Stejne_udaje_firmy(*stavajici, firma))
            m_app.sklad.Prevzit_firmu(firma);
        // The record is looked up again so that the signal carries the registry's current copy,
        // whether or not it was overwritten.
        emit Firma_ziskana(*r.Najit_firmu(firma.ID), false);
        return;
    }
    // A company already known by its IČ is that company.
    for (const Tfirma* znama : r.zname_firmy()) {
        // An answer whose IČ equals a known company's yields that known record instead; a company
        // without an IČ never matches here.
        if (!firma.IC.isEmpty() && znama->IC == firma.IC) {
            emit Firma_ziskana(*znama, true);
            return;
        }
    }
    // The company is stored only if its ID is not already taken; otherwise it is emitted unstored.
    if (!firma.ID.isEmpty() && !r.Najit_firmu(firma.ID))
        m_app.sklad.Prevzit_firmu(firma);
    emit Firma_ziskana(firma, true);
}

bool Nacteni_partnera::Cekat(int ms)
{
    // Only the end callback clears m_probiha, and a retry keeps it set, so the wait covers every
    // retry.
    return Cekat_na([this] { return !m_probiha; }, ms);
}

// --- Varovani_nespolehlivosti ---------------------------------------------------

Varovani_nespolehlivosti::Varovani_nespolehlivosti(QObject* parent) : QObject(parent) {}

Varovani_nespolehlivosti::~Varovani_nespolehlivosti()
{
    // Checks that already answered have deleted themselves and show as null here; only the live
    // ones are deleted.
    for (const auto& k : m_kontroly)
        delete k.data();
}

void Varovani_nespolehlivosti::Nastavit(bool zobrazit)
{
    // The signal is emitted only on a real change.
    if (zobrazit == m_zobrazeno)
        return;
    m_zobrazeno = zobrazit;
    emit Zobrazit_varovani(zobrazit);
}

bool Varovani_nespolehlivosti::Partner_zobrazen(const Tfirma* firma)
{
    // Hiding the warning and bumping m_poradi happen before any early return. A pending answer for
    // the previous partner, or one arriving after a null partner, then no longer matches and is
    // ignored.
    Nastavit(false);
    const quint64 poradi = ++m_poradi;
    if (!firma)
        return false;
    auto* kontrola = Tkontrola_spolehlivosti_platce_DPH::Pro_firmu(*firma, nastaveni, this);
    // No check object means no check, and the warning stays hidden.
    if (!kontrola)
        return false;
    // Pointers nulled by finished checks are dropped first, so the vector holds only checks that
    // may still be running.
    m_kontroly.erase(std::remove_if(m_kontroly.begin(), m_kontroly.end(), [](const auto& k) { return k.isNull(); }),
                     m_kontroly.end());
    m_kontroly.emplace_back(kontrola);
    connect(kontrola, &Tkontrola_spolehlivosti_platce_DPH::Zkontrolovano, this,
            [this, kontrola, poradi](const QString&, Spolehlivost_platce stav) {
                // The answer for a partner no longer shown changes nothing.
                if (poradi == m_poradi)
                    Nastavit(stav == Spolehlivost_platce::nespolehlivy);
                // Every check deletes itself after answering, even a stale one; its nulled
                // QPointer is what Cekat waits for.
                kontrola->deleteLater();
            });
    kontrola->Spustit();
    return true;
}

bool Varovani_nespolehlivosti::Cekat(int ms)
{
    // True once every tracked check has been deleted.
    return Cekat_na(
        [this] { return std::all_of(m_kontroly.begin(), m_kontroly.end(), [](const auto& k) { return k.isNull(); }); },
        ms);
}

} // namespace zel
