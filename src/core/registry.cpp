// Look-ups and saved copies of the program-wide lists.

#include "core/registry.h"

namespace zel {

namespace {

// Identifiers compare case-insensitively; the length check and the
// allocation-free comparison keep look-ups in large lists cheap.
bool sameId(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {
QString invoiceKey(Tsmer smer, const QString& cislo) { return QString::number(static_cast<int>(smer)) + u'|' + cislo; }
} // namespace

Tfaktura* Registr::Najit_fakturu(Tsmer smer, const QString& cislo) const
{
    auto matches = [&](std::size_t i) {
        return i < faktury.size() && faktury[i]->smer == smer && faktury[i]->cislo == cislo;
    };
    if (m_faktury_index_pro != faktury.size()) {
        // The list mostly grows at its end: index the new entries only.
        std::size_t from = m_faktury_index_pro;
        if (from > faktury.size()) {
            m_faktury_index.clear();
            from = 0;
        }
        for (std::size_t i = from; i < faktury.size(); ++i)
            m_faktury_index.insert(invoiceKey(faktury[i]->smer, faktury[i]->cislo), i);
        m_faktury_index_pro = faktury.size();
    }
    const auto it = m_faktury_index.constFind(invoiceKey(smer, cislo));
    if (it != m_faktury_index.constEnd() && matches(*it))
        return faktury[*it].get();
    for (std::size_t i = 0; i < faktury.size(); ++i) {
        if (matches(i)) {
            m_faktury_index.clear();  // out of date: rebuilt on the next look-up
            m_faktury_index_pro = 0;
            return faktury[i].get();
        }
    }
    return nullptr;
}

Tpartner* Registr::Najit_partnera(const QString& ID) const
{
    for (const auto& p : partneri)
        if (sameId(p->ID, ID))
            return p.get();
    return nullptr;
}

Tfirma* Registr::Najit_firmu(const QString& ID) const
{
    for (const auto& f : zname_firmy)
        if (sameId(f->ID, ID))
            return f.get();
    return nullptr;
}

std::shared_ptr<Tfirma> Registr::Sdilena_firma(const QString& ID) const
{
    for (const auto& f : zname_firmy)
        if (sameId(f->ID, ID))
            return f;
    return nullptr;
}

const Tjazyk* Registr::Najit_jazyk(const QString& kod) const
{
    for (const auto& j : jazyky)
        if (j->kod == kod)
            return j.get();
    return nullptr;
}

const Tmena* Registr::Najit_menu(const QString& kod) const
{
    for (const auto& m : meny)
        if (m->kod == kod)
            return m.get();
    return nullptr;
}

QString Registr::Kod_zeme(const QString& kod_jazyka, const QString& nazev_zeme) const
{
    const Tjazyk* jazyk = Najit_jazyk(kod_jazyka);
    if (!jazyk)
        return {};
    for (const auto& [kod, nazev] : jazyk->zeme)
        if (nazev == nazev_zeme)
            return kod;
    return {};
}

namespace {
QString savedKey(Tsmer smer, const QString& cislo) { return QString::number(static_cast<int>(smer)) + u'|' + cislo; }
} // namespace

std::size_t* Registr::ulozena_pozice(Tsmer smer, const QString& cislo)
{
    auto valid = [&](std::size_t i) {
        return i < ulozene_faktury.size() && ulozene_faktury[i]->smer == smer && ulozene_faktury[i]->cislo == cislo;
    };
    const QString key = savedKey(smer, cislo);
    auto it = m_ulozene_index.find(key);
    if (it != m_ulozene_index.end() && valid(*it))
        return &*it;
    if (it == m_ulozene_index.end() && m_ulozene_index.size() == static_cast<qsizetype>(ulozene_faktury.size()))
        return nullptr;
    m_ulozene_index.clear();
    for (std::size_t i = 0; i < ulozene_faktury.size(); ++i)
        m_ulozene_index.insert(savedKey(ulozene_faktury[i]->smer, ulozene_faktury[i]->cislo), i);
    it = m_ulozene_index.find(key);
    return it != m_ulozene_index.end() && valid(*it) ? &*it : nullptr;
}

void Registr::Zapamatovat_ulozenou_fakturu(const Tfaktura& faktura)
{
    if (std::size_t* pos = ulozena_pozice(faktura.smer, faktura.cislo)) {
        auto& f = ulozene_faktury[*pos];
        if (f->typ != faktura.typ)
            f = Vytvorit_fakturu(faktura.typ);
        f->Assign(faktura);
        return;
    }
    auto kopie = Vytvorit_fakturu(faktura.typ);
    kopie->Assign(faktura);
    m_ulozene_index.insert(savedKey(faktura.smer, faktura.cislo), ulozene_faktury.size());
    ulozene_faktury.push_back(std::move(kopie));
}

const Tfaktura* Registr::Ulozena_faktura(Tsmer smer, const QString& cislo) const
{
    for (const auto& f : ulozene_faktury)
        if (f->smer == smer && f->cislo == cislo)
            return f.get();
    return nullptr;
}

void Registr::Zapamatovat_ulozenou_firmu(const Tfirma& firma)
{
    for (auto& f : ulozene_firmy) {
        if (f->ID == firma.ID) {
            f->Assign(firma);
            return;
        }
    }
    ulozene_firmy.push_back(std::make_unique<Tfirma>(firma));
}

void Registr::Zapamatovat_ulozeneho_partnera(const Tpartner& partner)
{
    for (auto& p : ulozeni_partneri) {
        if (p->ID == partner.ID) {
            p->Assign(partner);
            return;
        }
    }
    auto kopie = std::make_unique<Tpartner>();
    kopie->Assign(partner);
    ulozeni_partneri.push_back(std::move(kopie));
}

bool Registr::Firma_zmenena(const Tfirma& firma, const Tfirma* porovnat_s, bool jen_adresa) const
{
    const Tfirma* druha = porovnat_s;
    if (!druha) {
        for (const auto& f : ulozene_firmy) {
            if (f->ID == firma.ID && f->nazev == firma.nazev && f->IC == firma.IC) {
                druha = f.get();
                break;
            }
        }
        if (!druha)
            return true;
    }
    if (firma.nazev != druha->nazev || firma.ulice != druha->ulice || firma.cislo_domovni != druha->cislo_domovni
        || firma.PSC != druha->PSC || firma.obec != druha->obec || firma.zeme != druha->zeme)
        return true;
    if (jen_adresa)
        return false;
    return firma.cislo_orientacni != druha->cislo_orientacni || firma.cast_obce != druha->cast_obce
           || firma.DIC != druha->DIC || firma.platce_DPH != druha->platce_DPH;
}

void Registr::Nastavit_jazyk_dokladu(const QString& kod)
{
    if (const Tjazyk* j = Najit_jazyk(kod))
        jazyk_dokladu = j;
}

QString Registr::Preklad(const QString& klic) const
{
    return jazyk_dokladu ? jazyk_dokladu->Preklad(klic) : QString();
}

void Registr::Vycistit_data_firmy()
{
    // Cash receipts and invoices refer to partners: drop them first.
    pokladni_doklady.clear();
    faktury.clear();
    ulozene_faktury.clear();
    ulozeni_partneri.clear();
    partneri.clear();
    ulozene_firmy.clear();
    vlastni_ucty.clear();
    upominky.clear();
    smazane_faktury.clear();
    smazani_partneri.clear();
    smazane_firmy.clear();
    smazane_pokladni_doklady.clear();
}

} // namespace zel
