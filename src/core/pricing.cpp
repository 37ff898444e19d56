// Prices of documents and their VAT recapitulations. Every value named in
// the steps is stored as money, so R4 follows each step; R2 is applied only
// where hundredths are asked for. A document has one amount to pay, its price
// rounded to its unit, and its recapitulation states lines in hundredths that
// add up to it, so the page, the PDF, the QR code, the registers, payments
// and receipts all state the same figures.

#include "core/pricing.h"

#include "core/format.h"
#include "core/registry.h"

#include <algorithm>

namespace zel {

namespace {

const Money kHundred = Money::fromWhole(100);

// 1 + p/100 as an exact value.
Exact onePlusRate(Money p)
{
    return Exact(kHundred + p) / Exact(kHundred);
}

// The rate a group key stands for: the rate to one decimal, half away from zero.
Money rateOfKey(Money procenta)
{
    const std::int64_t u = procenta.units();
    const std::int64_t a = u < 0 ? -u : u;
    const std::int64_t tenths = a / 1000 + ((a % 1000) * 2 >= 1000 ? 1 : 0);
    return Money::fromUnits((u < 0 ? -tenths : tenths) * 1000);
}

// The groups of items keyed by their rates, sorted by ascending rate.
std::vector<Skupina_sazby> groupsForItems(const std::vector<Tpolozka>& polozky)
{
    std::vector<Skupina_sazby> out;
    for (const auto& p : polozky) {
        const Money rate = rateOfKey(p.DPH);
        if (std::none_of(out.begin(), out.end(), [&](const Skupina_sazby& g) { return g.procenta == rate; }))
            out.push_back(Skupina_sazby{Klic_sazby(p.DPH), rate, {}});
    }
    std::sort(out.begin(), out.end(),
              [](const Skupina_sazby& a, const Skupina_sazby& b) { return a.procenta < b.procenta; });
    return out;
}

Exact share(Money cena, Money total, Money difference)
{
    return Exact(cena) / Exact(total) * Exact(difference);
}

Money magnitude(Money m)
{
    return m.units() < 0 ? -m : m;
}

// A group's VAT and base from its price after the rounding share moved into
// it: the VAT by the coefficient rate / (100 + rate) from the taxed part of the
// price, the base the rest. A part of the base that carries no VAT (reverse
// charge) stays as it was, and a group without a taxed part gets no VAT.
void vatFromPrice(Tvypocitana_DPH_sazba& g, const Tvypocitana_DPH_sazba& old, Money p)
{
    const Money untaxed = old.zaklad - old.zaklad_zdanitelny;
    g.DPH = old.zaklad_zdanitelny.isZero() ? Money() : R2(Exact(g.cena - untaxed) * p / Exact(kHundred + p));
    g.zaklad = g.cena - g.DPH;
    g.zaklad_zdanitelny = g.zaklad - untaxed;
}

// Spreads the rounding difference d of the total T over the groups: each
// group with a share gets its price rounded with it and VAT and base derived
// from that price. The shares are rounded to hundredths one by one, so the
// group with the largest price takes what they miss of d: the groups then add
// up to the rounded total exactly. The differences new - old go into
// `korekce` when asked.
void spreadRounding(std::vector<Skupina_sazby>& groups, Money T, Money d, std::vector<Skupina_sazby>* korekce)
{
    std::vector<Tvypocitana_DPH_sazba> old;
    Money sum;
    Skupina_sazby* largest = nullptr;
    for (auto& g : groups) {
        old.push_back(g.castky);
        const Exact s = share(g.castky.cena, T, d);
        if (s.sign() != 0 && !g.castky.cena.isZero()) {
            g.castky.cena = R2(Exact(g.castky.cena) + s);
            vatFromPrice(g.castky, old.back(), g.procenta);
            if (!largest || magnitude(g.castky.cena) > magnitude(largest->castky.cena))
                largest = &g;
        }
        sum += g.castky.cena;
    }
    if (largest && sum != T + d) {
        const std::size_t i = static_cast<std::size_t>(largest - groups.data());
        largest->castky.cena += T + d - sum;
        vatFromPrice(largest->castky, old[i], largest->procenta);
    }
    if (!korekce)
        return;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Tvypocitana_DPH_sazba& now = groups[i].castky;
        if (now.cena == old[i].cena && now.DPH == old[i].DPH && now.zaklad == old[i].zaklad)
            continue;
        Skupina_sazby correction{groups[i].klic, groups[i].procenta, {}};
        correction.castky.zaklad = now.zaklad - old[i].zaklad;
        correction.castky.DPH = now.DPH - old[i].DPH;
        correction.castky.cena = now.cena - old[i].cena;
        korekce->push_back(correction);
    }
}

// What the stated groups miss of the amount to pay when no rounding line
// takes it (a hundredth or two of their separate rounding): the base of the
// group with the largest price takes it.
void settleLeftover(std::vector<Skupina_sazby>& groups, Money leftover)
{
    if (leftover.isZero() || groups.empty())
        return;
    Skupina_sazby* largest = &groups.front();
    for (auto& g : groups)
        if (magnitude(g.castky.cena) > magnitude(largest->castky.cena))
            largest = &g;
    largest->castky.cena += leftover;
    largest->castky.zaklad += leftover;
    largest->castky.zaklad_zdanitelny += leftover;
}

} // namespace

