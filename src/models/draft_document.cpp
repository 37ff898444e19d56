// The draft of the document being edited, its labels and totals as the
// invoice page computes them, and saving it through the store and the
// registry.

#include "models/draft_document.h"

#include "core/format.h"
#include "core/vat_rates.h"
#include "models/item_model.h"
#include "store/reference_data.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

QString duvod_opravy(const Tfaktura& f)
{
    const auto* o = dynamic_cast<const Topravny*>(&f);
    return o ? o->duvod_opravy : QString();
}

qint64 den(DateTime datum)
{
    // The whole-day part of a date, so comparisons ignore the time of day.
    return static_cast<qint64>(std::floor(datum.days()));
}
QString ID_partnera(const Tfaktura& f)
{
    return f.partner ? f.partner->ID : QString();
}
QString kod_meny(const Tfaktura& f)
{
    return f.mena ? f.mena->kod : QString();
}
QString poznamka(const QString& text)
{
    // Surrounding whitespace and line-ending style are ignored, so they never count as an edit.
    return Na_LF(text.trimmed());
}

bool stejne_castky(const Celkove_castky& a, const Celkove_castky& b)
{
    // The field-by-field comparison exists only so that Castky_zmeneny is sent when the totals
    // really differ.
    if (a.zaklad != b.zaklad || a.DPH != b.DPH || a.cena != b.cena || a.rozdil != b.rozdil
        || a.skupiny.size() != b.skupiny.size())
        return false;
    for (std::size_t i = 0; i < a.skupiny.size(); ++i) {
        const auto& x = a.skupiny[i];
        const auto& y = b.skupiny[i];
        if (x.klic != y.klic || x.castky.zaklad != y.castky.zaklad || x.castky.DPH != y.castky.DPH
            || x.castky.cena != y.castky.cena)
            return false;
    }
    return true;
}

bool stejne_polozky(const std::vector<Tpolozka>& a, const std::vector<Tpolozka>& b)
{
    // Different lengths mean different lists; otherwise items are compared in order, field by
    // field.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Tpolozka& x, const Tpolozka& y) {
        return x.popis == y.popis && x.pocet == y.pocet && x.jednotka == y.jednotka && x.cena == y.cena
               && x.DPH == y.DPH && x.typ_ceny == y.typ_ceny && x.typ_polozky == y.typ_polozky;
    });
}

bool stejne_sazby(const TDPH_sazby& a, const TDPH_sazby& b)
{
    if (a.size() != b.size())
        return false;
    // Rates are compared regardless of order: equal sizes, and each line of `a` has a line in `b`
    // with the same percentage, price type and amount.
    return std::all_of(a.begin(), a.end(), [&](const TDPH_sazba1& x) {
        return std::any_of(b.begin(), b.end(), [&](const TDPH_sazba1& y) {
            return x.procenta == y.procenta && x.typ_ceny == y.typ_ceny && x.castka == y.castka;
        });
    });
}

} // namespace

Rozpracovany_doklad::Rozpracovany_doklad(Registr& registr, QObject* rodic)
    : QObject(rodic), m_registr(registr), m_faktura(Vytvorit_fakturu(Ttyp_dokladu::bezna)),
      m_polozky(new Model_polozek(*this))
{
    // The constructor's placeholder record of class bezna is replaced at once by Novy, which sends
    // the usual signals.
    m_polozky->setParent(this);
    Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
}

Rozpracovany_doklad::~Rozpracovany_doklad() = default;

void Rozpracovany_doklad::Novy(Tsmer smer, Ttyp_dokladu typ)
{
    auto f = Vytvorit_fakturu(typ);
    f->smer = smer;
    f->mena = m_registr.meny.empty() ? nullptr : m_registr.meny.front().get();
    // Incoming documents are not rounded.
    f->zaokrouhleni = smer == Tsmer::prichozi || !f->mena ? Money::fromCents(1) : f->mena->zaokrouhleni;
    f->jazyk = QStringLiteral("cs");
    // The first blank item gets the default VAT rate only when the supplier is a VAT payer.
    f->polozky.push_back(nova_polozka(Je_dodavatel_platce(*f, m_registr)));
    // A new incoming document starts in entry by totals.
    m_celkem = smer == Tsmer::prichozi;
    nahradit(std::move(f), std::nullopt);
}

