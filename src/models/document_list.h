#pragma once
// The documents a model follows (one direction or both), in the registry's
// order, and what each announcement of the registry means for them: which
// one was added, changed or removed, at which place. The models keep their
// own cached rows beside this list and apply its steps in order, so a
// document's row stays the same row when the document is changed, replaced
// by a record of another class or renumbered.
//
// Numbers are unique within a direction (the registry's rule). Documents
// that share a number anyway (a damaged folder) each keep their place, and
// the first answers for the number, as in the registry.

#include "core/registry.h"

#include <QHash>

#include <optional>
#include <vector>

namespace zel {

struct Klic_dokladu {
    Tsmer smer = Tsmer::odchozi;
    QString cislo;
    friend bool operator==(const Klic_dokladu&, const Klic_dokladu&) = default;
};
inline size_t qHash(const Klic_dokladu& k, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(k.smer), k.cislo);
}

// Puts a key into an index of first places unless it is there already.
template <typename Index, typename Klic> void Zapsat_prvni(Index& index, const Klic& klic, int misto)
{
    if (!index.contains(klic))
        index.insert(klic, misto);
}

class Sledovane_doklady {
public:
    struct Krok {
        enum class Druh { vlozeno, zmeneno, odebrano, obnoveno };
        Druh druh = Druh::obnoveno;
        int pozice = -1;
        const Tfaktura* faktura = nullptr; // vlozeno, zmeneno: the record now at the place
    };

    // The documents of one direction, or of both without one.
    Sledovane_doklady(const Registr& registr, std::optional<Tsmer> smer);

    // Takes every followed document of the registry anew.
    void Nacist();
    // The steps an announcement means, in the order to apply them; each
    // place counts after the steps before it. The list already stands as
    // after the last step. "obnoveno" (a whole replacement) comes alone.
    std::vector<Krok> Zpracovat(const Zmena_registru& zmena);

    int pocet() const { return static_cast<int>(m_zaznamy.size()); }
    // The record at a place as the last announcement left it: read it only
    // while handling an announcement or right after a load.
    const Tfaktura* faktura(int pozice) const { return m_zaznamy[pozice].faktura; }
    const Klic_dokladu& klic(int pozice) const { return m_zaznamy[pozice].klic; }
    // The first place of a direction and number; -1 when none.
    int Pozice(const Klic_dokladu& klic) const { return m_index.value(klic, -1); }

private:
    struct Zaznam {
        const Tfaktura* faktura;
        Klic_dokladu klic;
    };

    bool sleduje(Tsmer smer) const { return !m_smer || *m_smer == smer; }
    bool ma_duplicity() const { return m_zaznamy.size() > static_cast<std::size_t>(m_index.size()); }
    void pridat(const Klic_dokladu& klic, std::vector<Krok>& kroky);
    bool precislovat(Tsmer smer, const QString& stare, const QString& nove, std::vector<Krok>& kroky);
    void srovnat(const Klic_dokladu& klic, bool zmeneno, std::vector<Krok>& kroky);
    void odebrat(int pozice, std::vector<Krok>& kroky);
    void vyradit_z_indexu(const Klic_dokladu& klic, int pozice);

    const Registr& m_registr;
    std::optional<Tsmer> m_smer;
    std::vector<Zaznam> m_zaznamy;
    QHash<Klic_dokladu, int> m_index; // the first place of each key
};

} // namespace zel