QString Klic_sazby(Money procenta)
{
    // One decimal, half away from zero: units of 0.1 %.
    const std::int64_t u = procenta.units();
    const std::int64_t a = u < 0 ? -u : u;
    std::int64_t tenths = a / 1000;
    if ((a % 1000) * 2 >= 1000)
        ++tenths;
    const QString text = QStringLiteral("%1,%2").arg(tenths / 10, 2, 10, QLatin1Char('0')).arg(tenths % 10);
    return u < 0 && tenths != 0 ? QLatin1Char('-') + text : text;
}

bool Je_castka_dokladu(Money castka)
{
    return castka >= -kNejvetsi_castka_dokladu && castka <= kNejvetsi_castka_dokladu;
}

bool Je_castka_dokladu(const Exact& castka)
{
    // An overflowing product has no value (denominator 0); otherwise R4
    // saturates far beyond the limit, so the rounded value decides.
    return castka.denominator() != 0 && Je_castka_dokladu(R4(castka));
}

QString Zprava_castka_mimo_rozsah()
{
    return QStringLiteral("Částka je příliš velká, doklad pojme nejvýše 999 999 999 999,99.");
}

bool Je_text_mimo_rozsah_dokladu(const QString& text)
{
    if (Je_cislo_mimo_rozsah(text))
        return true;
    const std::optional<Money> castka = Precist_castku(text);
    return castka && !Je_castka_dokladu(*castka);
}

Money Zadana_castka(const QString& text)
{
    if (Je_cislo_mimo_rozsah(text))
        return Money::fromUnits(text.trimmed().startsWith(u'-') ? -INT64_MAX : INT64_MAX);
    return Text_na_castku(text);
}

bool Castky_faktury_v_rozsahu(const Tfaktura& f, bool s_DPH)
{
    const Exact sto(Money::fromWhole(100));
    Money celkem;
    // The same sums, in the same order, as the reader makes.
    for (const Tpolozka& p : f.polozky) {
        if ((s_DPH && !Je_castka_dokladu(p.DPH)) || !Je_castka_dokladu(p.cena))
            return false;
        Exact radek = Exact(p.pocet) * p.cena;
        if (!Je_castka_dokladu(radek))
            return false;
        if (s_DPH && p.typ_ceny == Ttyp_ceny::bez_dane)
            radek = radek * (Exact(p.DPH) + sto) / sto;
        if (!Je_castka_dokladu(radek))
            return false;
        celkem = R4(Exact(celkem) + radek);
        if (!Je_castka_dokladu(celkem))
            return false;
    }
    if (f.polozky.empty() && s_DPH)
        for (const TDPH_sazba1& s : f.sazby) {
            if (!Je_castka_dokladu(s.procenta) || !Je_castka_dokladu(s.castka))
                return false;
            const Exact dan = s.typ_ceny == Ttyp_ceny::bez_dane ? Exact(s.castka) * s.procenta / sto : Exact(Money());
            if (!Je_castka_dokladu(Exact(s.castka) + dan))
                return false;
            celkem = R4(Exact(celkem) + Exact(s.castka) + dan);
            if (!Je_castka_dokladu(celkem))
                return false;
        }
    return Je_castka_dokladu(f.cena) && Je_castka_dokladu(f.zaokrouhleni)
           && (!f.zaplacena.Je_zaplacena() || Je_castka_dokladu(f.zaplacena_castka));
}

