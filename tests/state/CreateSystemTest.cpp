/*
 * Checks how items are made: equipment with unique ids, items built from table references, and
 * reward lists rolled by slot. A roll sorts the stored reward rows by slot, draws one row per slot
 * according to the ratios, and the dungeon and product functions turn such draws into items. The
 * product path also reports to the missions. Rolls take either a caller's generator or the general
 * random stream, and tests that depend on a draw seed the one in use.
 */
#include "state/CreateSystem.h"

#include "engine/base/Random.h"
#include "support/PlayerStateFixture.h"

#include <gmock/gmock.h>

#include <tuple>

namespace qorn {
namespace {

using test::PlayerStateTest;

class CreateSystemTest : public PlayerStateTest {};

TEST_F(CreateSystemTest, EquipmentTakesConsecutiveUidsAndCopiesTakeNewOnes) {
    AddWeapon(1001, WeaponType::Axe);
    // A new piece takes the counter's present value and then advances it: 40 and 41 here, 42 for
    // the copy below, which leaves 43.
    GameInfo::serialNumberCount = 40;
    WeaponInfoPtr first = CreateSystem::CreateWeapon(1001, 3, 2, 5, 4);
    WeaponInfoPtr second = CreateSystem::CreateWeapon(1001);
    EXPECT_EQ(first->uid, 40);
    EXPECT_EQ(second->uid, 41);
    EXPECT_EQ(first->type, WeaponType::Axe);

    // Copying keeps the piece's values but not its uid, since pieces with the same id are told
    // apart by uid.
    auto copy = CreateSystem::CreateItem<WeaponInfo>(*first);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->uid, 42);
    EXPECT_EQ(GameInfo::serialNumberCount, 43);
    EXPECT_EQ(std::tie(copy->id, copy->level, copy->grade, copy->enhance, copy->enhanceFailCount),
              std::tie(first->id, first->level, first->grade, first->enhance, first->enhanceFailCount));
    EXPECT_FALSE(CreateSystem::CreateItem<ArmorInfo>(*first)); // a copy is not of another kind
}

TEST_F(CreateSystemTest, EquipmentValuesAreBroughtIntoRange) {
    // Level and grade are raised to 1, but a negative enhance loses its sign, so -2 becomes 2 and
    // not 0.
    WeaponInfoPtr weapon = CreateSystem::CreateWeapon(7, 0, -3, -2, 0);
    EXPECT_EQ(weapon->level, 1);
    EXPECT_EQ(weapon->grade, 1);
    EXPECT_EQ(weapon->enhance, 2);
    EXPECT_EQ(weapon->type, WeaponType::None); // no row
    // An id without a row gives a weapon of type None but an armor of type Max, so code looking
    // for an unknown type must test for a different value in each kind.
    EXPECT_EQ(CreateSystem::CreateArmor(7)->type, ArmorType::Max);
}

TEST_F(CreateSystemTest, ItemsFromReferences) {
    AddAbility(500);
    auto exp = std::dynamic_pointer_cast<ExpInfo>(CreateSystem::CreateItem(ItemType::Exp, 5, 1, 300));
    ASSERT_TRUE(exp);
    EXPECT_EQ(exp->value, 300);
    auto gold =
        std::dynamic_pointer_cast<CurrencyInfo>(CreateSystem::CreateItem(ItemType::Currency, 92000, 0, 50));
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->type, CurrencyType::Gold);
    // For equipment the third argument is the grade. The fourth, a value or count for exp and
    // currency, affects neither level nor enhance: the 9 leaves them at 1 and 0.
    auto armor = std::dynamic_pointer_cast<ArmorInfo>(CreateSystem::CreateItem(ItemType::Armor, 3, 4, 9));
    ASSERT_TRUE(armor);
    EXPECT_EQ(std::tie(armor->level, armor->grade, armor->enhance), std::make_tuple(1, 4, 0));
    EXPECT_FALSE(CreateSystem::CreateItem(ItemType::None, 1, 1, 1));
    EXPECT_FALSE(CreateSystem::CreateItem(ItemType::Max, 1, 1, 1));

    std::vector<ItemData> references{{ItemType::Ability, 999, 1, 2}, {ItemType::Ability, 500, 1, 2}};
    std::vector<ItemInfoPtr> items = CreateSystem::CreateItemList(std::span<const ItemData>(references));
    ASSERT_EQ(items.size(), 1u); // the ability without a row gives nothing and is skipped
    EXPECT_EQ(items[0]->GetItemId(), 500);
}

TEST_F(CreateSystemTest, RewardRollFollowsTheSeededDraw) {
    AddReward(10, 1, 0, {ItemType::Combinable, 1, 0, 1});
    AddReward(10, 1, 10, {ItemType::Combinable, 2, 0, 1});
    int firstWins = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        std::vector<ItemDataPtr> drawn = CreateSystem::GetRandomItemDataList(10, &random);
        ASSERT_EQ(drawn.size(), 1u);
        // The draw ranges over the S + 1 outcomes 0..10; 0 takes the ratio-0 row.
        engine::Random replay(seed);
        // The ratios sum to 10 and the upper bound of Range is exclusive, hence 11. Replaying the
        // same seed predicts each pick, which also shows that the roll's first draw decides the
        // slot.
        int expected = replay.Range(0, 11) == 0 ? 1 : 2;
        EXPECT_EQ(drawn[0]->itemId, expected) << "seed " << seed;
        firstWins += drawn[0]->itemId == 1;
    }
    EXPECT_GT(firstWins, 0);
    // Some 18 wins are expected from 200 seeds, so 60 is a loose bound that still fails if both
    // rows were equally likely.
    EXPECT_LT(firstWins, 60); // about one in eleven

    // The general stream serves when no generator is given, and a seed repeats the roll.
    engine::GetRandom(engine::RandomStream::General).Seed(99);
    int32_t once = CreateSystem::GetRandomItemDataList(10)[0]->itemId;
    engine::GetRandom(engine::RandomStream::General).Seed(99);
    EXPECT_EQ(CreateSystem::GetRandomItemDataList(10)[0]->itemId, once);
}

