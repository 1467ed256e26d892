#pragma once

#include "data/DateTime.h"
#include "foundation/Singleton.h"
#include "meta/AccountRecords.h"

#include <memory>

namespace qorn {

// A chain of phases, each with its own waiting time from the design table "FreeReward": when a phase's
// timer runs out the phase is clear, its item is claimed by a rewarded advert, and the next phase's
// timer starts; after the last phase the chain starts over. The records, the current phase and the end
// time live in the free reward section of the saved account.
class FreeRewardSystem : public Singleton<FreeRewardSystem> {
public:
    void Init() override {}
    void UnInit() override {}

    float remainTime() const { return _remainTime; }
    std::shared_ptr<FreeRewardInfo> Find(int32_t phase) const;
    std::shared_ptr<FreeRewardInfo> GetInfoByIndex(int32_t index) const;
    int32_t GetListCount() const { return static_cast<int32_t>(infoList->size()); }

    // The timer step with the local time: the current phase becomes clear at its end time, and once
    // claimed the chain moves on.
    void Update(DateTime now);
    // Takes up the saved phase after a load, or moves to the next phase after a claim; starts its timer.
    void ChangeCurrent();

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo() { current.reset(); }

    std::shared_ptr<RecordList<FreeRewardInfo>> infoList = MakeRecordList<FreeRewardInfo>();
    int32_t currentPhase = 0;
    DateTime endTime = kMinDateTime; // the minimum: no timer started
    std::shared_ptr<FreeRewardInfo> current;

private:
    float _remainTime = 0.0f;
};

} // namespace qorn
