// Copies of documents as new documents and the settling invoice of a paid
// proforma, built from a registry with the shipped reference data.

#include "core/derived_documents.h"
#include "core/pricing.h"
#include "support/fixtures.h"
#include "support/invoices.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A fixed "today" makes the numbers predictable. With format {R}{M}{D}{PPPP}, the first number of
// 14 December 2026 is 2612140001: 26, 12, 14, then the four-digit sequence 0001.
const QDate kDnes(2026, 12, 14);
const QString kFormat = QStringLiteral("{R}{M}{D}{PPPP}");

// The own company is a VAT payer; a copy puts it in as the supplier of an outgoing document and as
// the customer of an incoming one.
Tfirma mojeFirma()
{
    Tfirma f;
    f.nazev = QStringLiteral("Sady a zahrady Javorník s.r.o.");
    f.obec = QStringLiteral("Javorník");
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QStringLiteral("27074358");
    f.platce_DPH = Tplatce_DPH::ano;
    return f;
}

// The default argument lets each test change only the number format.
Parametry_kopie parametry(const QString& format = kFormat)
{
    return {mojeFirma(), format, kDnes};
}

class Derived_documents : public ::testing::Test {
protected:
    // A paid and sent proforma of 1 893,66 (items at 21 % and 12 %).
    Tfaktura& proforma()
    {
        Tfaktura& f = addInvoice(*r, Ttyp_dokladu::proforma, QStringLiteral("1250317001"));
        f.KS = QStringLiteral("0308");
        f.poznamka_pred_polozkami = QStringLiteral("Záloha na jarní výsadbu.");
        f.zaplacena = Tstav_zaplaceni::Zaplacena();
        // The paid amount is set to the document's own total, so the proforma counts as paid in
        // full (1 893,66).
        f.zaplacena_castka = Cena_dokladu(f, *r);
        f.odeslana = true;
        f.datum_odeslani = DateTime::fromQDate(QDate(2025, 3, 18));
        return f;
    }
    // The payment state is changed through Zmenit_fakturu, which finds the outgoing invoice by its
    // number; the amount is parsed by M.
    void nastavit_zaplaceni(const QString& cislo, Tstav_zaplaceni stav, const char* castka)
    {
        r->Zmenit_fakturu(Tsmer::odchozi, cislo, [&](Tfaktura& f) {
            f.zaplacena = stav;
            f.zaplacena_castka = M(castka);
        });
    }

    // Each test gets its own registry with the reference data, so invoices added in one test never
    // reach another.
    std::unique_ptr<Registr> r = referenceRegistry();
};

} // namespace

TEST_F(Derived_documents, CopyIsANewUnpaidDocumentOfTheTypeIssuedToday)
{
    const Tfaktura& zdroj = proforma();
    const std::size_t pocet = r->faktury().size();
    auto kopie = Zkopirovat_fakturu(*r, zdroj, Ttyp_dokladu::bezna, parametry());
    ASSERT_TRUE(kopie.ok()) << kopie.error().toStdString();
    const Tfaktura& f = *kopie.value();

    // The copy is returned to the caller and the registry's invoice count does not change.
    EXPECT_EQ(r->faktury().size(), pocet) << "the caller adds it once its file is written";
    EXPECT_EQ(f.typ, Ttyp_dokladu::bezna);
    // Copying to a regular invoice gives a plain Tfaktura even when the source is a proforma; a
    // copy to a cancellation gives a Tstorno.
    EXPECT_EQ(typeid(f), typeid(Tfaktura));
    EXPECT_EQ(f.smer, Tsmer::odchozi);
    EXPECT_EQ(f.cislo, QStringLiteral("2612140001"));
    EXPECT_EQ(f.format_cisla, kFormat);
    // Outgoing: the own company supplies the source's customer.
    Stejny_blok_firmy(f.dodavatel, mojeFirma());
    Stejny_blok_firmy(f.odberatel, zdroj.odberatel);
    EXPECT_EQ(f.datum_vystaveni.toQDate(), kDnes);
    // The taxable supply date is kept only because the source's supplier is a VAT payer; a
    // non-payer's copy has none.
    EXPECT_EQ(f.DUZP, zdroj.DUZP) << "a VAT payer's source keeps its taxable supply date";
    // The 14-day gap between the source's issue and due dates is counted again from the new issue
    // date: 2026-12-14 plus 14 days is 2026-12-28.
    EXPECT_EQ(f.datum_splatnosti.toQDate(), kDnes.addDays(14)) << "the source was due 14 days after its issue";
    // The source's texts and payment details.
    EXPECT_EQ(f.popis, zdroj.popis);
    EXPECT_EQ(f.VS, zdroj.VS);
    EXPECT_EQ(f.KS, zdroj.KS);
    EXPECT_EQ(f.BAN, zdroj.BAN);
    EXPECT_EQ(f.poznamka_pred_polozkami, zdroj.poznamka_pred_polozkami);
    EXPECT_EQ(f.mena, zdroj.mena);
    EXPECT_EQ(f.jazyk, zdroj.jazyk);
    ASSERT_EQ(f.polozky.size(), zdroj.polozky.size());
    EXPECT_EQ(f.polozky[1].popis, zdroj.polozky[1].popis);
    EXPECT_EQ(f.polozky[1].cena, zdroj.polozky[1].cena);
    EXPECT_EQ(Cena_dokladu(f, *r), Cena_dokladu(zdroj, *r));
    // A new document: unpaid, unsent, unreminded, no modification time yet.
    EXPECT_FALSE(f.zaplacena.Je_zaplacena());
    EXPECT_TRUE(f.zaplacena_castka.isZero());
    EXPECT_FALSE(f.odeslana);
    EXPECT_TRUE(f.datum_odeslani.isEmpty());
    EXPECT_TRUE(f.datum.isEmpty());
}