Money Zbytek(Money castka, Money jednotka)
{
    if (jednotka.isZero())
        return castka;
    const std::int64_t q = castka.units() / jednotka.units(); // truncates toward zero
    return Money::fromUnits(castka.units() - q * jednotka.units());
}

Money Cena_polozky_s_DPH(const Tpolozka& p)
{
    if (p.typ_ceny != Ttyp_ceny::bez_dane)
        return p.cena;
    return R4(Exact(p.cena) + R2(Exact(p.cena) * p.DPH / kHundred));
}

Money Zaklad_polozky(const Tpolozka& p)
{
    const Money L = R4(Exact(p.pocet) * p.cena);
    if (p.typ_ceny != Ttyp_ceny::s_dani)
        return L;
    return R4(Exact(L) - R2(Exact(L) * p.DPH / Exact(p.DPH + kHundred)));
}

Money Zaklad_sazby(const TDPH_sazba1& s)
{
    if (s.typ_ceny != Ttyp_ceny::s_dani)
        return s.castka;
    return R4(Exact(s.castka) - R2(Exact(s.castka) * s.procenta / Exact(s.procenta + kHundred)));
}

Money Cena_sazby(const TDPH_sazba1& s)
{
    if (s.typ_ceny == Ttyp_ceny::s_dani)
        return s.castka;
    return R4(Exact(s.castka) + R2(Exact(s.castka) * s.procenta / kHundred));
}

Zaokrouhleni_celku Zaokrouhlit_celek(Money T, Money u)
{
    if (u <= Money::fromCents(1))
        return {Money(), T};
    const Money r = Zbytek(T, u);
    if (r.isZero())
        return {Money(), T};
    // Twice the remainder against the unit: a remainder of exactly half rounds up.
    const Money d = Money::fromUnits(2 * r.units() >= u.units() ? u.units() - r.units() : -r.units());
    return {d, T + d};
}

const Tjazyk* Jazyk_zemi(const Registr& registr)
{
    return registr.Najit_jazyk(QStringLiteral("cs"));
}

namespace {
QString countryCode(const Tjazyk* jazyk, const QString& nazev)
{
    if (!jazyk)
        return {};
    for (const auto& [kod, name] : jazyk->zeme)
        if (name == nazev)
            return kod;
    return {};
}
} // namespace

bool Pocita_s_DPH(Tsmer smer, const Tfirma* dodavatel, const Tfirma* odberatel, const Tjazyk* jazyk_zemi)
{
    if (!dodavatel)
        return false;
    if (smer == Tsmer::prichozi)
        return dodavatel->platce_DPH == Tplatce_DPH::ano;
    if (dodavatel->platce_DPH == Tplatce_DPH::ano)
        return true;
    if (dodavatel->platce_DPH != Tplatce_DPH::identifikovana_osoba || !odberatel)
        return false;
    return dodavatel->zeme != odberatel->zeme && Je_v_EU(countryCode(jazyk_zemi, odberatel->zeme));
}

bool Je_dodavatel_platce(const Tfaktura& f, const Registr& registr)
{
    return Pocita_s_DPH(f.smer, &f.dodavatel, &f.odberatel, Jazyk_zemi(registr));
}

bool Doklad_s_DPH(const Tjazyk* jazyk_zemi, Tplatce_DPH platce_DPH, const QString& zeme_odberatele,
                  const QString& zeme_dodavatele)
{
    if (platce_DPH == Tplatce_DPH::ano)
        return true;
    if (platce_DPH != Tplatce_DPH::identifikovana_osoba)
        return false;
    return zeme_odberatele != zeme_dodavatele && Je_v_EU(countryCode(jazyk_zemi, zeme_odberatele));
}

bool Doklad_s_DPH(const Tfaktura& f, const Registr& registr)
{
    const Tplatce_DPH platce_DPH = f.smer == Tsmer::odchozi ? f.dodavatel.platce_DPH : f.odberatel.platce_DPH;
    return Doklad_s_DPH(Jazyk_zemi(registr), platce_DPH, f.odberatel.zeme, f.dodavatel.zeme);
}

namespace {

// What the items of one rate group come to: the line values (quantity times
// unit price) as they were typed, by price type.
struct ItemGroup {
    Skupina_sazby skupina;
    Money gross;   // prices with VAT
    Money net;     // prices without VAT
    Money untaxed; // base only: no VAT charged

