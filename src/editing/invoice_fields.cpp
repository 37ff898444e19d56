// The invoice page's header fields and its partner: what a change of one
// of them brings along on the document.

#include "editing/invoice_editor.h"

#include "editing/partner_choice.h"
#include "editing/payment_details.h"
#include "models/item_model.h"
#include "models/item_rows.h"
#include "store/reference_data.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Takes the whole-day part of the date's day count, so a difference of two such values counts
// whole days and ignores the time of day: 40.2 and 10.75 give 40 and 10, a difference of 30.
qint64 den(DateTime d)
{
    return static_cast<qint64>(std::floor(d.days()));
}

} // namespace

// Returns nothing, and changes nothing, when the page allows no partner; it also returns nothing
// when the partner cannot be set. Otherwise it returns the VAT display chosen after the payer
// switch.
std::optional<Zobrazeni_DPH> Editor_faktury::Zobrazit_firmu(const Tfirma& firma, double meritko)
{
    if (!Zobrazeni().partner_povolen)
        return std::nullopt;
    // The partner, the VAT computation and the "jen základ" offer are read before the partner
    // changes, because the row conversion below compares them with their values afterwards.
    const bool mel_partnera = partner() != nullptr;
    const bool s_DPH_pred = Pocita_s_DPH();
    const bool jen_zaklad_pred = Nabizi_jen_zaklad();
    Partner_stranky p = Partner_pro_firmu(m_kontext.registr, firma);
    // A company without an existing partner yields a new partner, which the editor takes over by
    // move.
    const bool ok = p.je_novy() ? Nastavit_noveho_partnera(std::move(p.novy)) : Nastavit_partnera(p.existujici);
    if (!ok)
        return std::nullopt;
    // Both the payment form and the due period come from the partner and the company settings. For
    // cash, the full form change runs and sets the rounding and dates; any other form only moves
    // the due date by the period.
    if (nastaveni()) {
        const Tforma_uhrady forma = Forma_uhrady_partnera(partner(), *nastaveni());
        const int doba = Doba_splatnosti_partnera(partner(), *nastaveni());
        m_doklad->Zmenit([&](Tfaktura& f) { f.forma_uhrady = forma; });
        if (forma == Tforma_uhrady::hotovost)
            Nastavit_formu_uhrady(forma);
        else
            Nastavit_dobu_splatnosti(doba);
    }
    if (smer() == Tsmer::prichozi) {
        // The account is cleared first so that when no account is selected (vybrany < 0), the
        // document is left with none rather than the previous partner's.
        Nastavit_ucet(std::nullopt);
        const Ucty_stranky ucty = Ucty_prichozi_stranky(m_kontext.registr, partner(), Ulozena_faktura());
        if (ucty.vybrany >= 0)
            Nastavit_ucet(ucty.polozky[static_cast<std::size_t>(ucty.vybrany)].ucet);
        // The shown VAT state is dropped only when the page had no partner before this change.
        if (!mel_partnera)
            m_zobrazeno_DPH.reset();
    }
    const Zobrazeni_DPH z = Prepnout_platce(false, meritko);
    // Another customer of the same VAT computation keeps the rows; when the
    // new one is offered no "jen základ", the rows that had it become "bez
    // daně" (the other rows keep the price type the user chose).
    if (smer() == Tsmer::odchozi && mel_partnera && s_DPH_pred && Pocita_s_DPH() && jen_zaklad_pred
        && !Nabizi_jen_zaklad()) {
        Model_polozek& m = m_doklad->Polozky();
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.Polozka(i).typ_ceny == Ttyp_ceny::jen_zaklad) {
                // The row is copied, changed and written back through the model's Zmenit rather
                // than edited in place.
                Tpolozka p = m.Polozka(i);
                p.typ_ceny = Ttyp_ceny::bez_dane;
                m.Zmenit(i, p);
            }
    }
    // The buttons are refreshed after all of the document changes above.
    obnovit_tlacitka();
    return z;
}

