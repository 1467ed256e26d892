#pragma once

#include "data/DateTime.h"
#include "engine/base/Callback.h"
#include "foundation/Singleton.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <vector>

namespace qorn {

// One item a day from a list of days: the current day's item is ready once the local time has reached
// the reset time, and each claim moves on to the next day of the list. Its index and reset time live in
// the reward section of the saved account; the days are rolled from reward list 9 at every load.
class DailyRewardSystem : public Singleton<DailyRewardSystem> {
public:
    static constexpr int32_t kRewardListId = 9;

    void Init() override {}
    void UnInit() override {}

    bool isRewardable() const { return LocalNow() >= nextResetTime; }
    int32_t currentIndex() const { return currentRewardIndex; }

    // Grants the current day's item and moves on; the next one is ready from the next local midnight.
    // Refused (no callback) while the reward is not ready, so two taps never grant twice.
    void DailyReward(engine::Callback<const ItemInfoPtr&> callback);

    int32_t GetCountOfItemDataList() const { return static_cast<int32_t>(itemDataList.size()); }
    ItemDataPtr GetItemDataByIndex(int32_t index) const;

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo();

    int32_t currentRewardIndex = 0;
    DateTime nextResetTime = kMinDateTime;
    std::vector<ItemDataPtr> itemDataList;
};

} // namespace qorn