TEST_F(Derived_documents, CopyOfAnIncomingDocumentNamesTheOwnCompanyAsCustomer)
{
    Tfaktura& zdroj = proforma();
    // Turning the source into an incoming document swaps the roles: its supplier stays, and the
    // own company becomes the customer.
    zdroj.smer = Tsmer::prichozi;
    auto kopie = Zkopirovat_fakturu(*r, zdroj, Ttyp_dokladu::storno, parametry());
    ASSERT_TRUE(kopie.ok());
    Stejny_blok_firmy(kopie.value()->dodavatel, zdroj.dodavatel);
    Stejny_blok_firmy(kopie.value()->odberatel, mojeFirma());
    EXPECT_EQ(typeid(*kopie.value()), typeid(Tstorno));
    // The cancellation copy does not name an invoice to cancel.
    EXPECT_TRUE(static_cast<Tstorno&>(*kopie.value()).storno.isEmpty());
}

TEST_F(Derived_documents, CopyOfANonPayerHasNoTaxableSupplyDateAndByTotalsTakesTheVatLines)
{
    Tfaktura& zdroj = proforma();
    zdroj.dodavatel.platce_DPH = Tplatce_DPH::ne;
    zdroj.polozky.clear();
    // With no items and one VAT line of 1000 before tax, the copy has to carry the VAT line over
    // for its amount to survive.
    zdroj.Pridat_sazbu(TDPH_sazba1(M("21"), M("1000"), Ttyp_ceny::bez_dane));
    auto kopie = Zkopirovat_fakturu(*r, zdroj, Ttyp_dokladu::bezna, parametry());
    ASSERT_TRUE(kopie.ok());
    EXPECT_TRUE(kopie.value()->DUZP.isEmpty());
    ASSERT_EQ(kopie.value()->sazby.size(), 1u);
    EXPECT_EQ(kopie.value()->sazby[0].castka, M("1000"));
}

TEST_F(Derived_documents, CopyNeverTakesANumberInUse)
{
    const Tfaktura& zdroj = proforma();
    // The first sequence number of the day is already taken by an invoice issued today, so the
    // copy moves on to 0002.
    addInvoice(*r, Ttyp_dokladu::bezna, QStringLiteral("2612140001")).datum_vystaveni = DateTime::fromQDate(kDnes);
    auto dalsi = Zkopirovat_fakturu(*r, zdroj, Ttyp_dokladu::bezna, parametry());
    ASSERT_TRUE(dalsi.ok());
    EXPECT_EQ(dalsi.value()->cislo, QStringLiteral("2612140002"));

    // A format without a sequence gives one number only, and none at all when empty.
    addInvoice(*r, Ttyp_dokladu::bezna, QStringLiteral("0"));
    EXPECT_FALSE(Zkopirovat_fakturu(*r, zdroj, Ttyp_dokladu::bezna, parametry(QStringLiteral("FA"))).ok());
    EXPECT_FALSE(Zkopirovat_fakturu(*r, zdroj, Ttyp_dokladu::bezna, parametry(QString())).ok());
}

