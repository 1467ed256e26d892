#pragma once

#include "data/Enums.h"
#include "foundation/Singleton.h"
#include "state/ProgressRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorn {

// The mission and achievement counters, fed by counter kind. This build keeps the records and raises
// their counters; completion, resets and clear popups belong to the full mission system.
class MissionSystem : public Singleton<MissionSystem> {
public:
    using MissionList = std::vector<std::shared_ptr<MissionInfo>>;
    using AchievementList = std::vector<std::shared_ptr<AchievementInfo>>;

    void Init() override {}
    void UnInit() override {}

    // Adds value to every mission and achievement that counts the kind (saturating).
    void IncreaseValue(CompleteType type, int32_t value);
    // Sets those counters to the value.
    void UpdateValue(CompleteType type, int32_t value);

    // What the counters of one kind were last brought to, across all reports since the start.
    int64_t GetReportedValue(CompleteType type) const;

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo();

    bool isLoadFromAccountData() const { return _isLoadFromAccountData; }

    std::string lastUpdateTime;
    std::shared_ptr<MissionList> missionList = std::make_shared<MissionList>();
    std::shared_ptr<AchievementList> achievementList = std::make_shared<AchievementList>();

private:
    bool CountsKind(const MissionInfo& mission, CompleteType type) const;

    bool _isLoadFromAccountData = false;
    std::vector<int64_t> reported = std::vector<int64_t>(48, 0);
};

} // namespace qorn
