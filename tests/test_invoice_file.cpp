// The invoice file: the files the writer produces byte for byte, every field
// of every document type through a write and a read, the defaults and
// leniencies of the reader, and damaged files that must be skipped.

#include "store/invoice_file.h"

#include "core/format.h"
#include "core/pricing.h"
#include "store/file_names.h"
#include "store/folders.h"
#include "support/fixtures.h"
#include "support/invoice_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const QString kZprava =
    QStringLiteral("Načítání faktur|Nepodařilo se načíst fakturu s číslem %1.\n") + QString::fromUtf8(kKontaktni_veta);

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(ZELVARINKA_TEST_DATA "/invoice/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

Tpolozka item(const char* popis, const char* pocet, const char* jednotka, const char* cena, const char* DPH,
              Ttyp_ceny typ = Ttyp_ceny::bez_dane, Ttyp_polozky druh = Ttyp_polozky::standardni)
{
    return Tpolozka(QString::fromUtf8(popis), Text_na_cislo(QString::fromLatin1(pocet)), QString::fromUtf8(jednotka),
                    M(cena), M(DPH), typ, druh);
}

QString linkOf(const Tfaktura& f)
{
    if (auto* p = dynamic_cast<const Tproforma*>(&f))
        return p->bezna;
    if (auto* z = dynamic_cast<const Tzalohova*>(&f))
        return z->bezna;
    if (auto* s = dynamic_cast<const Tstorno*>(&f))
        return s->storno;
    if (auto* o = dynamic_cast<const Topravny*>(&f))
        return o->oprava + u'|' + o->duvod_opravy;
    return {};
}

// Every field the file carries.
void expectSame(const Tfaktura& a, const Tfaktura& b)
{
    EXPECT_EQ(a.smer, b.smer);
    EXPECT_EQ(a.typ, b.typ);
    EXPECT_EQ(linkOf(a), linkOf(b));
    EXPECT_EQ(a.popis, b.popis);
    EXPECT_EQ(a.cislo, b.cislo);
    EXPECT_EQ(a.format_cisla, b.format_cisla);
    EXPECT_EQ(a.cislo_objednavky, b.cislo_objednavky);
    EXPECT_EQ(a.forma_uhrady, b.forma_uhrady);
    EXPECT_EQ(a.BAN, b.BAN);
    EXPECT_EQ(a.BC, b.BC);
    EXPECT_EQ(a.BIC, b.BIC);
    EXPECT_EQ(a.VS, b.VS);
    EXPECT_EQ(a.KS, b.KS);
    zel::test::Stejny_blok_firmy(a.dodavatel, b.dodavatel);
    zel::test::Stejny_blok_firmy(a.odberatel, b.odberatel);
    EXPECT_EQ(a.partner, b.partner);
    EXPECT_EQ(a.datum_vystaveni, b.datum_vystaveni);
    EXPECT_EQ(a.DUZP, b.DUZP);
    EXPECT_EQ(a.datum_splatnosti, b.datum_splatnosti);
    EXPECT_EQ(a.odeslana, b.odeslana);
    EXPECT_EQ(a.datum_odeslani, b.datum_odeslani);
    EXPECT_EQ(a.automaticky_odeslat, b.automaticky_odeslat);
    EXPECT_EQ(a.upomenuta, b.upomenuta);
    EXPECT_EQ(a.datum_upomenuti, b.datum_upomenuti);
    EXPECT_EQ(a.zaplacena, b.zaplacena);
    EXPECT_EQ(a.zaplacena_castka, b.zaplacena_castka);
    EXPECT_EQ(a.poznamka_pred_polozkami, b.poznamka_pred_polozkami);
    EXPECT_EQ(a.poznamka_na_konci, b.poznamka_na_konci);
    EXPECT_EQ(a.mena, b.mena);
    EXPECT_EQ(a.jazyk, b.jazyk);
    EXPECT_EQ(a.cena, b.cena);
    EXPECT_EQ(a.zaokrouhleni, b.zaokrouhleni);
    EXPECT_EQ(a.datum, b.datum);
    ASSERT_EQ(a.polozky.size(), b.polozky.size());
    for (std::size_t i = 0; i < a.polozky.size(); ++i) {
        const auto& p = a.polozky[i];
        const auto& q = b.polozky[i];
        EXPECT_EQ(p.popis, q.popis);
        EXPECT_EQ(p.pocet, q.pocet);
        EXPECT_EQ(p.jednotka, q.jednotka);
        EXPECT_EQ(p.cena, q.cena);
        EXPECT_EQ(p.DPH, q.DPH);
        EXPECT_EQ(p.typ_ceny, q.typ_ceny);
        EXPECT_EQ(p.typ_polozky, q.typ_polozky);
    }
    ASSERT_EQ(a.sazby.size(), b.sazby.size());
    for (std::size_t i = 0; i < a.sazby.size(); ++i) {
        EXPECT_EQ(a.sazby[i].procenta, b.sazby[i].procenta);
        EXPECT_EQ(a.sazby[i].castka, b.sazby[i].castka);
        EXPECT_EQ(a.sazby[i].typ_ceny, b.sazby[i].typ_ceny);
    }
}

class InvoiceFile : public Invoice_folder {
public:
    // Adds a document built in full (its number and direction are its key).
    Tfaktura& add(std::unique_ptr<Tfaktura> f)
    {
        Tfaktura& out = *f;
        registr.Pridat_fakturu(std::move(f));
        return out;
    }

    // The standard invoice of the first golden file.
    Tfaktura& standardCustomer()
    {
        auto owned = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        Tfaktura& f = *owned;
        f.popis = "Vývoj software";
        f.cislo = "2024017";
        f.format_cisla = "{R}{PPP}";
        f.cislo_objednavky = "OBJ-7";
        f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
        f.BAN = "2400123455";
        f.BC = "2010";
        f.BIC = "FIOBCZPP";
        f.VS = "2024017";
        f.KS = "0308";
        f.dodavatel = modra_sova();
        f.odberatel = zeleny_kopec();
        f.partner = partner;
        f.datum_vystaveni = f.DUZP = den(2024, 3, 31);
        f.datum_splatnosti = den(2024, 4, 14);
        f.odeslana = true;
        f.datum_odeslani = den(2024, 4, 1);
        f.automaticky_odeslat = true; // sent already: not written
        f.poznamka_pred_polozkami = "Fakturujeme Vám:\r\ndruhý řádek & <třetí>";
        f.poznamka_na_konci = "  \n ";
        f.mena = registr.Najit_menu("CZK");
        f.jazyk = "cs";
        f.Pridat_polozku(item("Programování", "12.5", "hod", "1250", "21"));
        f.Pridat_polozku(item("Licence", "1", "ks", "4840", "21", Ttyp_ceny::s_dani));
        f.Pridat_polozku(
            item("Odpočet zálohy 2024005", "1", "", "-1000", "21", Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet));
        f.zaokrouhleni = M("1");
        f.zaplacena = Tstav_zaplaceni::Zaplacena_dne(den(2024, 4, 5));
        f.zaplacena_castka = Castka_k_uhrade(f, registr);
        f.datum = cas(2024, 4, 5, 9, 30, 15);
        add(std::move(owned));
        return f;
    }

    Tfaktura& correctionSupplier()
    {
        auto owned = Vytvorit_fakturu(Ttyp_dokladu::opravny_doklad);
        Tfaktura& f = *owned;
        auto& o = static_cast<Topravny&>(f);
        o.oprava = "FV-2024/031";
        o.duvod_opravy = "Chybná cena";
        f.smer = Tsmer::prichozi;
        f.popis = "Pronájem sálu";
        f.cislo = "FV-2024/031-1";
        f.forma_uhrady = Tforma_uhrady::hotovost;
        f.dodavatel = modra_sova_zs();
        f.odberatel = modra_sova();
        auto p = std::make_unique<Tpartner>();
        p->ID = "MODRA-SOVA-ZS";
        f.partner = p.get();
        registr.Pridat_partnera(std::move(p));
        f.datum_vystaveni = den(2024, 4, 2);
        f.datum_splatnosti = den(2024, 4, 16);
        f.upomenuta = true;
        f.datum_upomenuti = den(2024, 4, 20);
        f.zaplacena = Tstav_zaplaceni::Zaplacena();
        f.zaplacena_castka = M("500");
        f.poznamka_na_konci = "Děkujeme.";
        f.mena = registr.Najit_menu("EUR");
        f.jazyk = "en";
        f.cena = M("1500");
        f.zaokrouhleni = M("0.01");
        add(std::move(owned));
        return f;
    }

    Tfaktura& proformaSupplierRates()
    {
        auto owned = Vytvorit_fakturu(Ttyp_dokladu::proforma);
        Tfaktura& f = *owned;
        f.smer = Tsmer::prichozi;
        f.popis = "Hosting";
        f.cislo = "PF-9";
        f.format_cisla = "PF-{P}";
        f.forma_uhrady = Tforma_uhrady::gopay;
        f.dodavatel = zeleny_kopec();
        f.odberatel = modra_sova();
        f.partner = partner;
        f.datum_vystaveni = f.DUZP = den(2024, 1, 10);
        f.datum_splatnosti = den(2024, 1, 24);
        f.automaticky_odeslat = true;
        f.mena = registr.Najit_menu("CZK");
        f.jazyk = "cs";
        f.Pridat_sazbu({M("21"), M("1000"), Ttyp_ceny::bez_dane});
        f.Pridat_sazbu({M("12"), M("112"), Ttyp_ceny::s_dani});
        f.zaokrouhleni = M("0.01");
        add(std::move(owned));
        return f;
    }

    Tfaktura& cancellationNonPayer()
    {
        auto owned = Vytvorit_fakturu(Ttyp_dokladu::storno);
        Tfaktura& f = *owned;
        static_cast<Tstorno&>(f).storno = "2024003";
        f.popis = "Storno faktury 2024003";
        f.cislo = "2024004";
        f.format_cisla = "{R}{PPP}";
        f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
        f.BAN = "19-2000145399";
        f.BC = "0800";
        f.VS = "2024004";
        f.dodavatel = smolikova();
        f.odberatel = zeleny_kopec();
        f.partner = partner;
        f.datum_vystaveni = den(2024, 2, 15);
        f.datum_splatnosti = den(2024, 2, 29);
        f.mena = registr.Najit_menu("CZK");
        f.jazyk = "cs";
        f.Pridat_polozku(item("Lekce jógy", "-2", "h", "450.5", "0"));
        f.Pridat_polozku(item("Pomůcky", "0.125", "kg", "-2.345", "0")); // written R2: -2,35
        f.zaokrouhleni = M("0.01");
        add(std::move(owned));
        return f;
    }

    // Takes the invoice out of the list, reads its file back and returns
    // the original for comparison.
    std::unique_ptr<Tfaktura> takeAndReread(Tsmer smer, const QString& cislo, Nactena_faktura* nactena = nullptr)
    {
        std::unique_ptr<Tfaktura> original = registr.Odebrat_fakturu(smer, cislo);
        auto r = Nacist_fakturu_ze_souboru(ctx, smer, QFileInfo(Cesta_faktury(ctx, smer, cislo)).fileName());
        EXPECT_TRUE(r.ok()) << r.error().toStdString();
        if (r && nactena)
            *nactena = *r;
        return original;
    }

    // Reads a file with the given content from the folder of outgoing invoices.
    Result<Nactena_faktura> readText(const QByteArray& content, const QString& nazev = "faktura_x.xml",
                                     Tsmer smer = Tsmer::odchozi)
    {
        writeFile(Slozka_faktur(ctx, smer), nazev, content);
        return Nacist_fakturu_ze_souboru(ctx, smer, nazev);
    }
};

} // namespace