TEST_F(Derived_documents, SettlingInvoiceIsPaidAsTheProformaWithTheCompanysNote)
{
    Tfaktura& zdroj = proforma();
    // The payment is dated 20261210 and the paid amount of 2000 is more than the proforma's price
    // of 1 893,66.
    zdroj.zaplacena = Tstav_zaplaceni::Z_textu(QStringLiteral("20261210"));
    zdroj.zaplacena_castka = M("2000");
    auto f = Vytvorit_vyuctovaci_fakturu(*r, zdroj, parametry(), QStringLiteral("  Vyúčtování proformy.\n "));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.value()->typ, Ttyp_dokladu::bezna);
    // The settling invoice takes over the proforma's payment state and paid amount, and the note
    // has its surrounding spaces and line breaks trimmed.
    EXPECT_EQ(f.value()->zaplacena.Text(), QStringLiteral("20261210"));
    EXPECT_EQ(f.value()->zaplacena_castka, M("2000"));
    EXPECT_EQ(f.value()->poznamka_pred_polozkami, QStringLiteral("Vyúčtování proformy."));
    EXPECT_FALSE(f.value()->odeslana);
    EXPECT_EQ(Zprava_o_vyuctovaci_fakture(QStringLiteral("2612140001"), zdroj.cislo),
              QStringLiteral("Byla vytvořena vyúčtovací faktura 2612140001 k proforma faktuře 1250317001."));
}

TEST_F(Derived_documents, PaymentDecidesWhetherAProformaGetsOrLosesItsSettlingInvoice)
{
    Tfaktura& p = proforma();
    // The proforma's price, 1 893,66, is the threshold: the paid amount either reaches it or falls
    // short.
    const Money cena = Cena_dokladu(p, *r);
    // These two documents exist so that a case can name a regular invoice or a cancellation as the
    // settling invoice.
    addInvoice(*r, Ttyp_dokladu::bezna, QStringLiteral("2612140001"));
    addInvoice(*r, Ttyp_dokladu::storno, QStringLiteral("4261214001"));
    const Tstav_zaplaceni dne = Tstav_zaplaceni::Z_textu(QStringLiteral("20261210"));
    struct Pripad {
        const char* nazev;
        Tstav_zaplaceni stav;
        Money zaplaceno;
        QString bezna;
        Vyuctovani_proformy krok;
    };
    // Each case gives the expected step for one payment state and one named settling invoice. A
    // payment reaching the price with no existing regular settling invoice gives vytvorit, even
    // when the named number is missing (2612149999). A settled proforma paid short by 0.01 or
    // unpaid again gives smazat. All other cases give nic.
    const Pripad pripady[] = {
        {"paid in full, not settled", Tstav_zaplaceni::Zaplacena(), cena, {}, Vyuctovani_proformy::vytvorit},
        {"paid more on a date, not settled", dne, cena + M("1"), {}, Vyuctovani_proformy::vytvorit},
        {"paid in full, settled", dne, cena, "2612140001", Vyuctovani_proformy::nic},
        {"its settling invoice is gone", Tstav_zaplaceni::Zaplacena(), cena, "2612149999",
         Vyuctovani_proformy::vytvorit},
        {"paid less, settled", dne, cena - M("0.01"), "2612140001", Vyuctovani_proformy::smazat},
        {"unpaid again, settled", {}, Money(), "2612140001", Vyuctovani_proformy::smazat},
        {"paid less, not settled", dne, M("100"), {}, Vyuctovani_proformy::nic},
        {"unpaid, not settled", {}, Money(), {}, Vyuctovani_proformy::nic},
        // Only a regular invoice settles: another document of the number is never deleted.
        {"naming a cancellation", {}, Money(), "4261214001", Vyuctovani_proformy::nic},
    };
    for (const Pripad& c : pripady) {
        // Each case overwrites the same proforma's payment and settling number, so nothing carries
        // over from one case to the next.
        r->Zmenit_fakturu(Tsmer::odchozi, p.cislo, [&](Tfaktura& f) {
            f.zaplacena = c.stav;
            f.zaplacena_castka = c.zaplaceno;
            Nastavit_vyuctovaci_fakturu(f, c.bezna);
        });
        EXPECT_EQ(Posoudit_vyuctovani_proformy(*r, p), c.krok) << c.nazev;
    }

    // Other types have no settling invoice made on payment.
    const Tfaktura& bezna = addInvoice(*r, Ttyp_dokladu::bezna, QStringLiteral("2612140005"));
    // A regular invoice paid in full still gives nic, because only a proforma is judged for
    // settlement.
    nastavit_zaplaceni(bezna.cislo, Tstav_zaplaceni::Zaplacena(), "1893.66");
    EXPECT_EQ(Posoudit_vyuctovani_proformy(*r, bezna), Vyuctovani_proformy::nic);
}
