// Following the registry's documents by their announcements. A changed
// document is found again by the key it had before the change; what the key
// now answers in the registry tells whether the record was changed in place,
// replaced by another record, renumbered or moved to the other direction.

#include "models/document_list.h"

namespace zel {

using Co = Zmena_registru::Co;
using Jak = Zmena_registru::Jak;
using Druh = Sledovane_doklady::Krok::Druh;

Sledovane_doklady::Sledovane_doklady(const Registr& registr, std::optional<Tsmer> smer)
    : m_registr(registr), m_smer(smer)
{
    Nacist();
}

void Sledovane_doklady::Nacist()
{
    m_zaznamy.clear();
    m_index.clear();
    m_zaznamy.reserve(m_registr.faktury().size());
    for (const Tfaktura* f : m_registr.faktury()) {
        if (!sleduje(f->smer))
            continue;
        Klic_dokladu klic{f->smer, f->cislo};
        Zapsat_prvni(m_index, klic, pocet());
        m_zaznamy.push_back({f, std::move(klic)});
    }
}

std::vector<Sledovane_doklady::Krok> Sledovane_doklady::Zpracovat(const Zmena_registru& z)
{
    std::vector<Krok> kroky;
    if (z.co == Co::data_firmy || (z.co == Co::faktura && z.jak == Jak::nahrazeno)) {
        Nacist();
        kroky.push_back({Druh::obnoveno});
        return kroky;
    }
    if (z.co != Co::faktura)
        return kroky;
    switch (z.jak) {
    case Jak::pridano:
        if (sleduje(z.smer))
            pridat({z.smer, z.klic}, kroky);
        break;
    case Jak::odebrano:
        if (sleduje(z.smer))
            srovnat({z.smer, z.klic}, false, kroky);
        break;
    case Jak::zmeneno:
        if (!z.puvodni_klic.isEmpty() && sleduje(z.smer) && precislovat(z.smer, z.puvodni_klic, z.klic, kroky))
            break;
        // A change may also have moved the document to the other direction:
        // each followed direction is set right for both numbers.
        for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
            if (!sleduje(smer))
                continue;
            if (!z.puvodni_klic.isEmpty())
                srovnat({smer, z.puvodni_klic}, false, kroky);
            srovnat({smer, z.klic}, smer == z.smer, kroky);
        }
        break;
    case Jak::nahrazeno:
        break;
    }
    return kroky;
}

void Sledovane_doklady::pridat(const Klic_dokladu& klic, std::vector<Krok>& kroky)
{
    // An added record stands last in the registry's list; the look-up would
    // answer with an older record of the same number.
    const auto faktury = m_registr.faktury();
    const Tfaktura* f = faktury.empty() ? nullptr : faktury.back();
    if (!f || f->smer != klic.smer || f->cislo != klic.cislo)
        f = m_registr.Najit_fakturu(klic.smer, klic.cislo);
    if (!f)
        return;
    Zapsat_prvni(m_index, klic, pocet());
    m_zaznamy.push_back({f, klic});
    kroky.push_back({Druh::vlozeno, pocet() - 1, f});
}

bool Sledovane_doklady::precislovat(Tsmer smer, const QString& stare, const QString& nove, std::vector<Krok>& kroky)
{
    const int pozice = Pozice({smer, stare});
    const Tfaktura* f = m_registr.Najit_fakturu(smer, nove);
    // The renumbered record: the old number no longer answers with it, and
    // the new number was nobody's before.
    if (pozice < 0 || !f || m_index.contains({smer, nove})
        || m_registr.Najit_fakturu(smer, stare) == m_zaznamy[pozice].faktura)
        return false;
    const Klic_dokladu stary_klic = m_zaznamy[pozice].klic;
    m_zaznamy[pozice] = {f, {smer, nove}};
    m_index.insert({smer, nove}, pozice);
    vyradit_z_indexu(stary_klic, pozice);
    kroky.push_back({Druh::zmeneno, pozice, f});
    return true;
}

void Sledovane_doklady::srovnat(const Klic_dokladu& klic, bool zmeneno, std::vector<Krok>& kroky)
{
    const int pozice = Pozice(klic);
    const Tfaktura* f = m_registr.Najit_fakturu(klic.smer, klic.cislo);
    if (pozice < 0) {
        if (f) { // moved here from the other direction
            m_index.insert(klic, pocet());
            m_zaznamy.push_back({f, klic});
            kroky.push_back({Druh::vlozeno, pocet() - 1, f});
        }
        return;
    }
    if (!f) {
        odebrat(pozice, kroky);
        return;
    }
    if (f == m_zaznamy[pozice].faktura) {
        if (zmeneno)
            kroky.push_back({Druh::zmeneno, pozice, f});
        return;
    }
    // Another record answers: a later document of the same number took
    // over from a removed one, or the record was replaced in its place.
    if (ma_duplicity()) {
        for (int i = pozice + 1; i < pocet(); ++i) {
            if (m_zaznamy[i].faktura == f) {
                odebrat(pozice, kroky);
                return;
            }
        }
    }
    m_zaznamy[pozice].faktura = f;
    kroky.push_back({Druh::zmeneno, pozice, f});
}

void Sledovane_doklady::odebrat(int pozice, std::vector<Krok>& kroky)
{
    const Klic_dokladu klic = m_zaznamy[pozice].klic;
    m_zaznamy.erase(m_zaznamy.begin() + pozice);
    for (auto it = m_index.begin(); it != m_index.end(); ++it)
        if (it.value() > pozice)
            --it.value();
    vyradit_z_indexu(klic, -1);
    kroky.push_back({Druh::odebrano, pozice, nullptr});
}

// Takes the key off the index where it pointed to `pozice` (any place for
// -1); a later document of the same key then answers for it.
void Sledovane_doklady::vyradit_z_indexu(const Klic_dokladu& klic, int pozice)
{
    const auto it = m_index.find(klic);
    if (it == m_index.end() || (pozice >= 0 && it.value() != pozice))
        return;
    m_index.erase(it);
    if (!ma_duplicity())
        return;
    for (int i = 0; i < pocet(); ++i) {
        if (m_zaznamy[i].klic == klic) {
            m_index.insert(klic, i);
            return;
        }
    }
}

} // namespace zel
