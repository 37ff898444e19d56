// A payment goes to the file first: the record is copied with the new
// state, the copy is written by the document store (with the proforma's
// settling invoice when there is one to make or delete), and only a written
// copy reaches the registry.

#include "app/payments.h"

#include "core/derived_documents.h"
#include "core/format.h"
#include "core/payment_rules.h"
#include "core/pricing.h"

namespace zel {

namespace {

Result<Vysledek_zaplaceni> recordPayment(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                         const Tstav_zaplaceni& zaplacena, Money castka, const Parametry_zaplaceni& p)
{
    Registr& r = app.registr;
    const Tfaktura* f = r.Najit_fakturu(smer, cislo);
    if (!f)
        return fail(QStringLiteral("Faktura s číslem %1 neexistuje.").arg(cislo));

    Vysledek_zaplaceni v;
    v.smer = smer;
    v.cislo = cislo;
    v.zaplacena_castka = Zaplacena_castka(zaplacena, castka, Castka_k_uhrade(*f, r));
    if (!Je_castka_dokladu(v.zaplacena_castka))
        return fail(Zprava_castka_mimo_rozsah());
    auto zaznam = Kopie_faktury(*f);
    zaznam->zaplacena = zaplacena;
    zaznam->zaplacena_castka = v.zaplacena_castka;

    // An issued settling invoice of a proforma paid less now is the user's
    // to give up: asked before anything is written, so that a cancel leaves
    // the payment as it was.
    std::optional<Odpoved_vyuctovaci> odpoved;
    if (Posoudit_vyuctovani_proformy(r, *zaznam) == Vyuctovani_proformy::smazat) {
        odpoved = Zeptat_se_na_vyuctovaci(app, cislo, Vyuctovaci_faktura(*zaznam), true);
        if (*odpoved == Odpoved_vyuctovaci::zrusit) {
            v.zaplacena_castka = f->zaplacena_castka;
            v.zruseno = true;
            return v;
        }
    }

    // Also when nothing changed: a settlement that failed before is made now.
    const bool zmeneno = f->zaplacena != zaplacena || f->zaplacena_castka != v.zaplacena_castka;
    if (zmeneno)
        zaznam->datum = Bez_milisekund(p.ted);
    Result<Vysledek_vyuctovani> zapsano = Zapsat_platbu(app, std::move(zaznam), zmeneno, p, odpoved);
    if (!zapsano)
        return fail(zapsano.error());
    v.vyuctovani = std::move(zapsano).value();
    return v;
}

} // namespace

Result<Vysledek_zaplaceni> Zaplaceni_faktury(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                             const Tstav_zaplaceni& zaplacena, Money castka,
                                             const Parametry_zaplaceni& parametry)
{
    Result<Vysledek_zaplaceni> v = recordPayment(app, smer, cislo, zaplacena, castka, parametry);
    if (!v)
        app.interakce().Oznamit(QString::fromUtf8(kTitulek_zaplaceni), v.error(), Druh_zpravy::chyba);
    return v;
}

Vysledek_hromadneho_zaplaceni Zaplatit_faktury(Kontext_aplikace& app, Tsmer smer, const QStringList& cisla,
                                               const Tstav_zaplaceni& zaplacena, const Parametry_zaplaceni& parametry)
{
    Vysledek_hromadneho_zaplaceni vysledek;
    for (const QString& cislo : cisla) {
        // Paid on a date, each document by its own total.
        const Tfaktura* f = app.registr.Najit_fakturu(smer, cislo);
        const Money cena = f ? Castka_k_uhrade(*f, app.registr) : Money();
        Result<Vysledek_zaplaceni> v = recordPayment(app, smer, cislo, zaplacena, cena, parametry);
        if (v)
            vysledek.zaplacene.push_back(std::move(v).value());
        else
            vysledek.chyby << v.error();
    }
    if (!vysledek.chyby.isEmpty())
        app.interakce().Oznamit(QString::fromUtf8(kTitulek_zaplaceni), vysledek.chyby.join(u'\n'), Druh_zpravy::chyba);
    return vysledek;
}

} // namespace zel