    // The group's VAT, exact: the VAT contained in the prices with VAT and
    // the VAT of the prices without it, which is the taxed base's VAT.
    Exact vat() const
    {
        const Money p = skupina.procenta;
        return Exact(gross) * p / Exact(kHundred + p) + Exact(net) * p / kHundred;
    }
    // The group's price: what was typed with VAT stays as typed, a price
    // without VAT gets its VAT (to four decimals).
    Money price() const { return gross + net + untaxed + R4(Exact(net) * skupina.procenta / kHundred); }
};

std::vector<ItemGroup> itemGroups(const Tfaktura& f)
{
    std::vector<Skupina_sazby> keys = groupsForItems(f.polozky);
    std::vector<ItemGroup> groups;
    for (auto& k : keys)
        groups.push_back(ItemGroup{std::move(k), {}, {}, {}});
    for (const auto& p : f.polozky) {
        const Money rate = rateOfKey(p.DPH);
        auto g =
            std::find_if(groups.begin(), groups.end(), [&](const ItemGroup& x) { return x.skupina.procenta == rate; });
        const Money L = R4(Exact(p.pocet) * p.cena);
        (p.typ_ceny == Ttyp_ceny::s_dani ? g->gross : p.typ_ceny == Ttyp_ceny::jen_zaklad ? g->untaxed : g->net) += L;
    }
    return groups;
}

// The figures of a rate group as a tax document states them, in hundredths:
// the VAT is the taxed base's VAT, the price the group's price; the base is
// the price less the VAT, so it takes the hundredth that rounding the two
// separately would leave over.
Skupina_sazby statedGroup(const ItemGroup& g)
{
    Skupina_sazby out = g.skupina;
    auto& c = out.castky;
    c.DPH = R2(g.vat());
    c.cena = R2(Exact(g.price()));
    c.zaklad = c.cena - c.DPH;
    c.zaklad_zdanitelny = c.zaklad - R2(Exact(g.untaxed));
    return out;
}

} // namespace

Money Cista_cena_polozky(const Tpolozka& p)
{
    return p.typ_ceny == Ttyp_ceny::s_dani ? R4(Exact(p.cena) / onePlusRate(p.DPH)) : p.cena;
}

Money Zaklad_radku_polozky(const Tpolozka& p)
{
    const Money L = R4(Exact(p.pocet) * p.cena);
    return p.typ_ceny == Ttyp_ceny::s_dani ? R4(Exact(L) / onePlusRate(p.DPH)) : L;
}

QDate Den_kurzu_dokladu(const Tfaktura& f)
{
    return (f.DUZP.isEmpty() ? f.datum_vystaveni : f.DUZP).toQDate();
}

Money Cena_dokladu(const Tfaktura& f, const Registr& registr)
{
    if (f.polozky.empty()) {
        if (f.sazby.empty())
            return f.cena;
        Money sum;
        for (const auto& s : f.sazby) {
            if (s.typ_ceny == Ttyp_ceny::s_dani)
                sum += s.castka;
            else
                sum = R4(Exact(R4(Exact(sum) + s.castka)) + Exact(s.castka) * s.procenta / kHundred);
        }
        return sum;
    }
    // The same decision as the recapitulation's: an incoming document from a
    // VAT payer states its VAT per rate even to a customer who pays none.
    if (Je_dodavatel_platce(f, registr)) {
        Money total;
        for (const auto& g : itemGroups(f))
            total += g.price();
        return total;
    }
    // Without VAT: the line values, as the rows print them; a rate an item
    // still carries adds nothing.
    Money total;
    for (const auto& p : f.polozky)
        total = R4(Exact(total) + Exact(p.pocet) * p.cena);
    return total;
}

Money Jednotka_zaokrouhleni(const Tfaktura& f)
{
    return f.smer == Tsmer::prichozi ? Money::fromCents(1) : f.zaokrouhleni;
}

Money Castka_k_uhrade(const Tfaktura& f, const Registr& registr)
{
    return R2(Exact(Zaokrouhlit_celek(Cena_dokladu(f, registr), Jednotka_zaokrouhleni(f)).celkem));
}

