// Copies of documents as new documents, and the settling invoice of a paid
// proforma.

#include "core/derived_documents.h"

#include "core/numbering.h"
#include "core/payment_rules.h"
#include "core/pricing.h"
#include "core/registry.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Rounds the day count down, so two moments of the same day give the same number and a difference
// of two results counts whole days.
qint64 day(DateTime datum)
{
    return static_cast<qint64>(std::floor(datum.days()));
}

// The days from the issue date to the due date; none for a document without
// one of them, and never fewer than none.
qint64 duePeriod(const Tfaktura& f)
{
    // Without either date the period is zero, so the copy falls due on its issue date.
    if (f.datum_vystaveni.isEmpty() || f.datum_splatnosti.isEmpty())
        return 0;
    // Issued on day 10 and due on day 24 gives 14 days; a due date before the issue date (10 and
    // 6, giving -4) is clamped to 0.
    return std::max<qint64>(0, day(f.datum_splatnosti) - day(f.datum_vystaveni));
}

} // namespace

Result<std::unique_ptr<Tfaktura>> Zkopirovat_fakturu(const Registr& registr, const Tfaktura& zdroj, Ttyp_dokladu typ,
                                                     const Parametry_kopie& parametry)
{
    // The number is checked before any record is built, so each failure returns without creating
    // one.
    const Result<QString> cislo = Nove_cislo(registr, typ, zdroj.smer, parametry.format_cisla, parametry.dnes);
    if (!cislo)
        return fail(cislo.error());
    // A number of only blanks counts as no number.
    if (cislo->trimmed().isEmpty())
        return fail(QStringLiteral("Formát čísla dokladu nedává žádné číslo."));
    // Duplicates are looked for only in the source's direction; the same number in the other
    // direction is allowed.
    if (registr.Najit_fakturu(zdroj.smer, *cislo))
        return fail(QStringLiteral("Doklad s číslem %1 už existuje.").arg(*cislo));

    auto f = Vytvorit_fakturu(typ);
    f->Assign(zdroj);
    // Set again after Assign, so the copy has the new type whatever Assign took from the source.
    f->typ = typ;
    f->cislo = *cislo;
    f->format_cisla = parametry.format_cisla;
    // The own company takes our side of the document; the partner's side comes from the source.
    if (zdroj.smer == Tsmer::odchozi) {
        f->dodavatel = parametry.moje_firma;
        f->odberatel = zdroj.odberatel;
    } else {
        f->dodavatel = zdroj.dodavatel;
        f->odberatel = parametry.moje_firma;
    }
    const DateTime dnes = DateTime::fromQDate(parametry.dnes);
    f->datum_vystaveni = dnes;
    // Whether the supplier is a VAT payer is judged on the source, not on the copy.
    f->DUZP = Je_dodavatel_platce(zdroj, registr) ? zdroj.DUZP : DateTime();
    f->datum_splatnosti = DateTime::fromQDate(parametry.dnes.addDays(duePeriod(zdroj)));
    f->datum_odeslani = f->datum_upomenuti = DateTime();
    // Points the copy at the registry's own currency of the same code; with no such code the
    // pointer stays as Assign left it.
    if (zdroj.mena)
        if (const Tmena* mena = registr.Najit_menu(zdroj.mena->kod))
            f->mena = mena;
    f->zaplacena = Tstav_zaplaceni();
    f->zaplacena_castka = Money();
    f->odeslana = f->upomenuta = false;
    f->automaticky_odeslat = false;
    // A copy with items drops the VAT lines; one without items keeps them as its only amounts.
    if (!f->polozky.empty())
        f->sazby.clear();
    f->datum = DateTime();
    return f;
}

const Tfaktura* Vyuctovaci_faktura_proformy(const Registr& registr, const Tfaktura& proforma)
{
    if (proforma.typ != Ttyp_dokladu::proforma)
        return nullptr;
    const QString cislo = Vyuctovaci_faktura(proforma);
    if (cislo.isEmpty())
        return nullptr;
    const Tfaktura* f = registr.Najit_fakturu(proforma.smer, cislo);
    // A document of another type under that number is not a settling invoice.
    return f && f->typ == Ttyp_dokladu::bezna ? f : nullptr;
}

const Tfaktura* Proforma_vyuctovaci_faktury(const Registr& registr, const Tfaktura& faktura)
{
    if (faktura.typ != Ttyp_dokladu::bezna)
        return nullptr;
    // Scans every document; the first matching proforma wins.
    for (const Tfaktura* f : registr.faktury())
        if (f->typ == Ttyp_dokladu::proforma && f->smer == faktura.smer && Vyuctovaci_faktura(*f) == faktura.cislo)
            return f;
    return nullptr;
}

Vyuctovani_proformy Posoudit_vyuctovani_proformy(const Registr& registr, const Tfaktura& faktura)
{
    if (faktura.typ != Ttyp_dokladu::proforma)
        return Vyuctovani_proformy::nic;
    const bool ma_vyuctovaci = Vyuctovaci_faktura_proformy(registr, faktura) != nullptr;
    // Paid in full and none yet gives vytvorit, paid in full with one gives nic; not paid in full
    // with one gives smazat, without one nic.
    if (Zaplacena_v_plne_vysi(faktura.zaplacena, faktura.zaplacena_castka, Castka_k_uhrade(faktura, registr)))
        return ma_vyuctovaci ? Vyuctovani_proformy::nic : Vyuctovani_proformy::vytvorit;
    return ma_vyuctovaci ? Vyuctovani_proformy::smazat : Vyuctovani_proformy::nic;
}

Result<std::unique_ptr<Tfaktura>> Vytvorit_vyuctovaci_fakturu(const Registr& registr, const Tfaktura& proforma,
                                                              const Parametry_kopie& parametry, const QString& poznamka)
{
    auto kopie = Zkopirovat_fakturu(registr, proforma, Ttyp_dokladu::bezna, parametry);
    if (!kopie)
        return kopie;
    Tfaktura& f = *kopie.value();
    // Set after the copy, which resets payment, so this order is needed.
    f.zaplacena = proforma.zaplacena;
    f.zaplacena_castka = proforma.zaplacena_castka;
    f.poznamka_pred_polozkami = poznamka.trimmed();
    return kopie;
}

QString Zprava_o_vyuctovaci_fakture(const QString& cislo, const QString& cislo_proformy)
{
    return QStringLiteral("Byla vytvořena vyúčtovací faktura ") + cislo + QStringLiteral(" k proforma faktuře ")
           + cislo_proformy + u'.';
}

} // namespace zel