TEST_F(CreateSystemTest, RewardRollDrawsOnePerSlotInSlotOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> rows; // (slot, item id), ratio 1 each
        std::vector<int32_t> items;                    // the slot of each item drawn, in order
    };
    // Item ids equal their slots, so the drawn ids show directly which slots were visited and in
    // what order. Both rows of slot 1 in the first case carry the same item, so either pick
    // passes. Slot 0 gives an item only when a lower slot comes before it.
    const Case cases[] = {
        {"slots 1 1 2 3", {{1, 1}, {1, 1}, {2, 2}, {3, 3}}, {1, 2, 3}},
        {"unsorted slots", {{3, 3}, {1, 1}, {2, 2}}, {1, 2, 3}},
        {"slot 0 draws nothing", {{0, 0}, {0, 0}}, {}},
        {"a negative slot opens slot 0", {{0, 0}, {-1, -1}}, {-1, 0}},
    };
    int32_t listId = 100;
    for (const Case& c : cases) {
        for (auto [slot, item] : c.rows) {
            AddReward(listId, slot, 1, {ItemType::Combinable, item, 0, 1});
        }
        engine::Random random(7);
        std::vector<int32_t> items;
        for (const ItemDataPtr& item : CreateSystem::GetRandomItemDataList(listId, &random)) {
            items.push_back(item->itemId);
        }
        EXPECT_EQ(items, c.items) << c.name;
        // Rows added for one case stay in the tables for the rest of the test, so each case needs
        // its own list id.
        ++listId;
    }
    // An unknown list id gives an empty list, not a failure.
    EXPECT_TRUE(CreateSystem::GetRandomItemDataList(12345).empty());
}

TEST_F(CreateSystemTest, RewardRollLeavesTheStoredListInSlotOrder) {
    AddReward(20, 3, 1, {ItemType::Combinable, 3, 0, 1});
    AddReward(20, 1, 1, {ItemType::Combinable, 1, 0, 1});
    AddReward(20, 2, 1, {ItemType::Combinable, 20, 0, 1});
    AddReward(20, 2, 1, {ItemType::Combinable, 21, 0, 1});
    engine::Random random(3);
    // The drawn items are dropped on purpose: what matters is the side effect, the stored rows
    // being sorted in place.
    CreateSystem::GetRandomItemDataList(20, &random);
    std::vector<int32_t> order;
    for (const RewardDataPtr& row : *tables->GetRewardDataList(20))
        order.push_back(row->item->itemId);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 20, 21, 3})) << "by slot, rows of one slot in table order";
}

TEST_F(CreateSystemTest, RewardRollKeepsTableOrderWithinASlot) {
    // With every ratio 0 the draw is 0 and takes the first row of each slot: the first one written.
    AddReward(30, 2, 0, {ItemType::Combinable, 200, 0, 1});
    // Slots are written as 2, 1, 2, 1 so that the roll has to sort. A sort that did not keep equal
    // slots in their written order could put 101 or 201 first and change the reward.
    AddReward(30, 1, 0, {ItemType::Combinable, 100, 0, 1});
    AddReward(30, 2, 0, {ItemType::Combinable, 201, 0, 1});
    AddReward(30, 1, 0, {ItemType::Combinable, 101, 0, 1});
    engine::Random random(1);
    std::vector<ItemDataPtr> drawn = CreateSystem::GetRandomItemDataList(30, &random);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->itemId, 100);
    EXPECT_EQ(drawn[1]->itemId, 200);
}

TEST_F(CreateSystemTest, DungeonRewardsNeedADungeonRow) {
    AddDungeon(5, 0);
    AddReward(5, 1, 1, {ItemType::Currency, 92000, 0, 70});
    // No value means that the dungeon has no row, which callers can tell apart from a dungeon
    // whose roll gave nothing.
    EXPECT_FALSE(CreateSystem::GetDungeonRewardList(6).has_value());
    auto items = CreateSystem::GetDungeonRewardList(5);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0]->GetItemCount(), 70);
}

TEST_F(CreateSystemTest, ProductRewardsCountTheSlotAndTheBoughtCurrency) {
    AddReward(40, 1, 1, {ItemType::Combinable, 1, 0, 1});
    MissionSystem& missions = MissionSystem::Instance();

    ProductData slotTwo;
    slotTwo.rewardID = 40;
    slotTwo.sortNo = 2;
    // Item id 92000 is gold. The purchase counts once for GoldBuyCount, whatever the amount: 500
    // gold reports 1.
    slotTwo.item = std::make_shared<const ItemData>(ItemType::Currency, 92000, 0, 500);
    auto items = CreateSystem::GetProductRewardItemList(&slotTwo);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(items->back()->GetItemType(), ItemType::Currency); // the product's own item comes last
    EXPECT_EQ(items->back()->GetItemCount(), 500);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::Slot02Count), 1);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::GoldBuyCount), 1);

    // Slot 7 must leave the slot 2 counter at 1. This product has no item of its own, so that
    // member may be null.
    ProductData slotSeven;
    slotSeven.rewardID = 40;
    slotSeven.sortNo = 7;
    CreateSystem::GetProductRewardItemList(&slotSeven);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::Slot02Count), 1);
    EXPECT_FALSE(CreateSystem::GetProductRewardItemList(nullptr).has_value());
}

} // namespace
} // namespace qorn
