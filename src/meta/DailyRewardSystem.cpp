/*
 * Hands out one entry of a rolled item list per claim and keeps the position and the next claim
 * time in the account section. Loading has to come before a claim because it rolls the list; with
 * an empty list a claim changes nothing. The list itself is not saved.
 */
#include "meta/DailyRewardSystem.h"

#include "engine/base/EventBus.h"
#include "meta/AccountData.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"

namespace qorn {

ItemDataPtr DailyRewardSystem::GetItemDataByIndex(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= itemDataList.size()) {
        return nullptr;
    }
    return itemDataList[static_cast<std::size_t>(index)];
}

void DailyRewardSystem::DailyReward(engine::Callback<const ItemInfoPtr&> callback) {
    if (!isRewardable()) {
        return;
    }
    ItemDataPtr data = GetItemDataByIndex(currentRewardIndex);
    if (!data) {
        return;
    }
    // The lookup above succeeded, so the list is not empty and the modulo never divides by zero;
    // with 7 entries, index 6 wraps to 0.
    currentRewardIndex = (currentRewardIndex + 1) % GetCountOfItemDataList();
    ItemInfoPtr item = CreateSystem::CreateItem(*data);
    GameInfo::IncreaseItem(item);
    // Set before the broadcasts, so a listener such as AlarmSystem::Update already finds the
    // reward not ready.
    nextResetTime = NextDay(LocalNow());
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    callback(item);
}

void DailyRewardSystem::LoadFromAccountData() {
    const Common::RewardInventory& section = Common::AccountData::Instance().rewardInventory;
    currentRewardIndex = section.currentRewardIndex;
    nextResetTime = section.nextResetTime;
    // Rolled anew at every load; a list left from an earlier load is dropped first.
    itemDataList = CreateSystem::GetRandomItemDataList(kRewardListId);
    // The new list may be too short for the saved index; an empty list also ends at 0.
    if (currentRewardIndex < 0 || currentRewardIndex >= GetCountOfItemDataList()) {
        currentRewardIndex = 0;
    }
}

void DailyRewardSystem::SaveToAccountData() {
    Common::RewardInventory& section = Common::AccountData::Instance().rewardInventory;
    section.currentRewardIndex = currentRewardIndex;
    section.nextResetTime = nextResetTime;
}

void DailyRewardSystem::ResetInfo() {
    currentRewardIndex = 0;
    nextResetTime = kMinDateTime;
    itemDataList.clear();
}

} // namespace qorn
