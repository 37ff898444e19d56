// Cash-receipt files: names and folders, money in its shortest form, VAT
// lines, defaults, the joins to invoices and partners, broken files.

#include "core/format.h"
#include "core/pricing.h"
#include "store/cash_receipt_file.h"
#include "store/folders.h"
#include "store/xml_tree.h"
#include "support/data_folder.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Fixture over a data folder that registers one partner and two ordinary invoices with the same
// number, 2024001, both of that partner. The first keeps the direction Vytvorit_fakturu gives it
// and the second is set to incoming, so only direction tells them apart when a receipt's invoice
// link is read back.
struct Receipts : Data_folder {
    Tpartner* partner = nullptr;
    Tfaktura* vydana = nullptr;
    Tfaktura* prijata = nullptr;

    Receipts()
    {
        auto p = std::make_unique<Tpartner>();
        p->ID = QStringLiteral("Odběratel");
        // The raw pointer is taken before std::move, because p is empty afterwards; partner,
        // vydana and prijata point at objects the registry now holds.
        partner = p.get();
        registr.Pridat_partnera(std::move(p));
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->cislo = QStringLiteral("2024001");
        f->partner = partner;
        vydana = f.get();
        registr.Pridat_fakturu(std::move(f));
        auto g = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        // Same number as the first invoice: a link resolved by number alone could land on the
        // wrong one, so the expense-receipt tests show that the direction is used too.
        g->smer = Tsmer::prichozi;
        g->cislo = QStringLiteral("2024001");
        g->partner = partner;
        prijata = g.get();
        registr.Pridat_fakturu(std::move(g));
    }

    // Builds a receipt with every field filled in: amount 1234.5, issued 2024-03-31, currency CZK,
    // language cs. An income receipt links the issued invoice and an expense receipt the received
    // one. Nothing is written; callers change fields and then save or serialise.
    std::unique_ptr<Tpokladni_doklad> receipt(Tpokladni_doklad_smer smer, const QString& cislo)
    {
        auto d = std::make_unique<Tpokladni_doklad>();
        d->smer = smer;
        d->cislo = cislo;
        d->format_cisla = QStringLiteral("PD{RRRR}{CCC}");
        d->faktura = smer == Tpokladni_doklad_smer::prijmovy ? vydana : prijata;
        d->partner = partner;
        d->ucel_platby = QStringLiteral("Úhrada faktury 2024001");
        d->moje_firma.nazev = QStringLiteral("Moje s.r.o.");
        d->moje_firma.IC = QStringLiteral("12345678");
        d->moje_firma.platce_DPH = Tplatce_DPH::ano;
        d->partnerova_firma.nazev = QStringLiteral("Odběratel a.s.");
        d->partnerova_firma.obec = QStringLiteral("Brno");
        d->datum_vystaveni = DateTime::fromQDate(QDate(2024, 3, 31));
        // CZK and cs are the values the writer leaves out, so tests that need currency or language
        // in the file set other ones.
        d->mena = registr.Najit_menu(QStringLiteral("CZK"));
        d->jazyk = QStringLiteral("cs");
        d->castka = M("1234.5");
        // The same Cas() value is later compared with the saved file's date and the read-back
        // datum.
        d->datum = Cas();
        return d;
    }

    // The path the writer uses for a receipt: the direction's folder joined with the name made
    // from direction and number. Tests use it to check that a file exists or is absent without
    // writing one.
    QString file(Tpokladni_doklad_smer smer, const QString& cislo) const
    {
        return Slozka_pokladnich_dokladu(ctx, smer) + Nazev_souboru_pokladniho_dokladu(smer, cislo);
    }

    // A failed read is recorded as a non-fatal failure and yields an empty node, so the caller's
    // later checks still run instead of crashing.
    Xml_uzel stored(Tpokladni_doklad_smer smer, const QString& cislo) const
    {
        auto xml = Precist_xml_soubor(file(smer, cislo));
        EXPECT_TRUE(xml.ok()) << xml.error().toStdString();
        return xml.ok() ? xml.value() : Xml_uzel{};
    }

