/*
 * Checks the state worked out from the data tables and the player's possessions: field progress,
 * upgrade marks for abilities and equipment, and whether materials suffice. These tables are
 * snapshots, so a test changes GameInfo or a data row, calls Update or UpdateAll, and only then
 * reads the flags. Plain conversions for currencies, percentages, rank scores and vectors are
 * tested without the player state fixture.
 */
#include "data/Currency.h"
#include "data/RankScore.h"
#include "state/CreateSystem.h"
#include "state/MaterialCheck.h"
#include "support/PlayerStateFixture.h"
#include "ui/Utility.h"

#include <gmock/gmock.h>

namespace qorn {
namespace {

using test::PlayerStateTest;

class FieldTableTest : public PlayerStateTest {
protected:
    void Clear(int32_t from, int32_t to) {
        for (int32_t id = from; id <= to; ++id) {
            auto record = std::make_shared<DungeonClearInfo>();
            record->id = id;
            // A record with just the lowest flag set is enough to count as a clear; the other
            // flags only add stars.
            record->conditionFlag = 1;
            GameInfo::dungeonClearList->push_back(record);
        }
    }
};

TEST_F(FieldTableTest, ClearNeedsExactlyTenAndOpensTheNext) {
    // Field 1 holds dungeons 1 to 10, and dungeon 11, which follows its last one, starts field 2.
    AddFieldOfTen(1, 0, 1, 11);
    AddFieldOfTen(2, 1, 11, 21);
    AddField(3, 2, 21, 40); // a range wider than ten dungeons
    FieldTable::Initialize();
    FieldTable::Initialize(); // twice: still one entry per row
    ASSERT_EQ(FieldTable::GetFieldList().size(), 3u);
    EXPECT_TRUE(FieldTable::FindFieldInfo(1)->open);
    EXPECT_FALSE(FieldTable::FindFieldInfo(2)->open);

    // Nine clears fall one short of the ten a field needs. Dungeon 10 then completes field 1, and
    // that opens field 2.
    Clear(1, 9);
    FieldTable::Update();
    EXPECT_FALSE(FieldTable::FindFieldInfo(1)->clear);
    Clear(10, 10);
    // Eleven clears inside field 3 are counted but do not clear it, because the test is for
    // exactly ten and not for at least ten.
    Clear(21, 31);
    FieldTable::Update();
    EXPECT_TRUE(FieldTable::FindFieldInfo(1)->clear);
    EXPECT_TRUE(FieldTable::FindFieldInfo(2)->open);
    EXPECT_EQ(FieldTable::FindFieldInfo(3)->dungeonClearCount, 11);
    EXPECT_FALSE(FieldTable::FindFieldInfo(3)->clear);
}

TEST_F(FieldTableTest, Navigation) {
    AddFieldOfTen(1, 0, 1, 11);
    AddFieldOfTen(2, 1, 11, 0);
    FieldTable::Initialize();
    EXPECT_EQ(FieldTable::GetNextField(1)->id, 2);
    EXPECT_FALSE(FieldTable::GetNextField(2));
    EXPECT_FALSE(FieldTable::GetPrevField(1));
    EXPECT_FALSE(FieldTable::GetNextField(nullptr));
    EXPECT_TRUE(FieldTable::IsFirstField(1));
    EXPECT_FALSE(FieldTable::IsFirstField(9));
    EXPECT_TRUE(FieldTable::IsLastField(2));
    EXPECT_EQ(FieldTable::GetDungeonIdToFieldId(15), 2);
    EXPECT_EQ(FieldTable::GetDungeonIdToFieldId(99), 0);
    // The second argument counts steps along the chain of next dungeons. Zero steps give the
    // field's first dungeon, and 15 is cut to ten, which leads from 1 to 11.
    EXPECT_EQ(FieldTable::GetFieldIdToDungeonId(1, 0), 1);
    EXPECT_EQ(FieldTable::GetFieldIdToDungeonId(1, 15), 11); // at most ten steps
    EXPECT_EQ(FieldTable::GetFieldIdToDungeonId(2, 15), 0);  // the chain ends
    EXPECT_TRUE(FieldTable::IsLastDungeonInField(10));
    EXPECT_TRUE(FieldTable::IsLastDungeonInField(10, 0));
    EXPECT_FALSE(FieldTable::IsLastDungeonInField(10, 1));
    EXPECT_FALSE(FieldTable::IsLastDungeonInField(9));
    EXPECT_FALSE(FieldTable::IsLastDungeonInField(500)); // held by no field, nor is its next
}

TEST_F(FieldTableTest, StarRewardsWaiting) {
    AddFieldOfTen(1, 0, 1, 0, {3, 6, 9});
    for (int32_t id = 1; id <= 3; ++id) {
        auto record = std::make_shared<DungeonClearInfo>();
        record->id = id;
        // Each set bit is a star, so 7 is worth three and 1 is worth one.
        record->conditionFlag = id == 3 ? 1 : 7; // 3 + 3 + 1 stars
        GameInfo::dungeonClearList->push_back(record);
    }
    FieldTable::Initialize();
    ASSERT_EQ(GameInfo::GetFieldStarCount(1), 7);
    auto reward = std::make_shared<FieldRewardInfo>();
    reward->id = 1;
    GameInfo::fieldRewardList->push_back(reward);
    struct Case {
        int32_t flags;
        bool waiting;
    };
    // Seven stars reach the thresholds 3 and 6 but not 9. Flags 0 leave two rewards to collect and
    // flags 1 leave the second; flags 3 mark both as taken, and the third is not yet earned.
    for (Case c : {Case{0, true}, Case{1, true}, Case{3, false}}) {
        reward->rewardFlag = c.flags;
        EXPECT_EQ(FieldTable::IsExistFieldReward(), c.waiting) << c.flags;
    }
}

class AbilityTableTest : public PlayerStateTest {};

TEST_F(AbilityTableTest, LevelAndGradeLimits) {
    AddAbility(1, 77, 2);
    AddAbility(2);
    AbilityTable::Initialize();
    EXPECT_FALSE(AbilityTable::isUpgradeable());
    // A table row gets a status even when the ability is not owned; isExist tells the two apart.
    EXPECT_FALSE(AbilityTable::FindUpgradeStatus(1)->isExist);

    GameInfo::abilityList->push_back(CreateSystem::CreateAbility(1, 10, 10, 2));
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 100000);
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(77, 2));
    AbilityTable::UpdateAll();
    auto status = AbilityTable::FindUpgradeStatus(1);
    EXPECT_TRUE(status->isExist);
    EXPECT_FALSE(status->isUpgradeableLevel); // 10 is not below 2 x 5
    EXPECT_TRUE(status->isUpgradeGrade());
    EXPECT_TRUE(AbilityTable::isUpgradeable());

