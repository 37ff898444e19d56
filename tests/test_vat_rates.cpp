// Which VAT rates a document's rate boxes offer: the rates of the country
// whose VAT the document carries (never the Czech and Slovak lists merged),
// 0, and the rates the stored document already has.

#include "core/vat_rates.h"

#include "core/model.h"
#include "core/registry.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const char* const kCR = "Česká republika";
const char* const kSR = "Slovenská republika";

// Builds a plain document with only the direction and the two parties' countries set. Everything
// else stays as Vytvorit_fakturu leaves it, and an empty country string stands for a party not
// chosen yet.
std::unique_ptr<Tfaktura> doklad(Tsmer smer, const char* dodavatel, const char* odberatel)
{
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->smer = smer;
    f->dodavatel.zeme = QString::fromUtf8(dodavatel);
    f->odberatel.zeme = QString::fromUtf8(odberatel);
    return f;
}

} // namespace

TEST(VatRates, ADocumentIsOfferedTheRatesOfTheCountryWhoseVatItCarries)
{
    const Registr& r = shipped();
    const QStringList cz{"0", "12", "21"};
    const QStringList sk{"0", "5", "19", "23"};
    const QStringList vse{"0", "5", "12", "19", "21", "23"};
    const struct {
        const char* nazev;
        Tsmer smer;
        const char* dodavatel;
        const char* odberatel;
        QStringList nabidka;
        const char* vychozi;
    } pripady[] = {
        {"a Czech company's invoice to a Slovak customer", Tsmer::odchozi, kCR, kSR, cz, "21"},
        {"a Czech company's invoice, no customer yet", Tsmer::odchozi, kCR, "", cz, "21"},
        {"a Slovak company's invoice to a Czech customer", Tsmer::odchozi, kSR, kCR, sk, "23"},
        {"a Slovak supplier's invoice received by a Czech company", Tsmer::prichozi, kSR, kCR, sk, "23"},
        {"a Czech supplier's invoice received by a Slovak company", Tsmer::prichozi, kCR, kSR, cz, "21"},
        {"a German supplier: the own company's rates", Tsmer::prichozi, "Německo", kCR, cz, "21"},
        {"no supplier chosen yet: the own company's rates", Tsmer::prichozi, "", kCR, cz, "21"},
        {"an own company in a country without a list", Tsmer::odchozi, "Rakousko", kCR, vse, "23"},
        {"an unknown country name", Tsmer::odchozi, "Atlantida", "", vse, "23"},
    };
    // The table shows the rule. An outgoing document takes its supplier's list. An incoming one
    // takes the supplier's list when that country has one, and otherwise the customer's. A country
    // without a list, or an unknown name, gets every rate. In each case here the default is the
    // highest rate offered.
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazev);
        const auto f = doklad(c.smer, c.dodavatel, c.odberatel);
        EXPECT_EQ(Nabizene_sazby_DPH(r, *f), c.nabidka);
        EXPECT_EQ(Vychozi_sazba_DPH(r, *f), M(c.vychozi));
    }
    // An incoming document from a German supplier falls back to the Slovak customer's country. An
    // outgoing one with a German supplier has no country, which is what leads to the full list.
    EXPECT_EQ(Zeme_sazeb_dokladu(r, *doklad(Tsmer::prichozi, "Německo", kSR)), "SK");
    EXPECT_EQ(Zeme_sazeb_dokladu(r, *doklad(Tsmer::odchozi, "Německo", kSR)), QString())
        << "an outgoing document carries only its own company's VAT";
}

// The page's document has no items, yet the stored one's rates join the offer. These are the item
// rates 15, 21 and 10.5 and the summary rate 9, merged with the Czech list and 0.
TEST(VatRates, TheStoredDocumentsOwnRatesStayOnOffer)
{
    const Registr& r = shipped();
    auto ulozeny = doklad(Tsmer::odchozi, kCR, kCR);
    ulozeny->Pridat_polozku(Tpolozka(QStringLiteral("Stará sazba"), Quantity::fromWhole(1), QString(), M("100"),
                                     M("15"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    ulozeny->Pridat_polozku(Tpolozka(QStringLiteral("Dnešní"), Quantity::fromWhole(1), QString(), M("100"), M("21"),
                                     Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    ulozeny->Pridat_polozku(Tpolozka(QStringLiteral("Desetina"), Quantity::fromWhole(1), QString(), M("100"), M("10.5"),
                                     Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    ulozeny->sazby = {TDPH_sazba1(M("9"), M("100"), Ttyp_ceny::bez_dane)};
    const auto na_strance = doklad(Tsmer::odchozi, kCR, kCR);
    // The result is sorted by value and 21 appears once. 10.5 is shown with a decimal comma as
    // "10,5".
    EXPECT_EQ(Nabizene_sazby_DPH(r, *na_strance, ulozeny.get()), QStringList({"0", "9", "10,5", "12", "15", "21"}));
    // The default stays the country's basic rate.
    EXPECT_EQ(Vychozi_sazba_DPH(r, *na_strance), M("21"));
}

// Starts from an empty Registr with hand-set lists, so nothing depends on the shipped data.
TEST(VatRates, ACountrysListIsReadByValue)
{
    Registr r;
    r.sazby_DPH = {"5", "12", "19", "21", "23"};
    r.sazby_DPH_zemi["CZ"] = {"21", "12", "21"};
    // Duplicates go and the order is by value: {21, 12, 21} becomes {12, 21}.
    EXPECT_EQ(Sazby_DPH_zeme(r, "CZ"), QStringList({"12", "21"}));
    EXPECT_TRUE(Sazby_DPH_zeme(r, "SK").isEmpty());
    // An unknown or empty country code gives an empty list, not the general one.
    EXPECT_TRUE(Sazby_DPH_zeme(r, QString()).isEmpty());
    // The general list is returned with 0 added in front.
    EXPECT_EQ(Vsechny_sazby_DPH(r), QStringList({"0", "5", "12", "19", "21", "23"}));
    // Without any list there is still the rate 0.
    EXPECT_EQ(Nabizene_sazby_DPH(Registr(), *doklad(Tsmer::odchozi, kCR, kCR)), QStringList{"0"});
}
