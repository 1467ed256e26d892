// Copy of the player state to and from the saved account.
#include "state/GameInfo.h"

#include "data/Currency.h"
#include "data/GameData.h"
#include "meta/AccountData.h"
#include "meta/AdvertisementView.h"
#include "meta/DailyRewardSystem.h"
#include "meta/FreeRewardSystem.h"
#include "meta/MissionSystem.h"
#include "meta/PurchaseManager.h"
#include "meta/PushSystem.h"
#include "meta/Rechargeable.h"
#include "state/CreateSystem.h"

#include <algorithm>

namespace qorn {

namespace {

// Answers the list's own pointer, so an equipped item and its owned entry are one object and a
// change to either shows in both. The empty marker is turned away first, so it can't match an
// item; a uid that isn't in the list also gives null.
template <typename List>
auto FindOwned(const List& list, int32_t uid) -> typename List::value_type {
    if (uid == Common::EquipSlots::kEmptyUID) {
        return nullptr;
    }
    for (const auto& item : list) {
        if (item && item->uid == uid) {
            return item;
        }
    }
    return nullptr;
}

// Saved values outside what the game can produce are brought back into range: a negative enhance or
// one past the grade's highest step would find no table row.
void ClampEnhance(EquipmentInfo& item) {
    // Without a grade row only the lower bound applies.
    int32_t highest = INT32_MAX;
    if (EquipmentGradeDataPtr grade = GameData::instance().GetEquipmentGradeData(&item, item.grade)) {
        // A negative table value is raised to 0 because std::clamp needs its upper bound to be no
        // less than its lower one. With maxEnhance 10, a saved 12 becomes 10 and -3 becomes 0.
        highest = std::max(grade->maxEnhance, 0);
    }
    item.enhance = std::clamp(item.enhance, 0, highest);
}

// Changes the items themselves, not copies, so the saved account that shares them is corrected as
// well.
template <typename List>
void ClampEnhances(const List& list) {
    for (const auto& item : list) {
        if (item) {
            ClampEnhance(*item);
        }
    }
}

// The inverse of FindOwned: a null item maps to the marker that FindOwned turns back into null.
int32_t UidOf(const EquipmentInfo* item) {
    return item ? item->uid : Common::EquipSlots::kEmptyUID;
}

} // namespace

// Expects the account to be filled already. It takes over saved values and does not recompute
// currentStats; UpdateStats derives those from the level and equipment set here.
void GameInfo::LoadFromAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    tutorialClear = account.tutorialClear;
    userName = account.userName;
    level = account.level;
    exp = account.exp;
    dungeonId = account.dungeonId;
    acquireTicketCount = account.acquireTicketCount;
    serialNumberCount = account.serialNumberCount;

    // The account keeps currencies as three plain amounts, so the entries are built anew: coin is
    // Gold, cash is Cube, point is AdvancedTicket. Clearing first keeps a second load from adding
    // a second set.
    currencyList.clear();
    currencyList.push_back(
        CreateSystem::CreateCurrency(CurrencyItemId(CurrencyType::Gold), account.currency.coin));
    currencyList.push_back(
        CreateSystem::CreateCurrency(CurrencyItemId(CurrencyType::Cube), account.currency.cash));
    currencyList.push_back(
        CreateSystem::CreateCurrency(CurrencyItemId(CurrencyType::AdvancedTicket), account.currency.point));

    Common::ItemInventory& inventory = account.itemInventory;
    // Pointers are taken over, not contents. The clamping below dereferences the weapon, armor and
    // avatar lists, so the account must hold a list object for each, even if it is empty.
    weaponList = inventory.weaponList;
    armorList = inventory.armorList;
    avatarList = inventory.avatarList;
    combinableList = inventory.combinableList;
    consumableList = inventory.consumableList;
    abilityList = inventory.abilityList;
    ClampEnhances(*weaponList);
    ClampEnhances(*armorList);
    ClampEnhances(*avatarList);