    // Writes the receipt and reads it back alone.
    const Tpokladni_doklad* roundTrip(const Tpokladni_doklad& d)
    {
        EXPECT_TRUE(Ulozit_pokladni_doklad_do_souboru(ctx, d).ok());
        // Loading rereads every receipt file in the folders. The count of one holds only while the
        // test has written a single receipt in this fixture.
        Nacist_pokladni_doklady(ctx);
        EXPECT_TRUE(hlaseni.empty());
        EXPECT_EQ(registr.pokladni_doklady().size(), 1u);
        // Returns nullptr when nothing was loaded, so callers assert before they dereference.
        return registr.pokladni_doklady().empty() ? nullptr : registr.pokladni_doklady()[0];
    }
};

// Child element names in document order, so one comparison checks both which elements were written
// and their order.
QStringList childNames(const Xml_uzel& uzel)
{
    QStringList names;
    for (const auto& d : uzel.deti)
        names << d.nazev;
    return names;
}

TEST(CashReceiptFile, AmountIsWrittenInItsShortestFormInTheDirectionsFolder)
{
    Receipts r;
    const auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "PD2024001");
    ASSERT_TRUE(Ulozit_pokladni_doklad_do_souboru(r.ctx, *d).ok());
    // Income receipts go to "in cash receipts" and expense receipts to "ex cash receipts". The
    // file name is the direction word plus the number.
    const QString path = r.path("CZ12345678/in cash receipts/prijmovy_pokladni_doklad_PD2024001.xml");
    ASSERT_TRUE(QFileInfo::exists(path));
    // The file's date is set from the receipt's datum, not from the time of writing.
    EXPECT_EQ(Datum_souboru(path), Cas());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
    // 1234.5 is written with a decimal comma and no trailing zeros.
    EXPECT_TRUE(bytes.contains("<amount>1234,5</amount>"));
    // CZK and Czech are the defaults and are left out.
    const Xml_uzel koren = r.stored(d->smer, d->cislo);
    EXPECT_EQ(koren.nazev, "cash_receipt");
    // No currency or language element appears, and the remaining elements follow this fixed order.
    EXPECT_EQ(childNames(koren), QStringList({"ID", "ID_format", "invoice", "purpose_of_payment", "my_company",
                                              "partner", "partner_ID", "amount", "date"}));
    // The invoice is written by its number and the partner by its ID. The issue date 2024-03-31 is
    // written as 20240331.
    EXPECT_EQ(koren.text_ditete(u"invoice"), "2024001");
    EXPECT_EQ(koren.text_ditete(u"partner_ID"), "Odběratel");
    EXPECT_EQ(koren.text_ditete(u"date"), "20240331");

    const auto v = r.receipt(Tpokladni_doklad_smer::vydajovy, "VD1");
    ASSERT_TRUE(Ulozit_pokladni_doklad_do_souboru(r.ctx, *v).ok());
    EXPECT_TRUE(QFileInfo::exists(r.path("CZ12345678/ex cash receipts/vydajovy_pokladni_doklad_VD1.xml")));
}

// An amount the reader would refuse is never written: the write fails with
// the reason and no file is made.
TEST(CashReceiptFile, AnAmountBeyondWhatTheReaderTakesIsNotWritten)
{
    Receipts r;
    // Each value is 1000000000000 or more in magnitude. -999999999999.9999, just below that, is
    // the boundary case checked after the loop.
    for (const char* castka : {"1000000000000", "-1000000000000", "500000000000000"}) {
        // A fresh receipt for each value, so one refusal cannot leave a changed amount behind for
        // the next.
        auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "PD2024001");
        d->castka = M(castka);
        const Result<void> zapsano = Ulozit_pokladni_doklad_do_souboru(r.ctx, *d);
        // Printing castka identifies which of the three values failed.
        ASSERT_FALSE(zapsano.ok()) << castka;
        EXPECT_EQ(zapsano.error(), Zprava_castka_mimo_rozsah());
        EXPECT_FALSE(QFileInfo::exists(r.file(d->smer, d->cislo)));
    }
    auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "PD2024001");
    // The largest magnitude with four decimals that must still be written and read back unchanged.
    d->castka = M("-999999999999.9999");
    const Tpokladni_doklad* read = r.roundTrip(*d);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->castka, M("-999999999999.9999"));
}

