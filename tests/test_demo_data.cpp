// The demo company is realistic enough to test with: unique numbers, every
// document type and direction, valid IČ, consistent totals.

#include "store/demo_data.h"

#include "core/pricing.h"
#include "core/registry.h"
#include "store/reference_data.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace zel;

TEST(DemoData, CheckDigitOfIC)
{
    // A valid IČ has eight digits, the last of them a check digit. 25596642 differs from a valid
    // number only in that last digit and is rejected, as are seven digits and letters.
    EXPECT_TRUE(Je_platne_IC("25596641"));
    EXPECT_TRUE(Je_platne_IC("00006947"));
    EXPECT_FALSE(Je_platne_IC("25596642"));
    EXPECT_FALSE(Je_platne_IC("2559664"));
    EXPECT_FALSE(Je_platne_IC("abcdefgh"));
}

TEST(DemoData, CancellationsAndCorrectionsAreMadeOfTheirInvoices)
{
    // As the program derives them: a cancellation negates every item of the
    // invoice it names; a corrective document deducts each item of its
    // invoice and lists the items again, one of them corrected.
    Registr r;
    Nacist_referencni_data(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Parametry_dema p;
    p.faktury = 200;
    p.seed = 7;
    // The generator fills the registry from the seed. Seed 7 with 200 invoices yields enough
    // cancellations and corrections for the counts checked at the end.
    Vygenerovat_demo(r, p);
    int cancellations = 0, corrections = 0;
    QSet<QString> sources;
    for (const auto& f : r.faktury()) {
        QString named;
        // The derived kind is found by its dynamic type: a Tstorno names the invoice it cancels in
        // storno, and a Topravny names the invoice it corrects in oprava. Plain invoices are
        // skipped.
        if (const auto* st = dynamic_cast<const Tstorno*>(f))
            named = st->storno;
        else if (const auto* op = dynamic_cast<const Topravny*>(f))
            named = op->oprava;
        else
            continue;
        const std::string where = f->cislo.toStdString();
        // The named source is looked up among outgoing invoices, and it must be a regular invoice
        // issued no later than the document derived from it.
        const Tfaktura* source = r.Najit_fakturu(Tsmer::odchozi, named);
        ASSERT_TRUE(source) << where << " names " << named.toStdString();
        EXPECT_EQ(source->typ, Ttyp_dokladu::bezna) << where;
        EXPECT_LE(source->datum_vystaveni, f->datum_vystaveni) << where;
        // The set of sources already seen makes a second document naming the same invoice fail
        // here.
        EXPECT_FALSE(sources.contains(named)) << where << ": one derived document per invoice";
        sources.insert(named);
        EXPECT_EQ(f->odberatel.nazev, source->odberatel.nazev) << where;
        EXPECT_EQ(f->mena, source->mena) << where;
        // A derived document that is marked paid must be paid exactly its own total; unpaid ones
        // pass.
        EXPECT_TRUE(!f->zaplacena.Je_zaplacena()
                    || f->zaplacena_castka == Rekapitulace_dokladu(*f, r, Ucel_rekapitulace::pdf).celkem);
        const std::size_t n = source->polozky.size();
        if (f->typ == Ttyp_dokladu::storno) {
            ++cancellations;
            ASSERT_EQ(f->polozky.size(), n) << where;
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(f->polozky[i].cena, -source->polozky[i].cena) << where;
                EXPECT_EQ(f->polozky[i].popis, source->polozky[i].popis) << where;
            }
            EXPECT_EQ(Cena_dokladu(*f, r), -Cena_dokladu(*source, r)) << where;
        } else {
            ++corrections;
            // A correction holds 2n items: the first n deduct the source's items at negated
            // prices, the next n repeat them at the same prices, and exactly one of the repeated
            // items has a changed quantity.
            ASSERT_EQ(f->polozky.size(), 2 * n) << where;
            int changed = 0;
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(f->polozky[i].typ_polozky, Ttyp_polozky::odpocet) << where;
                EXPECT_EQ(f->polozky[i].cena, -source->polozky[i].cena) << where;
                EXPECT_EQ(f->polozky[n + i].typ_polozky, Ttyp_polozky::standardni) << where;
                EXPECT_EQ(f->polozky[n + i].cena, source->polozky[i].cena) << where;
                changed += !(f->polozky[n + i].pocet == source->polozky[i].pocet);
            }
            EXPECT_EQ(changed, 1) << where;
            EXPECT_EQ(f->DUZP, f->datum_vystaveni) << where;
        }
    }
    // These are lower bounds and not exact counts, so they still hold if the generator draws
    // different numbers.
    EXPECT_GT(cancellations, 5);
    EXPECT_GT(corrections, 5);
}

