// Suggestions of earlier items for a typed description.

#include "models/item_suggestions.h"

#include "core/numbering.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "models/roles.h"

#include <algorithm>
#include <cmath>

namespace zel {

QString IC_dodavatele_stranky(const Tfaktura& f, const Tfirma* vlastni_firma)
{
    // On an incoming page the partner is the supplier. An outgoing page falls back to the own
    // company only when the document's supplier IČ is blank.
    if (f.smer == Tsmer::prichozi)
        return f.partner && f.partner->firma ? f.partner->firma->IC.trimmed() : QString();
    if (!f.dodavatel.IC.trimmed().isEmpty())
        return f.dodavatel.IC.trimmed();
    return vlastni_firma ? vlastni_firma->IC.trimmed() : QString();
}

namespace {

Poradi_dokladu poradi(const Tfaktura& f)
{
    const QString poradove = Vzit_poradove_cislo(f.cislo, f.format_cisla);
    // Builds the sorting key: the day of issue rounded down, then the sequential number read from
    // the document number by its format (0 when it is not a number), then the format or the
    // number, then the number itself.
    return {static_cast<qint64>(std::floor(f.datum_vystaveni.days())), poradove.toLongLong(),
            f.format_cisla.isEmpty() ? f.cislo : f.format_cisla, f.cislo};
}

bool stejna(const Tpolozka& a, const Tpolozka& b)
{
    // Quantity is not compared, so the same item with a different quantity is suggested only once.
    return a.popis == b.popis && a.jednotka == b.jednotka && a.cena == b.cena && a.DPH == b.DPH
           && a.typ_ceny == b.typ_ceny;
}

} // namespace

std::vector<Tpolozka> Navrhy_polozek(const Registr& registr, const QString& IC_dodavatele, bool s_DPH,
                                     const QString& zacatek, int nejvice)
{
    std::vector<Tpolozka> out;
    if (zacatek.isEmpty() || IC_dodavatele.isEmpty() || nejvice <= 0)
        return out;
    struct Kandidat {
        Poradi_dokladu poradi;
        const Tfaktura* faktura;
    };
    std::vector<Kandidat> kandidati;
    for (const Tfaktura* f : registr.faktury()) {
        if (f->polozky.empty() || f->dodavatel.IC.trimmed() != IC_dodavatele)
            continue;
        // Cheap test first: only documents with a matching item are ordered.
        if (std::none_of(f->polozky.begin(), f->polozky.end(),
                         [&](const Tpolozka& p) { return p.popis.startsWith(zacatek); }))
            continue;
        if (Doklad_s_DPH(*f, registr) != s_DPH)
            continue;
        kandidati.push_back({poradi(*f), f});
    }
    // Sorts by key in descending order, and stable_sort keeps the registry order of documents with
    // equal keys.
    std::stable_sort(kandidati.begin(), kandidati.end(),
                     [](const Kandidat& a, const Kandidat& b) { return b.poradi < a.poradi; });
    for (const Kandidat& k : kandidati) {
        for (const Tpolozka& p : k.faktura->polozky) {
            if (!p.popis.startsWith(zacatek))
                continue;
            if (std::any_of(out.begin(), out.end(), [&](const Tpolozka& x) { return stejna(x, p); }))
                continue;
            out.push_back(p);
            // Stops as soon as nejvice distinct items are found, so older documents are not
            // scanned.
            if (static_cast<int>(out.size()) >= nejvice)
                return out;
        }
    }
    return out;
}

} // namespace zel
