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
    EXPECT_TRUE(Je_platne_IC("25596641"));
    EXPECT_TRUE(Je_platne_IC("00006947"));
    EXPECT_FALSE(Je_platne_IC("25596642"));
    EXPECT_FALSE(Je_platne_IC("2559664"));
    EXPECT_FALSE(Je_platne_IC("abcdefgh"));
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
    EXPECT_EQ(own.IC, "12345678");
    ASSERT_EQ(r.faktury.size(), 300u);
    ASSERT_EQ(r.partneri.size(), 25u);
    EXPECT_FALSE(r.pokladni_doklady.empty());

    QSet<QString> numbers[2];
    QSet<int> types[2];
    int paid = 0;
    int euro = 0;
    for (const auto& f : r.faktury) {
        const int dir = static_cast<int>(f->smer);
        EXPECT_FALSE(numbers[dir].contains(f->cislo)) << f->cislo.toStdString();
        numbers[dir].insert(f->cislo);
        types[dir].insert(static_cast<int>(f->typ));
        EXPECT_GE(f->polozky.size(), 1u);
        EXPECT_LE(f->polozky.size(), 20u);
        EXPECT_GT(Cena_dokladu(*f, r), Money());
        EXPECT_TRUE(f->partner);
        paid += !f->zaplacena.isEmpty();
        euro += f->mena && f->mena->kod == "EUR";
    }
    EXPECT_EQ(types[0].size(), 5u) << "every outgoing invoice type";
    EXPECT_EQ(types[1].size(), 1u);
    EXPECT_GT(paid, 50);
    EXPECT_LT(paid, 300);
    EXPECT_GT(euro, 0);
    for (const auto& partner : r.partneri)
        EXPECT_TRUE(Je_platne_IC(partner->firma->IC)) << partner->firma->IC.toStdString();

    // The same seed gives the same company.
    Registr again;
    Nacist_referencni_data(again, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Vygenerovat_demo(again, p);
    EXPECT_EQ(again.faktury.back()->cislo, r.faktury.back()->cislo);
    EXPECT_EQ(Cena_dokladu(*again.faktury.back(), again), Cena_dokladu(*r.faktury.back(), r));
}
