/*
 * Checks the lookups of GameData against one small pack: what a hit returns, what a miss returns,
 * and in which order lists come back. The pack is loaded once for the GameDataLookup suite and
 * shared through a static pointer, so each test must leave it as it found it. Expected ids and row
 * counts are those of that pack, and changing its rows can break several tests together. The rule
 * about mixed achievement kinds needs other rows, so it loads its own data through PackOverlay.
 */
#include "PackFixture.h"
#include "state/ItemInfo.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using test::LoadMiniPack;
using test::PackOverlay;

class GameDataLookup : public testing::Test {
protected:
    static void SetUpTestSuite() { data = LoadMiniPack(); }
    static void TearDownTestSuite() { data.reset(); }
    // Static because the suite-wide setup runs without a fixture object; inline lets it be defined
    // inside the class.
    static inline std::shared_ptr<GameData> data;
};

// The form of a miss depends on the return type: record lookups test false, GetExp gives 0 and
// GetAchievementMaxPhase gives -1.
TEST_F(GameDataLookup, MissingKeysAnswerNothing) {
    EXPECT_FALSE(data->GetMonsterData(999));
    EXPECT_EQ(data->GetExp(4), 0);
    EXPECT_EQ(data->GetExp(2), 100);
    // Names match by exact case, so the capital B misses here while the next line finds the row.
    EXPECT_FALSE(data->GetEffectDataByName("Bleeding"));
    EXPECT_EQ(data->GetEffectDataByName("bleeding")->type, EffectType::Debuff);
    EXPECT_FALSE(data->GetArmorIdList(ArmorType::Max));
    EXPECT_FALSE(data->GetRewardDataList(99));
    EXPECT_EQ(data->GetAchievementMaxPhase(99), -1);
    EXPECT_EQ(data->GetAchievementMaxPhase(CompleteType::ViewAdCount), -1);
    EXPECT_EQ(data->GetFirstLevelData()->level, 1);
    EXPECT_EQ(data->GetLastLevelData()->level, 3);
    // With nothing loaded the lookups still answer: no first level, an empty list, and level 0
    // even for 1000 experience.
    GameData empty;
    EXPECT_FALSE(empty.GetFirstLevelData());
    EXPECT_TRUE(empty.GetFieldDataList().empty());
    EXPECT_EQ(empty.CalculateLevel(1000), 0);
}

// Comparing the raw pointers means equal copies would fail: the id and the name must lead to the
// same effect object.
TEST_F(GameDataLookup, RecordsAreSharedNotCopied) {
    EXPECT_EQ(data->GetMonsterData(1).get(), data->GetMonsterData(1).get());
    EXPECT_EQ(data->GetEffectData(1).get(), data->GetEffectDataByName("bleeding").get());
    EXPECT_EQ(data->GetRewardDataList(5), data->GetRewardDataList(5));
}

TEST_F(GameDataLookup, SkillLists) {
    EXPECT_EQ(data->GetSkillList(WeaponType::Sword).size(), 3u);
    // Starts with skill 201 in the list to show that SetSkillList replaces the contents instead of
    // appending; afterwards only 101 and 106 remain.
    std::vector<SkillDataPtr> list{data->GetSkillData(201)};
    data->SetSkillList(WeaponType::Sword, 1, list); // slots 1 and 6
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, 101);
    EXPECT_EQ(list[1]->id, 106);
    // Nothing is found for 4, and the two entries from the call before must not stay behind.
    data->SetSkillList(WeaponType::Sword, 4, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(GameDataLookup, AbilityThroughItems) {
    EXPECT_EQ(data->GetAbilityData(ItemType::Weapon, 1001)->id, 100);
    EXPECT_EQ(data->GetAbilityData(ItemType::Avatar, 3002)->id, 501);
    EXPECT_FALSE(data->GetAbilityData(ItemType::Weapon, 2001)); // ability 300 has no row
    EXPECT_FALSE(data->GetAbilityData(ItemType::Armor, 4001));
    EXPECT_EQ(data->GetAbilityDataList().size(), 3u);
}

TEST_F(GameDataLookup, WorldChain) {
    EXPECT_EQ(data->GetNextDungeonData(101)->id, 102);
    EXPECT_FALSE(data->GetNextDungeonData(102));
    // With true the answer is 1001, the advanced room that also ends the room list below.
    EXPECT_EQ(data->GetDungeonData(101)->GetEnterRoomId(true), 1001);
    auto rooms = data->GetDungeonRoomDataList();
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms.back()->id, 1001); // the advanced rooms come after the normal ones
    EXPECT_EQ(data->GetChallengeRoomDataList().size(), 2u);
}