TEST(DemoData, GeneratedCompanyIsConsistent)
{
    Registr r;
    Nacist_referencni_data(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Parametry_dema p;
    p.faktury = 300;
    p.partneri = 25;
    p.seed = 42;
    const Tfirma own = Vygenerovat_demo(r, p);
    EXPECT_TRUE(Je_platne_IC(own.IC)) << own.IC.toStdString();
    ASSERT_EQ(r.faktury().size(), 300u);
    ASSERT_EQ(r.partneri().size(), 25u);
    EXPECT_FALSE(r.pokladni_doklady().empty());

    // Both arrays are indexed by the direction cast to int. Numbers must be unique within one
    // direction, but the same number may appear in both.
    QSet<QString> numbers[2];
    QSet<int> types[2];
    int paid = 0;
    int euro = 0;
    for (const auto& f : r.faktury()) {
        const int dir = static_cast<int>(f->smer);
        EXPECT_FALSE(numbers[dir].contains(f->cislo)) << f->cislo.toStdString();
        numbers[dir].insert(f->cislo);
        types[dir].insert(static_cast<int>(f->typ));
        EXPECT_GE(f->polozky.size(), 1u);
        // A correction may hold up to 40 items because it doubles its source's items (at most 2 ×
        // 20).
        EXPECT_LE(f->polozky.size(), f->typ == Ttyp_dokladu::opravny_doklad ? 40u : 20u);
        if (f->typ == Ttyp_dokladu::storno) {
            // A cancellation's total is negative and a regular document's is positive; a
            // correction's total is left unchecked, since its sign depends on the changed
            // quantity.
            EXPECT_LT(Cena_dokladu(*f, r), Money());
        } else if (f->typ != Ttyp_dokladu::opravny_doklad) {
            EXPECT_GT(Cena_dokladu(*f, r), Money());
        }
        EXPECT_TRUE(f->partner);
        paid += f->zaplacena.Je_zaplacena();
        euro += f->mena && f->mena->kod == "EUR";
    }
    // Outgoing invoices cover five document types, while incoming ones are of a single type.
    EXPECT_EQ(types[0].size(), 5u) << "every outgoing invoice type";
    EXPECT_EQ(types[1].size(), 1u);
    // The bounds 50 and 300 require some of the 300 invoices to be paid, but not all of them.
    EXPECT_GT(paid, 50);
    EXPECT_LT(paid, 300);
    EXPECT_GT(euro, 0);
    for (const auto& partner : r.partneri())
        EXPECT_TRUE(Je_platne_IC(partner->firma->IC)) << partner->firma->IC.toStdString();

    // Cash receipts state VAT lines that make their amount.
    for (const auto& d : r.pokladni_doklady()) {
        // The base plus VAT of every line of a receipt must add up to its amount.
        Money sum;
        for (const auto& line : d->sazby)
            sum += line.zaklad + line.DPH;
        EXPECT_FALSE(d->sazby.empty());
        EXPECT_EQ(sum, d->castka) << d->cislo.toStdString();
    }

    // The same seed gives the same company.
    Registr again;
    Nacist_referencni_data(again, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Vygenerovat_demo(again, p);
    // A second registry generated with the same parameters must end with the same number and the
    // same total.
    EXPECT_EQ(again.faktury().back()->cislo, r.faktury().back()->cislo);
    EXPECT_EQ(Cena_dokladu(*again.faktury().back(), again), Cena_dokladu(*r.faktury().back(), r));
}
