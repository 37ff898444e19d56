// Copy and append operations of the model's records. Assign copies exactly
// what a saved copy or a derived document needs and nothing more; see each.

#include "core/model.h"

#include "core/money.h"

namespace zel {

Tpartner::Tpartner() : firma(std::make_shared<Tfirma>())
{
    // A new partner starts by using the general settings for outgoing documents.
    odchozi_doklad.pouzit_obecny = true;
}

// Copies the partner's settings. The bank account and reminders get new objects, but the company
// record becomes shared with the source.
void Tpartner::Assign(const Tpartner& partner)
{
    ID = partner.ID;
    email = partner.email;
    odchozi_doklad = partner.odchozi_doklad;
    doba_splatnosti = partner.doba_splatnosti;
    doba_splatnosti_obecna = partner.doba_splatnosti_obecna;
    forma_uhrady = partner.forma_uhrady;
    forma_uhrady_obecna = partner.forma_uhrady_obecna;
    datum = partner.datum;
    // The two partners share one company record from now on.
    firma = partner.firma;
    // When the source has no account, this partner's current account is kept as it is.
    if (partner.bankovni_ucet) {
        auto ucet = std::make_unique<Tbankovni_ucet>();
        ucet->BAN = partner.bankovni_ucet->BAN;
        ucet->IBAN = partner.bankovni_ucet->IBAN;
        ucet->banka = partner.bankovni_ucet->banka;
        bankovni_ucet = std::move(ucet);
    }
    // The reminder list is built aside and then moved in, so the old reminders are replaced as a
    // whole.
    Tupominky nove;
    for (const auto& u : partner.upominky) {
        auto kopie = std::make_unique<Tupominka>();
        kopie->pocet_dni = u->pocet_dni;
        kopie->pouzit_obecnou = u->pouzit_obecnou;
        // A reminder that uses the general text copies only its day count and flag; its subject
        // and body stay empty.
        if (!u->pouzit_obecnou) {
            kopie->predmet = u->predmet;
            kopie->telo = u->telo;
        }
        nove.push_back(std::move(kopie));
    }
    upominky = std::move(nove);
}

QString Tjazyk::Preklad(const QString& klic) const
{
    // Linear search: the first pair with the key wins, and a missing key gives an empty text.
    for (const auto& [k, v] : preklad)
        if (k == klic)
            return v;
    return {};
}

Tstav_zaplaceni Tstav_zaplaceni::Zaplacena()
{
    Tstav_zaplaceni s;
    s.m_stav = Stav::zaplacena;
    return s;
}

Tstav_zaplaceni Tstav_zaplaceni::Zaplacena_dne(DateTime datum)
{
    Tstav_zaplaceni s;
    s.m_stav = Stav::zaplacena_dne;
    // Only the day is kept, so the text written later holds no time.
    s.m_datum = datum.dateOnly();
    return s;
}

Tstav_zaplaceni Tstav_zaplaceni::Z_textu(const QString& text)
{
    if (text.isEmpty())
        return {};
    if (text == QLatin1String("1"))
        return Zaplacena();
    // A date only when it is written back to the same text.
    if (text.size() == 8) {
        const QDate datum = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        const Tstav_zaplaceni dne = Zaplacena_dne(DateTime::fromQDate(datum));
        if (datum.isValid() && dne.Text() == text)
            return dne;
    }
    Tstav_zaplaceni jiny = Zaplacena();
    // Any other text means paid and is kept, so Text returns it unchanged.
    jiny.m_jiny_text = text;
    return jiny;
}

std::optional<DateTime> Tstav_zaplaceni::Datum_zaplaceni() const
{
    if (m_stav != Stav::zaplacena_dne)
        return std::nullopt;
    return m_datum;
}

QString Tstav_zaplaceni::Text() const
{
    switch (m_stav) {
    case Stav::nezaplacena:
        return {};
    case Stav::zaplacena:
        // A plain paid state writes "1"; a kept other text is written back as it was read.
        return m_jiny_text.isEmpty() ? QStringLiteral("1") : m_jiny_text;
    case Stav::zaplacena_dne:
        return m_datum.toQDate().toString(QStringLiteral("yyyyMMdd"));
    }
    return {};
}

void Tfaktura::Assign(const Tfaktura& f)
{
    // Self-assignment returns at once, before the parties' Assign runs on itself.
    if (&f == this)
        return;
    smer = f.smer;
    typ = f.typ;
    popis = f.popis;
    cislo = f.cislo;
    format_cisla = f.format_cisla;
    cislo_objednavky = f.cislo_objednavky;
    forma_uhrady = f.forma_uhrady;
    BAN = f.BAN;
    BC = f.BC;
    BIC = f.BIC;
    VS = f.VS;
    KS = f.KS;
    // The parties go through Tpartner::Assign, so each shares its company record with the source.
    dodavatel.Assign(f.dodavatel);
    odberatel.Assign(f.odberatel);
    partner = f.partner;
    datum_vystaveni = f.datum_vystaveni;
    DUZP = f.DUZP;
    datum_splatnosti = f.datum_splatnosti;
    datum_odeslani = f.datum_odeslani;
    datum_upomenuti = f.datum_upomenuti;
    cena = f.cena;
    zaokrouhleni = f.zaokrouhleni;
    zaplacena = f.zaplacena;
    zaplacena_castka = f.zaplacena_castka;
    odeslana = f.odeslana;
    upomenuta = f.upomenuta;
    poznamka_pred_polozkami = f.poznamka_pred_polozkami;
    poznamka_na_konci = f.poznamka_na_konci;
    mena = f.mena;
    jazyk = f.jazyk;
    polozky = f.polozky;
    sazby = f.sazby;
}

void Tfaktura::Pridat_polozku(Tpolozka polozka, bool na_zacatek)
{
    if (na_zacatek)
        polozky.insert(polozky.begin(), std::move(polozka));
    else
        polozky.push_back(std::move(polozka));
}

// Each subtype listed gets its own class; every other type, the normal invoice included, gets a
// plain Tfaktura. The typ field is then set to the requested type.
std::unique_ptr<Tfaktura> Vytvorit_fakturu(Ttyp_dokladu typ)
{
    std::unique_ptr<Tfaktura> f;
    switch (typ) {
    case Ttyp_dokladu::proforma:
        f = std::make_unique<Tproforma>();
        break;
    case Ttyp_dokladu::zalohova:
        f = std::make_unique<Tzalohova>();
        break;
    case Ttyp_dokladu::storno:
        f = std::make_unique<Tstorno>();
        break;
    case Ttyp_dokladu::opravny_doklad:
        f = std::make_unique<Topravny>();
        break;
    default:
        f = std::make_unique<Tfaktura>();
        break;
    }
    f->typ = typ;
    return f;
}

// Besides Assign, this takes the send flag and datum, and the subtype's own fields only when the
// source and target are of the same subtype; otherwise those fields keep their values.
void Prevzit_fakturu(Tfaktura& cil, const Tfaktura& zdroj)
{
    cil.Assign(zdroj);
    cil.automaticky_odeslat = zdroj.automaticky_odeslat;
    cil.datum = zdroj.datum;
    if (auto* c = dynamic_cast<Tproforma*>(&cil); c && dynamic_cast<const Tproforma*>(&zdroj))
        c->bezna = static_cast<const Tproforma&>(zdroj).bezna;
    if (auto* c = dynamic_cast<Tzalohova*>(&cil); c && dynamic_cast<const Tzalohova*>(&zdroj))
        c->bezna = static_cast<const Tzalohova&>(zdroj).bezna;
    if (auto* c = dynamic_cast<Tstorno*>(&cil); c && dynamic_cast<const Tstorno*>(&zdroj))
        c->storno = static_cast<const Tstorno&>(zdroj).storno;
    if (auto* c = dynamic_cast<Topravny*>(&cil); c && dynamic_cast<const Topravny*>(&zdroj)) {
        c->oprava = static_cast<const Topravny&>(zdroj).oprava;
        c->duvod_opravy = static_cast<const Topravny&>(zdroj).duvod_opravy;
    }
}

std::unique_ptr<Tfaktura> Kopie_faktury(const Tfaktura& faktura)
{
    auto kopie = Vytvorit_fakturu(faktura.typ);
    Prevzit_fakturu(*kopie, faktura);
    return kopie;
}

// Only proforma and advance documents have a billing invoice; others give an empty text.
QString Vyuctovaci_faktura(const Tfaktura& faktura)
{
    if (const auto* p = dynamic_cast<const Tproforma*>(&faktura))
        return p->bezna;
    if (const auto* z = dynamic_cast<const Tzalohova*>(&faktura))
        return z->bezna;
    return {};
}

void Nastavit_vyuctovaci_fakturu(Tfaktura& faktura, const QString& cislo)
{
    if (auto* p = dynamic_cast<Tproforma*>(&faktura))
        p->bezna = cislo;
    if (auto* z = dynamic_cast<Tzalohova*>(&faktura))
        z->bezna = cislo;
}

void Tpokladni_doklad::Pridat_DPH(Money procenta, Money zaklad, Money DPH)
{
    // The VAT is computed only for a positive rate with a zero VAT given, rounded R4: 21 % of 100
    // gives 21. A non-zero VAT that is passed in is used as it is.
    if (procenta > Money() && DPH.isZero())
        DPH = R4(Exact(zaklad) * procenta / Money::fromWhole(100));
    for (auto& s : sazby) {
        // Rows with the same rate are added together, so each rate appears once in sazby.
        if (s.procenta == procenta) {
            s.zaklad += zaklad;
            s.DPH += DPH;
            return;
        }
    }
    sazby.push_back(TDPH_sazba{procenta, zaklad, DPH});
}

} // namespace zel
