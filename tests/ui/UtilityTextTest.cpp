/*
 * Checks the Utility helpers that turn numbers, times, ranks and prices into text, together with
 * the conversions behind them. The fixture loads a small set of text templates before each test,
 * and the expected strings are built from those templates. One test walks a table of labelled
 * cases; the other checks rounding, packed scores, name parsing, weekdays and currency lookups
 * directly.
 */
#include "UtilityFixture.h"

#include "engine/text/Format.h"
#include "ui/Utility.h"

#include <functional>

namespace qorn::test {
namespace {

class UtilityTextTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // Each line is a key, a comma and a template whose numbered placeholders are filled by the
        // helper under test. Changing a template here changes the expected strings in the table
        // below.
        LoadTexts("time_m,{0}m\ntime_s,{0}s\ntime_h,{0}h\ntime_day,{0}d\ntime_day_under,<{0}d\n"
                  "ranking_end_time,ends in {0}\nrank_number,#{0}\narea_record,{0} pts\n"
                  "challenge_record,{0} wins\ndungeon_name_1203,Cave\nabilityitem_desc_100,{0}|{1}|{2}\n"
                  "abilityitem_desc_800,(Level) {0}|{1}|{2} (All)\nabilityitem_desc_9,{0} {1}\n"
                  "currency_name_92000,Gold\nad_reward,Free\n");
    }
};

TEST_F(UtilityTextTest, FormattingTable) {
    // The call is stored as a function, so nothing is formatted until the loop runs it. Its
    // std::string result is compared with the expected text by content, and the label identifies
    // the row when a check fails.
    struct Case {
        const char* what;
        std::function<std::string()> text;
        const char* expected;
    };
    // The inputs are picked so that each part is visible. 3725 s is 1 h 2 m 5 s and prints 02:05;
    // 3700 s is 61 m 40 s in total minutes, but 1 m 40 s once the hour is taken out. 90061 s is
    // one day, one hour, one minute and one second, and the last second is not printed. 3 of 8 is
    // 37.5 percent, shown as 38.
    const Case cases[] = {
        {"minutes and seconds, hours dropped", [] { return Utility::ConvertTimeString(3725); }, "02:05"},
        {"battle time in hundredths", [] { return Utility::ConverBattleTimeString(61.25f); }, "01:01:25"},
        {"995 ms rounds up to 100", [] { return Utility::ConverBattleTimeString(65.995f); }, "01:05:100"},
        {"record under a minute", [] { return Utility::ConvertTimeScore(59, false); }, "59s"},
        {"record in total minutes", [] { return Utility::ConvertTimeScore(3700, true); }, "61m 40s"},
        {"record in the minutes part", [] { return Utility::ConvertTimeScore(3700, false); }, "1m 40s"},
        {"season: seconds only", [] { return Utility::GetRankRemainSeasonTime(30); }, "ends in 30s"},
        {"season: exactly one day", [] { return Utility::GetRankRemainSeasonTime(86400); }, "ends in 1d"},
        {"season: days, hours, minutes", [] { return Utility::GetRankRemainSeasonTime(90061); },
         "ends in 1d1h 1m"},
        {"store: under a day", [] { return Utility::ConverTimeStore(3600); }, "<1d"},
        {"store: whole days", [] { return Utility::ConverTimeStore(3 * 86400 + 5); }, "3d"},
        {"#,# of 0 writes nothing", [] { return Utility::GetPurchaseName(0, "Gold"); }, " Gold"},
        {"#,# groups thousands", [] { return Utility::GetPurchaseName(1234567, "Gold"); }, "1,234,567 Gold"},
        {"currency purchase", [] { return Utility::GetCurrencyPurchaseName(CurrencyType::Gold, 1500); },
         "1,500 Gold"},
        {"#,### of 0 writes nothing", [] { return engine::ToText(0, "#,###"); }, ""},
        {"rank with a negative rank", [] { return Utility::GetRankAndPercentText(-1, 10); }, "#0 (0%)"},
        {"rank and percent, half to even", [] { return Utility::GetRankAndPercentText(3, 8); }, "#3 (38%)"},
        {"dungeon record round trip",
         [] {
             // The id and score are packed as 57 * 10000 + 1203 = 571203. Unpacking gives back
             // 1203, which selects the name Cave, and 57, which fills the points template.
             return Utility::GetRankScoreText(RankType::Type1, Utility::GetDungeonScoreToRankScore(1203, 57));
         },
         "Cave / 57 pts"},
        {"challenge record", [] { return Utility::GetRankScoreText(RankType::Type2, 12); }, "12 wins"},
        {"no record", [] { return Utility::GetRankScoreText(RankType::Type3, 0); }, ""},
        {"#.## values at level 1 grade 1, no hero",
         [] { return Utility::GetAbilityItemDesc(100, 0, 0, 0, 0); }, ".5|54|30"},
        {"#.## with a fraction, raised level coloured",
         [] { return Utility::GetAbilityItemDesc(800, 1, 1, 1, 0); }, "00FF00 6|13.13|0 00FF00"},
        {"placeholders with no value stay", [] { return Utility::GetAbilityItemDesc(9, 1, 1, 0, 0); },
         "{0} {1}"},
        {"advert price", [] { return Utility::GetPurchasePriceName(BuyType::AD, 5); }, "Free"},
        {"currency price", [] { return Utility::GetPurchasePriceName(BuyType::Gold, 500); }, "500"},
        {"price sprite", [] { return Utility::GetPurchasePriceSpriteName(BuyType::Cube); }, "currency_91000"},
        {"level and enhance", [] { return Utility::GetLevelText(5) + Utility::GetEnhanceText(3); }, "Lv5+3"},
    };
    // EXPECT_EQ does not stop the test, so a single run reports every row that differs.
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(), c.expected) << c.what;
    }
}

