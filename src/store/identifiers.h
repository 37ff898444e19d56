#pragma once
// Identifiers of companies and partners, derived from their names, with
// parts of the address added while two different companies share a name,
// and the carrying of a changed identifier through every file: the company
// file, the partner files of every own company, the deletion logs, and the
// invoices and cash receipts that name the partner.
//
// The records change in place inside the registry's unit of work; the files
// are not written here but gathered into one change of files, which the
// caller carries out as a whole (and, when it cannot, gives the records
// their identifiers back). What the change writes and the deletions it
// logs are listed for the caller to record once the files hold them.

#include "core/datetime.h"
#include "core/registry.h"
#include "core/result.h"
#include "store/file_change.h"
#include "store/store_context.h"

#include <memory>
#include <utility>
#include <vector>

namespace zel {

class Zmeny_identifikatoru {
public:
    Zmeny_identifikatoru(const Kontext_uloziste& ctx, DateTime ted, const Registr::Uprava& uprava,
                         Zmena_souboru& soubory);
    // On its own (a repair outside the document store): each identifier
    // work is carried out at once, its files written as one change, and the
    // registry records what the files hold.
    Zmeny_identifikatoru(const Kontext_uloziste& ctx, DateTime ted);
    ~Zmeny_identifikatoru();

    // The records whose files the change writes, and the deletions it logs.
    std::vector<const Tfirma*> zapsane_firmy;
    std::vector<const Tpartner*> zapsani_partneri;
    std::vector<const Tfaktura*> zapsane_faktury;
    std::vector<Tsmazana_firma> smazane_firmy;
    std::vector<Tsmazany_partner> smazani_partneri;

    // The company file and the partner file of a partner, into the change;
    // a company file alone.
    void Zapsat_partnera(const Tpartner& partner);
    void Zapsat_firmu(const Tfirma& firma) { writeCompany(firma); }
    // The registry's unit of work the records come from.
    const Registr::Uprava& uprava() const { return *m_uprava; }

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
    Result<void> idPartnera(Tpartner& partner);
    Result<void> partnerZmenen(Tpartner& partner, const QString& stare_ID);
    QString rememberedId(const Tpartner* partner) const;
    void note(const Result<void>& r);
    Result<void> outcome();

    void writeCompany(const Tfirma& firma);
    void remove(const QString& path);
    bool exists(const QString& path) const;
    QByteArray content(const QString& path, DateTime* time) const;
    void move(const QString& from, const QString& to);
    void log(const QString& path, const QString& line);
    bool partnerDeleted(const QString& ID) const;

    // The work of an outermost call is carried out on its own.
    Result<void> finish(Result<void> vysledek);
    struct Depth {
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
        int& depth;
    };

    std::unique_ptr<Registr::Uprava> m_vlastni_uprava;
    std::unique_ptr<Zmena_souboru> m_vlastni_soubory;
    int m_hloubka = 0;
    const Kontext_uloziste& m_ctx;
    DateTime m_ted;
    const Registr::Uprava* m_uprava;
    Zmena_souboru& m_soubory;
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
