// The invoice page's short lists: the latest documents of a direction and
// the chosen partner's documents.

#include "editing/short_lists.h"

#include "core/registry.h"
#include "models/register_rules.h"
#include "support/company_context.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

TEST(ShortLists, LatestAndThePartnersDocumentsNewestFirst)
{
    Kontext_s_firmou k{4, {}, 150};
    const Registr& r = k.app.registr;
    // Both directions get the same checks; the partner whose name is in the text is the customer
    // for outgoing documents and the supplier for incoming ones.
    for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        const std::vector<Polozka_seznamu> posledni = Posledni_faktury(r, smer);
        ASSERT_FALSE(posledni.empty());
        // With the demo data the list must not be empty, and it is capped at ten entries.
        EXPECT_LE(posledni.size(), 10u);
        // A default QDate is invalid, so the first entry skips the order check; each later issue
        // date must be no later than the one before, which is newest first.
        QDate pred;
        for (const Polozka_seznamu& p : posledni) {
            const Tfaktura* f = r.Najit_fakturu(smer, p.cislo);
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->typ == Ttyp_dokladu::bezna || f->typ == Ttyp_dokladu::proforma
                        || f->typ == Ttyp_dokladu::zalohova);
            // A proforma or advance already settled is not offered.
            if (f->typ != Ttyp_dokladu::bezna) {
                EXPECT_FALSE(Najit_vazby(r, *f).vyuctovaci) << p.cislo.toStdString();
            }
            const Tfirma& partner = smer == Tsmer::odchozi ? f->odberatel : f->dodavatel;
            // Entry text is the number, a spaced dash and the partner's name; the tooltip is the
            // document's description.
            EXPECT_EQ(p.text, p.cislo + QStringLiteral(" - ") + partner.nazev);
            EXPECT_EQ(p.napoveda, f->popis);
            if (pred.isValid()) {
                EXPECT_LE(f->datum_vystaveni.toQDate(), pred);
            }
            pred = f->datum_vystaveni.toQDate();
        }
    }

    // One partner's documents: only theirs, by IČ, none without an IČ.
    const Tfaktura* nejaka = nullptr;
    // Keeps the last outgoing standard document in the registry whose customer has an IČ.
    for (const Tfaktura* f : r.faktury())
        if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna && !f->odberatel.IC.isEmpty())
            nejaka = f;
    ASSERT_TRUE(nejaka);
    const auto partnerovy = Faktury_partnera(r, Tsmer::odchozi, nejaka->odberatel.IC);
    ASSERT_FALSE(partnerovy.empty());
    for (const Polozka_seznamu& p : partnerovy) {
        // Partner lists show the bare number, and each entry must resolve to a document of the
        // same customer IČ.
        EXPECT_EQ(p.text, p.cislo);
        EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, p.cislo)->odberatel.IC, nejaka->odberatel.IC);
    }
    // An empty IČ matches nothing, not every partner that lacks one.
    EXPECT_TRUE(Faktury_partnera(r, Tsmer::odchozi, QString()).empty());
}
