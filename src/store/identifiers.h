#pragma once
// Identifiers of companies and partners, derived from their names, with
// parts of the address added while two different companies share a name,
// and the carrying of a changed identifier through every file: the company
// file, the partner files of every own company, the deletion logs, and the
// invoices and cash receipts that name the partner.

#include "core/datetime.h"
#include "core/result.h"
#include "store/store_context.h"

#include <utility>
#include <vector>

namespace zel {

class Zmeny_identifikatoru {
public:
    Zmeny_identifikatoru(const Kontext_uloziste& ctx, DateTime ted);

    // A company's identifier from its name (and address when names collide);
    // other companies of the same name get theirs too, and every change is
    // carried through the files.
    Result<void> ID_firmy(Tfirma& firma);
    // The same over the partner list, for the partner and its company record.
    Result<void> ID_partnera(const QString& ID);
    // The same for a partner handed out by the registry's unit of work (a
    // new partner has no identifier to be found by yet).
    Result<void> ID_partnera(Tpartner& partner);
    Result<void> ID_firmy_zmeneno(Tfirma& firma, const QString& stare_ID);
    Result<void> ID_partnera_zmeneno(const QString& ID, const QString& stare_ID);

private:
    // The registry's records go through its unit of work (Registr::Uprava).
    Result<void> idPartnera(Tpartner& partner);
    Result<void> partnerZmenen(Tpartner& partner, const QString& stare_ID);
    QString rememberedId(const Tpartner* partner) const;
    void note(const Result<void>& r);
    Result<void> outcome();

    const Kontext_uloziste& m_ctx;
    DateTime m_ted;
    // The partners' identifiers before a company's identifier began to change.
    std::vector<std::pair<const Tpartner*, QString>> m_puvodni;
    bool m_seznam = false;
    QStringList m_chyby;
};

// The level of address detail needed to tell two companies of the same name
// apart: 1 another town, 2 another street or land-registry number, 3 another
// postal code, 4 otherwise.
int Potrebna_uroven(const Tfirma& a, const Tfirma& b);

} // namespace zel