TEST(CashReceiptFile, MoneyTexts)
{
    const struct {
        const char* castka;
        const char* text;
    } cases[] = {{"150", "150"},         {"31.5", "31,5"}, {"0.0001", "0,0001"},
                 {"-12.3400", "-12,34"}, {"0", "0"},       {"1000000", "1000000"}};
    for (const auto& c : cases) {
        // A new fixture per case, because roundTrip expects exactly one receipt file in the
        // folder.
        Receipts r;
        auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "1");
        d->castka = M(c.castka);
        EXPECT_EQ(Zapsat_pokladni_doklad(*d).text_ditete(u"amount"), c.text);
        const Tpokladni_doklad* back = r.roundTrip(*d);
        ASSERT_TRUE(back);
        // The shortest text must read back to the same Money value, so dropping zeros loses
        // nothing.
        EXPECT_EQ(back->castka, M(c.castka)) << c.text;
    }
}

TEST(CashReceiptFile, VatLinesReplaceTheAmount)
{
    Receipts r;
    auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "PD2");
    // Arguments are rate, base and VAT: 21 % of 100 is 21.
    d->Pridat_DPH(M("21"), M("100"), M("21"));
    d->Pridat_DPH(M("12"), M("50.5"), M("6.06"));
    // A zero rate with an empty Money as its VAT still makes a full VAT_rate element.
    d->Pridat_DPH(M("0"), M("10"), Money());
    const Xml_uzel koren = Zapsat_pokladni_doklad(*d);
    // With VAT lines present the plain amount element is not written.
    EXPECT_FALSE(koren.ma_dite(u"amount"));
    const Xml_uzel& sazby = *koren.dite(u"VAT_rates");
    ASSERT_EQ(sazby.deti.size(), 3u);
    EXPECT_EQ(sazby.deti[0].nazev, "VAT_rate");
    EXPECT_EQ(childNames(sazby.deti[0]), QStringList({"rate", "base", "VAT"}));
    EXPECT_EQ(sazby.deti[0].text_ditete(u"rate"), "21");
    EXPECT_EQ(sazby.deti[0].text_ditete(u"base"), "100");
    EXPECT_EQ(sazby.deti[0].text_ditete(u"VAT"), "21");
    // Bases use the same shortest decimal-comma form as the amount: 50.5 becomes "50,5".
    EXPECT_EQ(sazby.deti[1].text_ditete(u"base"), "50,5");

    const Tpokladni_doklad* back = r.roundTrip(*d);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->sazby.size(), 3u);
    // The lines come back in the order they were added, so index i matches on both sides.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->sazby[i].procenta, d->sazby[i].procenta);
        EXPECT_EQ(back->sazby[i].zaklad, d->sazby[i].zaklad);
        EXPECT_EQ(back->sazby[i].DPH, d->sazby[i].DPH);
    }
}

TEST(CashReceiptFile, EveryFieldRoundTrips)
{
    Receipts r;
    auto d = r.receipt(Tpokladni_doklad_smer::vydajovy, "VD/2024/7");
    // EUR and sk differ from the defaults, so the writer must emit currency and language.
    d->mena = r.registr.Najit_menu("EUR");
    d->jazyk = QStringLiteral("sk");
    d->moje_firma.cast_obce = QStringLiteral("Židenice");
    // A partner VAT status other than ano or ne checks that the third enum value survives the
    // file.
    d->partnerova_firma.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    const Xml_uzel koren = Zapsat_pokladni_doklad(*d);
    EXPECT_EQ(koren.text_ditete(u"currency"), "EUR");
    EXPECT_EQ(koren.text_ditete(u"language"), "sk");

    const Tpokladni_doklad* back = r.roundTrip(*d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->smer, Tpokladni_doklad_smer::vydajovy);
    EXPECT_EQ(back->cislo, "VD/2024/7");
    EXPECT_EQ(back->format_cisla, d->format_cisla);
    EXPECT_EQ(back->faktura, r.prijata); // an expense receipt belongs to an incoming invoice
    EXPECT_EQ(back->ucel_platby, d->ucel_platby);
    EXPECT_EQ(back->moje_firma.nazev, "Moje s.r.o.");
    EXPECT_EQ(back->moje_firma.cast_obce, "Židenice");
    EXPECT_EQ(back->moje_firma.platce_DPH, Tplatce_DPH::ano);
    EXPECT_EQ(back->partnerova_firma.obec, "Brno");
    EXPECT_EQ(back->partnerova_firma.platce_DPH, Tplatce_DPH::identifikovana_osoba);
    EXPECT_EQ(back->partner, r.partner);
    EXPECT_EQ(back->datum_vystaveni, d->datum_vystaveni);
    EXPECT_EQ(back->castka, M("1234.5"));
    EXPECT_EQ(back->mena, r.registr.Najit_menu("EUR"));
    EXPECT_EQ(back->jazyk, "sk");
    EXPECT_EQ(back->datum, Cas());
}