bool Rozpracovany_doklad::Nacist(Tsmer smer, const QString& cislo)
{
    const Tfaktura* f = m_registr.Najit_fakturu(smer, cislo);
    if (!f)
        return false;
    // A loaded incoming document stays in entry by totals only when it has no items.
    m_celkem = smer == Tsmer::prichozi && f->polozky.empty();
    nahradit(Kopie_faktury(*f), Klic_dokladu{smer, cislo});
    return true;
}

void Rozpracovany_doklad::nahradit(std::unique_ptr<Tfaktura> faktura, std::optional<Klic_dokladu> klic)
{
    // Listeners hear Pred_nahrazenim while the old record still stands, and Nahrazeno only once
    // the rows match the new items.
    emit Pred_nahrazenim();
    m_faktura = std::move(faktura);
    // An original copy exists only for a loaded document, so a new one counts as changed unless it
    // is compared with a corrected document.
    m_puvodni = klic ? Kopie_faktury(*m_faktura) : nullptr;
    m_opravovany.reset();
    m_ulozeny_klic = std::move(klic);
    m_s_DPH = Je_dodavatel_platce(*m_faktura, m_registr);
    m_radky.assign(m_faktura->polozky.size(), Radek{});
    prepocitat_radky();
    emit Nahrazeno();
    prepocitat();
    emit Zmeneno();
}

QStringList Rozpracovany_doklad::Nabizene_sazby() const
{
    // Offered rates depend on the loaded original, or else on the document being corrected.
    return Nabizene_sazby_DPH(m_registr, *m_faktura, m_puvodni ? m_puvodni.get() : m_opravovany.get());
}

Castky_radku Rozpracovany_doklad::castky_radku(const Tpolozka& p) const
{
    return Castky_radku_polozky(p, m_s_DPH);
}

Tpolozka Rozpracovany_doklad::nova_polozka(bool s_DPH) const
{
    Tpolozka p;
    p.pocet = Quantity::fromWhole(1);
    p.typ_ceny = Ttyp_ceny::bez_dane;
    if (s_DPH)
        p.DPH = Vychozi_sazba_DPH(m_registr, *m_faktura);
    return p;
}

void Rozpracovany_doklad::prepocitat_radky()
{
    for (std::size_t i = 0; i < m_radky.size(); ++i)
        m_radky[i].castky = castky_radku(m_faktura->polozky[i]);
}

void Rozpracovany_doklad::prepocitat()
{
    // The totals of the document as it would be saved: entry by totals
    // keeps no items, entry by items no VAT lines.
    const Tfaktura& f = *m_faktura;
    const bool po_sazbach = f.smer == Tsmer::prichozi && m_celkem;
    Celkove_castky nove;
    // Entry by totals with leftover items computes on a copy without items, and also without VAT
    // lines when the supplier is not a VAT payer.
    if (po_sazbach && !f.polozky.empty()) {
        auto kopie = Kopie_faktury(f);
        kopie->polozky.clear();
        if (!m_s_DPH)
            kopie->sazby.clear();
        nove = Celkove_castky_dokladu(*kopie, m_registr);
    } else if (po_sazbach && !m_s_DPH && !f.sazby.empty()) {
        auto kopie = Kopie_faktury(f);
        kopie->sazby.clear();
        nove = Celkove_castky_dokladu(*kopie, m_registr);
    } else {
        nove = Celkove_castky_dokladu(f, m_registr);
    }
    const bool zmena = !stejne_castky(nove, m_castky);
    m_castky = std::move(nove);
    if (zmena)
        emit Castky_zmeneny();
}

void Rozpracovany_doklad::Nastavit_zadani_celkem(bool celkem)
{
    if (celkem == m_celkem)
        return;
    m_celkem = celkem;
    prepocitat();
    emit Zmeneno();
}

