/*
 * Checks how GameData turns table rows into stats, levels and grades. Items are scored as the sum
 * of their grade, level and enhance rows, then weighted by the item's own row; hero stats add up
 * the level row and all worn pieces, and the mode formulas work from a finished hero total.
 * Expected values are either worked by hand from the mini pack or put together from the same rows
 * through the getters. PackOverlay swaps single tables where the mini pack has no suitable
 * numbers.
 */
#include "PackFixture.h"
#include "state/ItemInfo.h"

#include <gtest/gtest.h>

#include <array>

namespace qorn {
namespace {

using test::LoadMiniPack;
using test::PackOverlay;

// Takes the values in the column order of the tables, so hp is the fifth argument.
CharacterStats Stats(int32_t a, int32_t p, int32_t c, int32_t ac, int32_t hp, int32_t d, int32_t cd,
                     int32_t e) {
    return CharacterStats(a, p, c, ac, hp, d, cd, e);
}

// Leaves the type unset; callers set it for weapons and armor, whose rows are looked up by type.
template <typename T>
std::shared_ptr<T> Item(int32_t id, int32_t grade, int32_t level, int32_t enhance) {
    auto item = std::make_shared<T>();
    item->id = id;
    item->grade = grade;
    item->level = level;
    item->enhance = enhance;
    return item;
}

// Ids run from 4001 to 4008, in step with the order of kArmorTypes.
std::array<ArmorInfoPtr, 8> ArmorSet(int32_t grade, int32_t level, int32_t enhance) {
    std::array<ArmorInfoPtr, 8> slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i] = Item<ArmorInfo>(static_cast<int32_t>(4001 + i), grade, level, enhance);
        slots[i]->type = kArmorTypes[i];
    }
    return slots;
}

TEST(StatFormulas, FullWeightsKeepTheSumOfTheRows) {
    auto data = LoadMiniPack();
    // Sword grade 1 (4,1,1,1,40,1,1,1) + level 1 (4,0,0,0,20,0,0,0) + enhance 1 (4,0,0,0,4,0,0,0).
    EXPECT_EQ(data->GetWeaponStats(WeaponType::Sword, 1001, 1, 1, 1), Stats(12, 1, 1, 1, 64, 1, 1, 1));
    // No WeaponItem row: the sum, unweighted.
    EXPECT_EQ(data->GetWeaponStats(WeaponType::Sword, 9999, 1, 1, 1), Stats(12, 1, 1, 1, 64, 1, 1, 1));
    // Missing rows add nothing.
    EXPECT_EQ(data->GetWeaponStats(WeaponType::Polearm, 9999, 1, 1, 1), CharacterStats());
}

TEST(StatFormulas, WeightsRoundHalvesToEven) {
    // Every weight is 50 %, so the odd numbers 5, 7, 1 and 3 in the grade row end on a half.
    PackOverlay overlay{{
        {"WeaponItem", "h\n3001,Polearm,p,1,0,0,0,0,0,0,0,0,50,50,50,50,50,50,50,50,0\n"},
        {"Weapon/PolearmGrade", "h\n1,5,7,1,3,2,0,0,0,0,0,0,0,0,0,0,0,0,1,1\n"},
    }};
    auto data = overlay.Load();
    ASSERT_FALSE(data->GetFirstError()) << data->GetFirstError()->ToString();
    // 2.5 -> 2, 3.5 -> 4, 0.5 -> 0, 1.5 -> 2, 1 -> 1.
    EXPECT_EQ(data->GetWeaponStats(WeaponType::Polearm, 3001, 0, 1, 0), Stats(2, 4, 0, 2, 1, 0, 0, 0));
}

TEST(StatFormulas, AvatarWeightsApplyAfterTheAddedStats) {
    // The first field is (2 + 2 + 0 + 10) / 2 = 7 and hp is (20 + 10 + 0 + 10) / 2 = 20. The
    // others are (1 + 10) / 2 = 5.5, rounded to 6. Weighting before adding would give 12 in the
    // first field.
    auto data = LoadMiniPack();
    // Avatar rows (base 2): grade 1 (2,1,1,1,20,1,1,1), level 1 (2,0,0,0,10,0,0,0), enhance 0 zero;
    // avatar 3002 adds 10 to each and weighs 50 %.
    EXPECT_EQ(data->GetAvatarStats(3002, 1, 1, 0), Stats(7, 6, 6, 6, 20, 6, 6, 6));
}

