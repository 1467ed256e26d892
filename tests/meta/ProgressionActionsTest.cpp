/*
 * Runs the ActionManager's upgrades, rebirths and decompositions against design rows that the
 * tests write themselves, then reads the outcome from the player state and the mission counters.
 * The set-up gives the tables a level, two axes and an avatar, and a test adds the rows its own
 * action looks up. OwnedWeapon puts a live weapon into GameInfo, and the action changes that same
 * object. Results come back through callbacks that have already run when the call returns. The
 * enhance roll is replaced by a fixed number, so success or failure is decided by the test.
 */
#include "MetaFixture.h"
#include "battle/ClientActor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/ActionManager.h"
#include "state/CreateSystem.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

class ProgressionActionsTest : public test::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        AddLevel(1, 0);
        AddWeapon(1001, WeaponType::Axe);
        AddWeapon(1002, WeaponType::Axe);
        AddAvatar(2001);
    }
    void TearDown() override {
        // The roll is a static of ActionManager and outlives the test, so a fixed one left in
        // place would decide the enhances of later tests.
        ActionManager::rollEnhance = nullptr;
        MetaTest::TearDown();
    }
    // The row is filed under the enhance value the weapon has before the step: row 0 takes it from
    // 0 to 1. The chance is in thousandths, so 400 means 0.4. Rows hang on the weapon type and not
    // on the id, so both test axes share them.
    void AddEnhanceRow(int32_t enhance, int32_t chance, int32_t goldPrice) {
        auto row = std::make_shared<EquipmentEnhanceData>();
        row->value = enhance;
        row->enhanceChance = chance;
        row->upgradeRequirement.item =
            std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, goldPrice);
        tables->weaponEnhanceDatas.GetOrAdd(WeaponType::Axe).TryAdd(enhance, row);
    }
    // Filed under the grade being left, so row 1 serves the step from 1 to 2.
    void AddGradeRow(int32_t grade, int32_t duplicates) {
        auto row = std::make_shared<EquipmentGradeData>();
        row->value = grade;
        row->upgradeRequirement.counts[0] = duplicates;
        tables->weaponGradeDatas.GetOrAdd(WeaponType::Axe).TryAdd(grade, row);
    }
    // Looked up by type and id together. The gold price is charged once per item, while the count
    // is multiplied by the duplicates the item's grades have used up.
    void AddDecompose(ItemType type, int32_t id, int32_t combinableId, int32_t count, int32_t price) {
        auto row = std::make_shared<DecomposeData>();
        row->itemType = type;
        row->id = id;
        row->buyType = BuyType::Gold;
        row->price = price;
        row->item = std::make_shared<const ItemData>(ItemType::Combinable, combinableId, 0, count);
        tables->decomposeDatas.TryAdd({type, id}, row);
    }
    // Hands back the very object GameInfo holds, so a test can set its level or fail count
    // directly and later read what an action did to it.
    static WeaponInfoPtr OwnedWeapon(int32_t id, int32_t grade = 1) {
        WeaponInfoPtr weapon = CreateSystem::CreateWeapon(id, 1, grade, 0, 0);
        GameInfo::IncreaseWeapon(weapon);
        return weapon;
    }

    ActionManager& actions = ActionManager::Instance();
    MissionSystem& missions = MissionSystem::Instance();
};

// The figures fit base / 1000 * (1 + failures / 10), capped at 1: 400 with 3 failures gives 0.4 *
// 1.3 = 0.52, and 900 with 2 gives 1.08, cut to 1. The growth is a share of the base, so a base of
// 0 stays at 0 even after 65535 failures.
TEST_F(ProgressionActionsTest, EnhanceChanceGrowsWithFailuresUpToOne) {
    struct Case {
        int32_t base;
        uint16_t failures;
        float chance;
    };
    for (const Case& c :
         {Case{400, 0, 0.4f}, Case{400, 3, 0.52f}, Case{900, 2, 1.0f}, Case{0, 65535, 0.0f}}) {
        EXPECT_NEAR(ActionManager::EnhanceChance(c.base, c.failures), c.chance, 1e-6)
            << c.base << " " << c.failures;
    }
}