Rekapitulace Rekapitulace_dokladu(const Tfaktura& f, const Registr& registr, Ucel_rekapitulace ucel)
{
    Rekapitulace r;
    r.s_DPH = Je_dodavatel_platce(f, registr);
    const Money T = Cena_dokladu(f, registr);
    const Money unit = Jednotka_zaokrouhleni(f);
    const Zaokrouhleni_celku z = Zaokrouhlit_celek(T, unit);
    r.cena_pred_zaokrouhleni = T;
    r.celkem = R2(Exact(z.celkem));

    if (f.polozky.empty() && !f.sazby.empty()) {
        // Entry by totals: each line as typed, its VAT in hundredths.
        for (const auto& s : f.sazby) {
            Skupina_sazby g{Klic_sazby(s.procenta), s.procenta, {}};
            if (s.typ_ceny == Ttyp_ceny::s_dani) {
                g.castky.DPH = R2(Exact(s.castka) * s.procenta / Exact(s.procenta + kHundred));
                g.castky.cena = R2(Exact(s.castka));
                g.castky.zaklad = g.castky.cena - g.castky.DPH;
            } else {
                g.castky.DPH = R2(Exact(s.castka) * s.procenta / kHundred);
                g.castky.zaklad = R2(Exact(s.castka));
                g.castky.cena = g.castky.zaklad + g.castky.DPH;
            }
            g.castky.zaklad_zdanitelny = g.castky.zaklad;
            r.skupiny.push_back(g);
        }
    } else if (!f.polozky.empty() && r.s_DPH) {
        for (const auto& g : itemGroups(f))
            r.skupiny.push_back(statedGroup(g));
    }

    if (r.skupiny.empty()) {
        // No VAT stated: the rounding is what the unit moved the price by.
        r.zaokrouhleni = z.zaokrouhleno() ? r.celkem - R2(Exact(T)) : Money();
        return r;
    }

    Money stated;
    for (const auto& g : r.skupiny)
        stated += g.castky.cena;
    const Money d = r.celkem - stated;
    if (!z.zaokrouhleno() || d.isZero()) {
        settleLeftover(r.skupiny, d);
    } else if (ucel == Ucel_rekapitulace::pdf && unit == Money::fromWhole(1)) {
        // The difference as a 0 % rounding line in front of the groups, and
        // the same line as the only correction; the groups keep their amounts.
        Skupina_sazby rounding{QStringLiteral("0,0"), Money(), {}};
        rounding.castky.zaklad = d;
        rounding.castky.cena = d;
        r.skupiny.insert(r.skupiny.begin(), rounding);
        r.korekce.push_back(rounding);
        r.zaokrouhleni = d;
    } else if (stated.isZero()) {
        // Nothing to share the difference in proportion to.
        settleLeftover(r.skupiny, d);
        r.zaokrouhleni = d;
    } else {
        // The detail panel with any unit, the PDF with another unit than 1:
        // the difference spread over the groups (the PDF lists the changes
        // per rate).
        spreadRounding(r.skupiny, stated, d, ucel == Ucel_rekapitulace::pdf ? &r.korekce : nullptr);
        r.zaokrouhleni = d;
    }
    for (const auto& g : r.skupiny) {
        r.zaklad += g.castky.zaklad;
        r.DPH += g.castky.DPH;
    }
    return r;
}

Celkove_castky Celkove_castky_dokladu(const Tfaktura& f, const Registr& registr)
{
    const Rekapitulace r = Rekapitulace_dokladu(f, registr, Ucel_rekapitulace::pdf);
    Celkove_castky c;
    c.skupiny = r.skupiny;
    c.zaklad = r.zaklad;
    c.DPH = r.DPH;
    c.cena = r.celkem;
    c.rozdil = r.zaokrouhleni;
    return c;
}

// --- The invoice page ---------------------------------------------------

QString Castky_radku::zaklad_text() const
{
    return zaklad ? Castka_na_text(*zaklad) : QString();
}
QString Castky_radku::cena_text() const
{
    return Castka_na_text(cena);
}

Castky_radku Castky_radku_polozky(const Tpolozka& p, bool s_DPH)
{
    const Money X = R4(Exact(p.pocet) * p.cena);
    Castky_radku out;
    out.cena = X;
    if (!s_DPH)
        return out;
    out.zaklad = Zaklad_radku_polozky(p);
    if (p.typ_ceny == Ttyp_ceny::bez_dane)
        out.cena = R4(Exact(X) * (Exact(kHundred + p.DPH) / Exact(kHundred)));
    return out;
}

std::optional<Castky_radku> Spocitat_radek_polozky(Quantity pocet, const QString& cena_text, Ttyp_ceny typ_ceny,
                                                   Money p, bool s_DPH)
{
    if (!Je_platna_castka(cena_text))
        return std::nullopt;
    Tpolozka polozka;
    polozka.pocet = pocet;
    polozka.cena = Text_na_castku(cena_text);
    polozka.typ_ceny = typ_ceny;
    polozka.DPH = p;
    return Castky_radku_polozky(polozka, s_DPH);
}