TEST_F(InvoiceFile, WritesTheGoldenFilesByteForByte)
{
    struct Case {
        const char* file;
        Tfaktura& (InvoiceFile::*build)();
    } cases[] = {
        {"standard_customer.xml", &InvoiceFile::standardCustomer},
        {"correction_supplier.xml", &InvoiceFile::correctionSupplier},
        {"proforma_supplier_rates.xml", &InvoiceFile::proformaSupplierRates},
        {"cancellation_nonpayer.xml", &InvoiceFile::cancellationNonPayer},
    };
    for (const auto& c : cases) {
        const Tfaktura& f = (this->*c.build)();
        ASSERT_TRUE(Ulozit_fakturu_do_souboru(ctx, f.smer, f.cislo).ok()) << c.file;
        QFile written(Cesta_faktury(ctx, f.smer, f.cislo));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(written.readAll().toStdString(), golden(c.file).toStdString()) << c.file;
    }
}

TEST_F(InvoiceFile, ReadsTheGoldenFilesIntoTheSameRecords)
{
    Tfaktura& (InvoiceFile::*builders[])() = {&InvoiceFile::standardCustomer, &InvoiceFile::correctionSupplier,
                                              &InvoiceFile::proformaSupplierRates, &InvoiceFile::cancellationNonPayer};
    const char* files[] = {"standard_customer.xml", "correction_supplier.xml", "proforma_supplier_rates.xml",
                           "cancellation_nonpayer.xml"};
    for (int i = 0; i < 4; ++i) {
        (this->*builders[i])();
        const Tfaktura* last = registr.faktury().back();
        auto original = registr.Odebrat_fakturu(last->smer, last->cislo);
        auto r = readText(golden(files[i]), "faktura_golden.xml", original->smer);
        ASSERT_TRUE(r.ok()) << files[i] << " " << r.error().toStdString();
        original->datum = r->faktura->datum;
        if (original->smer == Tsmer::odchozi)
            original->automaticky_odeslat = false; // sent: the flag is not stored
        if (original->cislo == "2024004")
            original->polozky[1].cena = M("-2.35");
        if (original->poznamka_na_konci.trimmed().isEmpty())
            original->poznamka_na_konci.clear(); // a blank note is not stored
        expectSame(*original, *r->faktura);
    }
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(InvoiceFile, RoundTripsEveryTypeDirectionPaymentAndAmountKind)
{
    struct Type {
        Ttyp_dokladu typ;
        const char* link;
    } types[] = {{Ttyp_dokladu::bezna, ""},           {Ttyp_dokladu::proforma, ""},
                 {Ttyp_dokladu::proforma, "2024020"}, {Ttyp_dokladu::zalohova, "2024021"},
                 {Ttyp_dokladu::storno, "2024001"},   {Ttyp_dokladu::opravny_doklad, "2024002"}};
    enum class Amounts { items_payer, items_nonpayer, items_identified, rates_payer, price_only };
    const Amounts amounts[] = {Amounts::items_payer, Amounts::items_nonpayer, Amounts::items_identified,
                               Amounts::rates_payer, Amounts::price_only};
    int n = 0;
    for (const auto& type : types)
        for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi})
            for (int payment = 0; payment < 4; ++payment)
                for (Amounts kind : amounts) {
                    ++n;
                    const QString cislo = QStringLiteral("RT-%1").arg(n);
                    SCOPED_TRACE(cislo.toStdString());
                    auto owned = Vytvorit_fakturu(type.typ);
                    Tfaktura& f = *owned;
                    if (auto* p = dynamic_cast<Tproforma*>(&f))
                        p->bezna = type.link;
                    if (auto* z = dynamic_cast<Tzalohova*>(&f))
                        z->bezna = type.link;
                    if (auto* s = dynamic_cast<Tstorno*>(&f))
                        s->storno = type.link;
                    if (auto* o = dynamic_cast<Topravny*>(&f)) {
                        o->oprava = type.link;
                        o->duvod_opravy = "Sleva\r\nza vady";
                    }
                    f.smer = smer;
                    f.cislo = cislo;
                    f.popis = n % 2 ? "  popis s mezerami " : "";
                    f.format_cisla = "RT-{P}";
                    f.cislo_objednavky = n % 3 ? QString("OBJ/%1").arg(n) : QString();
                    f.forma_uhrady = Forma_uhrady_z_indexu(payment < 2 ? 0 : payment - 1).value();
                    if (payment < 2) {
                        f.BAN = "19-2000145399";
                        f.BC = "0800";
                        f.VS = QString::number(2024000 + n);
                        if (payment == 0) {
                            f.BIC = "GIBACZPX";
                            f.KS = "0308";
                        }
                    }
                    f.dodavatel = smer == Tsmer::odchozi ? modra_sova() : zeleny_kopec();
                    f.odberatel = smer == Tsmer::odchozi ? zeleny_kopec() : modra_sova();
                    if (kind == Amounts::items_nonpayer || kind == Amounts::price_only)
                        f.dodavatel.platce_DPH = Tplatce_DPH::ne;
                    if (kind == Amounts::items_identified) {
                        f.dodavatel.platce_DPH = Tplatce_DPH::identifikovana_osoba;
                        f.odberatel.zeme = "Slovenská republika";
                    }
                    f.partner = partner;
                    const bool s_DPH = Je_dodavatel_platce(f, registr);
                    f.datum_vystaveni = den(2024, 3, 1 + n % 28);
                    f.DUZP = s_DPH ? den(2024, 2, 1 + n % 28) : DateTime();
                    f.datum_splatnosti = den(2024, 4, 1 + n % 28);
                    f.odeslana = n % 4 == 1;
                    f.datum_odeslani = f.odeslana ? den(2024, 3, 5) : DateTime();
                    f.automaticky_odeslat = n % 4 == 2;
                    f.upomenuta = n % 5 == 0;
                    f.datum_upomenuti = f.upomenuta ? den(2024, 5, 6) : DateTime();
                    f.poznamka_pred_polozkami = n % 2 ? "před\r\npoložkami" : "";
                    f.poznamka_na_konci = n % 3 ? " na konci " : "";
                    f.mena = registr.Najit_menu(n % 3 ? "CZK" : "EUR");
                    f.jazyk = n % 2 ? "cs" : "en";
                    const Ttyp_ceny typy[] = {Ttyp_ceny::bez_dane, Ttyp_ceny::s_dani, Ttyp_ceny::jen_zaklad};
                    if (kind == Amounts::rates_payer) {
                        f.Pridat_sazbu({M("21"), M("1000.5"), typy[n % 3]});
                        f.Pridat_sazbu({M("0"), M("-12.34"), typy[(n + 1) % 3]});
                    } else if (kind == Amounts::price_only) {
                        f.cena = M("-1234.56");
                    } else {
                        f.Pridat_polozku(item("Práce", "1.5", "hod", "800", s_DPH ? "21" : "0",
                                              s_DPH ? typy[n % 3] : Ttyp_ceny::bez_dane));
                        f.Pridat_polozku(item("Odpočet", "1", "", "-100.1", s_DPH ? "12" : "0",
                                              s_DPH ? typy[(n + 2) % 3] : Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet));
                    }
                    f.zaokrouhleni = smer == Tsmer::odchozi && n % 2 ? M("0.5") : M("0.01");
                    const Money total = Castka_k_uhrade(f, registr);
                    switch (n % 3) {
                    case 0:
                        break; // unpaid
                    case 1:
                        f.zaplacena = Tstav_zaplaceni::Zaplacena();
                        f.zaplacena_castka = total;
                        break;
                    default:
                        f.zaplacena = Tstav_zaplaceni::Zaplacena_dne(den(2024, 4, 10));
                        f.zaplacena_castka = M("100.25");
                        break;
                    }
                    f.datum = cas(2024, 4, 1 + n % 28, n % 24, n % 60, (7 * n) % 60);
                    add(std::move(owned));
                    ASSERT_TRUE(Ulozit_fakturu_do_souboru(ctx, smer, cislo).ok());

                    Nactena_faktura nactena;
                    auto original = takeAndReread(smer, cislo, &nactena);
                    ASSERT_TRUE(nactena.faktura);
                    expectSame(*original, *nactena.faktura);
                    // The saved copy is the record as read.
                    const Tfaktura* saved = registr.Ulozena_faktura(smer, cislo);
                    ASSERT_TRUE(saved);
                    EXPECT_EQ(saved->popis, original->popis);
                    EXPECT_EQ(saved->datum_vystaveni, original->datum_vystaveni);
                }
    EXPECT_EQ(n, 240);
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join("\n").toStdString();
}