void Rozpracovany_doklad::Zmenit(const std::function<void(Tfaktura&)>& zmena)
{
    const Ttyp_dokladu typ = m_faktura->typ;
    std::vector<Tpolozka> polozky = m_faktura->polozky;
    // The callback may change the type, but that is undone here and applied only after the items
    // are handled, through zmenit_tridu.
    zmena(*m_faktura);
    const Ttyp_dokladu novy_typ = m_faktura->typ;
    m_faktura->typ = typ;
    if (!stejne_polozky(polozky, m_faktura->polozky)) {
        // Items put in whole replace the item rows, so the old ones stand until the item model is told.
        std::swap(polozky, m_faktura->polozky);
        emit Pred_nahrazenim();
        m_faktura->polozky = std::move(polozky);
        m_radky.assign(m_faktura->polozky.size(), Radek{});
        prepocitat_radky();
        emit Nahrazeno();
    }
    zmenit_tridu(novy_typ);
    // A change in VAT-payer status changes every row's amounts, so the item model is told rows 0
    // to n-1 were recomputed.
    if (const bool s_DPH = Je_dodavatel_platce(*m_faktura, m_registr); s_DPH != m_s_DPH) {
        m_s_DPH = s_DPH;
        prepocitat_radky();
        m_polozky->prepocteno(0, static_cast<int>(m_radky.size()) - 1);
    }
    prepocitat();
    emit Zmeneno();
}

void Rozpracovany_doklad::Zmenit_typ(Ttyp_dokladu typ)
{
    if (typ == m_faktura->typ)
        return;
    zmenit_tridu(typ);
    prepocitat();
    emit Zmeneno();
}

// The record of the type's class with everything the two classes share.
void Rozpracovany_doklad::zmenit_tridu(Ttyp_dokladu typ)
{
    if (typ == m_faktura->typ)
        return;
    auto novy = Vytvorit_fakturu(typ);
    // After Assign, the type, the auto-send flag, the timestamp and the settling invoice are set
    // explicitly on the new record.
    novy->Assign(*m_faktura);
    novy->typ = typ;
    novy->automaticky_odeslat = m_faktura->automaticky_odeslat;
    novy->datum = m_faktura->datum;
    Nastavit_vyuctovaci_fakturu(*novy, Vyuctovaci_faktura(*m_faktura));
    m_faktura = std::move(novy);
}

void Rozpracovany_doklad::Nastavit_sazbu(Money procenta, Money castka, Ttyp_ceny typ_ceny)
{
    auto& sazby = m_faktura->sazby;
    // Lines are matched by percentage alone. A zero amount removes the line; a zero amount with no
    // line returns without recalculating or signalling.
    const auto it =
        std::find_if(sazby.begin(), sazby.end(), [&](const TDPH_sazba1& s) { return s.procenta == procenta; });
    if (castka.isZero()) {
        if (it == sazby.end())
            return;
        sazby.erase(it);
    } else if (it == sazby.end()) {
        sazby.emplace_back(procenta, castka, typ_ceny);
    } else {
        *it = TDPH_sazba1(procenta, castka, typ_ceny);
    }
    prepocitat();
    emit Zmeneno();
}

void Rozpracovany_doklad::vlozit_polozky(int pozice, const std::vector<Tpolozka>& polozky)
{
    auto& cil = m_faktura->polozky;
    // `pozice` must lie within 0..size; the row amounts are computed for each new item and
    // inserted at the same place.
    cil.insert(cil.begin() + pozice, polozky.begin(), polozky.end());
    std::vector<Radek> radky;
    for (const auto& p : polozky)
        radky.push_back({castky_radku(p)});
    m_radky.insert(m_radky.begin() + pozice, radky.begin(), radky.end());
    prepocitat();
    emit Zmeneno();
}

