/*
 * Builds the VAT rates that a document's rate boxes offer, from the registry's per-country and
 * overall rate texts. The texts are parsed to Money and kept ascending and unique by pridat, then
 * turned back into plain text for the boxes. Zeme_sazeb_dokladu picks the country whose list
 * applies, and both the offered list and the default rate start from that choice.
 */
#include "core/vat_rates.h"

#include "core/format.h"
#include "core/model.h"
#include "core/registry.h"

#include <algorithm>

namespace zel {

namespace {

// Adds a rate to a list held in ascending order, unless a rate of the same
// value is there.
void pridat(std::vector<Money>& sazby, Money sazba)
{
    // lower_bound finds the first element not below the new rate, so inserting there keeps the
    // order: {10, 21} plus 12 becomes {10, 12, 21}, while a second 21 lands on the 21 already
    // there and is skipped.
    const auto za = std::lower_bound(sazby.begin(), sazby.end(), sazba);
    if (za == sazby.end() || *za != sazba)
        sazby.insert(za, sazba);
}

std::vector<Money> hodnoty(const QStringList& sazby)
{
    std::vector<Money> out;
    for (const QString& s : sazby)
        pridat(out, Text_na_castku(s));
    return out;
}

QStringList texty(const std::vector<Money>& sazby)
{
    QStringList out;
    for (Money m : sazby)
        out.append(Castka_na_prosty_text(m));
    return out;
}

std::vector<Money> sazby_zeme(const Registr& registr, const QString& kod_zeme)
{
    const auto z = registr.sazby_DPH_zemi.find(kod_zeme);
    // No code or no list for the code gives an empty vector, and a country whose list is empty
    // also ends empty through hodnoty.
    return kod_zeme.isEmpty() || z == registr.sazby_DPH_zemi.end() ? std::vector<Money>{} : hodnoty(z->second);
}

// The rates of the document's country, or every rate.
std::vector<Money> sazby_dokladu(const Registr& registr, const Tfaktura& doklad)
{
    const QString zeme = Zeme_sazeb_dokladu(registr, doklad);
    return zeme.isEmpty() ? hodnoty(registr.sazby_DPH) : sazby_zeme(registr, zeme);
}

QString kod(const Registr& registr, const QString& zeme)
{
    return zeme.isEmpty() ? QString() : registr.Kod_zeme(QStringLiteral("cs"), zeme);
}

} // namespace

QStringList Sazby_DPH_zeme(const Registr& registr, const QString& kod_zeme)
{
    return texty(sazby_zeme(registr, kod_zeme));
}

QStringList Vsechny_sazby_DPH(const Registr& registr)
{
    std::vector<Money> out = hodnoty(registr.sazby_DPH);
    pridat(out, Money());
    return texty(out);
}

QString Zeme_sazeb_dokladu(const Registr& registr, const Tfaktura& doklad)
{
    auto ma_seznam = [&](const QString& kod_zeme) {
        const auto z = registr.sazby_DPH_zemi.find(kod_zeme);
        return !kod_zeme.isEmpty() && z != registr.sazby_DPH_zemi.end() && !z->second.isEmpty();
    };
    const QString dodavatel = kod(registr, doklad.dodavatel.zeme);
    if (ma_seznam(dodavatel))
        return dodavatel;
    // Only an incoming document falls back to the customer's country; an outgoing one whose
    // supplier country lacks a list gets no code.
    if (doklad.smer == Tsmer::prichozi) {
        const QString vlastni = kod(registr, doklad.odberatel.zeme);
        if (ma_seznam(vlastni))
            return vlastni;
    }
    return {};
}

QStringList Nabizene_sazby_DPH(const Registr& registr, const Tfaktura& doklad, const Tfaktura* ulozeny)
{
    std::vector<Money> out = sazby_dokladu(registr, doklad);
    pridat(out, Money());
    if (ulozeny) {
        for (const Tpolozka& p : ulozeny->polozky)
            pridat(out, p.DPH);
        for (const TDPH_sazba1& s : ulozeny->sazby)
            pridat(out, s.procenta);
    }
    return texty(out);
}

Money Vychozi_sazba_DPH(const Registr& registr, const Tfaktura& doklad)
{
    const std::vector<Money> sazby = sazby_dokladu(registr, doklad);
    // Ascending order makes the last element the highest rate; with no rate at all the default
    // Money is returned.
    return sazby.empty() ? Money() : sazby.back();
}

} // namespace zel
