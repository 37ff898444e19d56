// Cash receipts built from their documents: the amount a customer really
// paid, VAT lines that add up to it, the final rounding, and a second issue
// that keeps the number.

#include "core/cash_receipt.h"

#include "core/pricing.h"
#include "core/registry.h"
#include "support/fixtures.h"
#include "support/invoices.h"

#include <gtest/gtest.h>

#include <map>

using namespace zel;
using zel::test::M;

namespace {

// Builds cash receipts from invoices in the reference registry and compares them with the
// invoice's own figures. Vystavit_pokladni_doklad issues a receipt from params() and registers it,
// while Spocitat_castku_pokladniho_dokladu only fills the amount and the per-rate lines of a bare
// Tpokladni_doklad. linesTotal and the two byRate overloads reduce a receipt and a Rekapitulace to
// comparable sums, so a test can require that the lines add up to castka and match the PDF
// recapitulation rate by rate. params() fixes a 'now' that has milliseconds, which the first test
// expects to be cut off.
Parametry_pokladniho_dokladu params()
{
    Parametry_pokladniho_dokladu p;
    p.moje_firma.nazev = QStringLiteral("Zahradnictví Lípa s.r.o.");
    p.format_cisla = QStringLiteral("PP{R}{PPPP}");
    p.ted = DateTime::fromQDateTime(QDateTime(QDate(2025, 4, 2), QTime(10, 15, 30, 250)));
    return p;
}

// Sums base plus VAT over every line; the tests require this to equal castka exactly, rounding
// included.
Money linesTotal(const Tpokladni_doklad& d)
{
    Money sum;
    for (const auto& s : d.sazby)
        sum += s.zaklad + s.DPH;
    return sum;
}

// Base and VAT per rate, a line without VAT counted under rate 0.
using Po_sazbach = std::map<std::int64_t, std::pair<Money, Money>>;

// Keys by the rate's units, except that a line with zero VAT goes under key 0 whatever its rate.
// Rounding lines and genuine zero-rate lines are therefore pooled the same way.
Po_sazbach byRate(const Tpokladni_doklad& d)
{
    Po_sazbach out;
    for (const auto& s : d.sazby) {
        auto& [base, vat] = out[s.DPH.isZero() ? 0 : s.procenta.units()];
        base += s.zaklad;
        vat += s.DPH;
    }
    return out;
}

// Uses the same keying for the recapitulation groups, so the two maps are equal only when every
// rate's base and VAT agree.
Po_sazbach byRate(const Rekapitulace& r)
{
    Po_sazbach out;
    for (const auto& g : r.skupiny) {
        auto& [base, vat] = out[g.castky.DPH.isZero() ? 0 : g.procenta.units()];
        base += g.castky.zaklad;
        vat += g.castky.DPH;
    }
    return out;
}

} // namespace

