/*
 * Checks how the player's possessions grow and shrink through GameInfo: equipment kept piece by
 * piece, stacked items and currencies kept as counts, and stamina kept in the recharger. Grants
 * have side effects, such as flags for new items, abilities bound to weapons and totals reported
 * to the missions, so the tests read those after the calls as well. Removals stop at what is
 * owned, and additions stop at the largest 32-bit value.
 */
#include "state/CreateSystem.h"
#include "support/PlayerStateFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace qorn {
namespace {

using test::PlayerStateTest;

class OwnedItemsTest : public PlayerStateTest {
protected:
    // Adds to the list directly, so a test can choose the uids and avoid the side effects of
    // IncreaseWeapon.
    WeaponInfoPtr OwnWeapon(int32_t id, int32_t uid) {
        auto weapon = std::make_shared<WeaponInfo>();
        weapon->id = id;
        weapon->uid = uid;
        GameInfo::weaponList->push_back(weapon);
        return weapon;
    }
    std::vector<int32_t> WeaponUids() const {
        std::vector<int32_t> uids;
        for (const auto& weapon : *GameInfo::weaponList) {
            uids.push_back(weapon->uid);
        }
        return uids;
    }
};

TEST_F(OwnedItemsTest, MainAndSubCopies) {
    // The lowest uid of an id is the main copy, whatever the list order. For 1001 that is 3, and
    // the next lowest, 7, is the first spare.
    OwnWeapon(1001, 7);
    OwnWeapon(1001, 3);
    OwnWeapon(2002, 1);
    OwnWeapon(1001, 12);
    EXPECT_EQ(GameInfo::GetMainWeapon(1001)->uid, 3);
    EXPECT_EQ(GameInfo::GetSubWeapon(1001)->uid, 7);
    EXPECT_EQ(GameInfo::GetSubWeaponCount(1001), 2);
    EXPECT_EQ(GameInfo::GetSubEquipmentCount(ItemType::Weapon, 1001), 2);
    EXPECT_EQ(GameInfo::GetSubEquipmentCount(ItemType::Armor, 1001), 0);
    EXPECT_EQ(GameInfo::GetTotalWeaponCount(1001), 3);

    // Asking for five removes only the two spares, 7 and 12. Weapon 2002 is untouched.
    GameInfo::DecreaseWeapon(1001, 5);
    EXPECT_EQ(WeaponUids(), (std::vector<int32_t>{3, 1})); // the main copy stays

    struct Case {
        int32_t id;
        int32_t sub;
        int32_t total;
    };
    for (Case c : {Case{1001, 0, 1}, Case{2002, 0, 1}, Case{3003, 0, 0}}) {
        EXPECT_EQ(GameInfo::GetSubWeaponCount(c.id), c.sub) << c.id;
        EXPECT_EQ(GameInfo::GetTotalWeaponCount(c.id), c.total) << c.id;
        EXPECT_FALSE(GameInfo::GetSubWeapon(c.id)) << c.id;
    }
}

TEST_F(OwnedItemsTest, EqualUidsTakeTheFirstInListOrderAsMain) {
    WeaponInfoPtr first = OwnWeapon(5, 4);
    WeaponInfoPtr second = OwnWeapon(5, 4);
    EXPECT_EQ(GameInfo::GetMainWeapon(5), first);
    EXPECT_FALSE(GameInfo::GetSubWeapon(5)); // same uid as the main copy
    // The total is the main copy plus the copies with other uids, so two entries sharing a uid
    // count as one. Uids must therefore be unique for the counts to be right.
    EXPECT_EQ(GameInfo::GetTotalWeaponCount(5), 1);
}

TEST_F(OwnedItemsTest, WeaponGrantsSetTheNewFlagAndTheBoundAbility) {
    AddAbility(600);
    // The third argument binds ability 600 to the weapon. The first grant of the weapon adds that
    // ability with 0 copies, and a second grant adds no second entry.
    AddWeapon(1001, WeaponType::Sword, 600);
    AddWeapon(1002, WeaponType::Sword);
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(1001));
    EXPECT_TRUE(GameInfo::newWeapon);
    ASSERT_TRUE(GameInfo::GetAbilityInfo(600));
    EXPECT_EQ(GameInfo::GetAbilityCount(600), 0);

    // The flag is cleared by hand here; otherwise the check after the second grant would only see
    // the value left by the first.
    GameInfo::newWeapon = false;
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(1001));
    EXPECT_FALSE(GameInfo::newWeapon); // an id already owned
    EXPECT_EQ(GameInfo::abilityList->size(), 1u);
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::AbilityStatsTypeCount), 1);

    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(1002));
    EXPECT_TRUE(GameInfo::newWeapon); // a new id, though another weapon was owned
    EXPECT_EQ(GameInfo::weaponList->size(), 3u);
}

TEST_F(OwnedItemsTest, StacksAndCosts) {
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(10, 3));
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(10, 2));
    EXPECT_EQ(GameInfo::combinableList->size(), 1u);
    EXPECT_EQ(GameInfo::GetCombinableCount(10), 5);
    GameInfo::DecreaseCombinable(10, 3);
    EXPECT_EQ(GameInfo::GetCombinableCount(10), 2);
    GameInfo::DecreaseCombinable(10, 2); // not more than owned: the entry goes
    EXPECT_TRUE(GameInfo::combinableList->empty());
    // Removing from a stack that no longer exists must simply return, so there is nothing to check
    // afterwards.
    GameInfo::DecreaseCombinable(10, 1);

    GameInfo::IncreaseConsumable(CreateSystem::CreateConsumable(20, 2));
    // Each id in the list removes one, so the third 20 finds its stack already gone.
    GameInfo::DecreaseConsumableList({20, 20, 20});
    EXPECT_TRUE(GameInfo::consumableList->empty());
    EXPECT_EQ(GameInfo::GetConsumableCount(20), 0);
}

