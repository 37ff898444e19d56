// What the registers' detail panel offers for a document, by its links to
// other documents, its type, payment and form of payment.

#include "models/register_rules.h"

#include "core/registry.h"
#include "support/company_context.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Returns the first invoice in registry order that meets the condition, or nullptr. Every caller
// ASSERTs on the result, so a demo company without such a document fails the test instead of
// dereferencing null.
const Tfaktura* prvni(const Registr& r, const std::function<bool(const Tfaktura&)>& podminka)
{
    for (const Tfaktura* f : r.faktury())
        if (podminka(*f))
            return f;
    return nullptr;
}

} // namespace

TEST(RegisterRules, TheLinksOfADocumentDecideWhatIsOffered)
{
    // Enough documents for cancellations and corrections among them.
    Kontext_s_firmou k{4, {}, 60};
    const Registr& r = k.app.registr;

    // The cancellation must carry a reference to another document, so that Najit_fakturu below can
    // find the cancelled one in the same direction.
    const Tfaktura* storno =
        prvni(r, [](const Tfaktura& f) { return f.typ == Ttyp_dokladu::storno && !Odkaz_dokladu(f).isEmpty(); });
    ASSERT_TRUE(storno) << "the demo company has a cancellation";
    const Tfaktura* stornovana = r.Najit_fakturu(storno->smer, Odkaz_dokladu(*storno));
    ASSERT_TRUE(stornovana);
    // The third argument decides only whether an incoming document's PDF is offered, as the
    // incoming checks below show.
    const Nabidka_registru ns = Nabidka_dokladu(r, *storno, false);
    EXPECT_FALSE(ns.upravit);
    EXPECT_FALSE(ns.pouzit_pro_novou);
    EXPECT_FALSE(ns.dodaci_list);
    // For a cancellation, prepnout holds the label of the switch to the linked document, and it
    // names the cancelled one.
    EXPECT_EQ(ns.prepnout, QStringLiteral("Přepnout na stornovanou"));
    const Nabidka_registru nz = Nabidka_dokladu(r, *stornovana, false);
    EXPECT_FALSE(nz.upravit) << "a cancelled document is not edited";
    EXPECT_FALSE(nz.stornovat_opravit);
    EXPECT_TRUE(nz.pouzit_pro_novou);
    EXPECT_TRUE(nz.dalsi());

    const Tfaktura* opravny = prvni(r, [](const Tfaktura& f) { return f.typ == Ttyp_dokladu::opravny_doklad; });
    ASSERT_TRUE(opravny);
    const Nabidka_registru no = Nabidka_dokladu(r, *opravny, false);
    EXPECT_FALSE(no.pouzit_pro_novou);
    EXPECT_EQ(no.prepnout, QStringLiteral("Přepnout na opravovanou"));
    // The corrected document is looked up through the correction's reference, in the correction's
    // direction.
    const Tfaktura* opravovana = r.Najit_fakturu(opravny->smer, Odkaz_dokladu(*opravny));
    ASSERT_TRUE(opravovana);
    const Nabidka_registru nop = Nabidka_dokladu(r, *opravovana, false);
    // The corrected document gets its switch to the correction as a flag, not as a label. Editing
    // is withheld from it just as from a cancelled document.
    EXPECT_TRUE(nop.prepnout_na_opravnou);
    EXPECT_FALSE(nop.upravit);

    // A regular outgoing invoice nothing names: everything a user may do.
    const Tfaktura* volna = prvni(r, [&](const Tfaktura& f) {
        // The invoice must be outgoing, regular and unpaid, and no cancellation, correction,
        // advance invoice or pro forma may name it. Only then is every action flag below expected
        // to be true.
        return f.smer == Tsmer::odchozi && f.typ == Ttyp_dokladu::bezna && !f.zaplacena.Je_zaplacena()
               && !Najit_vazby(r, f).storno && !Najit_vazby(r, f).opravny && Najit_vazby(r, f).zalohove.empty()
               && !Najit_vazby(r, f).proforma;
    });
    ASSERT_TRUE(volna);
    const Nabidka_registru nv = Nabidka_dokladu(r, *volna, false);
    EXPECT_TRUE(nv.upravit);
    EXPECT_TRUE(nv.stornovat_opravit);
    EXPECT_TRUE(nv.odeslat_upominku);
    EXPECT_TRUE(nv.zobrazit_PDF);
    EXPECT_TRUE(nv.dodaci_list);
    EXPECT_TRUE(nv.prepnout.isEmpty());
    // The cash receipt is offered exactly when the invoice's form of payment is cash, whichever
    // form the demo data chose.
    EXPECT_EQ(nv.pokladni_doklad, volna->forma_uhrady == Tforma_uhrady::hotovost);

    // Incoming: its PDF only when one is attached; no reminders, no delivery note.
    const Tfaktura* prichozi = prvni(r, [](const Tfaktura& f) { return f.smer == Tsmer::prichozi; });
    ASSERT_TRUE(prichozi);
    // For the same incoming invoice, zobrazit_PDF follows the third argument alone.
    EXPECT_FALSE(Nabidka_dokladu(r, *prichozi, false).zobrazit_PDF);
    EXPECT_TRUE(Nabidka_dokladu(r, *prichozi, true).zobrazit_PDF);
    EXPECT_FALSE(Nabidka_dokladu(r, *prichozi, true).odeslat_upominku);
    EXPECT_FALSE(Nabidka_dokladu(r, *prichozi, true).dodaci_list);

    EXPECT_EQ(Nazev_typu_v_registru(Ttyp_dokladu::zalohova), QStringLiteral("zálohová faktura"));
    EXPECT_EQ(Nazev_formy_uhrady(Tforma_uhrady::hotovost), QStringLiteral("Hotovost"));
    // A form of payment made from a name through Z_nazvu shows that same name as its title.
    EXPECT_EQ(Nazev_formy_uhrady(Tforma_uhrady_dokladu::Z_nazvu(QStringLiteral("GoPay"))), QStringLiteral("GoPay"));
}