// For a non-payer rounded to whole units, 1234.56 becomes 1235 with no VAT lines. The receipt is
// numbered PP250001 from the format and the year of params().ted, and is issued on that day with
// the milliseconds dropped.
TEST(CashReceipt, NonPayerRoundsToTheUnitWithoutLines)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.dodavatel.platce_DPH = Tplatce_DPH::ne;
    f.forma_uhrady = Tforma_uhrady::hotovost;
    f.zaokrouhleni = M("1");
    f.polozky.clear();
    f.Pridat_polozku(
        Tpolozka("Práce", Quantity(1), "", M("1234.56"), M("0"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    auto receipt = Vystavit_pokladni_doklad(*r, f, params());
    ASSERT_TRUE(receipt.ok());
    const Tpokladni_doklad& d = *receipt.value();
    EXPECT_EQ(d.castka, M("1235"));
    EXPECT_TRUE(d.sazby.empty());
    EXPECT_EQ(d.smer, Tpokladni_doklad_smer::prijmovy);
    EXPECT_EQ(d.cislo, "PP250001");
    EXPECT_EQ(d.ucel_platby, "Úhrada faktury 2025001");
    EXPECT_EQ(d.datum_vystaveni, DateTime::fromQDate(QDate(2025, 4, 2)));
    EXPECT_EQ(d.datum.toQDateTime().time().msec(), 0);
}

// An incoming invoice given only by rate totals yields an outgoing receipt: one line with a base
// of 1000 at 21 % and VAT of 210, 1210 in all.
TEST(CashReceipt, IncomingDocumentByTotals)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.smer = Tsmer::prichozi;
    f.polozky.clear();
    f.Pridat_sazbu(TDPH_sazba1(M("21"), M("1000"), Ttyp_ceny::bez_dane));
    auto receipt = Vystavit_pokladni_doklad(*r, f, params());
    ASSERT_TRUE(receipt.ok());
    const Tpokladni_doklad& d = *receipt.value();
    EXPECT_EQ(d.smer, Tpokladni_doklad_smer::vydajovy);
    ASSERT_EQ(d.sazby.size(), 1u);
    EXPECT_EQ(d.sazby[0].zaklad, M("1000"));
    EXPECT_EQ(d.sazby[0].DPH, M("210"));
    EXPECT_EQ(d.castka, M("1210"));
}

TEST(CashReceipt, LinesAddUpToTheAmountPaid)
{
    // Rate groups, rounding units and a reverse-charge group: the lines
    // must always add up to the amount, and no VAT appears that the document
    // did not charge.
    const struct {
        const char* unit;
        bool reverse;
        const char* amount;
    } cases[] = {
        {"0.01", false, "1924.48"},
        {"1", false, "1924"},
        {"0.5", false, "1924.5"},
        {"1", true, "1924"},
    };
    for (const auto& c : cases) {
        auto r = test::referenceRegistry();
        Tfaktura& f = test::addInvoice(*r);
        f.forma_uhrady = Tforma_uhrady::hotovost;
        f.zaokrouhleni = M(c.unit);
        if (c.reverse)
            f.Pridat_polozku(Tpolozka("Subdodávka", Quantity(1), "", M("1000"), M("21"), Ttyp_ceny::jen_zaklad,
                                      Ttyp_polozky::standardni));
        Tpokladni_doklad d;
        Spocitat_castku_pokladniho_dokladu(d, f, *r);
        // A jen_zaklad line adds only its base, so the reverse case expects 1924 + 1000 = 2924 and
        // no 21 % VAT.
        const Money expected = c.reverse ? M(c.amount) + M("1000") : M(c.amount);
        EXPECT_EQ(d.castka, expected) << c.unit;
        EXPECT_EQ(linesTotal(d), d.castka) << c.unit << (c.reverse ? " reverse" : "");
        // A line at a non-zero rate must carry VAT, so rounding and reverse-charge amounts can
        // only appear under rate 0.
        for (const auto& s : d.sazby)
            EXPECT_TRUE(s.procenta.isZero() || !s.DPH.isZero());
    }
}

TEST(CashReceipt, FullPaymentStatesTheDocumentsOwnRecapitulation)
{
    // The receipt of the whole amount carries the base and VAT per rate that
    // the document's PDF prints, with its rounding; never figures recomputed
    // a few hundredths away.
    for (const char* unit : {"0.01", "1", "0.5"}) {
        for (const char* paid : {"", "1", "20250320"}) {
            auto r = test::referenceRegistry();
            Tfaktura& f = test::addInvoice(*r);
            f.forma_uhrady = Tforma_uhrady::hotovost;
            f.zaokrouhleni = M(unit);
            f.Pridat_polozku(Tpolozka("Hnojivo", Quantity(7), "kg", M("38.90"), M("12"), Ttyp_ceny::s_dani,
                                      Ttyp_polozky::standardni));
            // The recapitulation is taken with the pdf purpose before any payment state is set,
            // and serves as the per-rate reference.
            const Rekapitulace rk = Rekapitulace_dokladu(f, *r, Ucel_rekapitulace::pdf);
            f.zaplacena = Tstav_zaplaceni::Z_textu(QString::fromLatin1(paid));
            // The check box records the amount to pay, the dialog what was paid.
            f.zaplacena_castka = !f.zaplacena.Je_zaplacena()     ? Money()
                                 : f.zaplacena.Datum_zaplaceni() ? rk.celkem
                                                                 : Castka_k_uhrade(f, *r);
            Tpokladni_doklad d;
            Spocitat_castku_pokladniho_dokladu(d, f, *r);
            EXPECT_EQ(d.castka, rk.celkem) << unit << " " << paid;
            EXPECT_EQ(byRate(d), byRate(rk)) << unit << " " << paid;
            EXPECT_EQ(linesTotal(d), d.castka) << unit << " " << paid;
        }
    }
}

TEST(CashReceipt, PartialPaymentSplitsTheLinesInProportion)
{
    // 1 924.00 to pay (the 1 924.48 of the fixture rounded to crowns), 1 000.00 paid:
    // each line's gross times 1000/1924 to hundredths, its VAT by the coefficient.
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.forma_uhrady = Tforma_uhrady::hotovost;
    f.zaokrouhleni = M("1");
    f.zaplacena = Tstav_zaplaceni::Zaplacena_dne(DateTime::fromQDate(QDate(2025, 3, 25)));
    f.zaplacena_castka = M("1000");
    Tpokladni_doklad d;
    Spocitat_castku_pokladniho_dokladu(d, f, *r);
    EXPECT_EQ(d.castka, M("1000"));
    EXPECT_EQ(linesTotal(d), M("1000"));
    // The 1924.48 to pay is rounded to 1924, a difference of -0.48, and -0.48 × 1000/1924 ≈
    // -0.2495, which rounds to the -0.25 under rate 0. The gross amounts 151.24 and 849.01 plus
    // -0.25 give exactly 1000.00.
    const Po_sazbach expected{{0, {M("-0.25"), M("0")}},
                              {M("12").units(), {M("135.04"), M("16.20")}},
                              {M("21").units(), {M("701.66"), M("147.35")}}};
    EXPECT_EQ(byRate(d), expected);
}

// Issuing again for the same invoice reuses the first number and leaves a single receipt in the
// registry, which is the one Najit_pokladni_doklad finds.
TEST(CashReceipt, SecondIssueKeepsTheNumberAndReplaces)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.forma_uhrady = Tforma_uhrady::hotovost;
    auto first = Vystavit_pokladni_doklad(*r, f, params());
    ASSERT_TRUE(first.ok());
    const QString number = first.value()->cislo;
    int removed = 0;
    auto p = params();
    // The callback receives the receipt being replaced; the counter proves it runs exactly once.
    p.odebrat_soubory = [&](const Tpokladni_doklad& old) {
        EXPECT_EQ(old.cislo, number);
        ++removed;
    };
    auto second = Vystavit_pokladni_doklad(*r, f, p);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value()->cislo, number);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(r->pokladni_doklady().size(), 1u);
    EXPECT_EQ(Najit_pokladni_doklad(*r, f), second.value());
}

TEST(CashReceipt, OfferedOnlyForCashAndNotForProforma)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    // The fixture invoice, as it comes, does not qualify.
    EXPECT_FALSE(Lze_vystavit_pokladni_doklad(f));
    f.forma_uhrady = Tforma_uhrady::hotovost;
    EXPECT_TRUE(Lze_vystavit_pokladni_doklad(f));
    // A name the program does not know is no cash, whatever it resembles.
    for (const char* name : {"Cash", "cash ", "hotovost"}) {
        // Names parsed by Z_nazvu do not count as cash, even the text hotovost itself; only the
        // enum value set directly does.
        f.forma_uhrady = Tforma_uhrady_dokladu::Z_nazvu(name);
        EXPECT_FALSE(Lze_vystavit_pokladni_doklad(f)) << name;
    }
    Tfaktura& proforma = test::addInvoice(*r, Ttyp_dokladu::proforma, "P1");
    proforma.forma_uhrady = Tforma_uhrady::hotovost;
    EXPECT_FALSE(Lze_vystavit_pokladni_doklad(proforma));
    // For a proforma, issuing fails as well, not only the check that offers the receipt.
    EXPECT_FALSE(Vystavit_pokladni_doklad(*r, proforma, params()).ok());
}
