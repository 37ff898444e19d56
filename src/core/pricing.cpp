// Prices of stored documents and their VAT recapitulations. Every value
// named in the steps is stored as money, so R4 follows each step; R2 is
// applied only where hundredths are asked for. A recapitulation states its
// figures in hundredths from which every other printed figure is derived, so
// that what a document prints adds up. Keep the small differences between the
// variants: registers, PDF, detail panel and the invoice page are expected to
// print exactly these numbers.

#include "core/pricing.h"

#include "core/format.h"
#include "core/registry.h"

#include <algorithm>

namespace zel {

namespace {

const Money kHundred = Money::fromWhole(100);

// 1 + p/100 as an exact value.
Exact onePlusRate(Money p) { return Exact(kHundred + p) / Exact(kHundred); }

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
    std::sort(out.begin(), out.end(), [](const Skupina_sazby& a, const Skupina_sazby& b) { return a.procenta < b.procenta; });
    return out;
}

Skupina_sazby& groupOfRate(std::vector<Skupina_sazby>& groups, Money procenta)
{
    const Money rate = rateOfKey(procenta);
    for (auto& g : groups)
        if (g.procenta == rate)
            return g;
    groups.push_back(Skupina_sazby{Klic_sazby(procenta), rate, {}});
    return groups.back();
}

Skupina_sazby& groupOf(std::vector<Skupina_sazby>& groups, const QString& key)
{
    for (auto& g : groups)
        if (g.klic == key)
            return g;
    groups.push_back(Skupina_sazby{key, Text_na_castku(key), {}});
    return groups.back();
}

Exact share(Money cena, Money total, Money difference)
{
    return Exact(cena) / Exact(total) * Exact(difference);
}

// Per group: the price rounded with its share, VAT and base recomputed from
// it; the invoice page's totals while a document is edited.
void respreadGroup(Tvypocitana_DPH_sazba& g, Money p, Money total, Money difference)
{
    g.cena = R2(Exact(g.cena) + share(g.cena, total, difference));
    g.DPH = R2(Exact(g.cena) * p / Exact(kHundred + p));
    g.zaklad = R2(Exact(g.cena - g.DPH));
}

Money magnitude(Money m) { return m.units() < 0 ? -m : m; }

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

// The figures of a rate group as a tax document states them: the base and the
// VAT lead, each in hundredths, the VAT from the taxed base; the price is
// their sum. So every printed line adds up, and so do the lines to the total.
void statedAmounts(Skupina_sazby& g)
{
    auto& c = g.castky;
    c.zaklad = R2(Exact(c.zaklad));
    c.zaklad_zdanitelny = R2(Exact(c.zaklad_zdanitelny));
    c.DPH = R2(Exact(c.zaklad_zdanitelny) * g.procenta / kHundred);
    c.cena = c.zaklad + c.DPH;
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

Money Zbytek(Money castka, Money jednotka)
{
    if (jednotka.isZero())
        return castka;
    const std::int64_t q = castka.units() / jednotka.units();  // truncates toward zero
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

const Tjazyk* Jazyk_zemi(const Registr& registr) { return registr.Najit_jazyk(QStringLiteral("cs")); }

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

Money lineBaseNetFirst(const Tpolozka& p) { return Zaklad_radku_polozky(p); }

// The line gross first, then the base: how the detail panel computes a line.
Money lineBaseGrossFirst(const Tpolozka& p)
{
    const Money gross = R4(Exact(p.pocet) * p.cena);
    return p.typ_ceny == Ttyp_ceny::s_dani ? R4(Exact(gross) / onePlusRate(p.DPH)) : gross;
}

std::vector<Skupina_sazby> itemGroups(const Tfaktura& f, Money (*lineBase)(const Tpolozka&))
{
    std::vector<Skupina_sazby> groups = groupsForItems(f.polozky);
    for (const auto& p : f.polozky) {
        auto& g = groupOfRate(groups, p.DPH).castky;
        const Money base = lineBase(p);
        g.zaklad += base;
        if (p.typ_ceny != Ttyp_ceny::jen_zaklad)
            g.zaklad_zdanitelny += base;
    }
    return groups;
}

} // namespace

Money Cista_cena_polozky(const Tpolozka& p)
{
    return p.typ_ceny == Ttyp_ceny::s_dani ? R4(Exact(p.cena) / onePlusRate(p.DPH)) : p.cena;
}

Money Zaklad_radku_polozky(const Tpolozka& p) { return R4(Exact(p.pocet) * Cista_cena_polozky(p)); }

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
    if (Doklad_s_DPH(f, registr)) {
        Money base;
        Money vat;
        for (auto& g : itemGroups(f, lineBaseNetFirst)) {
            g.castky.DPH = R4(Exact(g.castky.zaklad_zdanitelny) * g.procenta / kHundred);
            base += g.castky.zaklad;
            vat += g.castky.DPH;
        }
        return base + vat;
    }
    Money total;
    for (const auto& p : f.polozky)
        total = R4(Exact(total) + Exact(Cena_polozky_s_DPH(p)) * p.pocet);
    return total;
}

Rekapitulace Rekapitulace_dokladu(const Tfaktura& f, const Registr& registr, Ucel_rekapitulace ucel)
{
    Rekapitulace r;
    r.s_DPH = Je_dodavatel_platce(f, registr);

    if (f.polozky.empty()) {
        // Entry by totals (the detail panel only; no total rounding here).
        if (f.sazby.empty()) {
            r.cena_pred_zaokrouhleni = r.celkem = f.cena;
            return r;
        }
        Money prices;
        for (const auto& s : f.sazby) {
            Skupina_sazby g{Klic_sazby(s.procenta), s.procenta, {}};
            if (s.typ_ceny == Ttyp_ceny::s_dani) {
                g.castky.DPH = R2(Exact(s.castka) * s.procenta / Exact(s.procenta + kHundred));
                g.castky.zaklad = s.castka - g.castky.DPH;
                g.castky.cena = s.castka;
            } else {
                g.castky.zaklad = s.castka;
                g.castky.DPH = R2(Exact(s.castka) * s.procenta / kHundred);
                g.castky.cena = g.castky.zaklad + g.castky.DPH;
            }
            g.castky.zaklad_zdanitelny = g.castky.zaklad;
            r.zaklad += g.castky.zaklad;
            prices += g.castky.cena;
            r.skupiny.push_back(g);
        }
        r.DPH = prices - r.zaklad;
        r.cena_pred_zaokrouhleni = r.celkem = prices;
        return r;
    }

    Money T;
    if (r.s_DPH) {
        r.skupiny = itemGroups(f, ucel == Ucel_rekapitulace::pdf ? lineBaseNetFirst : lineBaseGrossFirst);
        for (auto& g : r.skupiny) {
            statedAmounts(g);
            r.zaklad += g.castky.zaklad;
            r.DPH += g.castky.DPH;
        }
        T = r.zaklad + r.DPH;
    } else {
        for (const auto& p : f.polozky)
            T = R4(Exact(T) + Exact(p.pocet) * p.cena);
    }
    r.cena_pred_zaokrouhleni = T;
    const Zaokrouhleni_celku z = Zaokrouhlit_celek(T, f.zaokrouhleni);
    r.zaokrouhleni = z.rozdil;
    r.celkem = z.celkem;
    if (!z.zaokrouhleno() || r.skupiny.empty())
        return r;

    const Money d = z.rozdil;
    if (ucel == Ucel_rekapitulace::pdf && f.zaokrouhleni == Money::fromWhole(1)) {
        // The difference as a 0 % rounding line in front of the groups, and
        // the same line as the only correction; the groups keep their amounts.
        Skupina_sazby rounding{QStringLiteral("0,0"), Money(), {}};
        rounding.castky.zaklad = d;
        rounding.castky.cena = d;
        r.zaklad += d;
        r.skupiny.insert(r.skupiny.begin(), rounding);
        r.korekce.push_back(rounding);
        return r;
    }

    // The detail panel with any unit, the PDF with another unit than 1: the
    // difference spread over the groups (the PDF lists the changes per rate).
    spreadRounding(r.skupiny, T, d, ucel == Ucel_rekapitulace::pdf ? &r.korekce : nullptr);
    r.zaklad = r.DPH = Money();
    for (const auto& g : r.skupiny) {
        r.zaklad += g.castky.zaklad;
        r.DPH += g.castky.DPH;
    }
    return r;
}

// --- The invoice page ---------------------------------------------------

QString Castky_radku::zaklad_text() const { return zaklad ? Castka_na_text(*zaklad) : QString(); }
QString Castky_radku::cena_text() const { return Castka_na_text(cena); }

std::optional<Castky_radku> Spocitat_radek_polozky(Quantity pocet, const QString& cena_text, Ttyp_ceny typ_ceny,
                                                   Money p, bool s_DPH)
{
    if (!Je_platna_castka(cena_text))
        return std::nullopt;
    const Money L = R4(Exact(pocet) * Text_na_castku(cena_text));
    Castky_radku out;
    if (!s_DPH) {
        out.cena = L;
        return out;
    }
    if (typ_ceny == Ttyp_ceny::s_dani) {
        out.zaklad = R4(Exact(L) / onePlusRate(p));
        out.cena = L;
    } else {
        out.zaklad = L;
        out.cena = R4(Exact(L) + Exact(L) * p / kHundred);
    }
    return out;
}

Castky_radku Castky_ulozene_polozky(const Tpolozka& polozka)
{
    Castky_radku out;
    out.zaklad = Zaklad_polozky(polozka);
    out.cena = R4(Exact(Cena_polozky_s_DPH(polozka)) * polozka.pocet);
    return out;
}

Celkove_castky Spocitat_celkove_castky(const Stranka_castek& s)
{
    Celkove_castky c;
    if (!s.po_sazbach && s.s_DPH) {
        for (const auto& row : s.polozky) {
            const QString key = Klic_sazby(row.procenta);
            if (std::none_of(c.skupiny.begin(), c.skupiny.end(), [&](const auto& g) { return g.klic == key; }))
                c.skupiny.push_back(Skupina_sazby{key, Text_na_castku(key), {}});
        }
        std::sort(c.skupiny.begin(), c.skupiny.end(),
                  [](const Skupina_sazby& a, const Skupina_sazby& b) { return a.procenta < b.procenta; });
        for (const auto& row : s.polozky) {
            auto& g = groupOf(c.skupiny, Klic_sazby(row.procenta));
            const Money p = g.procenta;
            Money B, D, P;
            if (row.typ_ceny == Ttyp_ceny::s_dani) {
                P = Text_na_castku(row.cena_text);
                B = R4(Exact(P) / onePlusRate(p));
                D = P - B;
            } else {
                B = Text_na_castku(row.zaklad_text);
                D = R4(Exact(B) * p / kHundred);
                P = B + D;
            }
            g.castky.zaklad += B;
            g.castky.DPH += D;
            g.castky.cena += P;
            c.zaklad += B;
            c.DPH += D;
        }
        c.cena = c.zaklad + c.DPH;
    } else if (!s.po_sazbach) {
        for (const auto& row : s.polozky)
            c.cena += Text_na_castku(row.cena_text);
    } else if (s.s_DPH) {
        for (const auto& row : s.sazby) {
            const Money base = Text_na_castku(row.zaklad_text);
            const Money price = Text_na_castku(row.cena_text);
            c.zaklad += base;
            c.cena += price;
            auto& g = groupOf(c.skupiny, row.sazba_text);
            g.castky.zaklad += base;
            g.castky.DPH += Text_na_castku(row.DPH_text);
            g.castky.cena += price;
        }
        c.DPH = c.cena - c.zaklad;
    } else {
        c.cena = Text_na_castku(s.cena_text);
    }

    const Money T = c.cena;
    const Zaokrouhleni_celku z = Zaokrouhlit_celek(T, s.jednotka);
    c.rozdil = z.rozdil;
    c.cena = z.celkem;
    if (!z.zaokrouhleno() || c.skupiny.empty())
        return c;

    const Money d = z.rozdil;
    if (s.jednotka == Money::fromWhole(1)) {
        // The groups keep their prices and VAT; the base total absorbs the difference.
        c.zaklad = c.DPH = Money();
        for (const auto& g : c.skupiny) {
            c.zaklad = R4(Exact(c.zaklad) + R2(Exact(g.castky.cena - g.castky.DPH)) + share(g.castky.cena, T, d));
            c.DPH += g.castky.DPH;
        }
        return c;
    }
    c.zaklad = c.DPH = Money();
    for (auto& g : c.skupiny) {
        respreadGroup(g.castky, g.procenta, T, d);
        c.zaklad += g.castky.zaklad;
        c.DPH += g.castky.DPH;
    }
    return c;
}

Radek_sazby_texty Sazba_ze_zakladu(const QString& zaklad_text, Money p)
{
    Radek_sazby_texty t;
    t.zaklad_text = zaklad_text;
    if (!Je_platna_castka(zaklad_text))
        return t;
    const Money base = Text_na_castku(zaklad_text);
    const Money vat = R4(Exact(base) * p / kHundred);
    t.DPH_text = Castka_na_text(vat);
    t.cena_text = Castka_na_text(R4(Exact(base + vat)));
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