TEST_F(InvoiceFile, LeavesOutOptionalElements)
{
    // Paid in full in CZK and Czech, no order number, unit 0.01.
    Tfaktura& f = standardCustomer();
    f.cislo_objednavky.clear();
    f.zaokrouhleni = M("0.01");
    f.zaplacena_castka = Castka_k_uhrade(f, registr);
    f.poznamka_pred_polozkami = " \r\n";
    f.odeslana = false;
    f.automaticky_odeslat = false;
    const QString xml = QString::fromUtf8(Zapsat_xml(Faktura_na_xml(f, registr)));
    for (const char* absent : {"<order_number", "<currency", "<language", "<rounding", "amount=", "<note_",
                               "<date_of_sending", "<automatically_send", "<date_of_reminder"})
        EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(xml.contains("<paid>20240405</paid>"));

    f.zaokrouhleni = M("1");
    f.automaticky_odeslat = true;
    f.zaplacena_castka = M("100");
    f.zaplacena = Tstav_zaplaceni::Zaplacena();
    const QString more = QString::fromUtf8(Zapsat_xml(Faktura_na_xml(f, registr)));
    EXPECT_TRUE(more.contains("<rounding>1,00</rounding>"));
    EXPECT_TRUE(more.contains("<automatically_send>1</automatically_send>"));
    EXPECT_TRUE(more.contains("<paid amount=\"100,00\">1</paid>"));

    // A document without a currency record counts as CZK; a blank language is kept.
    f.mena = nullptr;
    f.jazyk = "";
    const QString bare = QString::fromUtf8(Zapsat_xml(Faktura_na_xml(f, registr)));
    EXPECT_FALSE(bare.contains("<currency"));
    EXPECT_TRUE(bare.contains("<language/>"));
}