TEST_F(UtilityTextTest, NumbersAndScores) {
    // Both halves are needed to pin the rule: always rounding a half up would give 13 here, and
    // always rounding it down would give 37 below.
    EXPECT_EQ(Utility::GetPercentInt(1, 8), 12); // 12.5 and 37.5 go to the even integer
    EXPECT_EQ(Utility::GetPercentInt(3, 8), 38);
    EXPECT_EQ(Utility::GetPercentInt(2, 3), 67);
    EXPECT_EQ(Utility::GetPercentInt(0, 3), 0);
    // A negative total gives 0 instead of a negative percentage.
    EXPECT_EQ(Utility::GetPercentInt(3, -1), 0);
    // The float version keeps the fraction that GetPercentInt rounds away.
    EXPECT_FLOAT_EQ(Utility::GetPercent(1, 8), 12.5f);

    // Scores past the 32-bit range survive the round trip; an id that would run into the score's
    // digits is refused.
    const int64_t big = Utility::GetDungeonScoreToRankScore(5, 300000);
    // 300000 * 10000 + 5, which is above the signed 32-bit maximum of 2147483647.
    EXPECT_EQ(big, 3000000005LL);
    EXPECT_EQ(Utility::GetRankScoreToDungeonScore(big), (std::array<int64_t, 2>{5, 300000}));
    // The id has four decimal digits, so 9999 is the largest that fits. Packing 10000 with score 1
    // would give 20000, which reads back as id 0 with score 2; packing -1 would give 9999, which
    // reads back as id 9999 with score 0. Both return 0 instead.
    EXPECT_EQ(Utility::GetDungeonScoreToRankScore(10000, 1), 0);
    EXPECT_EQ(Utility::GetDungeonScoreToRankScore(-1, 1), 0);

    struct NameCase {
        const char* name;
        int32_t value;
    };
    // The number is whatever follows the last space, and it must consist of digits only. So "a b
    // 12" gives 12, while a missing space, a stray letter on either side of the digit or an empty
    // tail gives -1.
    for (NameCase c : {NameCase{"Slot 3", 3}, NameCase{"a b 12", 12}, NameCase{"Slot", -1},
                       NameCase{"Slot x3", -1}, NameCase{"Slot 3x", -1}, NameCase{"Slot ", -1}}) {
        EXPECT_EQ(Utility::NameToInt(c.name), c.value) << c.name;
    }

    // Sunday 0 is last in a Monday-based week.
    EXPECT_EQ(Utility::ConvertDayOfWeek(0), 6);
    // Days 1 to 6 move down by one, so Monday becomes 0 and Saturday 5.
    EXPECT_EQ(Utility::ConvertDayOfWeek(1), 0);
    EXPECT_EQ(Utility::ConvertDayOfWeek(6), 5);
    // A negative day lands in the same place as Sunday, so the result stays within 0 to 6.
    EXPECT_EQ(Utility::ConvertDayOfWeek(-3), 6);

    // The lookup accepts either a purchase type or a numeric currency id. Cash has no matching
    // currency and gives None, and None in turn maps to id 0.
    EXPECT_EQ(Utility::GetCurrencyType(BuyType::Stamina), CurrencyType::Stamina);
    EXPECT_EQ(Utility::GetCurrencyType(BuyType::Cash), CurrencyType::None);
    EXPECT_EQ(Utility::GetCurrencyType(93000), CurrencyType::AdvancedTicket);
    EXPECT_EQ(Utility::GetCurrencyIDFromType(CurrencyType::None), 0);
}

} // namespace
} // namespace qorn::test
