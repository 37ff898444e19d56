// Prices, VAT recapitulations and total rounding of documents, in each of the
// variants that must print exactly the same numbers as before.

#include "core/pricing.h"

#include "core/format.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;

namespace {

Tpolozka item(const char* qty, const char* price, const char* rate, Ttyp_ceny typ = Ttyp_ceny::bez_dane)
{
    return Tpolozka(QStringLiteral("Položka"), Text_na_cislo(QString::fromLatin1(qty)), QStringLiteral("ks"), M(price),
                    M(rate), typ, Ttyp_polozky::standardni);
}

std::unique_ptr<Tfaktura> payerInvoice(std::initializer_list<Tpolozka> items, const char* unit = "0.01")
{
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->dodavatel.platce_DPH = Tplatce_DPH::ano;
    f->dodavatel.zeme = f->odberatel.zeme = QStringLiteral("Česká republika");
    f->jazyk = QStringLiteral("cs");
    f->zaokrouhleni = M(unit);
    for (const auto& i : items)
        f->Pridat_polozku(i);
    return f;
}

QString fx(Money m)
{
    return m.toFixed4();
}

} // namespace

TEST(Pricing, ItemAndRateLineFunctions)
{
    struct Case {
        Tpolozka polozka;
        const char* with_vat;
        const char* base;
    } cases[] = {
        {item("1", "100", "21"), "121.0000", "100.0000"},
        {item("3", "33.33", "21", Ttyp_ceny::s_dani), "33.3300", "82.6400"}, // 99.99 - R2(17.3536...)
        {item("2", "10.005", "21"), "12.1050", "20.0100"},                   // R2(2.10105) = 2.10
        {item("1", "100", "21", Ttyp_ceny::jen_zaklad), "100.0000", "100.0000"},
        {item("1", "-50", "12"), "-56.0000", "-50.0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fx(Cena_polozky_s_DPH(c.polozka)), c.with_vat) << c.polozka.cena.toFixed4().toStdString();
        EXPECT_EQ(fx(Zaklad_polozky(c.polozka)), c.base) << c.polozka.cena.toFixed4().toStdString();
    }
    EXPECT_EQ(fx(Zaklad_sazby({M("21"), M("121"), Ttyp_ceny::s_dani})), "100.0000");
    EXPECT_EQ(fx(Cena_sazby({M("21"), M("121"), Ttyp_ceny::s_dani})), "121.0000");
    EXPECT_EQ(fx(Zaklad_sazby({M("21"), M("100"), Ttyp_ceny::bez_dane})), "100.0000");
    EXPECT_EQ(fx(Cena_sazby({M("21"), M("100.05"), Ttyp_ceny::bez_dane})), "121.0600");
}

TEST(Pricing, ZbytekAndTotalRounding)
{
    EXPECT_EQ(fx(Zbytek(M("10.26"), M("0.5"))), "0.2600");
    EXPECT_EQ(fx(Zbytek(M("-10.7"), M("1"))), "-0.7000");
    struct Case {
        const char* total;
        const char* unit;
        const char* difference;
        const char* rounded;
    } cases[] = {
        {"1234.40", "1", "-0.4000", "1234.0000"},    {"1234.50", "1", "0.5000", "1235.0000"},
        {"10.26", "0.5", "0.2400", "10.5000"},       {"10.24", "0.5", "-0.2400", "10.0000"},
        {"-10.70", "1", "0.7000", "-10.0000"},       {"-10.20", "1", "0.2000", "-10.0000"},
        {"1234.567", "0.01", "0.0000", "1234.5670"}, // unit 0.01 or less: no rounding
        {"1234.567", "0", "0.0000", "1234.5670"},    {"1234.00", "1", "0.0000", "1234.0000"},
        {"7.30", "5", "-2.3000", "5.0000"},
    };
    for (const auto& c : cases) {
        const auto z = Zaokrouhlit_celek(M(c.total), M(c.unit));
        EXPECT_EQ(fx(z.rozdil), c.difference) << c.total << " / " << c.unit;
        EXPECT_EQ(fx(z.celkem), c.rounded) << c.total << " / " << c.unit;
    }
}

TEST(Pricing, StoredDocumentTotal)
{
    const Registr& r = test::shipped();
    // Prices typed with VAT count as typed: 3 x 33.33 is 99.99, whatever the
    // net unit price rounds to.
    auto f = payerInvoice({item("3", "33.33", "21", Ttyp_ceny::s_dani)});
    EXPECT_EQ(fx(Cena_dokladu(*f, r)), "99.9900");
    auto many = payerInvoice({item("1000", "33.33", "21", Ttyp_ceny::s_dani)});
    EXPECT_EQ(fx(Cena_dokladu(*many, r)), "33330.0000");
    // Prices without VAT get the VAT of the rate's lines together, to four decimals.
    auto net = payerInvoice({item("3", "0.33", "21"), item("1", "0.01", "21")});
    EXPECT_EQ(fx(Cena_dokladu(*net, r)), "1.2100"); // 1.00 + 0.21
    auto single = payerInvoice({item("1", "100", "21")});
    EXPECT_EQ(fx(Cena_dokladu(*single, r)), "121.0000");
    // "jen základ" counts into the base but carries no VAT.
    auto onlyBase = payerInvoice({item("1", "100", "21", Ttyp_ceny::jen_zaklad)});
    EXPECT_EQ(fx(Cena_dokladu(*onlyBase, r)), "100.0000");
    // A non-payer: the prices with VAT times quantities, in order.
    auto nonPayer = payerInvoice({item("2.5", "10.01", "0"), item("1", "0.005", "0")});
    nonPayer->dodavatel.platce_DPH = Tplatce_DPH::ne;
    EXPECT_EQ(fx(Cena_dokladu(*nonPayer, r)), "25.0300");
    // Entry by totals: bez_dane lines carry unrounded VAT; without lines the typed price.
    auto byTotals = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    byTotals->smer = Tsmer::prichozi;
    byTotals->odberatel.platce_DPH = Tplatce_DPH::ano;
    byTotals->Pridat_sazbu({M("21"), M("100.01"), Ttyp_ceny::bez_dane}); // 100.01 + 21.0021
    byTotals->Pridat_sazbu({M("12"), M("112"), Ttyp_ceny::s_dani});
    EXPECT_EQ(fx(Cena_dokladu(*byTotals, r)), "233.0121");
    byTotals->sazby.clear();
    byTotals->cena = M("999.99");
    EXPECT_EQ(fx(Cena_dokladu(*byTotals, r)), "999.9900");
}

TEST(Pricing, IdentifiedPersonRule)
{
    const Registr& r = test::shipped();
    struct Case {
        const char* customerCountry;
        const char* language;
        bool withVat;
    } cases[] = {
        {"Slovenská republika", "cs", true},     // another EU country
        {"Slovenská republika", "en", true},     // the Czech list decides, whatever the language
        {"Česká republika", "cs", false},        // same country
        {"Spojené státy americké", "cs", false}, // outside the EU
        {"Atlantida", "cs", false},              // not in the list
    };
    for (const auto& c : cases) {
        auto f = payerInvoice({item("1", "100", "21")});
        f->dodavatel.platce_DPH = Tplatce_DPH::identifikovana_osoba;
        f->odberatel.zeme = QString::fromUtf8(c.customerCountry);
        f->jazyk = QString::fromLatin1(c.language);
        EXPECT_EQ(Je_dodavatel_platce(*f, r), c.withVat) << c.customerCountry << " " << c.language;
        EXPECT_EQ(Doklad_s_DPH(*f, r), c.withVat) << c.customerCountry;
        EXPECT_EQ(fx(Rekapitulace_dokladu(*f, r, Ucel_rekapitulace::pdf).celkem), c.withVat ? "121.0000" : "100.0000")
            << c.customerCountry;
    }
    // Incoming: the supplier's status decides.
    Tfirma supplier, own;
    supplier.platce_DPH = Tplatce_DPH::ano;
    EXPECT_TRUE(Pocita_s_DPH(Tsmer::prichozi, &supplier, &own, Jazyk_zemi(r)));
    EXPECT_FALSE(Pocita_s_DPH(Tsmer::prichozi, nullptr, &own, Jazyk_zemi(r)));
}

TEST(Pricing, RecapitulationOfPdfAndPanel)
{
    const Registr& r = test::shipped();
    // Two rates, unit 1: 121.00 + 56.00 ... make a remainder: 3 x 33.33 s_dani and 1 x 10.10 at 12 %.
    auto f = payerInvoice({item("3", "33.33", "21", Ttyp_ceny::s_dani), item("1", "10.10", "12")}, "1");
    // Groups in hundredths, base and VAT leading: 12 %: base 10.10, VAT R2(1.212) = 1.21, price 11.31;
    // 21 %: base R2(82.6365) = 82.64, VAT R2(17.3544) = 17.35, price 99.99.
    const Rekapitulace pdf = Rekapitulace_dokladu(*f, r, Ucel_rekapitulace::pdf);
    ASSERT_TRUE(pdf.s_DPH);
    ASSERT_EQ(pdf.skupiny.size(), 3u); // the 0 % rounding line first
    EXPECT_EQ(pdf.skupiny[0].klic, "0,0");
    EXPECT_EQ(pdf.skupiny[1].klic, "12,0");
    EXPECT_EQ(pdf.skupiny[2].klic, "21,0");
    EXPECT_EQ(fx(pdf.cena_pred_zaokrouhleni), "111.3020"); // 99.99 + 10.10 + 1.212
    EXPECT_EQ(fx(pdf.zaokrouhleni), "-0.3000");
    EXPECT_EQ(fx(pdf.celkem), "111.0000");
    ASSERT_EQ(pdf.korekce.size(), 1u);
    // The rounding line holds the whole difference.
    EXPECT_EQ(fx(pdf.korekce[0].castky.cena), "-0.3000");
    EXPECT_EQ(fx(pdf.skupiny[0].castky.zaklad), "-0.3000");
    EXPECT_EQ(fx(pdf.skupiny[2].castky.cena), "99.9900") << "the rate groups keep their amounts";

    const Rekapitulace panel = Rekapitulace_dokladu(*f, r, Ucel_rekapitulace::panel);
    ASSERT_EQ(panel.skupiny.size(), 2u);
    EXPECT_TRUE(panel.korekce.empty());
    EXPECT_EQ(fx(panel.skupiny[0].castky.cena), "11.2800");
    EXPECT_EQ(fx(panel.skupiny[0].castky.DPH), "1.2100"); // R2(11.28 * 12 / 112)
    EXPECT_EQ(fx(panel.skupiny[1].castky.cena), "99.7200");
    EXPECT_EQ(fx(panel.skupiny[1].castky.DPH), "17.3100"); // R2(99.72 * 21 / 121)

    // Another unit: corrections per rate with the differences new - old.
    f->zaokrouhleni = M("0.5");
    const Rekapitulace half = Rekapitulace_dokladu(*f, r, Ucel_rekapitulace::pdf);
    EXPECT_EQ(fx(half.celkem), "111.5000");
    ASSERT_EQ(half.korekce.size(), 2u);
    EXPECT_EQ(half.korekce[0].klic, "12,0");
    Money sum;
    for (const auto& k : half.korekce)
        sum += k.castky.cena;
    EXPECT_EQ(fx(sum), "0.2000") << "the corrections of the prices add up to the rounded groups";
}

TEST(Pricing, StatedRecapitulationAddsUp)
{
    // Every line's base + VAT = price, the lines add up to the total, and the
    // VAT is the rate of the stated (taxed) base. The third case rounds three
    // groups of about 11 by -0.04: each share rounds to -0.01, and the largest
    // group takes the missing hundredth.
    const Registr& r = test::shipped();
    const struct {
        std::vector<Tpolozka> items;
        const char* unit;
        const char* total;
    } cases[] = {
        {{item("1", "98328.6149", "12"), item("1", "57334.5", "21"), item("1", "1568", "0")}, "0.01", "181070.7900"},
        {{item("3", "33.33", "21", Ttyp_ceny::s_dani), item("1", "10.10", "12")}, "0.5", "111.5000"},
        {{item("1", "10.01", "21"), item("1", "10.01", "12"), item("1", "10.02", "0")}, "0.1", "33.3000"},
        {{item("7", "0.33", "21"), item("1", "100", "21", Ttyp_ceny::jen_zaklad), item("2", "0.99", "12")},
         "0.5",
         "105.0000"},
    };
    for (const auto& c : cases) {
        auto f = payerInvoice({}, c.unit);
        for (const auto& i : c.items)
            f->Pridat_polozku(i);
        for (auto ucel : {Ucel_rekapitulace::pdf, Ucel_rekapitulace::panel}) {
            const Rekapitulace rk = Rekapitulace_dokladu(*f, r, ucel);
            const std::string where = std::string(c.unit) + (ucel == Ucel_rekapitulace::pdf ? " pdf" : " panel");
            EXPECT_EQ(fx(rk.celkem), c.total) << where;
            Money base, vat, price;
            for (const auto& g : rk.skupiny) {
                EXPECT_EQ(g.castky.zaklad + g.castky.DPH, g.castky.cena) << where << " " << g.klic.toStdString();
                EXPECT_EQ(R2(Exact(g.castky.zaklad)), g.castky.zaklad) << where;
                EXPECT_EQ(R2(Exact(g.castky.DPH)), g.castky.DPH) << where;
                base += g.castky.zaklad;
                vat += g.castky.DPH;
                price += g.castky.cena;
            }
            EXPECT_EQ(price, rk.celkem) << where;
            EXPECT_EQ(base, rk.zaklad) << where;
            EXPECT_EQ(vat, rk.DPH) << where;
            Money corrections;
            for (const auto& k : rk.korekce)
                corrections += k.castky.cena;
            EXPECT_EQ(corrections, ucel == Ucel_rekapitulace::pdf ? rk.zaokrouhleni : Money()) << where;
        }
    }
    // Without rounding the VAT is the taxed base's in hundredths, R2(98 328.6149 * 12 %) = 11 799.43,
    // the price the amount to pay, R2(110 128.0487) = 110 128.05, and the base takes the hundredth over.
    auto f = payerInvoice({item("1", "98328.6149", "12")});
    const Rekapitulace rk = Rekapitulace_dokladu(*f, r, Ucel_rekapitulace::pdf);
    EXPECT_EQ(fx(rk.skupiny[0].castky.zaklad), "98328.6200");
    EXPECT_EQ(fx(rk.skupiny[0].castky.DPH), "11799.4300");
    EXPECT_EQ(fx(rk.skupiny[0].castky.cena), "110128.0500");
    EXPECT_EQ(fx(rk.celkem), "110128.0500");
    // Two prices with VAT at 21 % and one without at 12 %: the typed 100,00 stays 100,00,
    // its VAT R2(100 * 21 / 121) = 17.36 (a base of 2 x R4(50 / 1.21) would carry 17.35).
    auto typed = payerInvoice({item("2", "50", "21", Ttyp_ceny::s_dani), item("1", "100", "12")});
    const Rekapitulace tr = Rekapitulace_dokladu(*typed, r, Ucel_rekapitulace::pdf);
    ASSERT_EQ(tr.skupiny.size(), 2u);
    EXPECT_EQ(fx(tr.skupiny[1].castky.cena), "100.0000");
    EXPECT_EQ(fx(tr.skupiny[1].castky.DPH), "17.3600");
    EXPECT_EQ(fx(tr.skupiny[1].castky.zaklad), "82.6400");
    EXPECT_EQ(fx(tr.celkem), "212.0000");
    // A group of reverse-charge lines only keeps no VAT when the rounding moves into it.
    auto reverse = payerInvoice({item("1", "100.30", "21", Ttyp_ceny::jen_zaklad)}, "0.5");
    const Rekapitulace rr = Rekapitulace_dokladu(*reverse, r, Ucel_rekapitulace::panel);
    EXPECT_EQ(fx(rr.skupiny[0].castky.DPH), "0.0000");
    EXPECT_EQ(fx(rr.skupiny[0].castky.zaklad), "100.5000");
    // Entry by totals: a base's VAT in hundredths too.
    auto byTotals = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    byTotals->smer = Tsmer::prichozi;
    byTotals->dodavatel.platce_DPH = Tplatce_DPH::ano;
    byTotals->Pridat_sazbu({M("21"), M("100.01"), Ttyp_ceny::bez_dane});
    const Rekapitulace bt = Rekapitulace_dokladu(*byTotals, r, Ucel_rekapitulace::panel);
    ASSERT_EQ(bt.skupiny.size(), 1u);
    EXPECT_EQ(fx(bt.skupiny[0].castky.DPH), "21.0000");
    EXPECT_EQ(fx(bt.celkem), "121.0100");
}

TEST(Pricing, NetUnitPriceAndLineBase)
{
    EXPECT_EQ(fx(Cista_cena_polozky(item("3", "33.33", "21", Ttyp_ceny::s_dani))), "27.5455");
    // The line value first, then its base: R4(99.99 / 1.21).
    EXPECT_EQ(fx(Zaklad_radku_polozky(item("3", "33.33", "21", Ttyp_ceny::s_dani))), "82.6364");
    EXPECT_EQ(fx(Cista_cena_polozky(item("2", "10.005", "21"))), "10.0050");
    EXPECT_EQ(fx(Zaklad_radku_polozky(item("2", "10.005", "21", Ttyp_ceny::jen_zaklad))), "20.0100");
}

TEST(Pricing, DayOfTheExchangeRate)
{
    auto f = payerInvoice({item("1", "100", "21")});
    f->datum_vystaveni = DateTime::fromQDate(QDate(2025, 6, 20));
    EXPECT_EQ(Den_kurzu_dokladu(*f), QDate(2025, 6, 20));
    f->DUZP = DateTime::fromQDate(QDate(2025, 6, 19));
    EXPECT_EQ(Den_kurzu_dokladu(*f), QDate(2025, 6, 19));
}

TEST(Pricing, JenZakladCarriesNoVatOnThePageNorInTheDocument)
{
    // A "jen základ" row states its base as its price: the page, the PDF and
    // the amount to pay agree.
    const auto row = Spocitat_radek_polozky(Quantity(1), QStringLiteral("100"), Ttyp_ceny::jen_zaklad, M("21"), true);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cena_text(), "100,00");
    EXPECT_EQ(row->zaklad_text(), "100,00");
    auto f = payerInvoice({item("1", "100", "21", Ttyp_ceny::jen_zaklad)});
    const Celkove_castky page = Celkove_castky_dokladu(*f, test::shipped());
    EXPECT_EQ(fx(page.DPH), "0.0000");
    EXPECT_EQ(fx(page.cena), "100.0000");
    EXPECT_EQ(fx(Rekapitulace_dokladu(*f, test::shipped(), Ucel_rekapitulace::pdf).celkem), "100.0000");
}

