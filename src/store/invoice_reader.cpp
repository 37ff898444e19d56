// Reading invoice files. The file is read whole into a record of its own
// first and only a record that reads without a fault reaches the registry,
// so a damaged file (broken XML, an unknown type or currency, a date or an
// amount that is no date or amount) is skipped whole and leaves neither half
// an invoice nor a stray partner in the lists.
//
// Whether VAT applies decides which elements are read (the date of taxable
// supply, the items' price types and rates). It is decided with the rule the
// writer uses, on the supplier and customer blocks and the language the file
// holds, so a document of an identified person keeps its VAT data.

#include "store/invoice_file.h"

#include "store/file_read.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "store/company_block.h"
#include "store/file_names.h"
#include "store/folders.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zel {

namespace {

const Money kHundred = Money::fromWhole(100);

// Reading stops at the first fault; the reason names what was wrong.
struct Chyba_cteni {
    QString duvod;
};

DateTime readDate(const QString& text, const char* element)
{
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    const QDate date = eight.match(text).hasMatch()
                           ? QDate(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt())
                           : QDate();
    if (!date.isValid())
        throw Chyba_cteni{QStringLiteral("neplatné datum v elementu %1: \"%2\"").arg(QLatin1String(element), text)};
    return DateTime::fromQDate(date);
}

// Amounts beyond what a document holds would saturate its sums.
template <typename Value> void checkRange(const Value& amount, const char* element)
{
    if (!Je_castka_dokladu(amount))
        throw Chyba_cteni{QStringLiteral("částka mimo rozsah dokladu v elementu %1").arg(QLatin1String(element))};
}

Money readMoney(const QString& text, const char* element)
{
    const std::optional<Money> amount = Precist_castku(text);
    if (!amount)
        throw Chyba_cteni{QStringLiteral("neplatná částka v elementu %1: \"%2\"").arg(QLatin1String(element), text)};
    checkRange(*amount, element);
    return *amount;
}

// The lenient reading of the total and the rounding unit: blanks removed,
// anything that is no number is 0; a number beyond a document's range is not.
Money readLenient(const QString& text, const char* element)
{
    const Money amount = Text_na_castku(QString(text).remove(u' '));
    checkRange(amount, element);
    return amount;
}

Quantity readQuantity(const QString& text)
{
    QString t = text;
    const auto dot = t.indexOf(u'.');
    if (dot >= 0)
        t[dot] = u',';
    if (!Je_platna_castka(t))
        throw Chyba_cteni{QStringLiteral("neplatné množství: \"%1\"").arg(text)};
    // Converted as checked: the check ignores blanks, so the conversion must
    // too (otherwise " 12,5" passed and read as 0).
    return Text_na_cislo(t.remove(u' '));
}

Ttyp_ceny readPriceType(const QString& text)
{
    const auto typ = Typ_ceny_z_nazvu(text);
    if (!typ)
        throw Chyba_cteni{QStringLiteral("neznámý typ ceny \"%1\"").arg(text)};
    return *typ;
}

Tfirma readBlock(const Xml_uzel& root, const char* element, Registr& registr)
{
    static const Xml_uzel empty;
    const Xml_uzel* block = root.dite(QString::fromLatin1(element));
    auto firma = Nacist_blok_firmy(block ? *block : empty, QString(), registr);
    if (!firma)
        throw Chyba_cteni{QStringLiteral("%1: %2").arg(QLatin1String(element), firma.error())};
    return std::move(firma).value();
}

void readType(const Xml_uzel& root, Tfaktura& f)
{
    switch (f.typ) {
    case Ttyp_dokladu::proforma:
        static_cast<Tproforma&>(f).bezna = root.text_ditete(u"standard_invoice");
        break;
    case Ttyp_dokladu::zalohova:
        static_cast<Tzalohova&>(f).bezna = root.text_ditete(u"standard_invoice");
        break;
    case Ttyp_dokladu::storno:
        static_cast<Tstorno&>(f).storno = root.text_ditete(u"cancelled_invoice");
        break;
    case Ttyp_dokladu::opravny_doklad: {
        auto& o = static_cast<Topravny&>(f);
        o.oprava = root.text_ditete(u"correction_of_invoice");
        o.duvod_opravy = root.text_ditete(u"reason_for_correction");
        break;
    }
    default:
        break;
    }
}

// Items, VAT-rate lines or the bare total; returns the register's list total.
Money readAmounts(const Xml_uzel& root, Tfaktura& f, bool s_DPH)
{
    Money total;
    if (const Xml_uzel* items = root.dite(u"items")) {
        f.polozky.reserve(f.polozky.size() + items->deti.size());
        for (const auto& item : items->deti) {
            Tpolozka p;
            if (s_DPH) {
                p.DPH = readMoney(item.text_ditete(u"VAT_rate"), "VAT_rate");
                p.typ_ceny = readPriceType(item.text_ditete(u"price_type"));
            }
            p.typ_polozky = item.atribut(u"type") == Externi_nazev(Ttyp_polozky::odpocet) ? Ttyp_polozky::odpocet
                                                                                          : Ttyp_polozky::standardni;
            p.popis = item.text_ditete(u"description");
            p.pocet = readQuantity(item.text_ditete(u"quantity"));
            p.jednotka = item.text_ditete(u"unit");
            p.cena = readMoney(item.text_ditete(u"price"), "price");
            Exact line = Exact(p.pocet) * p.cena;
            checkRange(line, "items");
            if (s_DPH && p.typ_ceny == Ttyp_ceny::bez_dane)
                line = line * Exact(kHundred + p.DPH) / Exact(kHundred);
            checkRange(line, "items");
            total = R4(Exact(total) + line);
            checkRange(total, "items");
            f.Pridat_polozku(std::move(p));
        }
        return total;
    }
    const Xml_uzel* rates = root.dite(u"VAT_rates");
    if (s_DPH && rates && !rates->deti.empty()) {
        f.sazby.reserve(f.sazby.size() + rates->deti.size());
        for (const auto& rate : rates->deti) {
            TDPH_sazba1 s(readMoney(rate.text_ditete(u"rate"), "rate"), readMoney(rate.text_ditete(u"price"), "price"),
                          readPriceType(rate.text_ditete(u"price_type")));
            const Exact vat =
                s.typ_ceny == Ttyp_ceny::bez_dane ? Exact(s.castka) * s.procenta / Exact(kHundred) : Exact(Money());
            checkRange(Exact(s.castka) + vat, "VAT_rates");
            total = R4(Exact(total) + Exact(s.castka) + vat);
            checkRange(total, "VAT_rates");
            f.Pridat_sazbu(s);
        }
        return total;
    }
    // A document the writer stored with rate lines it does not compute with
    // has no price element; its total reads as 0 like any unreadable total.
    if (!root.ma_dite(u"price") && !rates)
        throw Chyba_cteni{QStringLiteral("chybí cena")};
    f.cena = readLenient(root.text_ditete(u"price"), "price");
    return f.cena;
}

std::unique_ptr<Tfaktura> readInvoice(const Xml_uzel& root, Tsmer smer, Registr& registr, Money& total)
{
    if (root.nazev != QLatin1String("invoice"))
        throw Chyba_cteni{QStringLiteral("kořenový element není invoice")};
    const QString typText = root.text_ditete(u"type");
    const auto typ = Typ_dokladu_z_nazvu(typText);
    if (!typ || !Je_fakturou(*typ))
        throw Chyba_cteni{QStringLiteral("neznámý typ dokladu \"%1\"").arg(typText)};
    auto f = Vytvorit_fakturu(*typ);
    f->smer = smer;
    readType(root, *f);

    f->popis = root.text_ditete(u"description");
    f->cislo = root.text_ditete(u"ID");
    f->format_cisla = root.text_ditete(u"ID_format");
    f->cislo_objednavky = root.text_ditete(u"order_number");

    f->forma_uhrady = Tforma_uhrady_dokladu::Z_nazvu(root.text_ditete(u"form_of_payment"));
    if (f->forma_uhrady == Tforma_uhrady::bankovni_prevod) {
        f->BAN = root.text_ditete(u"BAN");
        f->BC = root.text_ditete(u"BC");
        f->BIC = root.text_ditete(u"BIC");
        f->VS = root.text_ditete(u"variable_symbol");
        f->KS = root.text_ditete(u"constant_symbol");
    }

    f->dodavatel = readBlock(root, "supplier", registr);
    f->odberatel = readBlock(root, "customer", registr);
    f->jazyk = root.ma_dite(u"language") ? root.text_ditete(u"language") : QStringLiteral("cs");
    const bool s_DPH = Je_dodavatel_platce(*f, registr);

    f->datum_vystaveni = readDate(root.text_ditete(u"invoice_date"), "invoice_date");
    if (s_DPH)
        f->DUZP = readDate(root.text_ditete(u"time_of_supply"), "time_of_supply");
    f->datum_splatnosti = readDate(root.text_ditete(u"due_date"), "due_date");
    if (const Xml_uzel* sent = root.dite(u"date_of_sending")) {
        f->odeslana = true;
        f->datum_odeslani = readDate(sent->text, "date_of_sending");
    } else if (root.ma_dite(u"automatically_send")) {
        f->automaticky_odeslat = true;
    }
    if (const Xml_uzel* reminded = root.dite(u"date_of_reminder")) {
        f->upomenuta = true;
        f->datum_upomenuti = readDate(reminded->text, "date_of_reminder");
    }
    f->poznamka_pred_polozkami = root.text_ditete(u"note_before_items");
    f->poznamka_na_konci = root.text_ditete(u"note_at_the_end");

    const QString kod = root.ma_dite(u"currency") ? root.text_ditete(u"currency") : QStringLiteral("CZK");
    f->mena = registr.Najit_menu(kod);
    if (!f->mena && root.ma_dite(u"currency"))
        throw Chyba_cteni{QStringLiteral("neznámá měna \"%1\"").arg(kod)};

    total = readAmounts(root, *f, s_DPH);
    f->zaokrouhleni = smer == Tsmer::prichozi || !root.ma_dite(u"rounding")
                          ? Money::fromCents(1)
                          : readLenient(root.text_ditete(u"rounding"), "rounding");

    const Xml_uzel* paid = root.dite(u"paid");
    f->zaplacena = Tstav_zaplaceni::Z_textu(paid ? paid->text : QString());
    if (f->zaplacena.Je_zaplacena()) {
        const bool hasAmount = std::any_of(paid->atributy.begin(), paid->atributy.end(),
                                           [](const auto& a) { return a.first == QLatin1String("amount"); });
        f->zaplacena_castka = hasAmount ? readMoney(paid->atribut(u"amount"), "amount") : Castka_k_uhrade(*f, registr);
    }
    return f;
}

// The partner the file names: from the partner list, or a new partner that
// shares the record of the known company with that identifier.
std::unique_ptr<Tpartner> newPartnerFor(const QString& ID, const Registr& registr)
{
    std::shared_ptr<Tfirma> firma = registr.Sdilena_firma(ID);
    if (!firma)
        return nullptr;
    auto partner = std::make_unique<Tpartner>();
    partner->ID = ID;
    partner->firma = std::move(firma);
    return partner;
}

} // namespace