bool Editor_faktury::Nabizi_jen_zaklad() const
{
    const Tfirma* vlastni = m_kontext.firma ? &m_kontext.firma->firma : nullptr;
    // The own company is passed as null when there is no company context. The third argument is
    // true once the document has been saved.
    const std::vector<Ttyp_ceny> typy = Typy_ceny_dokladu(faktura(), Pocita_s_DPH(), !m_doklad->Je_novy(), vlastni);
    return std::find(typy.begin(), typy.end(), Ttyp_ceny::jen_zaklad) != typy.end();
}

int Editor_faktury::Doba_splatnosti() const
{
    // The result is negative when the due date falls before the issue date.
    return static_cast<int>(den(faktura().datum_splatnosti) - den(faktura().datum_vystaveni));
}

void Editor_faktury::Nastavit_dobu_splatnosti(int doba)
{
    const QDate datum = Datum_splatnosti(faktura().datum_vystaveni.toQDate(), doba);
    m_doklad->Zmenit([&](Tfaktura& f) { f.datum_splatnosti = DateTime::fromQDate(datum); });
}

void Editor_faktury::Nastavit_datum_splatnosti(const QDate& datum)
{
    // The date that is stored is the one Splatnost_z_data returns, which need not be the date
    // passed in.
    const Splatnost s = Splatnost_z_data(faktura().datum_vystaveni.toQDate(), datum);
    m_doklad->Zmenit([&](Tfaktura& f) { f.datum_splatnosti = DateTime::fromQDate(s.datum); });
}

void Editor_faktury::Zmenit_datum_vystaveni(const QDate& datum)
{
    // The period is measured before the issue date moves and is then reapplied, so the due date
    // keeps its distance from the issue date. A due date 3 days before issue gives -3, which is
    // clamped to 0.
    const int doba = std::clamp(Doba_splatnosti(), 0, kNejvetsi_doba_splatnosti);
    Nastavit_datum_vystaveni(datum);
    Nastavit_dobu_splatnosti(doba);
}

Tforma_uhrady Editor_faktury::Forma_uhrady() const
{
    // A document with no stored payment form counts as a bank transfer.
    return faktura().forma_uhrady.Forma().value_or(Tforma_uhrady::bankovni_prevod);
}

Limity_zaokrouhleni Editor_faktury::Nastavit_formu_uhrady(Tforma_uhrady forma)
{
    const Tfaktura& f = faktura();
    // A static default currency stands in when the document has none, so the reference stays valid
    // after the call. The default settings below cover a missing company.
    static const Tmena koruna;
    const Tmena& mena = f.mena ? *f.mena : koruna;
    Nastaveni_firmy vychozi;
    const Zmena_formy_uhrady z = Zmenit_formu_uhrady(forma, mena, f.zaokrouhleni, f.datum_vystaveni.toQDate(),
                                                     Ulozena_faktura(), nastaveni() ? *nastaveni() : vychozi);
    const bool DUZP = Zobrazeni().DUZP_povoleno;
    // Rounding is written only on outgoing documents. The due date is written only when the change
    // returns one, and the taxable-supply date only when one is returned and the page shows that
    // date. The constant symbol survives only a bank transfer.
    m_doklad->Zmenit([&](Tfaktura& g) {
        g.forma_uhrady = forma;
        if (g.smer == Tsmer::odchozi)
            g.zaokrouhleni = z.jednotka;
        if (z.datum_splatnosti)
            g.datum_splatnosti = DateTime::fromQDate(*z.datum_splatnosti);
        if (z.DUZP && DUZP)
            g.DUZP = DateTime::fromQDate(*z.DUZP);
        if (forma != Tforma_uhrady::bankovni_prevod)
            g.KS.clear();
    });
    return z.limity;
}