TEST(CashReceiptFile, NumbersAreMadeSafe)
{
    Receipts r;
    // Numbers containing "..", a slash, a colon and a question mark, which a file name cannot hold
    // as they stand.
    for (const QString& cislo : {QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral("PD:1?")}) {
        auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, cislo);
        ASSERT_TRUE(Ulozit_pokladni_doklad_do_souboru(r.ctx, *d).ok());
        // Whatever the number contains, the file lands directly in the direction folder and
        // nowhere above or below it.
        EXPECT_EQ(QFileInfo(r.file(d->smer, cislo)).absolutePath(), r.path("CZ12345678/in cash receipts"));
    }
    EXPECT_FALSE(QFileInfo::exists(r.path("CZ12345678/evil.xml")));
    Nacist_pokladni_doklady(r.ctx);
    QStringList cisla;
    for (const auto& d : r.registr.pokladni_doklady())
        cisla << d->cislo;
    cisla.sort();
    // The numbers come back exactly as given; sorting removes any dependence on load order.
    EXPECT_EQ(cisla, QStringList({"../evil", "PD:1?", "a/b"}));
}

TEST(CashReceiptFile, ReceiptWithoutInvoiceNamesItsOwnPartner)
{
    Receipts r;
    auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "PD3");
    // With no invoice, the partner must come from partner_ID alone.
    d->faktura = nullptr;
    const Xml_uzel koren = Zapsat_pokladni_doklad(*d);
    // The invoice element is still written, but empty.
    EXPECT_EQ(koren.text_ditete(u"invoice"), "");
    EXPECT_EQ(koren.text_ditete(u"partner_ID"), "Odběratel");
    const Tpokladni_doklad* back = r.roundTrip(*d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->faktura, nullptr);
    EXPECT_EQ(back->partner, r.partner);
}

TEST(CashReceiptFile, ReceiptOfAnUnknownPartnerKeepsItsAmounts)
{
    // The partner was removed: the receipt still reads whole, without a partner.
    Receipts r;
    auto d = r.receipt(Tpokladni_doklad_smer::prijmovy, "PD4");
    d->faktura = nullptr;
    d->Pridat_DPH(M("21"), M("100"), M("21"));
    d->mena = r.registr.Najit_menu("EUR");
    d->jazyk = QStringLiteral("en");
    ASSERT_TRUE(Ulozit_pokladni_doklad_do_souboru(r.ctx, *d).ok());
    // The partner is removed after the file is written, so on load partner_ID names nobody.
    r.registr.Odebrat_partnera(r.partner->ID);
    Nacist_pokladni_doklady(r.ctx);
    EXPECT_TRUE(r.hlaseni.empty());
    ASSERT_EQ(r.registr.pokladni_doklady().size(), 1u);
    const Tpokladni_doklad& back = *r.registr.pokladni_doklady()[0];
    // Only the partner link is lost. The partner company block was stored in the receipt itself
    // and still reads "Odběratel a.s.".
    EXPECT_EQ(back.partner, nullptr);
    EXPECT_EQ(back.datum_vystaveni, d->datum_vystaveni);
    ASSERT_EQ(back.sazby.size(), 1u);
    EXPECT_EQ(back.sazby[0].DPH, M("21"));
    EXPECT_EQ(back.mena, r.registr.Najit_menu("EUR"));
    EXPECT_EQ(back.jazyk, "en");
    EXPECT_EQ(back.partnerova_firma.nazev, "Odběratel a.s.");
}