Radek_sazby_texty Sazba_ze_zakladu(const QString& zaklad_text, Money p)
{
    Radek_sazby_texty t;
    t.zaklad_text = zaklad_text;
    if (!Je_platna_castka(zaklad_text))
        return t;
    // The VAT in hundredths, as the stored document states it.
    const Money base = Text_na_castku(zaklad_text);
    const Money vat = R2(Exact(base) * p / kHundred);
    t.DPH_text = Castka_na_text(vat);
    t.cena_text = Castka_na_text(base + vat);
    return t;
}

Radek_sazby_texty Sazba_z_ceny(const QString& cena_text, Money p)
{
    Radek_sazby_texty t;
    t.cena_text = cena_text;
    if (!Je_platna_castka(cena_text))
        return t;
    const Money price = Text_na_castku(cena_text);
    const Money vat = R2(Exact(price) * p / Exact(kHundred + p));
    t.DPH_text = Castka_na_text(vat);
    t.zaklad_text = Castka_na_text(R4(Exact(price - vat)));
    return t;
}

Radek_sazby_texty Zobrazit_ulozenou_sazbu(const TDPH_sazba1& s)
{
    Radek_sazby_texty t;
    const Money p = s.procenta;
    if (s.typ_ceny == Ttyp_ceny::s_dani) {
        const Money vat = p.isZero() ? Money() : R2(Exact(s.castka) * p / Exact(p + kHundred));
        t.cena_text = Castka_na_prosty_text(s.castka);
        t.zaklad_text = Castka_na_prosty_text(s.castka - vat);
        t.DPH_text = Castka_na_text(vat);
    } else {
        const Money vat = p.isZero() ? Money() : R2(Exact(s.castka) * p / kHundred);
        t.zaklad_text = Castka_na_prosty_text(s.castka);
        t.cena_text = Castka_na_prosty_text(s.castka + vat);
        t.DPH_text = Castka_na_text(vat);
    }
    return t;
}

std::vector<Ttyp_ceny> Nabizene_typy_ceny(Ttyp_dokladu typ, bool dodavatel_s_DPH, bool odberatel_platce,
                                          bool ulozeny_doklad_se_zahranicnim_partnerem)
{
    if (!dodavatel_s_DPH)
        return {Ttyp_ceny::bez_dane};
    std::vector<Ttyp_ceny> out{Ttyp_ceny::bez_dane, Ttyp_ceny::s_dani};
    if (typ != Ttyp_dokladu::zalohova && (odberatel_platce || ulozeny_doklad_se_zahranicnim_partnerem))
        out.push_back(Ttyp_ceny::jen_zaklad);
    return out;
}

Limity_zaokrouhleni Nastavit_zaokrouhlovani(bool bankovni_prevod, const Tmena& mena)
{
    Money minimum = bankovni_prevod ? Money::fromCents(1) : mena.nejmensi_platidlo;
    if (minimum < Money::fromCents(1))
        minimum = Money::fromCents(1);
    return {minimum, minimum, Money::fromUnits(minimum.units() * 10)};
}

bool Prijmout_zaokrouhleni(Money hodnota, bool bankovni_prevod, const Tmena& mena)
{
    if (hodnota < Money::fromCents(1) || hodnota > Money::fromWhole(1000))
        return false;
    if (bankovni_prevod || mena.nejmensi_platidlo.isZero())
        return true;
    return Zbytek(hodnota, mena.nejmensi_platidlo).isZero();
}

bool Je_odberatel_platce(Tsmer smer, const Tfirma* firma_partnera, const Tfirma* odberatel_dokladu,
                         const Tfirma& moje_firma)
{
    if (smer == Tsmer::odchozi)
        return firma_partnera && firma_partnera->platce_DPH == Tplatce_DPH::ano;
    const Tfirma& odberatel = odberatel_dokladu ? *odberatel_dokladu : moje_firma;
    return odberatel.platce_DPH == Tplatce_DPH::ano;
}

Money Procenta_zobrazene_sazby(const QString& popisek_sazby)
{
    QString text = popisek_sazby.trimmed();
    if (text.endsWith(u'%'))
        text.chop(1);
    return Text_na_castku(text);
}

} // namespace zel