Limity_zaokrouhleni Editor_faktury::Nastavit_menu(const Tmena* mena)
{
    // A null currency changes nothing and returns default limits. Incoming documents always get a
    // rounding unit of one cent.
    if (!mena)
        return {};
    const Zmena_meny z = Zmenit_menu(*mena, Forma_uhrady());
    m_doklad->Zmenit([&](Tfaktura& f) {
        f.mena = mena;
        f.zaokrouhleni = f.smer == Tsmer::odchozi ? z.jednotka : Money::fromCents(1);
    });
    return z.limity;
}

bool Editor_faktury::Nastavit_zaokrouhleni(Money jednotka)
{
    const Tfaktura& f = faktura();
    // The unit is refused, and nothing changes, on an incoming document, on one without a
    // currency, or when Prijmout_zaokrouhleni rejects it.
    if (f.smer != Tsmer::odchozi || !f.mena
        || !Prijmout_zaokrouhleni(jednotka, Forma_uhrady() == Tforma_uhrady::bankovni_prevod, *f.mena))
        return false;
    m_doklad->Zmenit([&](Tfaktura& g) { g.zaokrouhleni = jednotka; });
    return true;
}

// The settings page ------------------------------------------------------------------

void Editor_faktury::Pridan_vlastni_ucet()
{
    // The own default account is filled in only on a new outgoing document, with a company
    // context, that has no account yet.
    if (smer() != Tsmer::odchozi || !m_doklad->Je_novy() || !m_kontext.firma || !faktura().BAN.isEmpty())
        return;
    Nastavit_ucet(m_kontext.firma->nastaveni.bankovni_ucet);
}

void Editor_faktury::Odebran_vlastni_ucet(const Tbankovni_ucet& ucet)
{
    if (smer() != Tsmer::odchozi || !m_doklad->Je_novy() || !m_kontext.firma)
        return;
    Tbankovni_ucet na_dokladu;
    na_dokladu.BAN = faktura().BAN;
    na_dokladu.banka = m_banka_uctu;
    // The document's account is compared with the removed one by BAN together with the bank kept
    // on the page. Only a match is replaced with the default account.
    if (!na_dokladu.BAN.isEmpty() && Stejny_ucet(na_dokladu, ucet))
        Nastavit_ucet(m_kontext.firma->nastaveni.bankovni_ucet);
}

void Editor_faktury::Zmeneno_zaokrouhleni_meny(const QString& kod_meny)
{
    const Tfaktura& f = faktura();
    // Setting the same currency again recomputes the rounding of a new outgoing document; other
    // currencies are ignored.
    if (f.smer == Tsmer::odchozi && m_doklad->Je_novy() && f.mena && f.mena->kod == kod_meny)
        Nastavit_menu(f.mena);
}

Editor_faktury::Pole_k_vyplneni Editor_faktury::Prvni_pole_k_vyplneni() const
{
    using Druh = Pole_k_vyplneni::Druh;
    const Tfaktura& f = faktura();
    // The fields are checked in a fixed order: partner, item descriptions, VAT rate bases, then
    // the price. An empty result means nothing is left to fill, and -1 means the field is not in a
    // row.
    if (!f.partner)
        return {Zobrazeni().partner_povolen ? Druh::partner : Druh::zadne, -1};
    if (f.smer == Tsmer::odchozi || !m_doklad->Zadani_celkem()) {
        for (std::size_t i = 0; i < f.polozky.size(); ++i)
            if (f.polozky[i].popis.isEmpty())
                return {Druh::popis_polozky, static_cast<int>(i)};
        return {};
    }
    if (Pocita_s_DPH()) {
        // The first rate row that has no stored line, or whose stored amount is zero, is returned.
        const auto radky = Radky_sazeb(m_doklad->Nabizene_sazby(), f.sazby);
        for (std::size_t i = 0; i < radky.size(); ++i)
            if (!radky[i].ulozena || radky[i].ulozena->castka.isZero())
                return {Druh::zaklad_sazby, static_cast<int>(i)};
        return {};
    }
    return f.cena.isZero() ? Pole_k_vyplneni{Druh::cena, -1} : Pole_k_vyplneni{};
}

} // namespace zel