TEST(CashReceiptFile, LoadingClearsAndReadsIncomeBeforeExpenseByName)
{
    Receipts r;
    for (const auto& [smer, cislo] : {std::pair{Tpokladni_doklad_smer::vydajovy, "V1"},
                                      {Tpokladni_doklad_smer::prijmovy, "P2"},
                                      {Tpokladni_doklad_smer::prijmovy, "P1"}})
        ASSERT_TRUE(Ulozit_pokladni_doklad_do_souboru(r.ctx, *r.receipt(smer, cislo)).ok());
    // A receipt held only in memory. It is gone after loading, which shows that loading clears the
    // registry first.
    r.registr.Pridat_pokladni_doklad(r.receipt(Tpokladni_doklad_smer::prijmovy, "stary"));
    Nacist_pokladni_doklady(r.ctx);
    QStringList cisla;
    for (const auto& d : r.registr.pokladni_doklady())
        cisla << d->cislo;
    // Income receipts come before expense receipts, and by file name within a direction: P1
    // precedes P2 although P2 was saved first.
    EXPECT_EQ(cisla, QStringList({"P1", "P2", "V1"}));
    EXPECT_EQ(r.registr.pokladni_doklady()[2]->smer, Tpokladni_doklad_smer::vydajovy);
}

TEST(CashReceiptFile, BrokenFilesAreSkippedWithAMessage)
{
    Receipts r;
    ASSERT_TRUE(Ulozit_pokladni_doklad_do_souboru(r.ctx, *r.receipt(Tpokladni_doklad_smer::prijmovy, "OK")).ok());
    QFile good(r.file(Tpokladni_doklad_smer::prijmovy, "OK"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray valid = good.readAll();
    // Copies the valid file with one substring replaced. The check that the substring is present
    // stops a case from silently staying identical to the valid file.
    auto with = [&](const char* from, const char* to) {
        QByteArray b = valid;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    const struct {
        const char* name;
        QByteArray content;
    } broken[] = {
        {"a_prazdny.xml", ""},
        {"b_rozbity.xml", valid.left(valid.size() / 2)},
        {"c_platce.xml", with("<VAT_payer>1</VAT_payer>", "<VAT_payer>ano</VAT_payer>")},
        {"d_datum.xml", with("<date>20240331</date>", "<date>20241331</date>")},
        {"e_castka.xml", with("<amount>1234,5</amount>", "<amount>tisíc</amount>")},
        {"f_mena.xml", with("<date>", "<currency>XYZ</currency><date>")},
        {"g_kodovani.xml", with("Úhrada", "\xdahrada")},
        {"h_bez_castky.xml", with("<amount>1234,5</amount>", "")},
    };
    // Names outside the naming rule, placed in the expense folder: loading reads every file there
    // and reports each one it cannot take.
    for (const auto& b : broken)
        writeFile(r.ctx.slozka_firmy, QStringLiteral("ex cash receipts/") + b.name, b.content);

    Nacist_pokladni_doklady(r.ctx);
    ASSERT_EQ(r.registr.pokladni_doklady().size(), 1u);
    EXPECT_EQ(r.registr.pokladni_doklady()[0]->cislo, "OK");
    // One message per broken file, in file-name order, so the index i matches the array.
    ASSERT_EQ(r.hlaseni.size(), std::size(broken));
    for (size_t i = 0; i < std::size(broken); ++i) {
        EXPECT_EQ(r.hlaseni[i].titulek, "Načítání pokladních dokladů");
        EXPECT_EQ(r.hlaseni[i].text, "Nepodařilo se načíst pokladní doklad " + QString::fromLatin1(broken[i].name)
                                         + ".\n" + QString::fromUtf8(kKontaktni_veta));
    }
}

} // namespace
} // namespace zel::test
