// The invoice page's state: starting, loading and telling what the page
// holds. Saving is in invoice_save.cpp.

#include "editing/invoice_editor.h"

#include "core/format.h"
#include "core/numbering.h"
#include "core/pricing.h"
#include "core/vat_rates.h"
#include "editing/page_title.h"
#include "editing/payment_details.h"
#include "store/invoice_file.h"
#include "store/reference_data.h"

#include <QFileInfo>

#include <algorithm>

#include <cmath>

namespace zel {

namespace {

// Proforma and advance invoices record the regular invoice that settles them in bezna. Any other
// kind of document gives an empty string.
QString bezna_dokladu(const Tfaktura& f)
{
    if (const auto* p = dynamic_cast<const Tproforma*>(&f))
        return p->bezna;
    if (const auto* z = dynamic_cast<const Tzalohova*>(&f))
        return z->bezna;
    return {};
}

// Flooring the day count turns a date with a time into its whole day, so 10.7 days becomes day 10.
// This lets dates be compared and subtracted without their times.
qint64 den(DateTime d)
{
    return static_cast<qint64>(std::floor(d.days()));
}

// A row description must be non-empty and must neither start nor end with a line break; for
// example "Práce\n" fails.
bool popis_radku_platny(const QString& popis)
{
    auto zlom = [](QChar c) { return c == u'\n' || c == u'\r'; };
    return !popis.isEmpty() && !zlom(popis.front()) && !zlom(popis.back());
}

// Whether an amount has a non-zero whole part.
bool cela_cast(Money castka)
{
    // The remainder after dividing by 1 equals the amount only when the whole part is zero: 0.40
    // leaves 0.40 (false), while 3.40 leaves 0.40, which is not 3.40 (true).
    return Zbytek(castka, Money::fromWhole(1)) != castka;
}

} // namespace

// The clock defaults to the current time. Every change of the draft refreshes the buttons, and the
// page then starts empty without any question.
Editor_faktury::Editor_faktury(Kontext_aplikace& kontext, QObject* rodic)
    : QObject(rodic), m_kontext(kontext), m_doklad(std::make_unique<Rozpracovany_doklad>(kontext.registr)),
      m_hodiny([] { return QDateTime::currentDateTime(); })
{
    connect(m_doklad.get(), &Rozpracovany_doklad::Zmeneno, this, &Editor_faktury::obnovit_tlacitka);
    Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
}

Editor_faktury::~Editor_faktury() = default;

DateTime Editor_faktury::ted() const
{
    return DateTime::fromQDateTime(m_hodiny()).withoutMilliseconds();
}
QDate Editor_faktury::dnes() const
{
    return m_hodiny().date();
}

const Nastaveni_firmy* Editor_faktury::nastaveni() const
{
    // This is null while no company is open. Callers then fall back to a 14-day due period and the
    // type's default number format.
    return m_kontext.firma ? &m_kontext.firma->nastaveni.nastaveni : nullptr;
}

QString Editor_faktury::format_typu(Ttyp_dokladu typ) const
{
    return nastaveni() ? Format_cisla_typu(*nastaveni(), typ) : Vychozi_format_cisla(typ);
}

const Tfaktura* Editor_faktury::Ulozena_faktura() const
{
    const auto& klic = m_doklad->Ulozeny_klic();
    // Only a stored document has a key; it is looked up by its direction and number.
    return klic ? m_kontext.registr.Najit_fakturu(klic->smer, klic->cislo) : nullptr;
}

const Tfaktura* Editor_faktury::Opravovana_faktura() const
{
    if (typ() != Ttyp_dokladu::opravny_doklad || m_opravovana.isEmpty())
        return nullptr;
    return m_kontext.registr.Najit_fakturu(smer(), m_opravovana);
}

void Editor_faktury::Nastavit_propojene_zalohy(std::vector<QString> cisla)
{
    m_zalohy = std::move(cisla);
    obnovit_tlacitka();
}

QString Editor_faktury::Titulek() const
{
    return Titulek_stranky_faktury(smer(), typ());
}

void Editor_faktury::obnovit_tlacitka()
{
    // Suppressed while loading. Vymazat and Nacist_fakturu call it once after clearing m_nacitani,
    // so the buttons change only once per reset.
    if (!m_nacitani)
        emit Tlacitka_zmenena(Tlacitka());
}

// Starting -------------------------------------------------------------------

bool Editor_faktury::Vymazat(Tsmer smer, Ttyp_dokladu typ, bool otazka)
{
    // The question is asked only with otazka, an open company, no synchronization dialog and
    // something entered or changed. The answer No returns false before any state is touched.
    if (otazka && m_kontext.firma && !m_synchronizace && Je_upravovana()
        && !m_kontext.interakce().Ano_ne(QString::fromUtf8(kTitulek_vymazani), QString::fromUtf8(kOtazka_vymazani),
                                         Druh_zpravy::varovani))
        return false;

    // m_nacitani stays set through the whole reset, so the draft's changes along the way do not
    // emit the buttons.
    m_nacitani = true;
    m_opravovana.clear();
    m_nahrazovana.clear();
    m_zalohy.clear();
    m_novy_partner.reset();
    m_banka_uctu = nullptr;
    m_cislo_rucne = false;
    m_pouzit_pro_jinou = false;
    m_doklad->Novy(smer, typ);
    const DateTime vystaveni = DateTime::fromQDate(dnes());
    const int doba = nastaveni() ? nastaveni()->doba_splatnosti : 14;
    m_doklad->Zmenit([&](Tfaktura& f) {
        f.popis.clear();
        // Issue date and DUZP are both today; the due date is today plus the company's period, or
        // 14 days without a company.
        f.datum_vystaveni = f.DUZP = vystaveni;
        f.datum_splatnosti = DateTime::fromQDate(dnes().addDays(doba));
        f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
        f.partner = nullptr;
    });
    nastavit_strany();
    // Only an outgoing page of an open company takes the company's account; every other case
    // clears the account fields.
    if (smer == Tsmer::odchozi && m_kontext.firma)
        Nastavit_ucet(m_kontext.firma->nastaveni.bankovni_ucet);
    else
        Nastavit_ucet(std::nullopt);
    Aktualizovat_cislo();
    // Clearing the remembered VAT state makes Prepnout_platce below see a change, so the rows
    // always start again as one empty row.
    m_zobrazeno_DPH.reset();
    Prepnout_platce(false);
    m_nacitani = false;
    obnovit_tlacitka();
    return true;
}

void Editor_faktury::Prepnout_typ(Ttyp_dokladu typ)
{
    m_doklad->Zmenit_typ(typ);
    // On an incoming page the due date counts from today, not from the issue date.
    if (smer() == Tsmer::prichozi) {
        const int doba = nastaveni() ? nastaveni()->doba_splatnosti : 14;
        m_doklad->Zmenit([&](Tfaktura& f) { f.datum_splatnosti = DateTime::fromQDate(dnes().addDays(doba)); });
    }
    if (typ != Ttyp_dokladu::opravny_doklad)
        m_opravovana.clear();
}

Zobrazeni_DPH Editor_faktury::Prepnout_platce(bool nechat_polozky_a_sazby, double meritko)
{
    const bool s_DPH = Pocita_s_DPH();
    const Zobrazeni_DPH z = Zobrazeni_platce(s_DPH, smer(), m_doklad->Zadani_celkem(), meritko);
    // m_zobrazeno_DPH remembers the VAT state last shown. When that state is unchanged, the rows
    // stay and only the display is returned.
    if (m_zobrazeno_DPH == s_DPH)
        return z;
    m_zobrazeno_DPH = s_DPH;
    if (!nechat_polozky_a_sazby) {
        // The empty row has quantity 1 and a price without tax; it gets the default VAT rate only
        // when the supplier computes with VAT.
        Tpolozka prazdna;
        prazdna.pocet = Quantity::fromWhole(1);
        prazdna.typ_ceny = Ttyp_ceny::bez_dane;
        if (s_DPH)
            prazdna.DPH = Vychozi_sazba_DPH(m_kontext.registr, faktura());
        m_doklad->Zmenit([&](Tfaktura& f) {
            f.polozky.assign(1, prazdna);
            f.sazby.clear();
        });
    }
    return z;
}

QString Editor_faktury::nove_cislo() const
{
    const Tfaktura& f = faktura();
    // If no number can be generated, the result is an empty string.
    return Nove_cislo(m_kontext.registr, f.typ, f.smer, format_typu(f.typ), f.datum_vystaveni.toQDate()).valueOr({});
}

void Editor_faktury::Aktualizovat_cislo()
{
    const QString cislo = nove_cislo();
    const QString format = format_typu(typ());
    m_cislo_rucne = false;
    m_doklad->Zmenit([&](Tfaktura& f) {
        f.cislo = cislo;
        f.format_cisla = format;
    });
}

void Editor_faktury::Nastavit_datum_vystaveni(const QDate& datum)
{
    m_doklad->Zmenit([&](Tfaktura& f) { f.datum_vystaveni = DateTime::fromQDate(datum); });
    // The number follows the new date only on a new document whose number was not typed by hand.
    if (!m_cislo_rucne && m_doklad->Je_novy())
        Aktualizovat_cislo();
}

void Editor_faktury::Nastavit_rucni_cislo(const QString& cislo, const QString& format)
{
    m_cislo_rucne = true;
    m_doklad->Zmenit([&](Tfaktura& f) {
        f.cislo = cislo;
        f.format_cisla = format;
    });
}

void Editor_faktury::Psat_cislo(const QString& cislo)
{
    m_doklad->Zmenit([&](Tfaktura& f) { f.cislo = cislo; });
}

void Editor_faktury::Opustit_cislo(const QString& puvodni)
{
    const QString napsane = faktura().cislo.trimmed();
    const QString format = format_typu(typ());
    const Rucni_cislo r =
        Zkontrolovat_rucni_cislo(m_kontext.registr, smer(), napsane, puvodni, nove_cislo(), format, Ulozena_faktura());
    switch (r.vysledek) {
    case Rucni_cislo::Vysledek::beze_zmeny:
        return;
    case Rucni_cislo::Vysledek::pouzito:
        m_kontext.interakce().Oznamit(r.titulek, r.zprava, Druh_zpravy::chyba);
        // A number already used by another document is emptied after the error, which keeps saving
        // disabled.
        m_doklad->Zmenit([](Tfaktura& f) { f.cislo.clear(); });
        return;
    case Rucni_cislo::Vysledek::zeptat_se: {
        // The answer 0 keeps the type's format as the remembered format; any other answer saves
        // the number without a format.
        const bool zachovat =
            m_kontext.interakce().Zeptat_se(Otazka_ano_ne(r.titulek, r.zprava, Druh_zpravy::otazka)) == 0;
        Nastavit_rucni_cislo(napsane, zachovat ? format : QString());
        return;
    }
    case Rucni_cislo::Vysledek::bez_formatu:
        Nastavit_rucni_cislo(napsane, QString());
        return;
    }
}

bool Editor_faktury::Nastavit_cislo_objednavky(const QString& cislo)
{
    if (!Zobrazeni().cislo_objednavky_povoleno)
        return false;
    m_doklad->Zmenit([&](Tfaktura& f) { f.cislo_objednavky = cislo; });
    return true;
}

bool Editor_faktury::Nastavit_DUZP(const QDate& datum)
{
    if (!Zobrazeni().DUZP_povoleno)
        return false;
    m_doklad->Zmenit([&](Tfaktura& f) { f.DUZP = DateTime::fromQDate(datum); });
    return true;
}

void Editor_faktury::Zmena_dne(const QDate& vcera)
{
    const QDate den = dnes();
    // Only a new document that is not loading, with a valid previous day, reacts, and only when
    // today is later than that day.
    if (!m_doklad->Je_novy() || m_nacitani || !vcera.isValid() || den <= vcera)
        return;
    const Tfaktura& f = faktura();
    const bool vystaveni = f.datum_vystaveni.toQDate() == vcera;
    const bool DUZP = Zobrazeni().DUZP_povoleno && f.DUZP.toQDate() == vcera;
    if (!vystaveni && !DUZP)
        return;
    // Checked before the date moves: the number generated for the last day.
    const bool cislo = vystaveni && !m_cislo_rucne && f.cislo == nove_cislo();
    // The period is clamped to 0…kNejvetsi_doba_splatnosti before the due date is computed from
    // today.
    const int doba = std::clamp(Doba_splatnosti(), 0, kNejvetsi_doba_splatnosti);
    m_doklad->Zmenit([&](Tfaktura& g) {
        if (vystaveni) {
            g.datum_vystaveni = DateTime::fromQDate(den);
            g.datum_splatnosti = DateTime::fromQDate(Datum_splatnosti(den, doba));
        }
        if (DUZP)
            g.DUZP = DateTime::fromQDate(den);
    });
    if (cislo)
        Aktualizovat_cislo();
}

// Loading --------------------------------------------------------------------

bool Editor_faktury::Nacist_fakturu(Tsmer smer, const QString& cislo, bool pouzit_pro_jinou)
{
    const Registr& r = m_kontext.registr;
    const Tfaktura* ulozena = r.Najit_fakturu(smer, cislo);
    if (!ulozena)
        return false;
    m_nacitani = true;
    m_pouzit_pro_jinou = pouzit_pro_jinou;
    m_cislo_rucne = false;
    m_novy_partner.reset();
    m_opravovana.clear();
    m_nahrazovana.clear();
    m_zalohy.clear();
    m_doklad->Nacist(smer, cislo);
    const Tfaktura& f = faktura();

    // The bank of the document's account: by its code, in the country of its
    // BIC, else the supplier's.
    const QString zeme = f.BIC.size() >= 6 ? f.BIC.mid(4, 2) : r.Kod_zeme(QStringLiteral("cs"), f.dodavatel.zeme);
    m_banka_uctu = f.BC.isEmpty() ? nullptr : Banka_dle_kodu(f.BC, zeme, r);

    // Only a regular invoice loaded for editing collects the advance invoices of its direction
    // whose bezna names it; a template settles none.
    if (f.typ == Ttyp_dokladu::bezna && !pouzit_pro_jinou) {
        for (const Tfaktura* z : r.faktury())
            if (z->smer == smer && z->typ == Ttyp_dokladu::zalohova && bezna_dokladu(*z) == cislo)
                m_zalohy.push_back(z->cislo);
    }
    if (const auto* o = dynamic_cast<const Topravny*>(&f)) {
        // The page holds a new document derived anew from the corrected one;
        // saving replaces the record of its number.
        m_opravovana = o->oprava;
        // As a template the loaded corrective document replaces no record, so m_nahrazovana stays
        // empty.
        if (!pouzit_pro_jinou)
            m_nahrazovana = cislo;
        m_doklad->Odpojit();
        m_doklad->Porovnavat_s_opravovanym(Opravovana_faktura());
    }
    if (pouzit_pro_jinou) {
        m_doklad->Odpojit();
        // The template keeps its due period in days: issued on the 1st and due on the 15th gives
        // 14, so the new due date is today plus 14.
        const qint64 doba = den(f.datum_splatnosti) - den(f.datum_vystaveni);
        const DateTime vystaveni = DateTime::fromQDate(dnes());
        m_doklad->Zmenit([&](Tfaktura& g) {
            g.datum_vystaveni = g.DUZP = vystaveni;
            g.datum_splatnosti = DateTime::fromQDate(dnes().addDays(doba));
        });
        Aktualizovat_cislo();
    }
    // Recording the loaded VAT state keeps the next Prepnout_platce from throwing away the loaded
    // rows.
    m_zobrazeno_DPH = Pocita_s_DPH();
    m_nacitani = false;
    obnovit_tlacitka();
    return true;
}

// Partner and account ----------------------------------------------------------

void Editor_faktury::nastavit_strany()
{
    const Tfirma vlastni = m_kontext.firma ? m_kontext.firma->firma : Tfirma{};
    m_doklad->Zmenit([&](Tfaktura& f) {
        // A missing partner or a partner without a company gives an empty Tfirma. On an outgoing
        // page the own company is the supplier and the partner's company the customer; on an
        // incoming page it is the reverse.
        const Tfirma partnerova = f.partner && f.partner->firma ? *f.partner->firma : Tfirma{};
        f.dodavatel = f.smer == Tsmer::odchozi ? vlastni : partnerova;
        f.odberatel = f.smer == Tsmer::odchozi ? partnerova : vlastni;
    });
}

bool Editor_faktury::Nastavit_partnera(const Tpartner* partner)
{
    if (!Zobrazeni().partner_povolen)
        return false;
    // The owned new partner is kept only when it is the partner being set; choosing any other
    // partner, or none, drops it.
    if (!m_novy_partner || partner != m_novy_partner.get())
        m_novy_partner.reset();
    m_doklad->Zmenit([&](Tfaktura& f) { f.partner = partner; });
    nastavit_strany();
    return true;
}

bool Editor_faktury::Nastavit_noveho_partnera(std::unique_ptr<Tpartner> partner)
{
    if (!Zobrazeni().partner_povolen)
        return false;
    m_novy_partner = std::move(partner);
    return Nastavit_partnera(m_novy_partner.get());
}

QString Editor_faktury::BIC_uctu(const Tbanka* banka, const QString& puvodni) const
{
    if (!banka)
        return puvodni;
    const Registr& r = m_kontext.registr;
    const Tfaktura& f = faktura();
    const QString cs = QStringLiteral("cs");
    const QString dodavatel = r.Kod_zeme(cs, f.dodavatel.zeme);
    const QString odberatel = r.Kod_zeme(cs, f.odberatel.zeme);
    // The old BIC stays only when both parties' country codes are non-empty and equal and the bank
    // is in that same country. For example, CZ, CZ and a CZ bank keep the old BIC; otherwise the
    // bank's BIC is used.
    if (!dodavatel.isEmpty() && dodavatel == odberatel && banka->zeme == dodavatel)
        return puvodni;
    return banka->BIC;
}

void Editor_faktury::Nastavit_ucet(const std::optional<Tbankovni_ucet>& ucet)
{
    m_banka_uctu = ucet ? ucet->banka : nullptr;
    // BIC_uctu reads the document's current parties and BIC, so it runs before the change.
    const QString BIC = ucet ? BIC_uctu(m_banka_uctu, faktura().BIC) : QString();
    m_doklad->Zmenit([&](Tfaktura& f) {
        f.BAN = ucet ? ucet->BAN : QString();
        f.BC = ucet && ucet->banka ? ucet->banka->BC : QString();
        f.BIC = BIC;
    });
}

// What the page holds ------------------------------------------------------------

bool Editor_faktury::Faktura_zadana() const
{
    const Registr& r = m_kontext.registr;
    const Tfaktura& f = faktura();
    const qint64 dnes_ = den(DateTime::fromQDate(dnes()));
    const int doba = nastaveni() ? nastaveni()->doba_splatnosti : 14;
    // The new document is compared field by field with what Vymazat sets up; any difference,
    // including a due period other than the default, means something was entered.
    if (!f.popis.isEmpty() || f.cislo != nove_cislo() || f.partner || !f.cislo_objednavky.isEmpty()
        || den(f.datum_vystaveni) != dnes_ || den(f.DUZP) != dnes_
        || den(f.datum_splatnosti) - den(f.datum_vystaveni) != doba)
        return true;
    const bool prevod = f.forma_uhrady == Tforma_uhrady::bankovni_prevod;
    if (!prevod || !f.KS.isEmpty())
        return true;
    // The currency must be the registry's first currency, when there is one.
    if (!r.meny.empty() && f.mena != r.meny.front().get())
        return true;
    if (!f.cena.isZero())
        return true;
    const bool s_DPH = Pocita_s_DPH();
    if (f.polozky.size() > 1)
        return true;
    if (f.polozky.size() == 1) {
        const Tpolozka& p = f.polozky.front();
        const Money vychozi = Vychozi_sazba_DPH(r, f);
        // A single row counts as untouched when it has no description and no unit, is standard,
        // has quantity 1 and a price whose whole part is zero. With VAT it must also have the
        // default rate and a price without tax; for example a price of 0.50 still counts as
        // nothing entered.
        if (!p.popis.isEmpty() || !p.jednotka.isEmpty() || p.typ_polozky != Ttyp_polozky::standardni
            || !(p.pocet == Quantity::fromWhole(1)) || cela_cast(p.cena)
            || (s_DPH && (p.DPH != vychozi || p.typ_ceny != Ttyp_ceny::bez_dane)))
            return true;
    }
    // VAT lines are checked only when there are no rows or the document is entered by totals.
    if (f.polozky.empty() || m_doklad->Zadani_celkem()) {
        for (const TDPH_sazba1& s : f.sazby)
            if (s.typ_ceny == Ttyp_ceny::s_dani || cela_cast(s.castka))
                return true;
    }
    return false;
}

bool Editor_faktury::Je_upravovana() const
{
    return m_doklad->Je_novy() ? Faktura_zadana() : Je_zmena();
}

Rozdelana_faktura Editor_faktury::Rozdelana() const
{
    if (m_doklad->Je_novy())
        return Faktura_zadana() ? Rozdelana_faktura::nova : Rozdelana_faktura::zadna;
    return Je_zmena() ? Rozdelana_faktura::upravovana : Rozdelana_faktura::zadna;
}

QString Editor_faktury::Rozdelana_faktura_text() const
{
    switch (Rozdelana()) {
    case Rozdelana_faktura::nova:
        return QStringLiteral("rozdělanou");
    case Rozdelana_faktura::upravovana:
        return QStringLiteral("upravovanou");
    case Rozdelana_faktura::zadna:
        break;
    }
    return {};
}

bool Editor_faktury::Prepsani_upravovane_faktury(const QString& text, const QString& predmet)
{
    const std::optional<QString> otazka = Otazka_prepsani(Rozdelana(), text);
    if (!otazka)
        return false;
    // Returns true when the user answers No, meaning the current content must stay.
    return !m_kontext.interakce().Ano_ne(predmet, *otazka, Druh_zpravy::varovani);
}

bool Editor_faktury::Ulozeni_povoleno() const
{
    const Tfaktura& f = faktura();
    if (!f.partner || f.cislo.isEmpty())
        return false;
    // An incoming document entered by totals needs no row descriptions.
    if (f.smer == Tsmer::prichozi && m_doklad->Zadani_celkem())
        return true;
    return std::all_of(f.polozky.begin(), f.polozky.end(),
                       [](const Tpolozka& p) { return popis_radku_platny(p.popis); });
}

bool Editor_faktury::pripojene_PDF() const
{
    const auto& klic = m_doklad->Ulozeny_klic();
    // Only a stored incoming document of an open company can have an attached PDF file.
    if (!klic || klic->smer != Tsmer::prichozi || !m_kontext.firma)
        return false;
    return QFileInfo::exists(Cesta_pdf_faktury(m_kontext.Uloziste(), klic->smer, klic->cislo));
}

Stav_tlacitek Editor_faktury::Tlacitka() const
{
    Vstup_tlacitek v;
    v.zmena = Je_zmena();
    v.povoleno = Ulozeni_povoleno();
    v.ulozeny = !m_doklad->Je_novy();
    v.odchozi = smer() == Tsmer::odchozi;
    v.pripojene_PDF = pripojene_PDF();
    // An advance invoice counts as not yet settled while no regular invoice is recorded on it.
    v.zalohova_nevyuctovana = typ() == Ttyp_dokladu::zalohova && bezna_dokladu(faktura()).isEmpty();
    v.sablona = m_pouzit_pro_jinou;
    return Povoleni_ulozeni(v);
}

} // namespace zel