void Rozpracovany_doklad::odebrat_polozky(int pozice, int pocet)
{
    auto& polozky = m_faktura->polozky;
    polozky.erase(polozky.begin() + pozice, polozky.begin() + pozice + pocet);
    m_radky.erase(m_radky.begin() + pozice, m_radky.begin() + pozice + pocet);
    prepocitat();
    emit Zmeneno();
}

void Rozpracovany_doklad::presunout_polozky(int pozice, int pocet, int cil)
{
    // cil counts before the move, as in moveRows: the rows end up in front of
    // the row that stood at cil.
    auto presunout = [&](auto& v) {
        // Example: [A,B,C,D,E], pozice 1, pocet 2, cil 4 rotates to [A,D,B,C,E]: B and C stand in
        // front of E.
        if (cil > pozice)
            std::rotate(v.begin() + pozice, v.begin() + pozice + pocet, v.begin() + cil);
        else
            std::rotate(v.begin() + cil, v.begin() + pozice, v.begin() + pozice + pocet);
    };
    presunout(m_faktura->polozky);
    presunout(m_radky);
    prepocitat();
    emit Zmeneno();
}

void Rozpracovany_doklad::zmenit_polozku(int radek, const Tpolozka& polozka)
{
    Tpolozka& p = m_faktura->polozky[static_cast<std::size_t>(radek)];
    Radek& r = m_radky[static_cast<std::size_t>(radek)];
    // Row amounts are recomputed only when quantity, price, price type or VAT rate change; a
    // description or unit change leaves them.
    const bool castky =
        !(p.pocet == polozka.pocet) || p.cena != polozka.cena || p.typ_ceny != polozka.typ_ceny || p.DPH != polozka.DPH;
    p = polozka;
    if (castky) {
        r.castky = castky_radku(p);
    }
    prepocitat();
    emit Zmeneno();
}

bool Rozpracovany_doklad::Je_zmena() const
{
    // An unsaved document is always changed, unless it is compared with a corrected document.
    if (!m_puvodni)
        return !m_opravovany || zmena_oproti_opravovanemu();
    const Tfaktura& a = *m_faktura;
    const Tfaktura& b = *m_puvodni;
    // Dates are compared by day; the tax date counts only for a VAT payer.
    if (a.smer != b.smer || a.typ != b.typ || a.cislo != b.cislo || a.popis != b.popis
        || ID_partnera(a) != ID_partnera(b) || a.cislo_objednavky != b.cislo_objednavky
        || den(a.datum_vystaveni) != den(b.datum_vystaveni) || (m_s_DPH && den(a.DUZP) != den(b.DUZP))
        || den(a.datum_splatnosti) != den(b.datum_splatnosti) || !(a.forma_uhrady == b.forma_uhrady))
        return true;
    // Bank details count only when the payment form is a bank transfer.
    if (a.forma_uhrady == Tforma_uhrady::bankovni_prevod && (a.BAN != b.BAN || a.BC != b.BC || a.BIC != b.BIC))
        return true;
    if (a.KS != b.KS || duvod_opravy(a) != duvod_opravy(b)
        || poznamka(a.poznamka_pred_polozkami) != poznamka(b.poznamka_pred_polozkami)
        || poznamka(a.poznamka_na_konci) != poznamka(b.poznamka_na_konci) || kod_meny(a) != kod_meny(b)
        || R2(Exact(a.zaokrouhleni)) != R2(Exact(b.zaokrouhleni)) || a.jazyk != b.jazyk)
        return true;
    // Entry by totals compares the VAT lines, and the price only when there are no lines.
    if (a.smer == Tsmer::prichozi && m_celkem)
        return !stejne_sazby(a.sazby, b.sazby) || (a.sazby.empty() && a.cena != b.cena);
    return zmena_v_polozkach(b, false);
}

bool Rozpracovany_doklad::zmena_oproti_opravovanemu() const
{
    const Tfaktura& a = *m_faktura;
    const Tfaktura& b = *m_opravovany;
    if (kod_meny(a) != kod_meny(b) || R2(Exact(a.zaokrouhleni)) != R2(Exact(b.zaokrouhleni)) || a.jazyk != b.jazyk)
        return true;
    // Against a corrected document only currency, rounding, language, and the items' prices and
    // VAT rates count.
    return zmena_v_polozkach(b, true);
}