    GameInfo::abilityList->front()->grade = 5;
    // The status pointer fetched earlier shows the new values, so UpdateAll must refresh records
    // in place and not replace them. At grade 5 the level limit is 25, so level 10 may rise again,
    // while the grade no longer can.
    AbilityTable::UpdateAll();
    EXPECT_FALSE(status->isUpgradeableGrade);
    EXPECT_TRUE(status->isUpgradeLevel());

    EXPECT_EQ(AbilityTable::GetPrice(1, 3), 100 + 10 * 3);
    EXPECT_EQ(AbilityTable::GetAbilityPrice(1, 3), 2 + 3 * 1);
    EXPECT_EQ(AbilityTable::GetPrice(9, 3), 0);
}

class EquipmentTableTest : public PlayerStateTest {};

TEST_F(EquipmentTableTest, SparePiecesAndTheMarker) {
    auto helmet = [] {
        // Id 1 has no armor row, so the type must be set by hand for the piece to count for slot
        // 0.
        ArmorInfoPtr armor = CreateSystem::CreateArmor(1);
        armor->type = ArmorType::Headgear;
        return armor;
    };
    GameInfo::IncreaseArmor(helmet());
    EquipmentTable::UpdateAll();
    EXPECT_TRUE(EquipmentTable::armors[0]->isEmpty);
    EXPECT_TRUE(EquipmentTable::UpdateAllPossibility()); // one owned, none worn

    GameInfo::equippedArmors[0] = GameInfo::armorList->front();
    GameInfo::IncreaseArmor(helmet());
    EquipmentTable::UpdateAll();
    // The isEmpty flag stays true with one helmet worn and one spare, so it does not by itself
    // mean a bare slot. UpdateAllPossibility also looks at what is worn.
    EXPECT_TRUE(EquipmentTable::armors[0]->isEmpty);
    EXPECT_FALSE(EquipmentTable::UpdateAllPossibility()); // a helmet is worn there
    EXPECT_TRUE(EquipmentTable::IsEquipped(GameInfo::armorList->front().get()));
    EXPECT_FALSE(EquipmentTable::IsEquipped(GameInfo::armorList->back().get()));

    EquipmentTable::Clear();
    EXPECT_FALSE(EquipmentTable::UpdateAllPossibility());
}