TEST_F(ProgressionActionsTest, FailedEnhanceCostsFullPriceAndSuccessResetsTheFailures) {
    AddEnhanceRow(0, 400, 30);
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 100);
    WeaponInfoPtr weapon = OwnedWeapon(1001);
    weapon->enhanceFailCount = 3;
    // Starts as Success so that the Fail expected first can only have come from the callback.
    UpgradeResultType result = UpgradeResultType::Success;
    auto answer = [&](UpgradeResultType r, int32_t) {
        result = r;
    };

    // Three failures lift the chance from 0.4 to 0.52, so a roll of 0.53 just misses.
    ActionManager::rollEnhance = [] {
        return 0.53f;
    };
    actions.UpgradeEquipment(weapon, ItemType::None, UpgradeType::Enhance, answer);
    EXPECT_EQ(result, UpgradeResultType::Fail);
    EXPECT_EQ(weapon->enhance, 0);
    EXPECT_EQ(weapon->enhanceFailCount, 4);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 70);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::ArmsUpgrade), 1);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::ArmsEnhanceCount), 0);

    // The failed try left 4 failures; going back to 3 makes the chance 0.52 again, and a roll
    // equal to the chance wins.
    weapon->enhanceFailCount = 3;
    ActionManager::rollEnhance = [] {
        return 0.52f;
    };
    actions.UpgradeEquipment(weapon, ItemType::None, UpgradeType::Enhance, answer);
    EXPECT_EQ(result, UpgradeResultType::Success);
    EXPECT_EQ(weapon->enhance, 1);
    EXPECT_EQ(weapon->enhanceFailCount, 0);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::ArmsEnhanceCount), 1);

    // No row for enhance 1: nothing is counted, changed or paid, and there is no answer.
    int answered = 0;
    actions.UpgradeEquipment(weapon, ItemType::None, UpgradeType::Enhance,
                             [&](UpgradeResultType, int32_t) { ++answered; });
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::ArmsUpgrade), 2);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 40);

    // 65535 is the most a uint16_t holds: one more failure has to leave the count there, since
    // wrapping to 0 would throw away the whole bonus. A roll of 1.5 lies above the capped chance
    // of 1 and so fails for certain, and the 40 gold left still pays the price of 30.
    weapon->enhanceFailCount = 65535;
    weapon->enhance = 0;
    ActionManager::rollEnhance = [] {
        return 1.5f;
    };
    actions.UpgradeEquipment(weapon, ItemType::None, UpgradeType::Enhance, nullptr);
    EXPECT_EQ(weapon->enhanceFailCount, 65535);
}

// The row asks for 2 and the player owns two copies, the upgraded one included. One copy is left
// afterwards, and it must be the object that was upgraded, not its twin.
TEST_F(ProgressionActionsTest, GradeStepRemovesDuplicatesButNeverTheMainCopy) {
    AddGradeRow(1, 2);
    WeaponInfoPtr main = OwnedWeapon(1001);
    OwnedWeapon(1001);
    actions.UpgradeEquipment(main, ItemType::Weapon, UpgradeType::Grade, nullptr);
    EXPECT_EQ(main->grade, 2);
    EXPECT_EQ(GameInfo::GetTotalWeaponCount(1001), 1);
    EXPECT_TRUE(GameInfo::IsExistWeapon(main));
    EXPECT_EQ(missions.GetReportedValue(CompleteType::ArmsGradeUp), 1);
}