Result<Nactena_faktura> Nacist_fakturu_z_xml(const Xml_uzel& koren, Tsmer smer, DateTime datum, Registr& registr)
{
    const QString ID_partnera = koren.text_ditete(u"partner");
    const Tpartner* partner = registr.Najit_partnera(ID_partnera);
    std::unique_ptr<Tpartner> novy_partner;
    if (!partner) {
        novy_partner = newPartnerFor(ID_partnera, registr);
        if (!novy_partner)
            return fail(QStringLiteral("neznámý partner \"%1\"").arg(ID_partnera));
    }
    Money total;
    std::unique_ptr<Tfaktura> f;
    try {
        f = readInvoice(koren, smer, registr, total);
    } catch (const Chyba_cteni& chyba) {
        return fail(chyba.duvod);
    }
    if (novy_partner)
        partner = &registr.Pridat_partnera(std::move(novy_partner));
    f->partner = partner;
    f->datum = datum.withoutMilliseconds();
    registr.Zapamatovat_ulozenou_fakturu(*f);
    return Nactena_faktura{&registr.Pridat_fakturu(std::move(f)), total};
}

Result<Nactena_faktura> Nacist_fakturu_z_bajtu(const QByteArray& obsah, Tsmer smer, DateTime datum, Registr& registr)
{
    const auto xml = Precist_xml(obsah);
    if (!xml)
        return fail(xml.error());
    return Nacist_fakturu_z_xml(*xml, smer, datum, registr);
}