TEST(StatFormulas, HeroStats) {
    auto data = LoadMiniPack();
    EXPECT_EQ(data->CalculateStats(1, nullptr, nullptr, {}), Stats(100, 0, 0, 0, 1000, 0, 0, 0));
    // No Level row exists for 9, and a hero without one or any equipment has zero stats.
    EXPECT_EQ(data->CalculateStats(9, nullptr, nullptr, {}), CharacterStats());

    auto weapon = Item<WeaponInfo>(1001, 1, 1, 1);
    weapon->type = WeaponType::Sword;
    auto avatar = Item<AvatarInfo>(3001, 1, 1, 0);
    std::array<ArmorInfoPtr, 8> armor = ArmorSet(1, 1, 0);
    armor[3] = nullptr; // an empty slot adds nothing
    // The weapon and avatar terms already include their weights, while the armor below is summed
    // straight from its rows by type.
    CharacterStats expected = Stats(100, 0, 0, 0, 1000, 0, 0, 0) +
                              data->GetWeaponStats(WeaponType::Sword, 1001, 1, 1, 1) +
                              data->GetAvatarStats(3001, 1, 1, 0);
    for (const ArmorInfoPtr& piece : armor) {
        if (piece) {
            GameData::AddEquipmentDataStats(data->GetArmorGradeData(piece->type, 1).get(), expected);
            GameData::AddEquipmentDataStats(data->GetArmorLevelData(piece->type, 1).get(), expected);
            GameData::AddEquipmentDataStats(data->GetArmorEnhanceData(piece->type, 0).get(), expected);
        }
    }
    EXPECT_EQ(data->CalculateStats(1, weapon.get(), avatar.get(), armor), expected);
}

TEST(StatFormulas, TutorialHeroWearsGradeOneOfEverything) {
    auto data = LoadMiniPack();
    auto weapon = Item<WeaponInfo>(1002, 1, 1, 0);
    weapon->type = WeaponType::Sword;
    auto avatar = Item<AvatarInfo>(3002, 1, 1, 0);
    std::array<ArmorInfoPtr, 8> armor = ArmorSet(1, 1, 0);
    // The tutorial call is given no grades: it must match grade 1, level 1, enhance 0 for weapon,
    // avatar and all eight armor pieces.
    EXPECT_EQ(data->CalculateTutorialStats(2, WeaponType::Sword, 1002, 3002),
              data->CalculateStats(2, weapon.get(), avatar.get(), armor));
}

TEST(StatFormulas, ModeStatsDropTheLevelRowsAndScaleMinorStats) {
    auto data = LoadMiniPack();
    auto weapon = Item<WeaponInfo>(1001, 3, 2, 1);
    weapon->type = WeaponType::Sword;
    auto avatar = Item<AvatarInfo>(3001, 1, 3, 0);
    std::array<ArmorInfoPtr, 8> armor = ArmorSet(1, 2, 0);
    armor[0] = nullptr;
    GameData::Equipment hero{2, weapon.get(), avatar.get(), armor};

    // Collects every level row the mode formulas are to take off: hero level 2, weapon level 2,
    // avatar level 3 and armor level 2. The empty first slot must be left out here as it is there.
    CharacterStats levels = data->GetLevelData(2)->stats +
                            data->GetWeaponLevelData(WeaponType::Sword, 2)->stats +
                            data->GetAvatarLevelData(3)->stats;
    for (const ArmorInfoPtr& piece : armor) {
        if (piece) {
            levels = levels + data->GetArmorLevelData(piece->type, 2)->stats;
        }
    }
    // A total made of level rows alone comes out as zero, so in the next lines just the added 10
    // remains. Attack and hp keep it as 10; the other six fields are multiplied by 5 for the
    // challenge and by 3 for the champion mode.
    EXPECT_EQ(data->CalculateChallengeModeStats(levels, hero), CharacterStats());
    EXPECT_EQ(data->CalculateChallengeModeStats(levels + 10.0f, hero), Stats(10, 50, 50, 50, 10, 50, 50, 50));
    EXPECT_EQ(data->CalculateChampionModeStats(levels + 10.0f, hero), Stats(10, 30, 30, 30, 10, 30, 30, 30));
}

TEST(LevelFormulas, LevelFromExp) {
    auto data = LoadMiniPack(); // Level rows of exp 0, 100, 300
    // The level is the last one whose exp has been reached: 99 is still level 1 and 100 is level
    // 2. Below the first row the result is 0.
    for (auto [exp, level] : {std::pair(0, 1), {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}, {-1, 0}}) {
        EXPECT_EQ(data->CalculateLevel(exp), level) << "exp " << exp;
    }
}

TEST(LevelFormulas, RebornGradeIsTheLastRowReached) {
    auto data = LoadMiniPack(); // Reborn rows (1, 0), (3, 50), (2, 100) in table order
    // Table order decides, not the grade number: 60 points reach the rows for 0 and 50, and the
    // later one gives grade 3, while 120 reach all three and give grade 2. Below every row the
    // grade is 1.
    for (auto [point, grade] : {std::pair(120.0f, 2), {100.0f, 2}, {60.0f, 3}, {10.0f, 1}, {-5.0f, 1}}) {
        EXPECT_EQ(data->CalculateRebornGrade(point), grade) << "points " << point;
    }
}

} // namespace
} // namespace qorn
