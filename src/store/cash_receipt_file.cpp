// Cash-receipt files. A receipt names its invoice by number and its partner
// by ID; both are joined to the loaded lists when it is read. A receipt whose
// partner is no longer known is still read whole, so that saving it again
// loses none of its amounts.

#include "store/cash_receipt_file.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/company_block.h"
#include "store/file_names.h"
#include "store/file_read.h"
#include "store/folders.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace zel {

namespace {

const QString kCZK = QStringLiteral("CZK");
const QString kCestina = QStringLiteral("cs");

// Only the date part is kept, as eight digits: year, month, day.
QString dateText(DateTime datum)
{
    return datum.toQDate().toString(QStringLiteral("yyyyMMdd"));
}

// yyyymmdd; none for text that is no such date.
std::optional<DateTime> readDate(const QString& text)
{
    // Exactly eight digits after trimming; QDate then refuses impossible dates such as month 13 or
    // a 31st day in a 30-day month.
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    const QString t = text.trimmed();
    if (!eight.match(t).hasMatch())
        return std::nullopt;
    const QDate d(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return DateTime::fromQDate(d);
}

std::optional<Money> readMoney(const QString& text)
{
    // An amount beyond what a document holds is as unreadable as no number.
    if (!Je_platna_castka(text) || !Je_castka_dokladu(Text_na_castku(text)))
        return std::nullopt;
    // The text is converted again after both checks passed.
    return Text_na_castku(text);
}

Error unreadable(const QString& co)
{
    // The message names the element that could not be read.
    return fail(QStringLiteral("neplatný údaj %1").arg(co));
}

const Xml_uzel& childOrEmpty(const Xml_uzel& koren, QStringView nazev)
{
    // A missing child gives one shared empty node, so the company block reader gets an empty
    // element instead of a null pointer.
    static const Xml_uzel empty;
    const Xml_uzel* d = koren.dite(nazev);
    return d ? *d : empty;
}

} // namespace

QString Slozka_pokladnich_dokladu(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer)
{
    return ctx.slozka_firmy + Slovo_slozky(smer) + QStringLiteral(" cash receipts/");
}

QString Nazev_souboru_pokladniho_dokladu(Tpokladni_doklad_smer smer, const QString& cislo)
{
    // The receipt number goes through Bezpecna_cast_nazvu before it becomes part of the file name.
    return Synchronizacni_nazev(smer) + QStringLiteral("_pokladni_doklad_") + Bezpecna_cast_nazvu(cislo)
           + QStringLiteral(".xml");
}

Xml_uzel Zapsat_pokladni_doklad(const Tpokladni_doklad& d)
{
    Xml_uzel koren{QStringLiteral("cash_receipt")};
    koren.pridat(QStringLiteral("ID"), d.cislo);
    koren.pridat(QStringLiteral("ID_format"), d.format_cisla);
    koren.pridat(QStringLiteral("invoice"), d.faktura ? d.faktura->cislo : QString());
    koren.pridat(QStringLiteral("purpose_of_payment"), d.ucel_platby);
    Zapsat_blok_firmy(koren.pridat(QStringLiteral("my_company")), d.moje_firma);
    Zapsat_blok_firmy(koren.pridat(QStringLiteral("partner")), d.partnerova_firma);
    // The invoice's partner takes precedence over the receipt's own; with neither, partner_ID is
    // written empty.
    const Tpartner* partner = d.faktura && d.faktura->partner ? d.faktura->partner : d.partner;
    koren.pridat(QStringLiteral("partner_ID"), partner ? partner->ID : QString());
    // Either a single amount or the VAT rates is written, never both, and the reader chooses the
    // same way by whether VAT_rates is present.
    if (d.sazby.empty()) {
        koren.pridat(QStringLiteral("amount"), Castka_na_prosty_text(d.castka));
    } else {
        Xml_uzel& sazby = koren.pridat(QStringLiteral("VAT_rates"));
        for (const TDPH_sazba& s : d.sazby) {
            Xml_uzel& sazba = sazby.pridat(QStringLiteral("VAT_rate"));
            sazba.pridat(QStringLiteral("rate"), Castka_na_prosty_text(s.procenta));
            sazba.pridat(QStringLiteral("base"), Castka_na_prosty_text(s.zaklad));
            sazba.pridat(QStringLiteral("VAT"), Castka_na_prosty_text(s.DPH));
        }
    }
    // CZK, and no currency at all, are left out; the reader takes a missing currency as CZK.
    if (d.mena && d.mena->kod != kCZK)
        koren.pridat(QStringLiteral("currency"), d.mena->kod);
    // Czech is left out in the same way and read back as the default.
    if (d.jazyk != kCestina)
        koren.pridat(QStringLiteral("language"), d.jazyk);
    koren.pridat(QStringLiteral("date"), dateText(d.datum_vystaveni));
    return koren;
}

Result<void> Ulozit_pokladni_doklad_do_souboru(const Kontext_uloziste& ctx, const Tpokladni_doklad& doklad)
{
    const QString cesta =
        Slozka_pokladnich_dokladu(ctx, doklad.smer) + Nazev_souboru_pokladniho_dokladu(doklad.smer, doklad.cislo);
    // Never an amount the reader refuses.
    if (!Je_castka_dokladu(doklad.castka))
        return fail(Zprava_castka_mimo_rozsah());
    // The receipt's date becomes the file's last-write time, from which
    // Nacist_pokladni_doklad_ze_souboru reads it back.
    return Zapsat_datovy_soubor(ctx.datova_slozka, cesta, Zapsat_xml(Zapsat_pokladni_doklad(doklad)), doklad.datum);
}

Result<std::unique_ptr<Tpokladni_doklad>> Nacist_pokladni_doklad(const Xml_uzel& koren, Tpokladni_doklad_smer smer,
                                                                 Registr& registr)
{
    auto d = std::make_unique<Tpokladni_doklad>();
    d->smer = smer;
    d->cislo = koren.text_ditete(u"ID");
    d->format_cisla = koren.text_ditete(u"ID_format");

    // Income receipts belong to outgoing invoices, expense receipts to incoming ones.
    const QString faktura = koren.text_ditete(u"invoice");
    if (!faktura.isEmpty())
        d->faktura = registr.Najit_fakturu(static_cast<Tsmer>(static_cast<int>(smer)), faktura);
    d->ucel_platby = koren.text_ditete(u"purpose_of_payment");

    Result<Tfirma> moje = Nacist_blok_firmy(childOrEmpty(koren, u"my_company"), QString(), registr);
    // A company block that cannot be read fails the whole receipt.
    if (!moje)
        return fail(moje.error());
    d->moje_firma = std::move(moje).value();
    Result<Tfirma> partnerova = Nacist_blok_firmy(childOrEmpty(koren, u"partner"), QString(), registr);
    if (!partnerova)
        return fail(partnerova.error());
    d->partnerova_firma = std::move(partnerova).value();

    // A partner that is no longer known leaves the receipt without one; its
    // amounts are read all the same.
    d->partner = registr.Najit_partnera(koren.text_ditete(u"partner_ID"));

    const auto datum = readDate(koren.text_ditete(u"date"));
    // A missing or malformed date fails the receipt.
    if (!datum)
        return unreadable(QStringLiteral("date"));
    d->datum_vystaveni = *datum;

    if (const Xml_uzel* sazby = koren.dite(u"VAT_rates")) {
        for (const Xml_uzel& s : sazby->deti) {
            const auto procenta = readMoney(s.text_ditete(u"rate"));
            const auto zaklad = readMoney(s.text_ditete(u"base"));
            const auto DPH = readMoney(s.text_ditete(u"VAT"));
            // Each rate needs all three amounts; one bad value fails the whole receipt.
            if (!procenta || !zaklad || !DPH)
                return unreadable(QStringLiteral("VAT_rate"));
            d->Pridat_DPH(*procenta, *zaklad, *DPH);
        }
    } else {
        const auto castka = readMoney(koren.text_ditete(u"amount"));
        if (!castka)
            return unreadable(QStringLiteral("amount"));
        d->castka = *castka;
    }

    // A present currency element is used even when it is empty; a code the registry does not know
    // fails the receipt.
    const QString kod = koren.ma_dite(u"currency") ? koren.text_ditete(u"currency") : kCZK;
    d->mena = registr.Najit_menu(kod);
    if (!d->mena)
        return fail(QStringLiteral("neznámá měna %1").arg(kod));
    d->jazyk = koren.ma_dite(u"language") ? koren.text_ditete(u"language") : kCestina;
    return d;
}

Result<const Tpokladni_doklad*> Nacist_pokladni_doklad_ze_souboru(const Kontext_uloziste& ctx,
                                                                  Tpokladni_doklad_smer smer, const QString& nazev)
{
    const QString cesta = Slozka_pokladnich_dokladu(ctx, smer) + nazev;
    Result<Xml_uzel> xml = Precist_xml_soubor(cesta);
    if (!xml)
        return fail(xml.error());
    auto doklad = Nacist_pokladni_doklad(*xml, smer, ctx.registr);
    if (!doklad)
        return fail(doklad.error());
    std::unique_ptr<Tpokladni_doklad> d = std::move(doklad).value();
    // The date comes from the file's last-write time without milliseconds, the same precision that
    // Nastavit_cas_souboru writes.
    d->datum = Datum_souboru(cesta).withoutMilliseconds();
    // The registry takes ownership, and the caller gets a pointer to the receipt held there.
    return &ctx.registr.Pridat_pokladni_doklad(std::move(d));
}

void Nacist_pokladni_doklady(const Kontext_uloziste& ctx)
{
    // The registry is emptied first, so a reload replaces the receipts instead of adding to them.
    ctx.registr.Odebrat_pokladni_doklady();
    for (const auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy}) {
        const QDir slozka(Slozka_pokladnich_dokladu(ctx, smer));
        const QStringList soubory = Soubory_ke_cteni(slozka.path(), QStringLiteral("*.xml"));
        for (const QString& nazev : soubory) {
            auto doklad = Nacist_pokladni_doklad_ze_souboru(ctx, smer, nazev);
            // A file that fails is reported by name and skipped; the remaining files are still
            // loaded.
            if (!doklad)
                ctx.chyba(QStringLiteral("Načítání pokladních dokladů"),
                          QStringLiteral("Nepodařilo se načíst pokladní doklad ") + nazev + QStringLiteral(".\n")
                              + QString::fromUtf8(kKontaktni_veta));
        }
    }
}

} // namespace zel
