#pragma once
// Tkontrola_spolehlivosti_platce_DPH: one reliability check on its own
// thread, started for each VAT-payer partner put on an invoice. It never asks
// the user anything and never blocks the editor; its one queued signal tells
// the invoice page whether to show the red warning. Several checks may
// overlap: the result names the DIČ it belongs to, so the page can ignore the
// answer for a partner that is no longer shown.

#include "services/vat_reliability.h"
#include "services/worker_thread.h"

#include <QObject>
#include <QString>

namespace zel {

class Tkontrola_spolehlivosti_platce_DPH : public QObject {
    Q_OBJECT
public:
    // The DIČ is read here, on the user-interface thread.
    Tkontrola_spolehlivosti_platce_DPH(const QString& DIC, Nastaveni_kontroly_DPH nastaveni, QObject* parent = nullptr);
    ~Tkontrola_spolehlivosti_platce_DPH() override; // waits for a run in progress

    // A check for the partner's company, or none for a company that is not a
    // VAT payer (then no request is made and no warning shown).
    static Tkontrola_spolehlivosti_platce_DPH* Pro_firmu(const Tfirma& firma, const Nastaveni_kontroly_DPH& nastaveni,
                                                         QObject* parent = nullptr);

    bool Spustit();
    bool Cekat(int ms = -1);
    const QString& DIC() const { return m_DIC; }

signals:
    // The warning is shown only for nespolehlivy; neznamo shows nothing.
    void Zkontrolovano(const QString& DIC, zel::Spolehlivost_platce stav);

private:
    QString m_DIC;
    Nastaveni_kontroly_DPH m_nastaveni;
    Vlakno_behu m_beh; // last: ends (waits) before the members its work reads
};

} // namespace zel