TEST_F(EquipmentTableTest, WeaponUpgrades) {
    AddWeapon(10, WeaponType::Sword);
    auto grade = std::make_shared<EquipmentGradeData>();
    grade->value = 10;
    grade->maxLevel = 20;
    grade->upgradeRequirement.counts = {1, 0, 0, 0};
    auto level = std::make_shared<EquipmentLevelData>();
    level->value = 1; // requirement ids all zero: the material test fails
    tables->weaponGradeDatas.GetOrAdd(WeaponType::Sword).TryAdd(10, grade);
    tables->weaponLevelDatas.GetOrAdd(WeaponType::Sword).TryAdd(1, level);

    GameInfo::equipWeapon = CreateSystem::CreateWeapon(10, 1, 10, 0, 0);
    // The worn weapon must be in the owned list too. Being created first it has the lower uid,
    // which makes it the main copy and leaves the second weapon as the spare to be used up.
    GameInfo::IncreaseWeapon(GameInfo::equipWeapon);
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(10));
    EquipmentTable::UpdateAll();
    EXPECT_FALSE(EquipmentTable::weapon.upgradeGrade); // grade 10 is the top
    EXPECT_FALSE(EquipmentTable::weapon.upgradeLevel);
    EXPECT_TRUE(EquipmentTable::weapon.isEmpty);
    // A copy has a uid of its own, so it does not count as the worn piece even though its other
    // values match.
    EXPECT_FALSE(EquipmentTable::IsEquipped(CreateSystem::CreateItem(*GameInfo::equipWeapon).get()));

    // The table shares this record, so changing it here changes the row that the next UpdateAll
    // reads.
    grade->value = 9;
    EquipmentTable::UpdateAll();
    EXPECT_TRUE(EquipmentTable::weapon.upgradeGrade); // one spare copy of the same weapon
}

