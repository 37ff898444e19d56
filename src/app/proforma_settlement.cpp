// The settling invoice of a proforma, made or deleted with the payment that
// asks for it: the proforma (with its payment and its link), the settling
// invoice and, when one goes, its PDF and log line are one change of the
// document store, so that no crash leaves a paid proforma without its
// settling invoice, or a settling invoice that nothing names.

#include "app/payments.h"

#include "app/document_store.h"
#include "app/pdf_copy.h"
#include "core/derived_documents.h"
#include "core/format.h"
#include "output/pdf_files.h"

namespace zel {

namespace {

// Builds the copy parameters for a settling invoice: the date is taken from the change time. With
// a company open, its own block and its number format for regular invoices are used; without one,
// the default format for that type is used.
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

// What a payment state asks of a proforma's settling invoice.
struct Plan {
    std::unique_ptr<Tfaktura> nova; // the settling invoice to make
    QString smazat;                 // the settling invoice to delete
    QString chyba;                  // why none can be made
    QString titulek;                // the caption of its messages
};

// Turns what Posoudit_vyuctovani_proformy says about the proforma into a plan: at most one of
// `nova` and `smazat` is set, and with neither set `chyba` may hold why none could be made.
// `odpoved` is filled in here only when the caller brought no answer.
Plan plan(Kontext_aplikace& app, const Tfaktura& proforma, const Parametry_zaplaceni& p,
          std::optional<Odpoved_vyuctovaci>& odpoved)
{
    Plan out;
    Registr& r = app.registr;
    switch (Posoudit_vyuctovani_proformy(r, proforma)) {
    case Vyuctovani_proformy::nic:
        break;
    case Vyuctovani_proformy::vytvorit: {
        out.titulek = QString::fromUtf8(kTitulek_vyuctovaci_faktury);
        const QString poznamka =
            app.firma ? app.firma->nastaveni.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme : QString();
        auto nova = Vytvorit_vyuctovaci_fakturu(r, proforma, copyParameters(app, p.ted), poznamka);
        if (!nova) {
            out.chyba = QStringLiteral("Vyúčtovací fakturu k proforma faktuře %1 se nepodařilo vytvořit. %2")
                            .arg(proforma.cislo, nova.error());
            // With `nova` left empty, Zapsat_platbu writes the payment alone and tells this error
            // under the settling invoice caption.
            break;
        }
        out.nova = std::move(nova).value();
        // The settling invoice carries the same change time, without milliseconds, as the proforma
        // written with it.
        out.nova->datum = Bez_milisekund(p.ted);
        break;
    }
    case Vyuctovani_proformy::smazat:
        out.titulek = QString::fromUtf8(kTitulek_zaplaceni);
        // An answer already given (from the question with "Storno" asked before the payment) is
        // used as it stands. Otherwise the question is asked here without "Storno", so only
        // "Smazat" deletes.
        if (!odpoved)
            odpoved = Zeptat_se_na_vyuctovaci(app, proforma.cislo, Vyuctovaci_faktura(proforma), false);
        // Kept: the proforma goes on naming it, and paying it in full again
        // issues no second one.
        if (*odpoved == Odpoved_vyuctovaci::smazat)
            out.smazat = Vyuctovaci_faktura(proforma);
        break;
    }
    return out;
}

} // namespace

// Plans the settlement first, then writes it in one store change together with the payment. The
// proforma copy written there carries both the new payment state and the link. Only when no
// settlement went through is `zaznam` written on its own. Messages follow only after the writes.
Result<Vysledek_vyuctovani> Zapsat_platbu(Kontext_aplikace& app, std::unique_ptr<Tfaktura> zaznam, bool zmeneno,
                                          const Parametry_zaplaceni& p, std::optional<Odpoved_vyuctovaci> odpoved)
{
    Vysledek_vyuctovani v;
    const Tsmer smer = zaznam->smer;
    const QString cislo_proformy = zaznam->cislo;
    Plan pl = plan(app, *zaznam, p, odpoved);
    const QString slozka_kopii = Slozka_kopii_PDF(app.nastaveni);

    // `zaznam` itself stays untouched for the payment-alone write below. The proforma goes into
    // the combined change as a second copy that names the new settling invoice, or names none (an
    // empty number) when the old one is deleted.
    if (pl.nova || !pl.smazat.isEmpty()) {
        auto s_odkazem = Kopie_faktury(*zaznam);
        Nastavit_vyuctovaci_fakturu(*s_odkazem, pl.nova ? pl.nova->cislo : QString());
        // The date is set even when the payment did not change, because the link does.
        s_odkazem->datum = Bez_milisekund(p.ted);
        Zmena_dokladu z;
        // Read before `pl.nova` is moved into the change.
        const QString nova = pl.nova ? pl.nova->cislo : QString();
        z.Ulozit_fakturu(std::move(s_odkazem));
        if (pl.nova)
            z.Ulozit_fakturu(std::move(pl.nova));
        else
            z.Smazat_fakturu(smer, pl.smazat);
        // Only this change can delete a document, and only it is given the folder of automatic PDF
        // copies.
        if (Result<void> zapsano = app.sklad.Provest(std::move(z), p.ted, slozka_kopii); zapsano) {
            v.vytvorena = nova;
            // With nothing made, `pl.smazat` is the number that went; when an invoice was made,
            // `smazana` stays empty.
            v.smazana = nova.isEmpty() ? pl.smazat : QString();
        } else if (!nova.isEmpty()) {
            v.chyba = QStringLiteral("Vyúčtovací fakturu k proforma faktuře %1 se nepodařilo uložit. %2")
                          .arg(cislo_proformy, zapsano.error());
        } else {
            v.chyba = QStringLiteral("Vyúčtovací fakturu %1 se nepodařilo smazat. %2").arg(pl.smazat, zapsano.error());
        }
    } else {
        v.chyba = pl.chyba;
    }

    // The settlement could not be written: the payment goes alone.
    if (v.vytvorena.isEmpty() && v.smazana.isEmpty() && zmeneno) {
        // Reached also when no settlement was planned. For example, an unpaid invoice marked paid
        // has no settlement, so `vytvorena` and `smazana` are empty, and with `zmeneno` true the
        // payment is written here. When the combined change succeeded, the payment went with it
        // and is not written twice.
        Zmena_dokladu z;
        z.Ulozit_fakturu(std::move(zaznam));
        // No copy folder is passed, since this change deletes nothing. On failure the error
        // returns at once; the caller tells it.
        if (Result<void> zapsano = app.sklad.Provest(std::move(z), p.ted); !zapsano)
            return fail(
                QStringLiteral("Platbu faktury %1 se nepodařilo uložit. %2").arg(cislo_proformy, zapsano.error()));
    }

    if (!v.vytvorena.isEmpty()) {
        // Only outgoing documents get a PDF. It is rebuilt (`prepsat`) and copied to the chosen
        // folder; its failure is told, but the stored settling invoice stays.
        if (smer == Tsmer::odchozi) {
            const Kontext_PDF pdf = app.Kontext_PDF_firmy(p.pisma);
            if (Result<QString> soubor = Vytvorit_PDF_a_kopii(pdf, app.nastaveni, v.vytvorena, true, false); !soubor)
                app.interakce().Oznamit(
                    QString::fromUtf8(kTitulek_ulozeni_PDF),
                    QStringLiteral("Vyúčtovací faktura je uložena, ale její PDF se nepodařilo vytvořit. %1")
                        .arg(soubor.error()),
                    Druh_zpravy::chyba);
        }
        // Told even when the PDF failed, since the invoice itself is stored.
        app.interakce().Oznamit(QString::fromUtf8(kTitulek_vyuctovaci_faktury),
                                Zprava_o_vyuctovaci_fakture(v.vytvorena, cislo_proformy), Druh_zpravy::informace);
    }
    // The caption is the settling invoice caption when one was to be made, and the payment caption
    // when one was to be deleted.
    if (!v.chyba.isEmpty())
        app.interakce().Oznamit(pl.titulek, v.chyba, Druh_zpravy::chyba);
    return v;
}

// Button 0 is "Smazat", 1 is "Ponechat" and 2 is "Storno". The default is the last button: with
// `se_zrusenim` it is index 2, giving `zrusit`; without it, index 1, giving `ponechat`. Any answer
// other than 0 or 1 maps to that same default.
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

// Settles a stored document without changing its payment: an unchanged copy is passed with
// `zmeneno` false, so no payment is written alone. Errors then arrive through `chyba`, already
// told. Returns empty for an unknown number or when nothing is to be done.
Vysledek_vyuctovani Vyuctovaci_k_proforme(Kontext_aplikace& app, Tsmer smer, const QString& cislo,
                                          const Parametry_zaplaceni& parametry,
                                          std::optional<Odpoved_vyuctovaci> odpoved)
{
    const Tfaktura* f = app.registr.Najit_fakturu(smer, cislo);
    if (!f || Posoudit_vyuctovani_proformy(app.registr, *f) == Vyuctovani_proformy::nic)
        return {};
    Result<Vysledek_vyuctovani> v = Zapsat_platbu(app, Kopie_faktury(*f), false, parametry, odpoved);
    return v ? std::move(v).value() : Vysledek_vyuctovani{};
}

} // namespace zel