TEST_F(ProgressionActionsTest, RebirthFreeResetsLevelsAndPaidTakesThePrice) {
    auto row = std::make_shared<RebornData>();
    row->buyType = BuyType::Cube;
    row->price = 100;
    row->rewardItems[0] = std::make_shared<const ItemData>(ItemType::Currency, kAdvancedTicketItemId, 0, 2);
    WeaponInfoPtr weapon = OwnedWeapon(1001, 3);
    weapon->level = 20;
    weapon->enhance = 4;
    std::size_t granted = 0;
    auto answer = [&](const ActionManager::ItemList* items) {
        granted = items ? items->size() : 0;
    };

    actions.OnReborn(PriceType::Paid, row, answer); // short of Cube: quietly refused
    EXPECT_EQ(granted, 0u);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::RebornCount), 0);

    // 150 cubes pay the price of 100 and leave 50. A paid rebirth keeps the weapon at level 20,
    // and the spending is reported as the amount, 100, not as one use.
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 150);
    actions.OnReborn(PriceType::Paid, row, answer);
    EXPECT_EQ(granted, 1u);
    EXPECT_EQ(weapon->level, 20);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 50);
    EXPECT_EQ(GameInfo::acquireTicketCount, 2);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::CubeUseCount), 100);

    // The free rebirth is the one that takes levels back to 1; grade and enhance stay, and no
    // cubes are spent. The count of 2 is this one and the paid one, without the refused try.
    actions.OnReborn(PriceType::Free, row, answer);
    EXPECT_EQ(weapon->level, 1);
    EXPECT_EQ(weapon->grade, 3);
    EXPECT_EQ(weapon->enhance, 4);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 50);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::RebornCount), 2);

    // A row without reward items answers none, not an empty list.
    row->rewardItems = {};
    bool answered = false;
    const ActionManager::ItemList empty;
    // Starts out pointing at a real list, so the null checked below must have been passed by the
    // callback.
    const ActionManager::ItemList* none = &empty;
    actions.OnReborn(PriceType::Free, row, [&](const ActionManager::ItemList* items) {
        answered = true;
        none = items;
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(none, nullptr);
}

// A grade step of a weapon with a bound ability raises the ability's grade, and the hero on screen
// takes it at once.
TEST_F(ProgressionActionsTest, GradeStepGivesTheBoundAbilitysGradeToTheLiveHero) {
    engine::Engine engine(std::string(QORN_TEST_DATA) + "/core");
    AddWeapon(1003, WeaponType::Axe, 100);
    // No duplicates are asked for, so the single copy owned is enough for the step.
    AddGradeRow(1, 0);
    WeaponInfoPtr weapon = OwnedWeapon(1003);
    AbilityInfoPtr ability = CreateSystem::CreateAbility(100, 1, 1, 1);
    GameInfo::IncreaseAbility(ability);
    ClientActor& hero = engine::GameObject::Create("Hero").AddComponent<ClientActor>();
    // The hero keeps an entry of its own in abilityStatsList, which is why the grade is checked
    // both there and in GameInfo.
    hero.AddAbility(ability);
    GameInfo::currentPlayer = &hero;
    actions.UpgradeEquipment(weapon, ItemType::Weapon, UpgradeType::Grade, nullptr);
    // currentPlayer is static and must let go of the hero before the engine that holds it shuts
    // down.
    GameInfo::currentPlayer.Reset();
    EXPECT_EQ(weapon->grade, 2);
    EXPECT_EQ(GameInfo::GetAbilityInfo(100)->grade, 2);
    ASSERT_EQ(hero.abilityStatsList.size(), 1u);
    EXPECT_EQ(hero.abilityStatsList[0].grade, 2);
    engine.Shutdown();
}

// The graded axe yields 4 * (2 + 3) = 20 materials and the plain one 1, merged into a single entry
// because both rows name item 300. The prices are not multiplied: 10 + 5 leaves 5 of the 20 gold.
TEST_F(ProgressionActionsTest, DecompositionMergesMaterialsTimesTheDuplicatesSpent) {
    AddGradeRow(1, 2);
    AddGradeRow(2, 3);
    AddDecompose(ItemType::Weapon, 1001, 300, 4, 10);
    AddDecompose(ItemType::Weapon, 1002, 300, 1, 5);
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 20);
    WeaponInfoPtr graded = OwnedWeapon(1001, 3); // grades 1 and 2 took 2 + 3 duplicates
    WeaponInfoPtr plain = OwnedWeapon(1002, 1);  // nothing spent below grade 1: the row count once
    AvatarInfoPtr avatar = CreateSystem::CreateAvatar(2001);
    GameInfo::IncreaseAvatar(avatar); // no row: skipped, and kept

    ActionManager::ItemList granted;
    actions.OnDecompose({graded, plain, avatar},
                        [&](const ActionManager::ItemList& items) { granted = items; });
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]->GetItemId(), 300);
    EXPECT_EQ(GameInfo::GetCombinableCount(300), 5 * 4 + 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 5);
    EXPECT_FALSE(GameInfo::IsExistWeapon(graded));
    EXPECT_FALSE(GameInfo::IsExistWeapon(plain));
    EXPECT_TRUE(GameInfo::IsExistAvatar(avatar));

    // Only items without rows: nothing granted, taken or removed, and no answer.
    int answered = 0;
    actions.OnDecompose({avatar}, [&](const ActionManager::ItemList&) { ++answered; });
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(GameInfo::IsExistAvatar(avatar));
}

} // namespace
} // namespace qorn