TEST(Pricing, InvoicePageRowsAndTotals)
{
    // 3 x 33.33 s daní: the line price 99.99 and the base R4(99.99 / 1.21).
    const auto row =
        Spocitat_radek_polozky(Text_na_cislo("3"), QStringLiteral("33,33"), Ttyp_ceny::s_dani, M("21"), true);
    ASSERT_TRUE(row);
    EXPECT_EQ(fx(*row->zaklad), "82.6364");
    EXPECT_EQ(fx(row->cena), "99.9900");
    EXPECT_FALSE(Spocitat_radek_polozky(Quantity(1), QStringLiteral("12.50"), Ttyp_ceny::bez_dane, M("21"), true))
        << "a point is no decimal separator: the row shows an empty price";
    const auto nonPayer =
        Spocitat_radek_polozky(Quantity(2), QStringLiteral("1 000,5"), Ttyp_ceny::bez_dane, M("0"), false);
    ASSERT_TRUE(nonPayer);
    EXPECT_FALSE(nonPayer->zaklad);
    EXPECT_EQ(nonPayer->cena_text(), "2 001,00");

    // Two rate groups and unit 1: prices and VAT of the groups stay, the base
    // total takes the rounding, as on the PDF's 0 % line.
    const Registr& r = test::shipped();
    auto f = payerInvoice({item("1", "100", "21"), item("1", "10.10", "12")}, "1");
    const auto t = Celkove_castky_dokladu(*f, r);
    EXPECT_EQ(fx(t.DPH), "22.2100"); // 21.00 + 1.21
    EXPECT_EQ(fx(t.rozdil), "-0.3100");
    EXPECT_EQ(fx(t.cena), "132.0000");
    EXPECT_EQ(fx(t.zaklad + t.DPH), "132.0000") << "base and VAT still add up to the rounded total";

    // Entry by totals with VAT: groups in row order.
    auto byTotals = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    byTotals->smer = Tsmer::prichozi;
    byTotals->dodavatel.platce_DPH = byTotals->odberatel.platce_DPH = Tplatce_DPH::ano;
    byTotals->Pridat_sazbu({M("21"), M("100"), Ttyp_ceny::bez_dane});
    byTotals->Pridat_sazbu({M("12"), M("56"), Ttyp_ceny::s_dani});
    const auto bt = Celkove_castky_dokladu(*byTotals, r);
    ASSERT_EQ(bt.skupiny.size(), 2u);
    EXPECT_EQ(bt.skupiny[0].klic, "21,0");
    EXPECT_EQ(fx(bt.DPH), "27.0000");
    EXPECT_EQ(fx(bt.cena), "177.0000");
    // Without VAT lines and items: the typed price, rounded to the document's unit.
    auto plain = payerInvoice({}, "0.5");
    plain->dodavatel.platce_DPH = Tplatce_DPH::ne;
    plain->cena = M("10.26");
    EXPECT_EQ(fx(Celkove_castky_dokladu(*plain, r).cena), "10.5000");
    EXPECT_EQ(fx(Castka_k_uhrade(*plain, r)), "10.5000");
}

