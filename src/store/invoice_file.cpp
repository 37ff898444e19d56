// Writing invoice files and where they lie. The element tree is a stored
// format: element order, the conditions under which optional elements are
// left out and the value texts must stay exactly as they are, because older
// files and the synchronization copies are read by the same rules.

#include "store/invoice_file.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/company_block.h"
#include "store/file_names.h"
#include "store/file_read.h"
#include "store/folders.h"

#include <QDir>

namespace zel {

namespace {

// Eight digits, year then month then day, the only form readDate accepts.
QString dateText(DateTime datum)
{
    return datum.toQDate().toString(QStringLiteral("yyyyMMdd"));
}

// The settling or corrected document a derived document names.
QString linkedNumber(const Tfaktura& f)
{
    // The dynamic_cast checks that the object matches its type tag; on a mismatch, or for a type
    // that names no other document, the result is an empty string.
    switch (f.typ) {
    case Ttyp_dokladu::proforma:
        if (const auto* p = dynamic_cast<const Tproforma*>(&f))
            return p->bezna;
        break;
    case Ttyp_dokladu::zalohova:
        if (const auto* z = dynamic_cast<const Tzalohova*>(&f))
            return z->bezna;
        break;
    case Ttyp_dokladu::storno:
        if (const auto* s = dynamic_cast<const Tstorno*>(&f))
            return s->storno;
        break;
    case Ttyp_dokladu::opravny_doklad:
        if (const auto* o = dynamic_cast<const Topravny*>(&f))
            return o->oprava;
        break;
    default:
        break;
    }
    return {};
}

void writeLinks(Xml_uzel& root, const Tfaktura& f)
{
    // Element names pair with readType: proforma and zalohova documents both use
    // "standard_invoice", and a correction always carries "reason_for_correction", even when
    // empty.
    switch (f.typ) {
    case Ttyp_dokladu::proforma:
    case Ttyp_dokladu::zalohova:
        root.pridat(QStringLiteral("standard_invoice"), linkedNumber(f));
        break;
    case Ttyp_dokladu::storno:
        root.pridat(QStringLiteral("cancelled_invoice"), linkedNumber(f));
        break;
    case Ttyp_dokladu::opravny_doklad: {
        root.pridat(QStringLiteral("correction_of_invoice"), linkedNumber(f));
        const auto* o = dynamic_cast<const Topravny*>(&f);
        root.pridat(QStringLiteral("reason_for_correction"), o ? o->duvod_opravy : QString());
        break;
    }
    default:
        break;
    }
}

void writeAmounts(Xml_uzel& root, const Tfaktura& f, bool s_DPH)
{
    // The three forms exclude each other: items when there are any, otherwise VAT-rate lines,
    // otherwise the bare total. The reader takes rate lines only when VAT applies; without VAT
    // such a file holds no price element and its total reads as 0.
    if (!f.polozky.empty()) {
        Xml_uzel& items = root.pridat(QStringLiteral("items"));
        for (const auto& p : f.polozky) {
            Xml_uzel& item = items.pridat(QStringLiteral("item"));
            // Only deduction items carry the type attribute; the reader treats an item with no
            // attribute, or any other value, as standard.
            if (p.typ_polozky == Ttyp_polozky::odpocet)
                item.atributy.append({QStringLiteral("type"), Externi_nazev(Ttyp_polozky::odpocet)});
            item.pridat(QStringLiteral("description"), p.popis);
            item.pridat(QStringLiteral("quantity"), Cislo_na_prosty_text(p.pocet));
            item.pridat(QStringLiteral("unit"), p.jednotka);
            item.pridat(QStringLiteral("price"), Castka_na_text_souboru(p.cena));
            // Price type and rate are written only with VAT, and the reader reads them only under
            // the same condition, computed by Je_dodavatel_platce from the same supplier, customer
            // and language.
            if (s_DPH) {
                item.pridat(QStringLiteral("price_type"), Externi_nazev(p.typ_ceny));
                item.pridat(QStringLiteral("VAT_rate"), Castka_na_text_souboru(p.DPH));
            }
        }
    } else if (!f.sazby.empty()) {
        Xml_uzel& rates = root.pridat(QStringLiteral("VAT_rates"));
        for (const auto& s : f.sazby) {
            Xml_uzel& rate = rates.pridat(QStringLiteral("VAT_rate"));
            rate.pridat(QStringLiteral("rate"), Castka_na_text_souboru(s.procenta));
            rate.pridat(QStringLiteral("price"), Castka_na_text_souboru(s.castka));
            rate.pridat(QStringLiteral("price_type"), Externi_nazev(s.typ_ceny));
        }
    } else {
        root.pridat(QStringLiteral("price"), Castka_na_text_souboru(f.cena));
    }
}

} // namespace

QString Slozka_faktur(const Kontext_uloziste& ctx, Tsmer smer)
{
    return ctx.slozka_firmy + Nazev_slozky(smer) + u'/';
}

QString Cesta_faktury(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo)
{
    // The number passes through Bezpecna_cast_nazvu; when a file cannot be read and holds no ID,
    // the reader reverses this with Puvodni_cast_nazvu on the part after "faktura_".
    return Slozka_faktur(ctx, smer) + QStringLiteral("faktura_") + Bezpecna_cast_nazvu(cislo) + QStringLiteral(".xml");
}

QString Cesta_pdf_faktury(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo)
{
    return Slozka_faktur(ctx, smer) + QStringLiteral("faktura_") + Bezpecna_cast_nazvu(cislo) + QStringLiteral(".pdf");
}

Xml_uzel Faktura_na_xml(const Tfaktura& f, const Registr& registr)
{
    // Computed once, it decides both the time of supply below and the items' price types and rates
    // in writeAmounts.
    const bool s_DPH = Je_dodavatel_platce(f, registr);
    Xml_uzel root{QStringLiteral("invoice")};
    root.pridat(QStringLiteral("type"), Externi_nazev(f.typ));
    writeLinks(root, f);
    root.pridat(QStringLiteral("description"), f.popis);
    root.pridat(QStringLiteral("ID"), f.cislo);
    root.pridat(QStringLiteral("ID_format"), f.format_cisla);
    if (!f.cislo_objednavky.isEmpty())
        root.pridat(QStringLiteral("order_number"), f.cislo_objednavky);
    root.pridat(QStringLiteral("form_of_payment"), f.forma_uhrady.Nazev());
    // Bank details are stored only for a bank transfer and read back only then; BIC is left out
    // when empty.
    if (f.forma_uhrady == Tforma_uhrady::bankovni_prevod) {
        root.pridat(QStringLiteral("BAN"), f.BAN);
        root.pridat(QStringLiteral("BC"), f.BC);
        if (!f.BIC.isEmpty())
            root.pridat(QStringLiteral("BIC"), f.BIC);
        root.pridat(QStringLiteral("variable_symbol"), f.VS);
        root.pridat(QStringLiteral("constant_symbol"), f.KS);
    }
    Zapsat_blok_firmy(root.pridat(QStringLiteral("supplier")), f.dodavatel);
    Zapsat_blok_firmy(root.pridat(QStringLiteral("customer")), f.odberatel);
    // With no partner the element is still written, holding an empty ID; the reader looks the ID
    // up in the partner list first, then among the known companies.
    root.pridat(QStringLiteral("partner"), f.partner ? f.partner->ID : QString());
    root.pridat(QStringLiteral("invoice_date"), dateText(f.datum_vystaveni));
    if (s_DPH)
        root.pridat(QStringLiteral("time_of_supply"), dateText(f.DUZP));
    root.pridat(QStringLiteral("due_date"), dateText(f.datum_splatnosti));
    // A sending date rules out the automatic-send flag, so at most one of the two is written; the
    // reader checks them in the same order.
    if (f.odeslana)
        root.pridat(QStringLiteral("date_of_sending"), dateText(f.datum_odeslani));
    else if (f.automaticky_odeslat)
        root.pridat(QStringLiteral("automatically_send"), QStringLiteral("1"));
    if (f.upomenuta)
        root.pridat(QStringLiteral("date_of_reminder"), dateText(f.datum_upomenuti));
    Xml_uzel& paid = root.pridat(QStringLiteral("paid"), f.zaplacena.Text());
    // The paid amount is stored only when it differs from the amount due, so a paid invoice
    // without the attribute reads back with Castka_k_uhrade computed at read time.
    if (f.zaplacena.Je_zaplacena() && f.zaplacena_castka != Castka_k_uhrade(f, registr))
        paid.atributy.append({QStringLiteral("amount"), Castka_na_text_souboru(f.zaplacena_castka)});
    // Notes made only of blanks are left out; other notes are written untrimmed.
    if (!f.poznamka_pred_polozkami.trimmed().isEmpty())
        root.pridat(QStringLiteral("note_before_items"), f.poznamka_pred_polozkami);
    if (!f.poznamka_na_konci.trimmed().isEmpty())
        root.pridat(QStringLiteral("note_at_the_end"), f.poznamka_na_konci);
    // A document without a currency is in CZK, the currency a file without
    // the element reads as.
    if (f.mena && f.mena->kod.trimmed() != QLatin1String("CZK"))
        root.pridat(QStringLiteral("currency"), f.mena->kod);
    // The language is compared trimmed but written as it is, so " cs" is not written and reads
    // back as "cs", the reader's default.
    if (f.jazyk.trimmed() != QLatin1String("cs"))
        root.pridat(QStringLiteral("language"), f.jazyk);
    writeAmounts(root, f, s_DPH);
    // Written only above one cent; a file without the element reads as one cent, as does any
    // incoming invoice. Example: a rounding of 0 is not written and reads back as one cent.
    if (f.zaokrouhleni > Money::fromCents(1))
        root.pridat(QStringLiteral("rounding"), Castka_na_text_souboru(f.zaokrouhleni));
    return root;
}

Result<void> Ulozit_fakturu_do_souboru(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo)
{
    const Tfaktura* f = ctx.registr.Najit_fakturu(smer, cislo);
    if (!f)
        return fail(QStringLiteral("Faktura s číslem %1 neexistuje.").arg(cislo));
    // The saved copy is remembered only after the write succeeds; a failed write returns its error
    // and leaves the registry unchanged.
    const Result<void> written = Zapsat_soubor_faktury(ctx, *f);
    if (!written)
        return written;
    ctx.registr.Zapamatovat_ulozenou_fakturu(*f);
    return {};
}

Result<void> Zapsat_soubor_faktury(const Kontext_uloziste& ctx, const Tfaktura& f)
{
    // A file with an amount its reader refuses would be lost at the next
    // start, and with it the documents that name it.
    if (!Castky_faktury_v_rozsahu(f, Je_dodavatel_platce(f, ctx.registr)))
        return fail(Zprava_castka_mimo_rozsah());
    // The file is written under the data folder with its last-write time set to f.datum, the time
    // the reader takes back as the invoice's modification time.
    return Zapsat_datovy_soubor(ctx.datova_slozka, Cesta_faktury(ctx, f.smer, f.cislo),
                                Zapsat_xml(Faktura_na_xml(f, ctx.registr)), f.datum);
}

std::vector<Nactena_faktura> Nacist_faktury(const Kontext_uloziste& ctx, Tsmer smer)
{
    std::vector<Nactena_faktura> nactene;
    const QDir slozka(Slozka_faktur(ctx, smer));
    const QStringList nazvy = Soubory_ke_cteni(slozka.path(), QStringLiteral("faktura_*.xml"));
    // A file that fails is reported by Nacist_fakturu_ze_souboru and left out, so the result holds
    // only invoices that reached the registry.
    for (const QString& nazev : nazvy) {
        auto r = Nacist_fakturu_ze_souboru(ctx, smer, nazev);
        if (r)
            nactene.push_back(std::move(*r));
    }
    return nactene;
}

} // namespace zel