TEST_F(OwnedItemsTest, Currencies) {
    MissionSystem& missions = MissionSystem::Instance();
    GameInfo::DecreaseCurrency(CurrencyType::Gold, 500); // no entry: nothing is made
    EXPECT_TRUE(GameInfo::currencyList.empty());

    GameInfo::IncreaseCurrency(CurrencyType::Gold, 300);
    // Spending 500 of 300 stops at 0 and does not go negative. Unlike an emptied stack, the Gold
    // entry stays in the list, which the size check at the end relies on.
    GameInfo::DecreaseCurrency(CurrencyType::Gold, 500);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 0);
    EXPECT_EQ(GameInfo::GetCurrencyCount(92000), 0);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::AddAdvancedTicketCount), 0);

    GameInfo::IncreaseCurrency(CreateSystem::CreateCurrency(93000, 2)); // new entry
    // The report must come from both paths, the one that makes an entry and the one that adds to
    // it; 2 + 2 gives the 4 below.
    GameInfo::IncreaseCurrency(CreateSystem::CreateCurrency(93000, 2)); // existing entry
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::AdvancedTicket), 4);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::AddAdvancedTicketCount), 4);

    // Stamina lives in the recharger, natural count first, then the expanded count.
    GameInfo::IncreaseCurrency(CurrencyType::Stamina, 45);
    // The natural count stops at 50, so 45 + 10 splits into 50 and 5. Spending 7 takes the 5
    // expanded first and then 2 natural, which leaves 48.
    GameInfo::IncreaseCurrency(CurrencyType::Stamina, 10);
    EXPECT_EQ(Rechargeable::Instance().defaultCount, 50);
    EXPECT_EQ(Rechargeable::Instance().expandCount, 5);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Stamina), 55);
    GameInfo::DecreaseCurrency(CurrencyType::Stamina, 7);
    EXPECT_EQ(Rechargeable::Instance().expandCount, 0);
    EXPECT_EQ(Rechargeable::Instance().defaultCount, 48);
    EXPECT_EQ(GameInfo::currencyList.size(), 2u); // Gold and AdvancedTicket only
}

TEST_F(OwnedItemsTest, AdditionsSaturate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    GameInfo::IncreaseCurrency(CurrencyType::Gold, kMax - 1);
    // A plain sum would overflow a signed integer, which is undefined in C++, so the limit must be
    // applied before or instead of that sum.
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 10);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), kMax);

    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(1, kMax));
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(1, kMax));
    EXPECT_EQ(GameInfo::GetCombinableCount(1), kMax);

    GameInfo::IncreaseCurrency(CurrencyType::Stamina, kMax);
    // Stamina is the sum of two counts, so that sum needs the limit as well as each addition.
    GameInfo::IncreaseCurrency(CurrencyType::Stamina, kMax);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Stamina), kMax);
}

TEST_F(OwnedItemsTest, FurtherAbilityGrantsAddTheirCopies) {
    AddAbility(700);
    GameInfo::IncreaseItem(CreateSystem::CreateAbility(700, 4)); // the first grant starts at 0 copies
    EXPECT_EQ(GameInfo::GetAbilityCount(700), 0);
    // The count of 4 in the first grant is dropped, so the total is 3 and not 7.
    GameInfo::IncreaseItem(CreateSystem::CreateAbility(700, 3));
    EXPECT_EQ(GameInfo::GetAbilityCount(700), 3);
    EXPECT_EQ(GameInfo::abilityList->size(), 1u);
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::AbilityStatsTypeCount), 1);
    // Unlike stacked items, an ability stays owned when its copies run out.
    GameInfo::DecreaseAbility(700, 5);
    EXPECT_EQ(GameInfo::GetAbilityCount(700), 0); // the entry stays
    EXPECT_TRUE(GameInfo::GetAbilityInfo(700));
}

TEST_F(OwnedItemsTest, GrantsByKind) {
    // The null entry must be skipped without stopping the items after it.
    GameInfo::IncreaseItemList({CreateSystem::CreateExp(300), nullptr, CreateSystem::CreateArmor(3),
                                CreateSystem::CreateAvatar(4), CreateSystem::CreateConsumable(5, 1)});
    EXPECT_EQ(GameInfo::armorList->size(), 1u);
    EXPECT_EQ(GameInfo::avatarList->size(), 1u);
    EXPECT_EQ(GameInfo::GetConsumableCount(5), 1);
    EXPECT_TRUE(GameInfo::newAvatar);
    EXPECT_TRUE(GameInfo::currencyList.empty()); // exp never reaches the player state

    // This local pointer keeps the armor alive after RemoveArmor, so it can still be looked up and
    // found missing.
    ArmorInfoPtr armor = GameInfo::armorList->front();
    EXPECT_TRUE(GameInfo::IsExistItem(armor));
    GameInfo::RemoveArmor(armor);
    EXPECT_FALSE(GameInfo::IsExistItem(armor));
    EXPECT_FALSE(GameInfo::IsExistItem(CreateSystem::CreateExp(1)));
}

} // namespace
} // namespace qorn