    const Common::EquipSlots& slots = account.equipSlot;
    // Equipment is saved as uids and looked up in the lists just taken over, so this must come
    // after them. A uid whose item is gone leaves the slot empty.
    equipWeapon = FindOwned(*weaponList, slots.equipWeaponUID);
    equipAvatar = FindOwned(*avatarList, slots.equipAvatarUID);
    // Bounded by both sizes: a shorter saved list leaves the remaining slots untouched, and
    // surplus saved entries are ignored.
    for (std::size_t slot = 0; slot < equippedArmors.size() && slot < slots.equipArmorUIDList.size();
         ++slot) {
        equippedArmors[slot] = FindOwned(*armorList, slots.equipArmorUIDList[slot]);
    }

    rankKeyAreaRecord = account.rankRecordInventory.rankKeyAreaRecord;
    rankKeyChallenge = account.rankRecordInventory.rankKeyChallenge;
    rankKeyChampionMode = account.rankRecordInventory.rankKeyChampionMode;

    Common::DungeonClearInventory& clears = account.dungeonClearInventory;
    challengeClearInfo = clears.challengeClearInfo;
    championModeInfo = clears.championModeInfo;
    dungeonClearList = clears.dungeonClearList;
    fieldRewardList = clears.fieldRewardList;

    // The same seven systems are called in SaveToAccountData; one added here needs its counterpart
    // there.
    Rechargeable::Instance().LoadFromAccountData();
    MissionSystem::Instance().LoadFromAccountData();
    AdvertisementView::Instance().LoadFromAccountData();
    PurchaseManager::Instance().LoadFromAccountData();
    FreeRewardSystem::Instance().LoadFromAccountData();
    PushSystem::Instance().LoadFromAccountData();
    DailyRewardSystem::Instance().LoadFromAccountData();
}

// Mirrors LoadFromAccountData, so a field added to one belongs in the other. The exception is
// geoIp, which is written here but not read back by the load.
void GameInfo::SaveToAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    account.geoip = geoIp;
    account.tutorialClear = tutorialClear;
    account.userName = userName;
    account.level = level;
    account.exp = exp;
    account.dungeonId = dungeonId;
    account.acquireTicketCount = acquireTicketCount;
    account.serialNumberCount = serialNumberCount;

    // The pairing must match the load, or amounts would change currency on the next start.
    account.currency.coin = GetCurrencyCount(CurrencyType::Gold);
    account.currency.cash = GetCurrencyCount(CurrencyType::Cube);
    account.currency.point = GetCurrencyCount(CurrencyType::AdvancedTicket);

    Common::ItemInventory& inventory = account.itemInventory;
    // After ResetInfo has made new lists, this is where the account lets go of the earlier ones
    // and starts sharing the new.
    inventory.weaponList = weaponList;
    inventory.armorList = armorList;
    inventory.avatarList = avatarList;
    inventory.combinableList = combinableList;
    inventory.consumableList = consumableList;
    inventory.abilityList = abilityList;

    // An empty slot is written as kEmptyUID (uid 0 is a real piece: the first one ever made).
    Common::EquipSlots& slots = account.equipSlot;
    slots.equipWeaponUID = UidOf(equipWeapon.get());
    slots.equipAvatarUID = UidOf(equipAvatar.get());
    // Emptied first because the loop appends. Without this a second save would leave 16 entries,
    // and the load would read the outdated first eight. Empty slots are written too, so the
    // position stays the ArmorType.
    slots.equipArmorUIDList.clear();
    for (const ArmorInfoPtr& armor : equippedArmors) {
        slots.equipArmorUIDList.push_back(UidOf(armor.get()));
    }

    account.rankRecordInventory.rankKeyAreaRecord = rankKeyAreaRecord;
    account.rankRecordInventory.rankKeyChallenge = rankKeyChallenge;
    account.rankRecordInventory.rankKeyChampionMode = rankKeyChampionMode;

    Common::DungeonClearInventory& clears = account.dungeonClearInventory;
    clears.challengeClearInfo = challengeClearInfo;
    clears.championModeInfo = championModeInfo;
    clears.dungeonClearList = dungeonClearList;
    clears.fieldRewardList = fieldRewardList;

    Rechargeable::Instance().SaveToAccountData();
    MissionSystem::Instance().SaveToAccountData();
    AdvertisementView::Instance().SaveToAccountData();
    PurchaseManager::Instance().SaveToAccountData();
    FreeRewardSystem::Instance().SaveToAccountData();
    PushSystem::Instance().SaveToAccountData();
    DailyRewardSystem::Instance().SaveToAccountData();
}

} // namespace qorn