TEST_F(InvoiceFile, MoneyAndQuantityTexts)
{
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {{"1234.5", "1234,50"}, {"1500", "1500,00"}, {"2.345", "2,35"}, {"-2.345", "-2,35"},
                 {"-0.05", "-0,05"},    {"-0.004", "0,00"},  {"0", "0,00"},     {"1234567.891", "1234567,89"}};
    for (const auto& c : cases)
        EXPECT_EQ(Castka_na_text_souboru(M(c.amount)), c.text) << c.amount;
    Tfaktura& f = cancellationNonPayer();
    const Xml_uzel xml = Faktura_na_xml(f, registr);
    const Xml_uzel* items = xml.dite(u"items");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->deti[0].text_ditete(u"quantity"), "-2");
    EXPECT_EQ(items->deti[1].text_ditete(u"quantity"), "0,125");
}

TEST_F(InvoiceFile, ReaderDefaultsAndLeniencies)
{
    const QByteArray base = golden("standard_customer.xml");
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        Tsmer smer;
    } cases[] = {
        {"incoming rounding", "", "", Tsmer::prichozi},
        {"spaced price", "<items>", "<price>1 500,00</price><x>", Tsmer::odchozi},
        {"other item type", "<item type=\"deduction\">", "<item type=\"bonus\">", Tsmer::odchozi},
        {"paid without amount", "<paid>20240405</paid>", "<paid>1</paid>", Tsmer::odchozi},
        {"sending wins", "<date_of_sending>20240401</date_of_sending>",
         "<date_of_sending>20240401</date_of_sending><automatically_send>ano</automatically_send>", Tsmer::odchozi},
        {"auto send any text", "<date_of_sending>20240401</date_of_sending>",
         "<automatically_send>ano</automatically_send>", Tsmer::odchozi},
        {"no order number", "<order_number>OBJ-7</order_number>", "", Tsmer::odchozi},
        // A quantity is converted as it was checked, blanks and all.
        {"spaced quantity", "<quantity>12,5</quantity>", "<quantity> 1 2.5 </quantity>", Tsmer::odchozi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray content = base;
        content.replace(c.from, c.to);
        if (QByteArray(c.name) == "spaced price")
            content.replace(content.indexOf("<x>"), content.indexOf("</items>") + 8 - content.indexOf("<x>"), "");
        auto r = readText(content, "faktura_x.xml", c.smer);
        ASSERT_TRUE(r.ok()) << r.error().toStdString();
        const Tfaktura& f = *r->faktura;
        const QString name = c.name;
        if (name == "incoming rounding") {
            EXPECT_EQ(f.zaokrouhleni, M("0.01"));
            EXPECT_EQ(r->soucet_seznamu, M("15625") + M("3281.25") + M("4840") - M("1210"));
        } else if (name == "spaced price") {
            EXPECT_TRUE(f.polozky.empty());
            EXPECT_EQ(f.cena, M("1500"));
            EXPECT_EQ(r->soucet_seznamu, M("1500"));
            EXPECT_EQ(f.zaokrouhleni, M("1"));
        } else if (name == "other item type") {
            EXPECT_EQ(f.polozky[2].typ_polozky, Ttyp_polozky::standardni);
            EXPECT_EQ(f.polozky[0].typ_polozky, Ttyp_polozky::standardni);
        } else if (name == "paid without amount") {
            EXPECT_EQ(f.zaplacena, Tstav_zaplaceni::Zaplacena());
            EXPECT_EQ(f.zaplacena_castka, Castka_k_uhrade(f, registr));
            EXPECT_EQ(f.zaplacena_castka, M("22536")); // 22 536,25 rounded to crowns
        } else if (name == "sending wins") {
            EXPECT_TRUE(f.odeslana);
            EXPECT_FALSE(f.automaticky_odeslat);
        } else if (name == "auto send any text") {
            EXPECT_FALSE(f.odeslana);
            EXPECT_TRUE(f.automaticky_odeslat);
        } else if (name == "no order number") {
            EXPECT_EQ(f.cislo_objednavky, "");
            EXPECT_EQ(f.polozky[2].typ_polozky, Ttyp_polozky::odpocet);
        } else if (name == "spaced quantity") {
            ASSERT_FALSE(f.polozky.empty());
            EXPECT_EQ(f.polozky[0].pocet.value(), 12.5L);
        }
        registr.Odebrat_faktury();
    }
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(InvoiceFile, UnknownFormOfPaymentIsKeptAsItStands)
{
    // A file written by hand or by another program: the name is no form the
    // program knows, and the file is written back byte for byte.
    const QByteArray gopay = golden("proforma_supplier_rates.xml");
    for (const char* name : {"šekem", "gopay", " GoPay", ""}) {
        SCOPED_TRACE(name);
        QByteArray content = gopay;
        content.replace("<form_of_payment>GoPay</form_of_payment>",
                        *name ? QByteArray("<form_of_payment>") + name + "</form_of_payment>"
                              : QByteArray("<form_of_payment/>"));
        auto r = readText(content, "faktura_a.xml", Tsmer::prichozi);
        ASSERT_TRUE(r.ok()) << r.error().toStdString();
        const Tfaktura& f = *r->faktura;
        EXPECT_FALSE(f.forma_uhrady.Forma());
        EXPECT_EQ(f.forma_uhrady.Nazev(), QString::fromUtf8(name));
        EXPECT_EQ(Zapsat_xml(Faktura_na_xml(f, registr)).toStdString(), content.toStdString());
        registr.Odebrat_faktury();
    }
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(InvoiceFile, AnyPaidTextIsPaidAndIsWrittenBackAsItStands)
{
    // Only an empty text is unpaid; a text that is neither "1" nor a date
    // (written by hand or by another program) is paid without a date.
    const QByteArray base = golden("standard_customer.xml");
    const struct {
        const char* paid;
        bool dated;
        const char* amount; // none: the total
    } cases[] = {
        {"<paid>20240405</paid>", true, nullptr},
        {"<paid>1</paid>", false, nullptr},
        {"<paid>18991230</paid>", true, nullptr},
        {"<paid>20240231</paid>", false, nullptr},
        {"<paid>2024-04-05</paid>", false, nullptr},
        {"<paid> 1</paid>", false, nullptr},
        {"<paid>ano</paid>", false, nullptr},
        {"<paid amount=\"100,00\">0</paid>", false, "100"},
        {"<paid amount=\"-5,50\">20240301</paid>", true, "-5.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        QByteArray content = base;
        content.replace("<paid>20240405</paid>", c.paid);
        auto r = readText(content);
        ASSERT_TRUE(r.ok()) << r.error().toStdString();
        const Tfaktura& f = *r->faktura;
        EXPECT_TRUE(f.zaplacena.Je_zaplacena());
        EXPECT_EQ(f.zaplacena.Datum_zaplaceni().has_value(), c.dated);
        EXPECT_EQ(f.zaplacena_castka, c.amount ? M(c.amount) : Castka_k_uhrade(f, registr));
        EXPECT_EQ(Zapsat_xml(Faktura_na_xml(f, registr)).toStdString(), content.toStdString());
        registr.Odebrat_faktury();
    }
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(InvoiceFile, NonPayerReadsWithoutVatWhateverTheFileHolds)
{
    // A file of a non-payer that still carries VAT data (edited by hand or
    // from an older program): the supplier's status decides.
    QByteArray content = golden("standard_customer.xml");
    content.replace("<VAT_payer>1</VAT_payer>\n  </supplier>", "<VAT_payer>0</VAT_payer>\n  </supplier>");
    content.replace("<paid>20240405</paid>", "<paid/>");
    auto r = readText(content);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    const Tfaktura& f = *r->faktura;
    EXPECT_TRUE(f.DUZP.isEmpty());
    for (const auto& p : f.polozky) {
        EXPECT_EQ(p.typ_ceny, Ttyp_ceny::bez_dane);
        EXPECT_EQ(p.DPH, Money());
    }
    // 12.5 x 1250 + 4840 - 1000, no VAT added.
    EXPECT_EQ(r->soucet_seznamu, M("19465"));
    const QString rewritten = QString::fromUtf8(Zapsat_xml(Faktura_na_xml(f, registr)));
    EXPECT_FALSE(rewritten.contains("<time_of_supply"));
    EXPECT_FALSE(rewritten.contains("<price_type"));
    EXPECT_FALSE(rewritten.contains("<VAT_rate"));
}

TEST_F(InvoiceFile, IdentifiedPersonKeepsItsVatDataInAnyLanguage)
{
    // An identified person supplying a customer in another EU country computes
    // with VAT; the file's language (read after the amounts would be) must
    // not matter, and the countries are the Czech names the records hold.
    for (const char* jazyk : {"cs", "en"}) {
        SCOPED_TRACE(jazyk);
        Tfaktura& f = standardCustomer();
        registr.Zmenit_fakturu(f.smer, f.cislo, [&](Tfaktura& x) { x.cislo = QStringLiteral("IO-") + jazyk; });
        f.jazyk = jazyk;
        f.dodavatel.platce_DPH = Tplatce_DPH::identifikovana_osoba;
        f.odberatel.zeme = "Slovenská republika";
        f.zaplacena = Tstav_zaplaceni();
        ASSERT_TRUE(Ulozit_fakturu_do_souboru(ctx, f.smer, f.cislo).ok());
        const QByteArray bytes = [&] {
            QFile file(Cesta_faktury(ctx, f.smer, f.cislo));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            return file.readAll();
        }();
        EXPECT_TRUE(bytes.contains("<time_of_supply>20240331</time_of_supply>"));
        EXPECT_TRUE(bytes.contains("<VAT_rate>21,00</VAT_rate>"));
        auto original = takeAndReread(f.smer, QStringLiteral("IO-") + jazyk);
        const Tfaktura* read = registr.faktury().back();
        EXPECT_EQ(read->DUZP, den(2024, 3, 31));
        EXPECT_EQ(read->polozky[1].typ_ceny, Ttyp_ceny::s_dani);
        EXPECT_EQ(read->polozky[0].DPH, M("21"));
        original->datum = read->datum;
        original->automaticky_odeslat = false;
        original->poznamka_na_konci.clear();
        EXPECT_TRUE(read->zaplacena_castka.isZero());
        original->zaplacena_castka = Money();
        expectSame(*original, *read);
    }
    // Same country: no VAT.
    Tfaktura& f = standardCustomer();
    f.cislo = "IO-CZ";
    f.dodavatel.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    EXPECT_FALSE(Faktura_na_xml(f, registr).ma_dite(u"time_of_supply"));
}

TEST_F(InvoiceFile, PartnerFromThePartnerListOrTheKnownCompanies)
{
    auto known = std::make_shared<Tfirma>(modra_sova_zs());
    known->ID = "Modra-Sova-ZS";
    registr.Pridat_firmu(known);
    QByteArray content = golden("correction_supplier.xml");

    // Not a partner yet: a new partner shares the known company's record.
    auto r = readText(content, "faktura_a.xml", Tsmer::prichozi);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    ASSERT_EQ(registr.partneri().size(), 2u);
    const Tpartner* novy = registr.partneri().back();
    EXPECT_EQ(novy->ID, "MODRA-SOVA-ZS");
    EXPECT_EQ(novy->firma.get(), known.get());
    EXPECT_EQ(r->faktura->partner, novy);

    // Now it is one (case-insensitively): no second partner.
    content.replace("<partner>MODRA-SOVA-ZS</partner>", "<partner>modra-sova-zs</partner>");
    content.replace("<ID>FV-2024/031-1</ID>", "<ID>FV-2</ID>");
    auto again = readText(content, "faktura_b.xml", Tsmer::prichozi);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(registr.partneri().size(), 2u);
    EXPECT_EQ(again->faktura->partner, novy);
    EXPECT_EQ(partner->firma->nazev, "Zelený Kopec Trading a.s.");

    // Nowhere: skipped with the message, nothing added.
    content.replace("<partner>modra-sova-zs</partner>", "<partner>NEZNAMY</partner>");
    content.replace("<ID>FV-2</ID>", "<ID>FV-3</ID>");
    EXPECT_FALSE(readText(content, "faktura_c.xml", Tsmer::prichozi).ok());
    EXPECT_EQ(zpravy, QStringList{kZprava.arg("FV-3")});
    EXPECT_EQ(registr.faktury().size(), 2u);
    EXPECT_EQ(registr.partneri().size(), 2u);
}

TEST_F(InvoiceFile, DamagedFilesAreSkippedWithTheMessage)
{
    const QByteArray good = golden("standard_customer.xml");
    struct Case {
        const char* name;
        QByteArray content;
        const char* number; // in the message
    } cases[] = {
        {"broken XML", good.left(good.size() / 2), "broken"},
        {"empty file", QByteArray(), "empty"},
        {"not UTF-8", QByteArray(good).replace("Vývoj", "V\xfdvoj"), "not UTF-8"},
        {"other root", QByteArray(good).replace("<invoice>", "<company>").replace("</invoice>", "</company>"),
         "2024017"},
        {"unknown type", QByteArray(good).replace("<type>standard</type>", "<type>Standard</type>"), "2024017"},
        {"cash receipt type", QByteArray(good).replace("<type>standard</type>", "<type>in cash receipt</type>"),
         "2024017"},
        {"unknown price type",
         QByteArray(good).replace("<price_type>with VAT</price_type>", "<price_type>s daní</price_type>"), "2024017"},
        {"unknown currency", QByteArray(good).replace("<paid>", "<currency>XYZ</currency><paid>"), "2024017"},
        {"VAT payer",
         QByteArray(good).replace("<VAT_payer>1</VAT_payer>\n  </supplier>", "<VAT_payer>ano</VAT_payer></supplier>"),
         "2024017"},
        {"VAT payer out of range",
         QByteArray(good).replace("<VAT_payer>1</VAT_payer>\n  </customer>", "<VAT_payer>3</VAT_payer></customer>"),
         "2024017"},
        {"no supplier", QByteArray(good).replace("<supplier>", "<dodavatel>").replace("</supplier>", "</dodavatel>"),
         "2024017"},
        {"date", QByteArray(good).replace("<due_date>20240414</due_date>", "<due_date>20240231</due_date>"), "2024017"},
        {"missing date", QByteArray(good).replace("<invoice_date>20240331</invoice_date>", ""), "2024017"},
        {"supply date", QByteArray(good).replace("<time_of_supply>20240331", "<time_of_supply>2024-03-31"), "2024017"},
        {"item price", QByteArray(good).replace("<price>4840,00</price>", "<price>4840.00</price>"), "2024017"},
        {"quantity", QByteArray(good).replace("<quantity>12,5</quantity>", "<quantity>dvanáct</quantity>"), "2024017"},
        {"rate", QByteArray(good).replace("<VAT_rate>21,00</VAT_rate>", "<VAT_rate/>"), "2024017"},
        {"paid amount", QByteArray(good).replace("<paid>", "<paid amount=\"hodně\">"), "2024017"},
        // Amounts a document cannot hold: they would saturate its sums.
        {"price at the 64-bit limit",
         QByteArray(good).replace("<price>4840,00</price>", "<price>922337203685477,5807</price>"), "2024017"},
        {"line beyond a document",
         QByteArray(good).replace("<quantity>12,5</quantity>", "<quantity>3000000000</quantity>"), "2024017"},
        {"line past 128 bits",
         QByteArray(good).replace("<quantity>12,5</quantity>", "<quantity>999999999999999</quantity>"), "2024017"},
        {"no price", QByteArray(golden("correction_supplier.xml")).replace("<price>1500,00</price>", ""),
         "FV-2024/031-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zpravy.clear();
        const QString nazev = QStringLiteral("faktura_") + Bezpecna_cast_nazvu(QString::fromUtf8(c.number)) + ".xml";
        auto r = readText(c.content, nazev, QByteArray(c.name) == "no price" ? Tsmer::prichozi : Tsmer::odchozi);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(zpravy, QStringList{kZprava.arg(QString::fromUtf8(c.number))});
        EXPECT_TRUE(registr.faktury().empty());
        EXPECT_EQ(registr.partneri().size(), 1u);
        EXPECT_TRUE(registr.ulozene_faktury().empty());
        QFile::remove(Slozka_faktur(ctx, Tsmer::odchozi) + nazev);
    }
}

TEST_F(InvoiceFile, LoadingAFolderGoesOnPastDamagedFiles)
{
    const QString slozka = Slozka_faktur(ctx, Tsmer::odchozi);
    writeFile(slozka, "faktura_b.xml", "<invoice><type>");
    QByteArray second = golden("standard_customer.xml");
    second.replace("<ID>2024017</ID>", "<ID>C</ID>");
    writeFile(slozka, "faktura_c.xml", second);
    writeFile(slozka, "faktura_a.xml", golden("cancellation_nonpayer.xml"));
    writeFile(slozka, "jina.xml", golden("standard_customer.xml"));
    writeFile(slozka, "faktura_d.pdf", "%PDF");
    const auto nactene = Nacist_faktury(ctx, Tsmer::odchozi);
    ASSERT_EQ(nactene.size(), 2u);
    EXPECT_EQ(nactene[0].faktura->cislo, "2024004"); // faktura_a.xml: the number inside counts
    EXPECT_EQ(nactene[1].faktura->cislo, "C");
    EXPECT_EQ(nactene[0].soucet_seznamu, M("-901.2938"));
    EXPECT_EQ(zpravy, QStringList{kZprava.arg("b")});
    EXPECT_TRUE(Nacist_faktury(ctx, Tsmer::prichozi).empty()); // no folder
}

TEST_F(InvoiceFile, NumbersBecomeNamesInsideTheFolder)
{
    for (const char* number : {"FA-24/017", "../x", "a:b*c", "..", "2024 001"}) {
        SCOPED_TRACE(number);
        Tfaktura& f = cancellationNonPayer();
        registr.Zmenit_fakturu(f.smer, f.cislo, [&](Tfaktura& x) { x.cislo = QString::fromUtf8(number); });
        {
            auto ok = Ulozit_fakturu_do_souboru(ctx, f.smer, f.cislo);
            ASSERT_TRUE(ok.ok()) << ok.error().toStdString();
        }
        const QFileInfo file(Cesta_faktury(ctx, f.smer, f.cislo));
        EXPECT_TRUE(file.exists());
        EXPECT_EQ(file.absolutePath(), QDir(Slozka_faktur(ctx, f.smer)).absolutePath());
        EXPECT_TRUE(file.fileName().startsWith("faktura_"));
        const QFileInfo pdf(Cesta_pdf_faktury(ctx, f.smer, f.cislo));
        EXPECT_EQ(pdf.absolutePath(), file.absolutePath());
        EXPECT_EQ(pdf.completeBaseName(), file.completeBaseName());
        EXPECT_EQ(pdf.suffix(), "pdf");
    }
    registr.Odebrat_faktury();
    const auto nactene = Nacist_faktury(ctx, Tsmer::odchozi);
    QStringList numbers;
    for (const auto& n : nactene)
        numbers << n.faktura->cislo;
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"..", "../x", "2024 001", "FA-24/017", "a:b*c"}));
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(InvoiceFile, FileTimeIsTheModificationTime)
{
    Tfaktura& f = proformaSupplierRates();
    f.datum = cas(2023, 11, 5, 23, 59, 58);
    ASSERT_TRUE(Ulozit_fakturu_do_souboru(ctx, f.smer, f.cislo).ok());
    const QString cesta = Cesta_faktury(ctx, f.smer, f.cislo);
    EXPECT_EQ(QFileInfo(cesta).lastModified(), QDateTime(QDate(2023, 11, 5), QTime(23, 59, 58)));
    EXPECT_EQ(Datum_souboru(cesta), f.datum);
    const Tfaktura* saved = registr.Ulozena_faktura(f.smer, f.cislo);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->popis, "Hosting");

    auto original = takeAndReread(f.smer, f.cislo);
    EXPECT_EQ(registr.faktury().back()->datum, original->datum);

    // A file touched with milliseconds reads to the whole second.
    QFile file(cesta);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2024, 2, 29), QTime(12, 0, 1, 999)), QFileDevice::FileModificationTime));
    file.close();
    registr.Odebrat_faktury();
    auto r = Nacist_fakturu_ze_souboru(ctx, Tsmer::prichozi, QFileInfo(cesta).fileName());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->faktura->datum, cas(2024, 2, 29, 12, 0, 1));
}

TEST_F(InvoiceFile, WritingAnUnknownInvoiceFails)
{
    EXPECT_FALSE(Ulozit_fakturu_do_souboru(ctx, Tsmer::odchozi, "nic").ok());
    EXPECT_FALSE(QDir(Slozka_faktur(ctx, Tsmer::odchozi)).exists());
}