Result<Nactena_faktura> Nacist_fakturu_ze_souboru(const Kontext_uloziste& ctx, Tsmer smer, const QString& nazev)
{
    const QString cesta = Slozka_faktur(ctx, smer) + nazev;
    const auto obsah = Precist_soubor(cesta);
    const auto xml = obsah ? Precist_xml(obsah->bajty) : Result<Xml_uzel>(fail(obsah.error()));
    auto nactena =
        xml ? Nacist_fakturu_z_xml(*xml, smer, obsah->datum, ctx.registr) : Result<Nactena_faktura>(fail(xml.error()));
    if (!nactena) {
        // The number inside the file, or the one its name was made from.
        QString cislo = xml ? xml->text_ditete(u"ID") : QString();
        if (cislo.isEmpty()) {
            cislo = QFileInfo(nazev).completeBaseName();
            if (cislo.startsWith(QLatin1String("faktura_")))
                cislo = Puvodni_cast_nazvu(cislo.mid(8));
        }
        ctx.chyba(QStringLiteral("Načítání faktur"), QStringLiteral("Nepodařilo se načíst fakturu s číslem ") + cislo
                                                         + QStringLiteral(".") + u'\n'
                                                         + QString::fromUtf8(kKontaktni_veta));
    }
    return nactena;
}

} // namespace zel
