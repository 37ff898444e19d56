// The invoice page's title for each direction and type.

#include "editing/page_title.h"

#include <gtest/gtest.h>

using namespace zel;

// Each title is the direction word followed by the type's name. storno and opravny_doklad read as
// documents rather than invoices, and both directions are covered.
TEST(PageTitle, DirectionAndTheTypesName)
{
    const struct {
        Tsmer smer;
        Ttyp_dokladu typ;
        const char* titulek;
    } pripady[] = {
        {Tsmer::odchozi, Ttyp_dokladu::bezna, "Odchozí běžná faktura"},
        {Tsmer::odchozi, Ttyp_dokladu::proforma, "Odchozí proforma faktura"},
        {Tsmer::odchozi, Ttyp_dokladu::zalohova, "Odchozí zálohová faktura"},
        {Tsmer::odchozi, Ttyp_dokladu::storno, "Odchozí stornovací doklad"},
        {Tsmer::prichozi, Ttyp_dokladu::opravny_doklad, "Příchozí opravný doklad"},
        {Tsmer::prichozi, Ttyp_dokladu::bezna, "Příchozí běžná faktura"},
    };
    // The expected titles hold non-ASCII letters, so they are read as UTF-8 before comparing.
    for (const auto& c : pripady)
        EXPECT_EQ(Titulek_stranky_faktury(c.smer, c.typ), QString::fromUtf8(c.titulek));
}
