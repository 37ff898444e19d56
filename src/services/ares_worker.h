#pragma once
// TARES: one register lookup on its own thread. The object lives on the
// thread that creates it (the user-interface thread); its run goes to a
// worker thread, and every step reaches the receivers as a queued signal, in
// this order: progress on; the result (a company, an incomplete company or an
// information message); progress off. Progress off always comes, also after
// a failure or when the user gave up.
//
// Connect the signals, then call Spustit(). The worker never asks: when the
// silent retries are spent it ends with Potreba_rozhodnuti (before progress
// off), and its owner asks the question on its own thread and, on Yes, starts
// a new lookup.

#include "core/model.h"
#include "services/ares.h"
#include "services/worker_thread.h"

#include <QMetaType>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(zel::Tfirma)

namespace zel {

class TARES : public QObject {
    Q_OBJECT
public:
    // rezim and dotaz (or, for a refresh, the partner's company record) are
    // fixed here, when the run is set up on the user-interface thread.
    TARES(Rezim_ARES rezim, const QString& dotaz, const Tfirma& puvodni, Nastaveni_ARES nastaveni,
          QObject* parent = nullptr);
    ~TARES() override; // waits for a run still in progress

    // Starts the run (once); false when it already ran.
    bool Spustit();
    // Waits for the worker thread; true when it has ended (-1: no limit).
    bool Cekat(int ms = -1);

    Rezim_ARES Rezim() const { return m_rezim; }
    bool Nacteni_partnera() const { return m_rezim != Rezim_ARES::moje_firma; }

signals:
    void Probiha_nacitani_z_ARESu(bool nacteni_partnera, bool probiha);
    // A complete company: the partner modes put it on the invoice, the own
    // company mode loads it. pridat_firmu is false for a refresh (overwrite
    // the partner's record in place). udaj_o_registraci: own company only.
    void Udaje_ziskany(const zel::Tfirma& firma, bool partner, bool pridat_firmu, const QString& udaj_o_registraci);
    // An incomplete company: the company details dialog completes it.
    void Neuplne_udaje(const zel::Tfirma& firma, bool partner, const QString& udaj_o_registraci);
    // An information message (the company was not found).
    void Zprava(const QString& titulek, const QString& text);
    // The retry question nobody on the lookup's thread can answer.
    void Potreba_rozhodnuti(const zel::Zprava& otazka);

private:
    void Prubeh();

    Rezim_ARES m_rezim;
    QString m_dotaz;
    Tfirma m_puvodni;
    Nastaveni_ARES m_nastaveni;
    Vlakno_behu m_beh; // last: ends (waits) before the members its work reads
};

} // namespace zel
