// Amounts in words on cash receipts: Czech grammar of the group names (1,
// 2-4, 5+), the feminine "dvě" of billions, the masculine "jeden" of
// thousands and millions, and the English hyphens, blanks and group commas.

#include "output/amount_words.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;

namespace {
// One row of the table: the amount as decimal text for M, then the expected Czech and English
// words as UTF-8 literals. An empty expectation means no words at all.
struct WordsCase {
    const char* amount;
    const char* czech;
    const char* english;
};
} // namespace

TEST(AmountWords, BothLanguages)
{
    // The rows pin the edges. Anything below one, including -0.5, gives empty text in both
    // languages. Fractions are dropped, so 12.99 reads as twelve. English text starts with a blank
    // unless it opens with hundreds or with minus: 101 gives "one hundred one", but 21 gives "
    // twenty-one".
    const WordsCase cases[] = {
        {"0", "", ""},
        {"0.99", "", ""},
        {"1", "jedna", " one"},
        {"2", "dva", " two"},
        {"5", "pět", " five"},
        {"10", "deset", " ten"},
        {"11", "jedenáct", " eleven"},
        {"21", "dvacetjedna", " twenty-one"},
        {"40", "čtyřicet", " forty"},
        {"42", "čtyřicetdva", " forty-two"},
        {"100", "sto", "one hundred"},
        {"101", "stojedna", "one hundred one"},
        {"115", "stopatnáct", "one hundred fifteen"},
        {"215", "dvěstěpatnáct", "two hundred fifteen"},
        {"300", "třista", "three hundred"},
        {"600", "šestset", "six hundred"},
        {"1000", "jedentisíc", " one thousand"},
        {"1001", "jedentisícjedna", " one thousand, one"},
        {"2000", "dvatisíce", " two thousand"},
        {"5000", "pěttisíc", " five thousand"},
        {"21000", "dvacetjedentisíc", " twenty-one thousand"},
        {"2000000", "dvamiliony", " two million"},
        {"5000000", "pětmilionů", " five million"},
        {"1000000000", "jednamiliarda", " one billion"},
        {"2000000000", "dvěmiliardy", " two billion"},
        {"1234567", "jedenmiliondvěstětřicetčtyřitisícpětsetšedesátsedm",
         " one million, two hundred thirty-four thousand, five hundred sixty-seven"},
        {"12.99", "dvanáct", " twelve"},
        {"1234.56", "jedentisícdvěstětřicetčtyři", " one thousand, two hundred thirty-four"},
        {"999999999999",
         "devětsetdevadesátdevětmiliarddevětsetdevadesátdevětmilionůdevětsetdevadesátdevěttisícdevětsetdevadesátdevět",
         "nine hundred ninety-nine billion, nine hundred ninety-nine million, nine hundred ninety-nine thousand, nine "
         "hundred ninety-nine"},
        {"-40", "mínusčtyřicet", "minus forty"},
        {"-115", "mínusstopatnáct", "minus one hundred fifteen"},
        {"-0.5", "", ""},
    };
    // The amount is streamed after each check, so a failing row names itself in the report.
    for (const auto& c : cases) {
        // fromUtf8 is needed because the Czech literals carry diacritics; a plain char conversion
        // would not compare equal.
        EXPECT_EQ(Castka_slovy_cesky(M(c.amount)), QString::fromUtf8(c.czech)) << c.amount;
        EXPECT_EQ(Castka_slovy_anglicky(M(c.amount)), QString::fromUtf8(c.english)) << c.amount;
    }
}
