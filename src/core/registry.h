#pragma once
// Registr holds every program-wide list: the loaded data of the current own
// company and the reference data. The application owns one and passes it on;
// nothing in the library keeps lists of its own.

#include "core/model.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace zel {

class Registr {
public:
    // Data of the current own company (cleared when another one is loaded).
    std::vector<std::unique_ptr<Tfaktura>> faktury;
    std::vector<std::unique_ptr<Tfaktura>> ulozene_faktury;
    std::vector<std::unique_ptr<Tpokladni_doklad>> pokladni_doklady;
    std::vector<std::unique_ptr<Tpartner>> partneri;
    std::vector<std::unique_ptr<Tpartner>> ulozeni_partneri;
    // Shared: a partner's firma is the very record of this list.
    std::vector<std::shared_ptr<Tfirma>> zname_firmy;
    std::vector<std::unique_ptr<Tfirma>> ulozene_firmy;
    std::vector<Tmoje_firma> moje_firmy;
    std::vector<std::unique_ptr<Tbankovni_ucet>> vlastni_ucty;
    Tupominky upominky;
    std::vector<Tzaokrouhleni> zaokrouhleni;
    std::vector<Tsmazana_faktura> smazane_faktury;
    std::vector<Tsmazany_partner> smazani_partneri;
    std::vector<Tsmazana_firma> smazane_firmy;
    std::vector<Tsmazany_pokladni_doklad> smazane_pokladni_doklady;

    // Reference data.
    std::vector<std::unique_ptr<Tmena>> meny;
    std::vector<std::unique_ptr<Tjazyk>> jazyky;
    std::vector<std::unique_ptr<Tbanka>> banky;
    QStringList sazby_DPH;  // sorted as text, without "0"
    std::vector<Ttip> tipy;

    // The current document language (captions and dates of documents).
    const Tjazyk* jazyk_dokladu = nullptr;

    Tfaktura* Najit_fakturu(Tsmer smer, const QString& cislo) const;
    Tpartner* Najit_partnera(const QString& ID) const;  // case-insensitive
    Tfirma* Najit_firmu(const QString& ID) const;       // case-insensitive
    std::shared_ptr<Tfirma> Sdilena_firma(const QString& ID) const;  // case-insensitive
    const Tjazyk* Najit_jazyk(const QString& kod) const;
    const Tmena* Najit_menu(const QString& kod) const;  // exact
    // The code whose country name in the language's list equals the name
    // exactly; empty when there is none.
    QString Kod_zeme(const QString& kod_jazyka, const QString& nazev_zeme) const;

    void Zapamatovat_ulozenou_fakturu(const Tfaktura& faktura);
    void Zapamatovat_ulozenou_firmu(const Tfirma& firma);
    void Zapamatovat_ulozeneho_partnera(const Tpartner& partner);
    const Tfaktura* Ulozena_faktura(Tsmer smer, const QString& cislo) const;

    // Whether a company block differs from another one or, with no other one
    // given, from its saved copy (same ID, name and IČ; none counts as changed).
    bool Firma_zmenena(const Tfirma& firma, const Tfirma* porovnat_s, bool jen_adresa) const;

    // Makes the language with the code current; an unknown code keeps the old one.
    void Nastavit_jazyk_dokladu(const QString& kod);
    // The translation of a key in the current document language.
    QString Preklad(const QString& klic) const;

    // Drops the data of the current own company (before another is loaded).
    void Vycistit_data_firmy();

private:
    // Where each saved copy stands in ulozene_faktury: loading a company
    // remembers thousands of copies, one look-up each. Checked on every use
    // and rebuilt when the list was changed behind its back.
    std::size_t* ulozena_pozice(Tsmer smer, const QString& cislo);
    QHash<QString, std::size_t> m_ulozene_index;
    // Where each invoice stands in faktury, for the look-ups of loading (cash
    // receipts find their invoices). A hit is always checked against the list;
    // a miss still searches the list, so a stale index never hides an invoice.
    mutable QHash<QString, std::size_t> m_faktury_index;
    mutable std::size_t m_faktury_index_pro = 0;  // the list size it covers
};

} // namespace zel