TEST(UtilityTest, CurrencyIdsAndPercent) {
    struct Case {
        CurrencyType type;
        int32_t id;
    };
    for (Case c : {Case{CurrencyType::Cube, 91000}, Case{CurrencyType::Gold, 92000},
                   Case{CurrencyType::AdvancedTicket, 93000}, Case{CurrencyType::Stamina, 94000}}) {
        EXPECT_EQ(CurrencyItemId(c.type), c.id);
        EXPECT_EQ(CurrencyOfItemId(c.id), c.type);
    }
    EXPECT_EQ(CurrencyItemId(CurrencyType::None), 0);
    EXPECT_EQ(CurrencyOfItemId(95000), CurrencyType::None);
    EXPECT_EQ(CurrencyOfBuyType(BuyType::AdvancedTicket), CurrencyType::AdvancedTicket);
    EXPECT_EQ(CurrencyOfBuyType(BuyType::AD), CurrencyType::None);
    EXPECT_EQ(CurrencyOfBuyType(BuyType::Cash), CurrencyType::None);

    // Both halves are needed: rounding up would give 13 for the first, and cutting off would give
    // 37 for the second.
    EXPECT_EQ(Utility::GetPercentInt(1, 8), 12); // 12.5: halves to even
    EXPECT_EQ(Utility::GetPercentInt(3, 8), 38); // 37.5
    EXPECT_EQ(Utility::GetPercentInt(2, 3), 67);
    EXPECT_EQ(Utility::GetPercentInt(0, 3), 0);
    EXPECT_EQ(Utility::GetPercentInt(3, -1), 0);
    // The dungeon id fills the lowest four decimal digits and the score sits above them, so ids
    // must stay below 10000. Packed without that check, id 10000 with score 1 would read back as
    // id 0 with score 2.
    EXPECT_EQ(PackRankScore(5, 1800), 5 + 1800 * 10000);
    EXPECT_EQ(PackRankScore(5, 300000), 3000000005LL); // past 32 bits
    EXPECT_EQ(PackRankScore(10000, 1), 0);             // the id would run into the score's digits
    EXPECT_EQ(UnpackRankScore(3000000005LL).dungeonId, 5);
    EXPECT_EQ(UnpackRankScore(3000000005LL).dungeonScore, 300000);

    // Turning the x axis onto the z axis would carry z to -x. The function turns the other way, so
    // z lands on +x.
    glm::vec3 turned = Utility::GetVectorRotate2D({0, 0, 1}, {1, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f); // 90 degrees about the up axis, negated
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
}

class CombinableCheckTest : public PlayerStateTest {};

TEST_F(CombinableCheckTest, Materials) {
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(5, 3));
    // Ids and counts pair up by position. In owned, the second count of 1 is ignored because its
    // id is 0, while in missing it asks for one of item 6, which the player lacks.
    const int32_t counts[] = {3, 1, 0, 0};
    const int32_t allZero[] = {0, 0, 0, 0};
    const int32_t owned[] = {5, 0, 0, 0};
    const int32_t missing[] = {5, 6, 0, 0};
    // A list of zero ids names no material and is refused, not taken as free. The weapon level
    // upgrade above fails for this reason.
    EXPECT_FALSE(CombinableCheck(ItemType::Combinable, allZero, counts));
    EXPECT_TRUE(CombinableCheck(ItemType::Combinable, owned, counts));
    EXPECT_FALSE(CombinableCheck(ItemType::Combinable, missing, counts));
    const int32_t more[] = {4, 0, 0, 0};
    EXPECT_FALSE(CombinableCheck(ItemType::Combinable, owned, more));
    // An id with no count to meet, and lists with nothing in them, are refused rather than read past.
    const int32_t twice[] = {5, 5};
    const int32_t oneCount[] = {3};
    EXPECT_FALSE(CombinableCheck(ItemType::Combinable, twice, oneCount));
    EXPECT_FALSE(CombinableCheck(ItemType::Combinable, {}, {}));
    EXPECT_FALSE(CombinableCheck(ItemType::Combinable, owned, {}));

    const int32_t weapon[] = {10};
    const int32_t one[] = {1, 0, 0, 0};
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(10));
    // For equipment only spare copies count as material, so the main copy is never used up: one
    // weapon offers none, two offer one.
    EXPECT_FALSE(CombinableCheck(ItemType::Weapon, weapon, one)); // no spare copy
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(10));
    EXPECT_TRUE(CombinableCheck(ItemType::Weapon, weapon, one));
    EXPECT_FALSE(CombinableCheck(ItemType::Armor, weapon, one));
}

} // namespace
} // namespace qorn