bool Rozpracovany_doklad::Je_zmena_v_polozkach(const Tfaktura& vzor) const
{
    return zmena_v_polozkach(vzor, !m_puvodni && m_opravovany);
}

bool Rozpracovany_doklad::zmena_v_polozkach(const Tfaktura& vzor, bool opravny) const
{
    const Tfaktura& a = *m_faktura;
    if (a.polozky.size() != vzor.polozky.size())
        return true;
    for (std::size_t i = 0; i < a.polozky.size(); ++i) {
        const Tpolozka& x = a.polozky[i];
        const Tpolozka& y = vzor.polozky[i];
        // For a correction, description, quantity, unit and price type are ignored.
        if (!opravny && (Na_LF(x.popis) != Na_LF(y.popis) || !(x.pocet == y.pocet) || x.jednotka != y.jednotka))
            return true;
        if (x.cena != y.cena || (m_s_DPH && ((!opravny && x.typ_ceny != y.typ_ceny) || x.DPH != y.DPH)))
            return true;
    }
    return false;
}

void Rozpracovany_doklad::Porovnavat_s_opravovanym(const Tfaktura* opravovany)
{
    m_opravovany = opravovany ? Kopie_faktury(*opravovany) : nullptr;
    emit Zmeneno();
}

void Rozpracovany_doklad::Odpojit()
{
    // Forgetting the saved key and original makes the next save a new document; if both are
    // already empty, nothing is signalled.
    if (!m_ulozeny_klic && !m_puvodni)
        return;
    m_ulozeny_klic.reset();
    m_puvodni.reset();
    emit Zmeneno();
}

Result<Rozpracovany_doklad::Ulozeni> Rozpracovany_doklad::K_ulozeni(DateTime ted) const
{
    const Registr& r = m_registr;
    const Klic_dokladu klic{m_faktura->smer, m_faktura->cislo};
    if (klic.cislo.trimmed().isEmpty())
        return fail(QStringLiteral("Doklad nemá číslo."));
    // Only a renumbered document is checked against existing numbers here; a new document's number
    // is not.
    const bool precislovano = m_ulozeny_klic && *m_ulozeny_klic != klic;
    if (precislovano && r.Najit_fakturu(klic.smer, klic.cislo))
        return fail(QStringLiteral("Doklad s číslem %1 už existuje.").arg(klic.cislo));

    Ulozeni u;
    u.zaznam = Kopie_faktury(*m_faktura);
    u.zaznam->datum = Bez_milisekund(ted);
    // The registers record payments and settling links while the document
    // is open here: a stored document keeps the ones it has now.
    const Klic_dokladu kde = m_ulozeny_klic.value_or(klic);
    const Tfaktura* ulozeny = r.Najit_fakturu(kde.smer, kde.cislo);
    if (m_ulozeny_klic && ulozeny) {
        u.zaznam->zaplacena = ulozeny->zaplacena;
        u.zaznam->zaplacena_castka = ulozeny->zaplacena_castka;
        Nastavit_vyuctovaci_fakturu(*u.zaznam, Vyuctovaci_faktura(*ulozeny));
    }
    if (precislovano)
        u.puvodni_cislo = m_ulozeny_klic->cislo;
    return u;
}

void Rozpracovany_doklad::Ulozeno(const Tfaktura& zaznam)
{
    m_faktura->datum = zaznam.datum;
    m_faktura->zaplacena = zaznam.zaplacena;
    m_faktura->zaplacena_castka = zaznam.zaplacena_castka;
    Nastavit_vyuctovaci_fakturu(*m_faktura, Vyuctovaci_faktura(zaznam));
    // The saved record becomes the new original, so Je_zmena answers false until the next edit.
    m_puvodni = Kopie_faktury(zaznam);
    m_ulozeny_klic = Klic_dokladu{zaznam.smer, zaznam.cislo};
    emit Zmeneno();
}

} // namespace zel