TEST_F(GameDataLookup, EquipmentIdsAndRows) {
    EXPECT_EQ(data->GetWeaponId(WeaponType::Axe, 0), 2001);
    // An index past the end, a negative index and a weapon type without an entry at 0 all answer
    // 0, so callers must read 0 as no weapon.
    EXPECT_EQ(data->GetWeaponId(WeaponType::Axe, 99), 0);
    EXPECT_EQ(data->GetWeaponId(WeaponType::Axe, -1), 0);
    EXPECT_EQ(data->GetWeaponId(WeaponType::Polearm, 0), 0);
    EXPECT_EQ(data->GetArmorId(ArmorType::Boots, 0), 4008);

    ArmorInfo helmet;
    helmet.type = ArmorType::Headgear;
    helmet.grade = 3;
    EXPECT_EQ(data->GetEquipmentGradeData(&helmet, 3), data->GetArmorGradeData(ArmorType::Headgear, 3));
    // No grade is passed here, so the row has to come from the helmet's own grade field, 3.
    // UpgradeType::None selects no row.
    EXPECT_EQ(data->GetEquipmentData(&helmet, UpgradeType::Grade)->value, 3);
    EXPECT_FALSE(data->GetEquipmentData(&helmet, UpgradeType::None));

    WeaponInfo axe;
    axe.type = WeaponType::Axe;
    axe.enhance = 1;
    // The enhance step is likewise read from the item, while the grade and level lookups take it
    // as an argument.
    EXPECT_EQ(data->GetEquipmentEnhanceData(&axe), data->GetWeaponEnhanceData(WeaponType::Axe, 1));
    AvatarInfo avatar;
    avatar.level = 2;
    EXPECT_EQ(data->GetEquipmentLevelData(&avatar, 2), data->GetAvatarLevelData(2));
    // A plain EquipmentInfo reports ItemType::None, so there is no kind to pick a table by. A null
    // item gives no row either.
    EquipmentInfo plain;
    EXPECT_FALSE(data->GetEquipmentEnhanceData(&plain));
    EXPECT_FALSE(data->GetEquipmentGradeData(nullptr, 1));
    EXPECT_EQ(data->GetConsumableData(ConsumableType::Defence)->id, 50002);
    EXPECT_EQ(data->GetConsumableData(50001)->type, ConsumableType::Attack);
}

TEST_F(GameDataLookup, StoreLists) {
    EXPECT_EQ(data->GetProductDataFromAvatarID(3002)->id, 90001);
    EXPECT_EQ(data->GetProductDataFromAvatarID(1002)->id, 90002);
    EXPECT_FALSE(data->GetProductDataFromAvatarID(3001));
    EXPECT_EQ(data->GetProductDataList(ProductType::Stamina)->size(), 1u);
    EXPECT_EQ(data->GetMissionDataList(CompleteType::PVEClearCount)->size(), 2u);
    EXPECT_EQ(data->GetMissionDataList().size(), 3u);
    EXPECT_EQ(data->GetStaminaPriceData(2)->staminaCubePrice, 20);
    EXPECT_EQ(data->GetDecomposeData(ItemType::Avatar, 3001)->item->itemId, 80002);
    // The item kind is part of the key: 3001 was just found as an avatar but misses as a weapon.
    EXPECT_FALSE(data->GetDecomposeData(ItemType::Weapon, 3001));
}

TEST_F(GameDataLookup, RewardListsGroupRowsById) {
    ASSERT_EQ(data->GetRewardDataList(5)->size(), 2u);
    EXPECT_EQ(data->GetRewardDataList(5)->at(1)->slot, 2);
    EXPECT_EQ(data->GetRewardDataList(6)->size(), 1u);
}

// The second argument is a position counted from 1, not the row's phase field: position 1 returns
// a row whose phase is 3. With three rows, 0 and 4 fall outside.
TEST_F(GameDataLookup, AchievementPhasesCountByPosition) {
    EXPECT_EQ(data->GetAchievementData(1, 1)->phase, 3);
    EXPECT_EQ(data->GetAchievementData(CompleteType::LevelUp, 3)->completeValue, 20);
    EXPECT_FALSE(data->GetAchievementData(1, 0));
    EXPECT_FALSE(data->GetAchievementData(1, 4));
    EXPECT_EQ(data->GetAchievementMaxPhase(1), 3);
    EXPECT_EQ(data->GetAchievementIdList(), (std::vector<int32_t>{1, 2}));
}

TEST(GameDataLookupRules, LaterPhasesJoinTheFirstRowsKind) {
    // Both rows have id 1 but name different kinds. The first row settles the kind, so LevelUp
    // counts two phases and RebornCount gets no list at all.
    PackOverlay overlay{{{"Achievements", "h\n1,LevelUp,1,1,None,0,0,0,None,0,0,0\n"
                                          "1,RebornCount,2,5,None,0,0,0,None,0,0,0\n"}}};
    auto data = overlay.Load();
    EXPECT_EQ(data->GetAchievementMaxPhase(CompleteType::LevelUp), 2);
    EXPECT_FALSE(data->GetAchievementDataList(CompleteType::RebornCount));
}

TEST_F(GameDataLookup, RankRewardsAreSortedByGrade) {
    const auto* rows = data->GetRankRewardDataList(RankType::Type1);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ(rows->at(0)->grade, 1);
    EXPECT_EQ(rows->at(2)->grade, 3);
    // With two arguments the number is a grade; the overload with three, tested next, takes a
    // place and a count.
    EXPECT_EQ(data->GetRankRewardData(RankType::Type1, 2)->textKey, "rank_2");
}

TEST_F(GameDataLookup, RankRewardForAPlace) {
    struct Case {
        int rank;
        int count;
        int grade; // 0: nothing
    };
    // Place 10 of 100 still earns grade 2 and place 11 drops to grade 3, so the bound includes its
    // own place. A place of 0 or a count of 0 gives no row.
    for (Case c : {Case{1, 100, 1}, Case{7, 100, 2}, Case{40, 100, 3}, Case{90, 100, 3}, Case{0, 100, 0},
                   Case{1, 0, 0}, Case{10, 100, 2}, Case{11, 100, 3}}) {
        RankRewardDataPtr row = data->GetRankRewardData(RankType::Type1, c.rank, c.count);
        // A missing row is turned into 0, which can't be confused with the grades expected here,
        // as they start at 1.
        EXPECT_EQ(row ? row->grade : 0, c.grade) << "place " << c.rank << " of " << c.count;
    }
    EXPECT_FALSE(data->GetRankRewardData(RankType::Type2, 1, 10));
}

} // namespace
} // namespace qorn
