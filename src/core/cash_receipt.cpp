// Building a cash receipt from its document. The receipt's lines carry the
// VAT the document's recapitulation states (never VAT recomputed from a base
// that was not taxed): the document's own lines when it is paid in full, the
// same split in proportion for a partial payment. The lines always add up to
// the amount paid.

#include "core/cash_receipt.h"

#include "core/numbering.h"
#include "core/payment_rules.h"
#include "core/pricing.h"
#include "core/registry.h"

#include <algorithm>

namespace zel {

namespace {

const Money kHundred = Money::fromWhole(100);

// Each line is rounded on its own, so their sum can miss the amount by a
// hundredth or two; the line with the largest gross takes the difference in
// its base, and the receipt then adds up to what was paid.
void Vyrovnat_radky(Tpokladni_doklad& d)
{
    if (d.sazby.empty())
        return;
    Money sum;
    TDPH_sazba* largest = &d.sazby.front();
    for (TDPH_sazba& s : d.sazby) {
        const Money gross = s.zaklad + s.DPH;
        const Money best = largest->zaklad + largest->DPH;
        sum += gross;
        if ((gross.units() < 0 ? -gross : gross) > (best.units() < 0 ? -best : best))
            largest = &s;
    }
    largest->zaklad += d.castka - sum;
}

// A VAT line as the document states it, added to the line of the same rate.
void pridatRadek(Tpokladni_doklad& d, Money procenta, Money zaklad, Money DPH)
{
    for (TDPH_sazba& s : d.sazby) {
        if (s.procenta == procenta) {
            s.zaklad += zaklad;
            s.DPH += DPH;
            return;
        }
    }
    d.sazby.push_back(TDPH_sazba{procenta, zaklad, DPH});
}

} // namespace

bool Lze_vystavit_pokladni_doklad(const Tfaktura& f)
{
    return f.typ != Ttyp_dokladu::proforma && f.forma_uhrady == Tforma_uhrady::hotovost;
}

const Tpokladni_doklad* Najit_pokladni_doklad(const Registr& registr, const Tfaktura& f)
{
    for (const Tpokladni_doklad* d : registr.pokladni_doklady())
        if (d->faktura && d->faktura->smer == f.smer && d->faktura->cislo == f.cislo)
            return d;
    return nullptr;
}

void Spocitat_castku_pokladniho_dokladu(Tpokladni_doklad& doklad, const Tfaktura& f, const Registr& registr)
{
    doklad.sazby.clear();
    // The document's own recapitulation, line for line: a receipt of the
    // whole amount states the same base and VAT as the document it settles,
    // and its amount is the document's amount to pay.
    const Rekapitulace r = Rekapitulace_dokladu(f, registr, Ucel_rekapitulace::pdf);
    doklad.castka = r.celkem;
    if (r.s_DPH) {
        std::vector<Skupina_sazby> groups = r.skupiny;
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Skupina_sazby& a, const Skupina_sazby& b) { return a.procenta < b.procenta; });
        for (const auto& g : groups) {
            // A line that carries no VAT (reverse charge, the rounding line)
            // is a line without a rate rather than VAT nobody paid.
            const bool untaxed = g.castky.DPH.isZero() && g.castky.zaklad_zdanitelny.isZero();
            pridatRadek(doklad, untaxed ? Money() : g.procenta, g.castky.zaklad, g.castky.DPH);
        }
    }

    // A partial payment: the receipt is of the amount paid, its lines the
    // document's split in proportion.
    const Money paid = f.zaplacena_castka;
    const Money whole = doklad.castka;
    if (f.zaplacena.Je_zaplacena() && !Zbyva_zaplatit(f.zaplacena, paid, whole).isZero() && !paid.isZero()
        && (paid.units() < 0) == (whole.units() < 0)) {
        for (TDPH_sazba& s : doklad.sazby) {
            const Money G = R2(Exact(s.zaklad + s.DPH) * Exact(paid) / Exact(whole));
            s.DPH = s.DPH.isZero() ? Money() : R2(Exact(G) * s.procenta / Exact(s.procenta + kHundred));
            s.zaklad = G - s.DPH;
        }
        doklad.castka = paid;
    }
    Vyrovnat_radky(doklad);
}

Result<std::unique_ptr<Tpokladni_doklad>> Sestavit_pokladni_doklad(const Registr& registr, const Tfaktura& f,
                                                                   const Parametry_pokladniho_dokladu& p)
{
    if (f.typ == Ttyp_dokladu::proforma)
        return fail(QStringLiteral("K proforma faktuře se pokladní doklad nevystavuje."));
    const bool income = f.smer == Tsmer::odchozi;
    const Ttyp_dokladu type = income ? Ttyp_dokladu::prijmovy_pokladni : Ttyp_dokladu::vydajovy_pokladni;

    QString number;
    if (const Tpokladni_doklad* old = Najit_pokladni_doklad(registr, f)) {
        number = old->cislo;
    } else {
        auto fresh = Nove_cislo(registr, type, Tsmer::odchozi, p.format_cisla, p.ted.toQDate());
        if (!fresh)
            return fail(fresh.error());
        number = fresh.value();
    }

    auto receipt = std::make_unique<Tpokladni_doklad>();
    receipt->smer = income ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
    receipt->cislo = number;
    receipt->format_cisla = p.format_cisla;
    receipt->faktura = &f;
    const Tjazyk* jazyk = registr.Jazyk_dokladu(f.jazyk);
    receipt->ucel_platby = (jazyk ? jazyk->Preklad(QStringLiteral("payment of invoice")) : QString()) + u' ' + f.cislo;
    receipt->moje_firma = p.moje_firma;
    if (f.partner && f.partner->firma)
        receipt->partnerova_firma = *f.partner->firma;
    else
        receipt->partnerova_firma = income ? f.odberatel : f.dodavatel;
    receipt->partner = f.partner;
    receipt->mena = f.mena;
    receipt->jazyk = f.jazyk;
    receipt->datum_vystaveni = p.ted.dateOnly();
    Spocitat_castku_pokladniho_dokladu(*receipt, f, registr);
    receipt->datum = p.ted.withoutMilliseconds();
    return receipt;
}

Result<const Tpokladni_doklad*> Vystavit_pokladni_doklad(Registr& registr, const Tfaktura& f,
                                                         const Parametry_pokladniho_dokladu& p)
{
    auto receipt = Sestavit_pokladni_doklad(registr, f, p);
    if (!receipt)
        return fail(receipt.error());
    if (const Tpokladni_doklad* old = Najit_pokladni_doklad(registr, f)) {
        if (p.odebrat_soubory)
            p.odebrat_soubory(*old);
        registr.Odebrat_pokladni_doklad(old->smer, old->cislo);
    }
    return &registr.Pridat_pokladni_doklad(std::move(receipt).value());
}

} // namespace zel
