// The settling invoice of a proforma, made or deleted after a payment. The
// two files are written before the registry hears of the new invoice; a
// proforma whose file cannot be written takes the new invoice's file away
// again, so that no invoice is left that nothing names.

#include "app/payments.h"

#include "app/pdf_copy.h"
#include "core/derived_documents.h"
#include "core/format.h"
#include "output/pdf_files.h"
#include "store/deletions.h"
#include "store/invoice_file.h"
#include "store/removal.h"

#include <QFile>

namespace zel {

namespace {

Parametry_kopie copyParameters(const Kontext_aplikace& app, DateTime ted)
{
    Parametry_kopie p;
    p.dnes = ted.toQDate();
    if (app.firma) {
        p.moje_firma = app.firma->firma;
        p.moje_firma.ID.clear(); // a document's block names no company file
        p.format_cisla = Format_cisla_typu(app.firma->nastaveni.nastaveni, Ttyp_dokladu::bezna);
    } else {
        p.format_cisla = Vychozi_format_cisla(Ttyp_dokladu::bezna);
    }
    return p;
}

// Writes the record's file and lets the registry take the link it carries.
Result<void> writeLink(Kontext_aplikace& app, std::unique_ptr<Tfaktura> zaznam)
{
    const Kontext_uloziste ctx = app.Uloziste();
    if (Result<void> zapsano = Zapsat_soubor_faktury(ctx, *zaznam); !zapsano)
        return zapsano;
    app.registr.Zmenit_fakturu(zaznam->smer, zaznam->cislo, [&](Tfaktura& f) {
        Nastavit_vyuctovaci_fakturu(f, Vyuctovaci_faktura(*zaznam));
        f.datum = zaznam->datum;
    });
    app.registr.Zapamatovat_ulozenou_fakturu(*zaznam);
    return {};
}

Vysledek_vyuctovani settle(Kontext_aplikace& app, const Tfaktura& proforma, const Parametry_zaplaceni& p)
{
    Vysledek_vyuctovani v;
    Registr& r = app.registr;
    const Kontext_uloziste ctx = app.Uloziste();
    const DateTime cas = Bez_milisekund(p.ted);
    const QString poznamka =
        app.firma ? app.firma->nastaveni.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme : QString();
    auto nova = Vytvorit_vyuctovaci_fakturu(r, proforma, copyParameters(app, p.ted), poznamka);
    if (!nova) {
        v.chyba = QStringLiteral("Vyúčtovací fakturu k proforma faktuře %1 se nepodařilo vytvořit. %2")
                      .arg(proforma.cislo, nova.error());
        return v;
    }
    std::unique_ptr<Tfaktura> faktura = std::move(nova).value();
    faktura->datum = cas;
    auto odkaz = Kopie_faktury(proforma);
    Nastavit_vyuctovaci_fakturu(*odkaz, faktura->cislo);
    odkaz->datum = cas;

    const QString chyba = QStringLiteral("Vyúčtovací fakturu k proforma faktuře %1 se nepodařilo uložit. %2");
    if (Result<void> zapsano = Zapsat_soubor_faktury(ctx, *faktura); !zapsano) {
        v.chyba = chyba.arg(proforma.cislo, zapsano.error());
        return v;
    }
    const QString cislo_proformy = proforma.cislo;
    if (Result<void> zapsano = writeLink(app, std::move(odkaz)); !zapsano) {
        QFile::remove(Cesta_faktury(ctx, faktura->smer, faktura->cislo));
        v.chyba = chyba.arg(cislo_proformy, zapsano.error());
        return v;
    }
    const Tfaktura& pridana = r.Pridat_fakturu(std::move(faktura));
    r.Zapamatovat_ulozenou_fakturu(pridana);
    Vyradit_ze_smazanych(r, pridana.smer, pridana.cislo);
    v.vytvorena = pridana.cislo;

    if (pridana.smer == Tsmer::odchozi) {
        const Kontext_PDF pdf = app.Kontext_PDF_firmy(p.pisma);
        if (Result<QString> soubor = Vytvorit_PDF_a_kopii(pdf, app.nastaveni, v.vytvorena, true, false); !soubor)
            app.interakce().Oznamit(
                QString::fromUtf8(kTitulek_ulozeni_PDF),
                QStringLiteral("Vyúčtovací faktura je uložena, ale její PDF se nepodařilo vytvořit. %1")
                    .arg(soubor.error()),
                Druh_zpravy::chyba);
    }
    app.interakce().Oznamit(QString::fromUtf8(kTitulek_vyuctovaci_faktury),
                            Zprava_o_vyuctovaci_fakture(v.vytvorena, cislo_proformy), Druh_zpravy::informace);
    return v;
}

Vysledek_vyuctovani unsettle(Kontext_aplikace& app, const Tfaktura& proforma, const Parametry_zaplaceni& p)
{
    Vysledek_vyuctovani v;
    const Tsmer smer = proforma.smer;
    const QString cislo_proformy = proforma.cislo;
    const QString cislo = Vyuctovaci_faktura(proforma);
    const Kontext_uloziste ctx = app.Uloziste();
    if (Result<void> smazano = Smazat_fakturu(ctx, smer, cislo, p.ted, Slozka_kopii_PDF(app.nastaveni)); !smazano) {
        v.chyba = QStringLiteral("Vyúčtovací fakturu %1 se nepodařilo smazat. %2").arg(cislo, smazano.error());
        return v;
    }
    v.smazana = cislo;
    // The number may be given to another invoice later: the proforma names
    // none from now on.
    const Tfaktura* f = app.registr.Najit_fakturu(smer, cislo_proformy);
    if (!f)
        return v;
    auto odkaz = Kopie_faktury(*f);
    Nastavit_vyuctovaci_fakturu(*odkaz, QString());
    odkaz->datum = Bez_milisekund(p.ted);
    if (Result<void> zapsano = writeLink(app, std::move(odkaz)); !zapsano)
        v.chyba = QStringLiteral("Proforma fakturu %1 se nepodařilo uložit. %2").arg(cislo_proformy, zapsano.error());
    return v;
}

} // namespace

Odpoved_vyuctovaci Zeptat_se_na_vyuctovaci(Kontext_aplikace& app, const QString& cislo_proformy,
                                           const QString& cislo_vyuctovaci, bool se_zrusenim)
{
    Zprava z;
    z.nazev_okna = QString::fromUtf8(kTitulek_zaplaceni);
    z.text_zpravy = QStringLiteral("Proforma faktura %1 už nebude zaplacena v plné výši. Byla k ní vystavena "
                                   "vyúčtovací faktura %2, která je daňovým dokladem; jejím smazáním zůstane "
                                   "v číselné řadě mezera. Chceš vyúčtovací fakturu %2 smazat?")
                        .arg(cislo_proformy, cislo_vyuctovaci);
    z.typ = Druh_zpravy::varovani;
    z.nazvy_tlacitek = {QStringLiteral("&Smazat"), QStringLiteral("&Ponechat")};
    if (se_zrusenim)
        z.nazvy_tlacitek << QStringLiteral("&Storno");
    z.vychozi_zruseni = static_cast<int>(z.nazvy_tlacitek.size()) - 1;
    switch (app.interakce().Zeptat_se(z)) {
    case 0:
        return Odpoved_vyuctovaci::smazat;
    case 1:
        return Odpoved_vyuctovaci::ponechat;
    default:
        return se_zrusenim ? Odpoved_vyuctovaci::zrusit : Odpoved_vyuctovaci::ponechat;
    }
}

Vysledek_vyuctovani Vyuctovaci_k_proforme(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                          const Parametry_zaplaceni& parametry,
                                          std::optional<Odpoved_vyuctovaci> odpoved)
{
    const Tfaktura* f = app.registr.Najit_fakturu(smer, cislo);
    if (!f)
        return {};
    Vysledek_vyuctovani v;
    QString titulek = QString::fromUtf8(kTitulek_vyuctovaci_faktury);
    switch (Posoudit_vyuctovani_proformy(app.registr, *f)) {
    case Vyuctovani_proformy::nic:
        return v;
    case Vyuctovani_proformy::vytvorit:
        v = settle(app, *f, parametry);
        break;
    case Vyuctovani_proformy::smazat:
        if (!odpoved)
            odpoved = Zeptat_se_na_vyuctovaci(app, cislo, Vyuctovaci_faktura(*f), false);
        // Kept: the proforma goes on naming it, and paying it in full again
        // issues no second one.
        if (*odpoved != Odpoved_vyuctovaci::smazat)
            return v;
        v = unsettle(app, *f, parametry);
        titulek = QString::fromUtf8(kTitulek_zaplaceni);
        break;
    }
    if (!v.chyba.isEmpty())
        app.interakce().Oznamit(titulek, v.chyba, Druh_zpravy::chyba);
    return v;
}

} // namespace zel
