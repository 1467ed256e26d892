#pragma once

#include "data/DateTime.h"
#include "foundation/Singleton.h"
#include "meta/AccountRecords.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorn {

enum class PushEventType : int32_t { None = 0, StaminaFullCharge = 1, PushReward1 = 2, PushReward2 = 3 };

// Two time-window rewards: while the game runs inside a daily hour window (12 to 14 h, 19 to 21 h) the
// window's item is granted once per day of the month. What was collected is shown in one reward popup at
// the next start of the checkpoint hub or the lobby. The reminders are prepared but the device offers no
// notification service here, so none is registered. The two records live in the reward section of the
// saved account.
class PushSystem : public Singleton<PushSystem> {
public:
    static constexpr int32_t kRewardListId = 8;

    // A reminder as it would be handed to the device.
    struct Reminder {
        PushEventType type = PushEventType::None;
        int64_t delaySeconds = 0;
        std::string text;
    };

    void Init() override {}
    void UnInit() override {}

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo() {}

    // The window check with the local time, each frame from the meta timers.
    void Update(DateTime now);
    // Shows what the windows granted since the last call.
    void PushReward();
    // Prepares the three reminders (stamina full, each window opening).
    void RegisterPush();
    std::vector<Reminder> PrepareReminders(DateTime now) const;

    std::shared_ptr<PushRewardInfo> pushRewardInfo1 = std::make_shared<PushRewardInfo>();
    std::shared_ptr<PushRewardInfo> pushRewardInfo2 = std::make_shared<PushRewardInfo>();
    std::vector<ItemInfoPtr> rewardList;
};

} // namespace qorn
