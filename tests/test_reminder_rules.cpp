// The reminder tabs: titles, the days of a new template, the order of the
// tabs and stepping over days another template has.

#include "core/reminder_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zel;

TEST(ReminderRules, TitleNamesTheDaysAndTheirSide)
{
    const struct {
        int dny;
        const char* titulek;
    } pripady[] = {{0, "Upomínka na den splatnosti"}, {1, "Upomínka 1 den po"},    {-1, "Upomínka 1 den před"},
                   {2, "Upomínka 2 dny po"},          {-3, "Upomínka 3 dny před"}, {4, "Upomínka 4 dny po"},
                   {5, "Upomínka 5 dnů po"},          {-7, "Upomínka 7 dnů před"}, {30, "Upomínka 30 dnů po"}};
    for (const auto& p : pripady)
        EXPECT_EQ(Titulek_upominky(p.dny), QString::fromUtf8(p.titulek)) << p.dny;
}

TEST(ReminderRules, NewTemplateTakesTheSmallestFreeDayFromZero)
{
    EXPECT_EQ(Dny_nove_upominky({}), 0);
    EXPECT_EQ(Dny_nove_upominky({-3, -1}), 0);
    EXPECT_EQ(Dny_nove_upominky({0, 1, 3}), 2);
    EXPECT_EQ(Dny_nove_upominky({3, 0, 2, 1}), 4);
}

TEST(ReminderRules, NoTemplateIsAddedOnceEveryDayFromTheDueDateOnIsTaken)
{
    std::vector<int> vsechny;
    for (int d = 0; d <= kNejvice_dni_upominky; ++d)
        vsechny.push_back(d);
    EXPECT_FALSE(Lze_pridat_upominku(vsechny));
    vsechny.push_back(-1);
    EXPECT_FALSE(Lze_pridat_upominku(vsechny)) << "days before the due date are not offered";
    vsechny.erase(std::find(vsechny.begin(), vsechny.end(), 29)); // 29 free again
    EXPECT_TRUE(Lze_pridat_upominku(vsechny));
    EXPECT_EQ(Dny_nove_upominky(vsechny), 29);
    EXPECT_TRUE(Lze_pridat_upominku({}));
}

TEST(ReminderRules, TabGoesAfterEveryTemplateWithFewerOrAsManyDays)
{
    EXPECT_EQ(Poradi_upominky({}, 5), 0);
    EXPECT_EQ(Poradi_upominky({-2, 0, 7}, 3), 2);
    EXPECT_EQ(Poradi_upominky({-2, 0, 7}, -3), 0);
    EXPECT_EQ(Poradi_upominky({-2, 0, 7}, 0), 2);
    EXPECT_EQ(Poradi_upominky({-2, 0, 7}, 30), 3);
}

TEST(ReminderRules, ChangedDaysStepOverTakenValuesInTheDirectionOfTheChange)
{
    const struct {
        std::vector<int> ostatni;
        int puvodni, nove, vysledek;
    } pripady[] = {
        {{3}, 2, 3, 4},                        // raising onto a taken value moves up
        {{3, 4}, 2, 3, 5},     {{1}, 2, 1, 0}, // lowering moves down
        {{-3}, -2, -3, -2},                    // nothing free below: the old value stays
        {{30}, 29, 30, 29},                    // nothing free above within the range
        {{}, 5, 40, 30},                       // the range holds
        {{}, 5, -9, -3},       {{7}, 2, 5, 5}, // a free value is taken as it is
        {{-2, -1}, 0, -1, -3},                 // a run of taken values is stepped over as a whole
        {{0, 1, 2}, 3, 2, -1}, {{5}, 4, 4, 4}, // no change stays
        {{30}, 28, 31, 28},                    // past the range onto a taken end: the old value stays
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Volne_dny_upominky(p.ostatni, p.puvodni, p.nove), p.vysledek) << p.puvodni << " -> " << p.nove;
}
