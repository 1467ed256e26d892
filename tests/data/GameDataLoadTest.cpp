/*
 * Loads small packs and checks which records come out, or at which table, row and cell the load
 * stops. Most rules are rows of a parameterised list: a case replaces one table of the mini pack,
 * loads the result and looks at the first error and at the records read before it. Tables load in
 * a fixed order, so an empty later table shows that the load ended at the fault. The last tests
 * change the process-wide content root and instance, and have to reset both before they end.
 */
#include "PackFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>

#include <unistd.h>

namespace qorn {
namespace {

using test::LoadMiniPack;
using test::PackOverlay;

// The loader does not interpret the heading line, as the cases that use a bare "h" show. These
// full headings serve the reader, who can count columns in them.
const std::string kSkillHeader =
    "id,name,type,slot,requireLevel,learnPrice,upgradePrice,i0,b0,u0,i1,b1,u1,i2,b2,"
    "u2,e0,e1,e2\n";
const std::string kMonsterHeader = "id,name,prefab,weaponType,weaponResorceName,script,hasAppearance,level,"
                                   "difficulty,type,a,p,c,ac,hp,d,cd,e\n";
// Both monster rows have all 18 cells and end with a line break, which some cases below take off
// or double.
const std::string kMonsterRow1 = "1,m1,goblin,Sword,sword_01,Sword,1,1,0,10,50,0,0,0,500,0,0,0\n";
const std::string kMonsterRow2 = "2,m2,orc,Axe,axe_01,Axe,0,2,0,20,60,0,0,0,600,0,0,0\n";
// Has 20 columns, counting the currency cell that a row may leave out.
const std::string kEnhanceHeader =
    "enhance,a,p,c,ac,hp,d,cd,e,currency,price,i0,c0,i1,c1,i2,c2,i3,c3,chance\n";

// Builds a complete row of 19 cells, so that a case using it can fail just for the id or the type
// it passes in.
std::string SkillRow(int id, std::string_view type, int slot = 1) {
    return std::to_string(id) + ",attack_left," + std::string(type) + "," + std::to_string(slot) +
           ",1,0,100,0,0,0,0,0,0,0,0,0,0,0,0\n";
}

TEST(GameDataLoad, MiniPackLoadsEveryTable) {
    auto data = LoadMiniPack();
    ASSERT_FALSE(data->GetFirstError()) << data->GetFirstError()->ToString();
    // The counts are listed in load order, from Level to Decompose. A table added to the loader
    // changes this number, and may change the position used in the WeaponItem case below.
    EXPECT_EQ(data->GetTableRowCounts().size(), 65u);
    EXPECT_EQ(data->GetTableRowCounts().front(), std::pair(std::string("Level"), 3));
    EXPECT_EQ(data->GetTableRowCounts().back(), std::pair(std::string("Decompose"), 2));
    EXPECT_EQ(data->levelDatas.size(), 3u);
    EXPECT_EQ(data->decomposeDatas.size(), 2u);
}

// One replaced table and what the load must make of it. Fields are filled by position, so their
// order here matters to every case in the list.
struct LoadCase {
    const char* name;
    // Maps a table name to its new text; the text "<missing>" takes the table out of the pack.
    PackOverlay overlay;
    // The expected first error; an empty table means the load succeeds.
    std::string errorTable;
    // Counted from 1 with the heading as row 1, so the first data row is 2. It is 0 when the table
    // as a whole is at fault.
    int errorRow = 0;
    // Counted from 1 as well, and 0 when no single cell can be blamed, as with a quote that is not
    // closed.
    int errorCell = 0;
    std::function<void(const GameData&)> check;
};

// GoogleTest finds this by argument type and prints the case name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class GameDataLoadRules : public testing::TestWithParam<LoadCase> {};

TEST_P(GameDataLoadRules, StopsWhereTheRulesSay) {
    const LoadCase& c = GetParam();
    auto data = c.overlay.Load();
    if (c.errorTable.empty()) {
        EXPECT_FALSE(data->GetFirstError()) << data->GetFirstError()->ToString();
    } else {
        // An assertion and not an expectation, because the next line dereferences the error.
        ASSERT_TRUE(data->GetFirstError());
        const TableError& error = *data->GetFirstError();
        EXPECT_EQ(error.table, c.errorTable) << error.ToString();
        EXPECT_EQ(error.row, c.errorRow) << error.ToString();
        EXPECT_EQ(error.cell, c.errorCell) << error.ToString();
        EXPECT_FALSE(error.reason.empty());
    }
    // Cases that have nothing to add about the records pass nullptr.
    if (c.check) {
        c.check(*data);
    }
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, GameDataLoadRules,
    testing::Values(
        LoadCase{"HeaderOnlyTableGivesNoRecords",
                 {{{"Monster", kMonsterHeader}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     EXPECT_TRUE(d.monsterDatas.empty());
                     EXPECT_FALSE(d.decomposeDatas.empty()); // later tables still load
                 }},
        LoadCase{"EmptyFileIsLikeHeaderOnly",
                 {{{"Stage", ""}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // A file without even a heading is accepted, unlike a file that does not
                     // exist.
                     EXPECT_TRUE(d.stageDatas.empty());
                 }},
        LoadCase{"ShortRowStops",
                 {{{"Skill", kSkillHeader + SkillRow(1, "Sword") +
                                 "2,attack_up,Sword,1,1,0,100,0,0,0,0,0,0,0,0,0,0,0\n"}}},
                 "Skill",
                 3,
                 19,
                 [](const GameData& d) {
                     // The second row has 18 of the 19 cells, and the error names the first one
                     // lacking. The row before it is kept; Effect, which loads after Skill, is not
                     // read at all.
                     EXPECT_EQ(d.skillDatas.size(), 1u);
                     EXPECT_TRUE(d.effectDatas.empty());
                 }},
        LoadCase{"TextThatIsNotUtf8Stops",
                 {{{"Monster", kMonsterHeader + kMonsterRow1 +
                                   "2,monster_\xC3,orc,Axe,axe_01,Axe_NonDefence,0,"
                                   "2,0,20,60,0,0,0,600,0,0,0\n"}}},
                 "Monster",
                 3,
                 2,
                 [](const GameData& d) {
                     // The byte C3 opens a two-byte UTF-8 character, but a comma follows it, so
                     // the name in cell 2 is refused.
                     EXPECT_EQ(d.monsterDatas.size(), 1u);
                 }},
        LoadCase{"BlankLineInTheMiddleStops",
                 {{{"Monster", kMonsterHeader + kMonsterRow1 + "\n" + kMonsterRow2}}},
                 "Monster",
                 3,
                 1,
                 [](const GameData& d) {
                     // The blank line counts as row 3 and fails at its first cell, the id. Level
                     // and Avatar were loaded before Monster and stay, the row after the blank
                     // line is not reached, and the tables that follow are empty.
                     EXPECT_EQ(d.levelDatas.size(), 3u);
                     EXPECT_EQ(d.avatarDatas.size(), 2u);
                     EXPECT_TRUE(d.GetMonsterData(1));
                     EXPECT_FALSE(d.GetMonsterData(2));
                     EXPECT_TRUE(d.championMonsterDatas.empty());
                     EXPECT_TRUE(d.skillDatas.empty());
                     EXPECT_TRUE(d.decomposeDatas.empty());
                 }},
        LoadCase{"BlankLineAtTheEndStops",
                 {{{"Monster", kMonsterHeader + kMonsterRow1 + "\n"}}},
                 "Monster",
                 3,
                 1,
                 [](const GameData& d) {
                     // One line break ends the last row; the second one here makes an empty row 3,
                     // which fails like a blank line in the middle.
                     EXPECT_TRUE(d.GetMonsterData(1));
                 }},
        LoadCase{"CrLfLineEndsRead",
                 {{{"Monster", "h\r\n" + kMonsterRow1.substr(0, kMonsterRow1.size() - 1) + "\r\n"}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // The last cell is the one at risk: a carriage return left on it would make
                     // "0" no integer.
                     EXPECT_EQ(d.GetMonsterData(1)->stats.evasion, 0);
                 }},
        LoadCase{"EnumInAnotherLetterCaseReadsAsZero",
                 {{{"Skill", kSkillHeader + SkillRow(1, "axe") + SkillRow(2, "Axe")}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // An unknown name does not stop the load. Skill 1 is kept with type None, so
                     // it is absent from the Axe list, which holds skill 2 alone.
                     EXPECT_EQ(d.GetSkillData(1)->type, WeaponType::None);
                     EXPECT_EQ(d.GetSkillList(WeaponType::Axe).size(), 1u);
                 }},
        LoadCase{"EnumWithASpaceIsNoName",
                 {{{"Effect", "h\n1,bleeding, Debuff,1\n"}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // The space in front of "Debuff" is not trimmed, so the name does not match
                     // and the type reads as zero.
                     EXPECT_EQ(d.GetEffectData(1)->type, EffectType::None);
                 }},
        LoadCase{"QuotedCommaAndLineBreakAreOneCell",
                 {{{"Monster", kMonsterHeader +
                                   "1,\"Big, bad\",goblin,Sword,w,Sword,1,1,0,10,50,0,0,0,500,0,0,0\n" +
                                   "2,\"two\nlines\",orc,Axe,w,Axe,0,2,0,20,60,0,0,0,600,0,0,0\n"}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // The prefab following the name proves that the comma in quotes did not shift
                     // the cells. The second record runs over two lines and is still one row.
                     EXPECT_EQ(d.GetMonsterData(1)->name, "Big, bad");
                     EXPECT_EQ(d.GetMonsterData(1)->prefab, "goblin");
                     EXPECT_EQ(d.GetMonsterData(2)->name, "two\nlines");
                 }},
        LoadCase{"UnclosedQuoteStops", {{{"Stage", "h\n1,\"day,night\n"}}}, "Stage", 2, 0, nullptr},
        LoadCase{"MissingTableStopsThere",
                 {{{"Stage", "<missing>"}}},
                 "Stage",
                 0,
                 0,
                 [](const GameData& d) {
                     // Ability and Effect come before Stage in the load order and keep their three
                     // records each; Stage and the later tables stay empty.
                     EXPECT_EQ(d.abilityDatas.size(), 3u);
                     EXPECT_EQ(d.effectDatas.size(), 3u);
                     EXPECT_TRUE(d.stageDatas.empty());
                     EXPECT_TRUE(d.fieldDatas.empty());
                     EXPECT_TRUE(d.rewardDatas.empty());
                 }},
        LoadCase{
            "RepeatedSkillIdStopsAtTheSecond",
            {{{"Skill", kSkillHeader + SkillRow(7, "Sword") + SkillRow(8, "Sword") + SkillRow(7, "Axe")}}},
            "Skill",
            4,
            1,
            [](const GameData& d) {
                // The heading is row 1, so the repeated 7 is in row 4. The record already stored
                // is not overwritten: skill 7 is still the Sword one.
                EXPECT_EQ(d.skillDatas.size(), 2u);
                EXPECT_EQ(d.GetSkillData(7)->type, WeaponType::Sword);
            }},
        LoadCase{"RepeatedEffectNameStops",
                 {{{"Effect", "h\n1,bleeding,Debuff,1\n2,bleeding,Buff,1\n"}}},
                 "Effect",
                 3,
                 2,
                 nullptr},
        LoadCase{"RepeatedConsumableTypeStops",
                 {{{"Consumable", "h\n1,Attack,Gold,1\n2,Attack,Gold,1\n"}}},
                 "Consumable",
                 3,
                 2,
                 nullptr},
        LoadCase{"AdvanceRoomMayNotRepeatARoomId",
                 {{{"AdvanceDungeonRoom", "h\n2,room,3,0,0,0,30\n"}}},
                 "AdvanceDungeonRoom",
                 2,
                 1,
                 nullptr},
        LoadCase{"RepeatedRebornGradeKeepsTheFirst",
                 {{{"Reborn", "h\n2,10,Gold,0,None,0,0,0,None,0,0,0,None,0,0,0\n"
                              "2,99,Cube,0,None,0,0,0,None,0,0,0,None,0,0,0\n"}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // A repeated grade is passed over without an error, unlike a repeated id in
                     // other tables, and the first row's 10 points stand.
                     EXPECT_EQ(d.rebornDatas.size(), 1u);
                     EXPECT_EQ(d.GetRebornData(2)->point, 10);
                 }},
        LoadCase{"AchievementKindTakenByAnotherIdStops",
                 {{{"Achievements",
                    "h\n1,LevelUp,1,1,None,0,0,0,None,0,0,0\n2,LevelUp,1,1,None,0,0,0,None,0,0,0\n"}}},
                 "Achievements",
                 3,
                 2,
                 nullptr},
        LoadCase{"RepeatedDecomposePairStops",
                 {{{"Decompose", "h\nWeapon,1,Gold,1,None,0,0,0\nAvatar,1,Gold,1,None,0,0,0\n"
                                 "Weapon,1,Gold,1,None,0,0,0\n"}}},
                 "Decompose",
                 4,
                 1,
                 nullptr},
        LoadCase{
            "ProductIdsMayRepeat",
            {{{"Product", "h\n1,Gold,0,Gold,1,1,0,,,0,None,0,0,0\n1,Gold,0,Gold,1,1,0,,,0,None,0,0,0\n"}}},
            "",
            0,
            0,
            [](const GameData& d) {
                // Products are kept as a list, so two equal ids give two records.
                EXPECT_EQ(d.productDatas.size(), 2u);
            }},
        LoadCase{"WeaponRowOfNoTypeIsSkipped",
                 {{{"WeaponItem", "h\n9001,Spear\n1001,Sword,s,1,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,0\n"}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // The type is looked at right after the id: this row has two cells, and would
                     // otherwise stop the load for the missing ones.
                     EXPECT_FALSE(d.GetWeaponData(9001));
                     EXPECT_TRUE(d.GetWeaponData(1001));
                     // The skipped row still counts as read, which makes two rows for one stored
                     // weapon. Index 14 is the place of WeaponItem in the load order.
                     EXPECT_EQ(d.GetTableRowCounts()[14], std::pair(std::string("WeaponItem"), 2));
                 }},
        LoadCase{
            "SkippedRowStillNeedsAnIntegerId", {{{"ArmorItem", "h\nx,Spear\n"}}}, "ArmorItem", 2, 1, nullptr},
        LoadCase{"IntegerCellsAllowSpacesOnly",
                 {{{"StaminaPrice", "h\n 1 ,\t20\n2,7.0\n"}}},
                 "StaminaPrice",
                 3,
                 2,
                 [](const GameData& d) {
                     // Spaces and a tab around an integer are accepted. "7.0" in the next row is
                     // not an integer, so the load stops there with this record kept.
                     EXPECT_EQ(d.staminaPriceDatas.at(0)->staminaCubePrice, 20);
                 }},
        LoadCase{"TruthCellIsTrueOrFalseInAnyCase",
                 {{{"Ability", "h\n1, tRUe ,0,0,0,0,0,0\n2,yes,0,0,0,0,0,0\n"}}},
                 "Ability",
                 3,
                 2,
                 [](const GameData& d) {
                     // Spaces around the word and mixed letter case are fine, but "yes" in the
                     // second row is neither true nor false.
                     EXPECT_TRUE(d.GetAbilityData(1)->visible);
                 }},
        LoadCase{"DecimalCellNeedsAPoint",
                 {{{"FreeReward", "h\n1,2.5,None,0,0,0\n2,\"2,5\",None,0,0,0\n"}}},
                 "FreeReward",
                 3,
                 2,
                 [](const GameData& d) {
                     // The quotes make "2,5" a single cell, so what fails is the comma as a
                     // decimal sign and not the number of cells.
                     EXPECT_FLOAT_EQ(d.GetFreeRewardData(1)->time, 2.5f);
                 }},
        LoadCase{"ExtraCellsAreIgnored",
                 {{{"InfiniteBattle", "h\n5,arena,1,40,extra,9\n"}}},
                 "",
                 0,
                 0,
                 [](const GameData& d) {
                     // The row needs four cells; the "extra" and 9 after them must not end up in
                     // the portals, which stay zero for this table.
                     auto room = d.GetChallengeRoomData(5);
                     ASSERT_TRUE(room);
                     EXPECT_EQ(room->rewardId, 40);
                     EXPECT_EQ(room->portals, (std::array<int32_t, 3>{0, 0, 0}));
                 }},
        LoadCase{"FailingUpgradeTableKeepsItsTypeRegistered",
                 {{{"Weapon/AxeGrade", "h\n1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n"}}},
                 "Weapon/AxeGrade",
                 2,
                 20,
                 [](const GameData& d) {
                     // The type is entered before its rows are read, so Axe is present although
                     // its first row fails for want of cell 20. Polearm comes later and is absent,
                     // as are all the level tables.
                     EXPECT_TRUE(d.weaponGradeDatas.Contains(WeaponType::Axe));
                     EXPECT_FALSE(d.weaponGradeDatas.Contains(WeaponType::Polearm));
                     EXPECT_TRUE(d.weaponLevelDatas.empty());
                 }},
        LoadCase{"EnhanceRowWithoutTheCurrencyCellHasOneCellLess",
                 {{{"Weapon/SwordEnhance", kEnhanceHeader + "0,0,0,0,0,0,0,0,0,500,0,0,0,0,0,0,0,0\n"}}},
                 "Weapon/SwordEnhance",
                 2,
                 19,
                 nullptr}),
    [](const testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST(GameDataLoad, OptionalEnhanceCellNamesThePriceCurrency) {
    // Cells are counted from 0 in this test, whereas errors count them from 1. A row with text in
    // cell 9 has 20 cells and a row with a number there has 19, because every later cell moves one
    // place forward.
    auto data = LoadMiniPack();
    // "Gold" in cell 9: price from cell 10, chance from cell 19.
    auto gold = data->GetWeaponEnhanceData(WeaponType::Sword, 0);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->upgradeRequirement.item->type, ItemType::Currency);
    EXPECT_EQ(gold->upgradeRequirement.item->itemId, 92000);
    EXPECT_EQ(gold->upgradeRequirement.item->count, 500);
    EXPECT_EQ(gold->enhanceChance, 900);
    // A number in cell 9: a Cube price read from it, chance from cell 18.
    auto cube = data->GetWeaponEnhanceData(WeaponType::Sword, 1);
    EXPECT_EQ(cube->upgradeRequirement.item->itemId, 91000);
    EXPECT_EQ(cube->upgradeRequirement.item->count, 500);
    EXPECT_EQ(cube->enhanceChance, 800);
    // "Cash" names no currency.
    auto cash = data->GetWeaponEnhanceData(WeaponType::Sword, 2);
    // The unknown word still counts as the currency cell, so the price of 700 is read, but the
    // item id stays 0.
    EXPECT_EQ(cash->upgradeRequirement.item->itemId, 0);
    EXPECT_EQ(cash->upgradeRequirement.item->count, 700);
}

// One case per table layout rule, each checked on the mini pack.
struct LayoutCase {
    const char* name;
    std::function<void(const GameData&)> check;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class GameDataRowLayouts : public testing::TestWithParam<LayoutCase> {
protected:
    // The pack is loaded once for the whole suite and shared as const, since the layout cases just
    // read it.
    static void SetUpTestSuite() { pack = LoadMiniPack(); }
    static void TearDownTestSuite() { pack.reset(); }
    static inline std::shared_ptr<const GameData> pack;
};

TEST_P(GameDataRowLayouts, ReadsTheCellsAsTheLayoutSays) {
    // A null pack must end the test here, because the check dereferences it.
    ASSERT_TRUE(pack);
    GetParam().check(*pack);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GameDataRowLayouts,
    testing::Values(LayoutCase{"MonsterScriptIsFramed",
                               [](const GameData& d) {
                                   // The cell holds the middle part; the loader puts
                                   // "Battle.Monster." before it and ".actor" after it.
                                   EXPECT_EQ(d.GetMonsterData(2)->script,
                                             "Battle.Monster.Axe_NonDefence.actor");
                               }},
                    LayoutCase{"MonsterAppearanceIsAFlag",
                               [](const GameData& d) {
                                   EXPECT_TRUE(d.GetMonsterData(1)->hasAppearance);
                               }},
                    LayoutCase{"DungeonPrefabIsUnderBackground",
                               [](const GameData& d) {
                                   EXPECT_EQ(d.GetDungeonData(101)->prefab, "Background/cave");
                               }},
                    LayoutCase{"ChampionPointRevisionIsADouble",
                               [](const GameData& d) {
                                   EXPECT_DOUBLE_EQ(d.GetChampionMonsterData(1002)->pointRevision, 0.75);
                               }},
                    LayoutCase{
                        "ChampionIdsKeepTheRowOrder",
                        [](const GameData& d) {
                            // Ids come back in the order of the rows, which callers may index by
                            // position.
                            EXPECT_EQ(d.GetChampionMonsterIDList(), (std::vector<int32_t>{1001, 1002}));
                        }},
                    LayoutCase{"FieldStarsCountTheReachedValues",
                               [](const GameData& d) {
                                   auto field = d.GetFieldData(1);
                                   EXPECT_EQ(field->GetCompleteStarCount(2), 9);
                                   EXPECT_EQ(field->GetCompleteStarCount(3), 0);
                               }},
                    LayoutCase{"FieldItemsFollowTheirValues",
                               [](const GameData& d) {
                                   EXPECT_EQ(d.GetFieldData(1)->items[1]->type, ItemType::Combinable);
                               }},
                    LayoutCase{"DungeonRoomsHaveAHint",
                               [](const GameData& d) {
                                   EXPECT_EQ(d.GetDungeonRoomData(1)->hintKey, "hint_room_1");
                               }},
                    LayoutCase{"AdvancedRoomsHaveNoHint",
                               [](const GameData& d) {
                                   // Room 1001 belongs to the advanced rooms, yet it is found
                                   // through the same getter as room 1. That shared lookup is why
                                   // an id may not occur in both tables.
                                   EXPECT_EQ(d.GetDungeonRoomData(1001)->hintKey, "");
                               }},
                    LayoutCase{"ProductCashTypeIsTrimmed",
                               [](const GameData& d) {
                                   // Product lookup works by id and by cash type, and both must
                                   // lead to the same record.
                                   EXPECT_EQ(d.GetProductData(95001)->cashType, AcquireCashType::pass_weekly);
                                   EXPECT_EQ(d.GetProductData(AcquireCashType::pass_weekly)->id, 95001);
                               }},
                    LayoutCase{"ProductWithoutCashTypeIsNoCashProduct",
                               [](const GameData& d) {
                                   EXPECT_EQ(d.GetProductData(94001)->cashType, AcquireCashType::None);
                                   // Although product 94001 carries None, None is not a key:
                                   // asking for it finds nothing.
                                   EXPECT_FALSE(d.GetProductData(AcquireCashType::None));
                               }},
                    LayoutCase{"ArmorTypeIsANamedCell",
                               [](const GameData& d) {
                                   EXPECT_EQ(d.GetArmorData(4008)->type, ArmorType::Boots);
                               }}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(GameDataLoad, MonsterScriptWithAnEmptyCell) {
    PackOverlay overlay{{{"Monster", kMonsterHeader + "1,m,p,Sword,w,,0,1,0,0,0,0,0,0,0,0,0,0\n"}}};
    // The empty cell is framed like any other, which leaves two dots in a row.
    EXPECT_EQ(overlay.Load()->GetMonsterData(1)->script, "Battle.Monster..actor");
}

TEST(GameDataLoad, DecimalsIgnoreTheProcessLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so there is no delete. global() returns the former
    // locale, which is put back before the first assertion so that a failure cannot leave the
    // comma in force for other tests.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    auto data = LoadMiniPack();
    std::locale::global(previous);
    ASSERT_FALSE(data->GetFirstError());
    // Reading by the global locale would expect a comma and not take the ".5".
    EXPECT_FLOAT_EQ(data->GetFreeRewardData(1)->time, 60.5f);
}

TEST(GameDataLoad, ErrorTextNamesTableRowAndCell) {
    TableError error{"Monster", 5, 9, "\"x\" is no integer"};
    EXPECT_EQ(error.ToString(), "Monster: row 5, cell 9: \"x\" is no integer");
    // With row 0 the text leaves out both row and cell.
    EXPECT_EQ((TableError{"Stage", 0, 0, "the table is missing"}).ToString(), "Stage: the table is missing");
}

TEST(GameDataLoad, EnumParseIsExact) {
    EXPECT_EQ(GameData::EnumParse<WeaponType>("Sword", true), WeaponType::Sword);
    // The second argument decides what an unknown name gives: true returns no value, false returns
    // the enum's zero. Digits and comma-separated lists count as unknown too.
    EXPECT_EQ(GameData::EnumParse<WeaponType>("sword", true), std::nullopt);
    EXPECT_EQ(GameData::EnumParse<WeaponType>("sword", false), WeaponType::None);
    EXPECT_EQ(GameData::EnumParse<WeaponType>("1", false), WeaponType::None);
    EXPECT_EQ(GameData::EnumParse<DamageType>("Hit, Physics", true), std::nullopt);
    EXPECT_EQ(GameData::EnumParse<AcquireCashType>("nothing", false), static_cast<AcquireCashType>(0));
}

TEST(GameDataLoad, InstanceLoadsOnceFromTheContentRoot) {
    // The root has to be set before the instance is dropped and asked for again, since that first
    // request is what loads the pack.
    ResourceSystem::SetContentRoot(test::MiniPackRoot());
    GameData::ReplaceInstance(nullptr);
    const GameData& first = GameData::instance();
    const GameData& second = GameData::instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.levelDatas.size(), 3u);
    EXPECT_FALSE(first.GetFirstError());
    // Clears the instance and the root, so a later test does not find this pack loaded.
    GameData::ReplaceInstance(nullptr);
    ResourceSystem::SetContentRoot({});
}

TEST(GameDataLoad, InstanceReportsAStoppedLoadOnceOnStandardError) {
    namespace fs = std::filesystem;
    // A private copy of the mini pack, so that removing Stage does not harm the files the other
    // tests load.
    fs::path root = fs::temp_directory_path() / ("qorn-data-broken-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(test::MiniPackRoot(), root, fs::copy_options::recursive);
    fs::remove(root / "CSV" / "Stage.csv");
    ResourceSystem::SetContentRoot(root);
    GameData::ReplaceInstance(nullptr);

    // Capturing must begin before the first instance() call, because the load it triggers writes
    // the message. The second call is captured as well and must add nothing.
    testing::internal::CaptureStderr();
    const GameData& store = GameData::instance();
    (void)GameData::instance();
    std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(store.GetFirstError()->table, "Stage");
    EXPECT_EQ(store.abilityDatas.size(), 3u); // what loaded before the fault stays in use
    std::string expected = "Stage: the table is missing";
    ASSERT_NE(written.find(expected), std::string::npos) << written;
    // Searches again from one character past the first match; finding nothing there proves the
    // message was written once.
    EXPECT_EQ(written.find(expected, written.find(expected) + 1), std::string::npos) << written;

    GameData::ReplaceInstance(nullptr);
    ResourceSystem::SetContentRoot({});
    fs::remove_all(root);
}

} // namespace
} // namespace qorn