TEST(Pricing, VatRowsOfEntryByTotals)
{
    const auto fromBase = Sazba_ze_zakladu(QStringLiteral("100"), M("21"));
    EXPECT_EQ(fromBase.DPH_text, "21,00");
    EXPECT_EQ(fromBase.cena_text, "121,00");
    const auto fromPrice = Sazba_z_ceny(QStringLiteral("121"), M("21"));
    EXPECT_EQ(fromPrice.DPH_text, "21,00");
    EXPECT_EQ(fromPrice.zaklad_text, "100,00");
    const auto invalid = Sazba_z_ceny(QStringLiteral("12x"), M("21"));
    EXPECT_TRUE(invalid.DPH_text.isEmpty());
    EXPECT_TRUE(invalid.zaklad_text.isEmpty());
    const auto stored = Zobrazit_ulozenou_sazbu({M("21"), M("100.5"), Ttyp_ceny::s_dani});
    EXPECT_EQ(stored.cena_text, "100,5");
    EXPECT_EQ(stored.DPH_text, "17,44"); // R2(100.5 * 21 / 121) = 17.44
    EXPECT_EQ(stored.zaklad_text, "83,06");
    const auto zero = Zobrazit_ulozenou_sazbu({M("0"), M("80"), Ttyp_ceny::bez_dane});
    EXPECT_EQ(zero.DPH_text, "0,00");
    EXPECT_EQ(zero.cena_text, "80");
}

