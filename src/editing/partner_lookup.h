#pragma once
// The business register and the tax office on the invoice page: "Přidat z
// ARESu" (a new partner from the typed IČ or name), the refresh of a partner
// put on the invoice, and the unreliable-payer warning. Each run goes to its
// worker thread; the retry question is asked here, on the thread that owns
// the registry, through the context's interaction, and Yes starts the run
// again. The page shows the progress and takes the results.

#include "app/app_context.h"
#include "services/ares.h"
#include "services/vat_reliability.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace zel {

class TARES;
class Tkontrola_spolehlivosti_platce_DPH;

inline constexpr char kProbiha_nacitani_z_ARESu[] = "Probíhá načítání dat z ARESu...";
inline constexpr char kProbiha_aktualizace[] = "Probíhá aktualizace...";
inline constexpr char kNespolehlivy_platce_DPH[] = "Nespolehlivý\rplátce DPH!";

// The label of a running lookup: "Probíhá načítání dat z ARESu..." for a
// new partner, "Probíhá aktualizace..." for a refresh.
QString Text_prubehu_ARES(bool aktualizace);

// The same company data (what the register fills in).
bool Stejne_udaje_firmy(const Tfirma& a, const Tfirma& b);

class Nacteni_partnera : public QObject {
    Q_OBJECT
public:
    explicit Nacteni_partnera(Kontext_aplikace& app, QObject* parent = nullptr);
    ~Nacteni_partnera() override;

    // "Přidat z ARESu": looks the typed IČ or name up. False while a lookup
    // runs or for an empty query.
    bool Pridat_z_ARESu(const QString& dotaz);
    // The refresh of a partner put on the invoice with checking asked for:
    // by its IČ, only when no lookup runs and the company has an IČ.
    bool Aktualizovat(const Tfirma& firma);

    bool probiha() const { return m_probiha; }
    bool aktualizace() const { return m_aktualizace; }
    bool Cekat(int ms); // until no lookup runs; false on time-out

    // The lookup's time-outs and limits; the host and the data folder come
    // from the context at each start.
    Nastaveni_ARES nastaveni;

signals:
    // On when a lookup starts (a new lookup: the page drops its partner and
    // disables the field), off when it has ended, also after a failure.
    void Probiha_nacitani_z_ARESu(bool probiha, bool aktualizace);
    // The company to put on the invoice as its partner, without another
    // refresh. A new one is in the known-company list already (or is
    // another company of a name already used, which saving gives its own
    // identifier); a refreshed one was overwritten in place.
    void Firma_ziskana(const zel::Tfirma& firma, bool pridat_firmu);
    // The register's data lack an address part: the company dialog
    // completes them (a new partner, or the partner being refreshed).
    void Neuplne_udaje(const zel::Tfirma& firma, bool pridat_firmu);

private:
    void Spustit_beh();
    void Prevzit(Tfirma firma, bool pridat_firmu);

    Kontext_aplikace& m_app;
    QString m_dotaz;
    Tfirma m_puvodni;
    QPointer<TARES> m_beh;
    bool m_probiha = false;
    bool m_aktualizace = false;
};

// The red "Nespolehlivý plátce DPH!" beside the partner: hidden as soon as
// a partner is put on the invoice; for a VAT payer a check starts, and its
// answer shows the warning only when the service says "unreliable" for the
// partner still shown. No question, no retry; a failure leaves it hidden.
class Varovani_nespolehlivosti : public QObject {
    Q_OBJECT
public:
    explicit Varovani_nespolehlivosti(QObject* parent = nullptr);
    ~Varovani_nespolehlivosti() override;

    // A partner was put on the invoice (none: the page has none). True when
    // a check started.
    bool Partner_zobrazen(const Tfirma* firma);
    bool zobrazeno() const { return m_zobrazeno; }
    bool Cekat(int ms); // until no check runs

    Nastaveni_kontroly_DPH nastaveni;

signals:
    void Zobrazit_varovani(bool zobrazit);

private:
    void Nastavit(bool zobrazit);

    quint64 m_poradi = 0; // the partner shown last: only its answer counts
    bool m_zobrazeno = false;
    std::vector<QPointer<Tkontrola_spolehlivosti_platce_DPH>> m_kontroly;
};

} // namespace zel
