// The invoice page's short lists of documents.

#include "editing/short_lists.h"

#include "core/numbering.h"
#include "core/registry.h"

#include <QSet>

#include <algorithm>

namespace zel {

namespace {

// Both lists are cut to this many entries after sorting.
constexpr std::size_t kNejvice = 10;

bool do_seznamu(const Tfaktura& f)
{
    // Only regular, proforma and advance documents enter either list.
    return f.typ == Ttyp_dokladu::bezna || f.typ == Ttyp_dokladu::proforma || f.typ == Ttyp_dokladu::zalohova;
}

// Newest first: the issue date, the number's sequence (ten digits), then the
// number format (the number itself without one).
QString klic(const Tfaktura& f)
{
    // Example: sequence 42 becomes "0000000042" after the eight date digits, so the string order
    // follows date, then sequence.
    const qlonglong poradove = Vzit_poradove_cislo(f.cislo, f.format_cisla).toLongLong();
    return f.datum_vystaveni.toQDate().toString(QStringLiteral("yyyyMMdd"))
           + QStringLiteral("%1").arg(poradove, 10, 10, QLatin1Char('0'))
           + (f.format_cisla.isEmpty() ? f.cislo : f.format_cisla);
}

QString vyuctovaci(const Tfaktura& f)
{
    // Only proforma and advance records carry a settling invoice number; every other class gives
    // an empty string.
    if (const auto* p = dynamic_cast<const Tproforma*>(&f))
        return p->bezna;
    if (const auto* z = dynamic_cast<const Tzalohova*>(&f))
        return z->bezna;
    return {};
}

std::vector<Polozka_seznamu> serazene(std::vector<std::pair<QString, const Tfaktura*>> vybrane, bool s_partnerem)
{
    // Descending string order puts the newest first; std::sort does not keep the order of equal
    // keys.
    std::sort(vybrane.begin(), vybrane.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (vybrane.size() > kNejvice)
        vybrane.resize(kNejvice);
    std::vector<Polozka_seznamu> seznam;
    for (const auto& [k, f] : vybrane) {
        // The partner is the customer for outgoing documents and the supplier for incoming ones.
        const Tfirma& partner = f->smer == Tsmer::odchozi ? f->odberatel : f->dodavatel;
        seznam.push_back(
            {f->cislo, s_partnerem ? f->cislo + QStringLiteral(" - ") + partner.nazev : f->cislo, f->popis});
    }
    return seznam;
}

} // namespace

std::vector<Polozka_seznamu> Posledni_faktury(const Registr& r, Tsmer smer)
{
    std::vector<std::pair<QString, const Tfaktura*>> vybrane;
    for (const Tfaktura* f : r.faktury()) {
        if (f->smer != smer || !do_seznamu(*f))
            continue;
        const QString bezna = vyuctovaci(*f);
        // A proforma or advance is left out only when its settling invoice is found in the same
        // direction.
        if (!bezna.isEmpty() && r.Najit_fakturu(smer, bezna))
            continue;
        vybrane.emplace_back(klic(*f), f);
    }
    return serazene(std::move(vybrane), true);
}

std::vector<Polozka_seznamu> Faktury_partnera(const Registr& r, Tsmer smer, const QString& IC)
{
    if (IC.trimmed().isEmpty())
        return {};
    // These are the numbers of the regular invoices that advances of this direction name;
    // proformas do not add to this set.
    QSet<QString> vyuctovaci_zaloh;
    for (const Tfaktura* f : r.faktury())
        if (f->smer == smer && f->typ == Ttyp_dokladu::zalohova && !vyuctovaci(*f).isEmpty())
            vyuctovaci_zaloh.insert(vyuctovaci(*f));
    std::vector<std::pair<QString, const Tfaktura*>> vybrane;
    for (const Tfaktura* f : r.faktury()) {
        if (f->smer != smer || !do_seznamu(*f) || vyuctovaci_zaloh.contains(f->cislo))
            continue;
        const Tfirma& partner = smer == Tsmer::odchozi ? f->odberatel : f->dodavatel;
        // Both sides are trimmed, so surrounding spaces in either IČ do not prevent a match.
        if (partner.IC.trimmed() == IC.trimmed())
            vybrane.emplace_back(klic(*f), f);
    }
    return serazene(std::move(vybrane), false);
}

} // namespace zel
