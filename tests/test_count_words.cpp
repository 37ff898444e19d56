// Every count the program writes in Czech: the form of the word follows the
// count (1 / 2–4 / 0 and 5 and more), zero included.

#include "core/count_words.h"
#include "core/dialog_rules.h"
#include "core/partner_rules.h"
#include "core/reminder_rules.h"
#include "models/register_filter.h"

#include <gtest/gtest.h>

using namespace zel;

// Only exactly 1 takes the singular and only 2 to 4 take the few form, so 21 and 22 fall to
// "faktur" like 5 and the teens. Negative counts go by their magnitude: -1 gives "faktura", -3
// "faktury", -7 "faktur".
TEST(CountWords, TheFormFollowsTheCount)
{
    const std::pair<qint64, const char*> pripady[] = {
        {0, "faktur"},   {1, "faktura"},  {2, "faktury"},  {3, "faktury"}, {4, "faktury"},
        {5, "faktur"},   {11, "faktur"},  {12, "faktur"},  {21, "faktur"}, {22, "faktur"},
        {100, "faktur"}, {-1, "faktura"}, {-3, "faktury"}, {-7, "faktur"},
    };
    for (const auto& [n, tvar] : pripady)
        EXPECT_EQ(Tvar_po_poctu(n, "faktura", "faktury", "faktur"), QString::fromUtf8(tvar)) << n;
    // Pocet_s_tvarem puts the number and a space before the form that Tvar_po_poctu chooses, so 3
    // becomes "3 partneři".
    EXPECT_EQ(Pocet_s_tvarem(3, "partner", "partneři", "partnerů"), QStringLiteral("3 partneři"));
}

TEST(CountWords, EveryCountedTextOfTheProgram)
{
    // Each helper applies the same 1 / 2–4 / other split inside its own sentence, with the word's
    // case fixed by the sentence: Text_uctu_firem(1) gives "firmu", not "firma". Titulek_upominky
    // prints the magnitude and lets the sign choose the direction, so -3 gives "3 dny před" and 7
    // gives "7 dnů po". Popis_dokladu_bez_kurzu also switches the relative pronoun ("jehož" or
    // "jejichž"), and gives no text at all for zero.
    const std::pair<QString, const char*> texty[] = {
        {Popis_poctu_faktur(0), "Celkem 0 faktur"},
        {Popis_poctu_faktur(1), "Celkem 1 faktura"},
        {Popis_poctu_faktur(2), "Celkem 2 faktury"},
        {Popis_poctu_faktur(4), "Celkem 4 faktury"},
        {Popis_poctu_faktur(5), "Celkem 5 faktur"},
        {Popis_poctu_faktur(22), "Celkem 22 faktur"},
        {Celkem_partneru(0), "Celkem 0 partnerů"},
        {Celkem_partneru(1), "Celkem 1 partner"},
        {Celkem_partneru(3), "Celkem 3 partneři"},
        {Celkem_partneru(6), "Celkem 6 partnerů"},
        {Text_uctu_firem(0), "Účet je registrován pro 0 firem."},
        {Text_uctu_firem(1), "Účet je registrován pro 1 firmu."},
        {Text_uctu_firem(3), "Účet je registrován pro 3 firmy."},
        {Text_uctu_firem(5), "Účet je registrován pro 5 firem."},
        {Titulek_upominky(1), "Upomínka 1 den po"},
        {Titulek_upominky(-3), "Upomínka 3 dny před"},
        {Titulek_upominky(7), "Upomínka 7 dnů po"},
        {Popis_dokladu_bez_kurzu(0), ""},
        {Popis_dokladu_bez_kurzu(1), "(součty bez 1 dokladu v cizí měně, jehož kurz chybí)"},
        {Popis_dokladu_bez_kurzu(2), "(součty bez 2 dokladů v cizí měně, jejichž kurz chybí)"},
        {Popis_dokladu_bez_kurzu(5), "(součty bez 5 dokladů v cizí měně, jejichž kurz chybí)"},
        {Jednotka_dni(0), "dní"},
        {Jednotka_dni(1), "den"},
        {Jednotka_dni(4), "dny"},
        {Jednotka_dni(14), "dní"},
    };
    // The expected literals contain Czech letters, so they are decoded as UTF-8 before they are
    // compared with the produced QString.
    for (const auto& [text, cekany] : texty)
        EXPECT_EQ(text, QString::fromUtf8(cekany));
}