TEST(Pricing, RoundingFieldLimits)
{
    Tmena czk;
    czk.nejmensi_platidlo = M("1");
    const auto cash = Nastavit_zaokrouhlovani(false, czk);
    EXPECT_EQ(fx(cash.minimum), "1.0000");
    EXPECT_EQ(fx(cash.velky_krok), "10.0000");
    EXPECT_EQ(fx(Nastavit_zaokrouhlovani(true, czk).minimum), "0.0100");
    for (const char* ok : {"1", "2", "5"})
        EXPECT_TRUE(Prijmout_zaokrouhleni(M(ok), false, czk)) << ok;
    EXPECT_FALSE(Prijmout_zaokrouhleni(M("0.5"), false, czk));
    EXPECT_TRUE(Prijmout_zaokrouhleni(M("0.5"), true, czk));
    EXPECT_FALSE(Prijmout_zaokrouhleni(M("1000.01"), true, czk));
}

TEST(Pricing, RateKeys)
{
    EXPECT_EQ(Klic_sazby(M("0")), "00,0");
    EXPECT_EQ(Klic_sazby(M("5")), "05,0");
    EXPECT_EQ(Klic_sazby(M("21")), "21,0");
    EXPECT_EQ(Klic_sazby(M("12.25")), "12,3");
    EXPECT_EQ(Klic_sazby(M("100")), "100,0");
    // Rates that agree to one decimal share a group; groups come out by ascending rate.
    auto f =
        payerInvoice({item("1", "10", "21"), item("1", "10", "21.04"), item("1", "10", "100"), item("1", "10", "5")});
    const auto recap = Rekapitulace_dokladu(*f, test::shipped(), Ucel_rekapitulace::pdf);
    ASSERT_EQ(recap.skupiny.size(), 3u);
    EXPECT_EQ(recap.skupiny[0].klic, "05,0");
    EXPECT_EQ(recap.skupiny[1].klic, "21,0");
    EXPECT_EQ(fx(recap.skupiny[1].castky.zaklad), "20.0000");
    EXPECT_EQ(recap.skupiny[2].klic, "100,0");
}

TEST(Pricing, OfferedPriceTypes)
{
    using T = Ttyp_ceny;
    using V = std::vector<T>;
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, false, true, true), V({T::bez_dane}));
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, true, false, false), V({T::bez_dane, T::s_dani}));
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, true, true, false), V({T::bez_dane, T::s_dani, T::jen_zaklad}));
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, true, false, true), V({T::bez_dane, T::s_dani, T::jen_zaklad}));
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::zalohova, true, true, true), V({T::bez_dane, T::s_dani}));
}
