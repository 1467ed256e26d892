#pragma once

#include "data/DateTime.h"
#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "foundation/Singleton.h"
#include "state/ProgressRecords.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorn {

// The daily and weekly missions and the phased achievements, all counted by counter kind. Progress is
// reported here (IncreaseValue adds, UpdateValue raises to a value); records that have just completed
// wait in the clear queue until the clear popup may show them. The meta timers drive the daily and
// weekly resets, the connect-time windows and the popup.
class MissionSystem : public Singleton<MissionSystem> {
public:
    using MissionList = std::vector<std::shared_ptr<MissionInfo>>;
    using AchievementList = std::vector<std::shared_ptr<AchievementInfo>>;

    // An hour window of a connect-time mission: complete while the game runs between min and max.
    struct ConnectTime {
        bool isValid = false;
        int32_t min = 0;
        int32_t max = 0;
        std::shared_ptr<MissionInfo> info;
    };
    struct CompleteTypeInfo {
        bool isMission = false;
        bool isAchievement = false;
    };
    // One queued completion: a mission or an achievement.
    struct ClearRecord {
        std::shared_ptr<MissionInfo> mission;
        std::shared_ptr<AchievementInfo> achievement;
    };
    static constexpr std::size_t kCompleteTypeCount = 48;

    void Init() override {}
    void UnInit() override {}

    // Adds max(0, value) to every mission and the achievement of the kind (saturating).
    void IncreaseValue(CompleteType type, int32_t value);
    // Raises those counters to the value (a smaller value changes nothing).
    void UpdateValue(CompleteType type, int32_t value);
    void IncreaseMission(CompleteType type, int32_t value) { CountMissions(type, value, true); }
    void IncreaseAchievement(CompleteType type, int32_t value) { CountAchievement(type, value, true); }
    void UpdateMission(CompleteType type, int32_t value) { CountMissions(type, value, false); }
    void UpdateAchievement(CompleteType type, int32_t value) { CountAchievement(type, value, false); }

    // What the counters of one kind were last brought to, across all reports since the start (a raise
    // reports its value as it stands).
    int64_t GetReportedValue(CompleteType type) const;

    bool isRewardDailyMission() const { return IsRewardMission(MissionType::Daily); }
    bool isRewardWeeklyMission() const { return IsRewardMission(MissionType::Weekly); }
    bool isRewardAchievement() const;
    // Whether some mission of the kind (or of the id) reached its goal, claimed or not.
    bool IsCompleteMission(CompleteType completeType) const;
    bool IsCompleteMission(int32_t id) const;
    // The counter of the first achievement (or mission of the type) of the kind; -1 when there is none.
    int32_t GetAchievementCount(CompleteType type) const;
    int32_t GetMissionCount(CompleteType type, MissionType missionType) const;
    static bool GetStageClearCount(int32_t currentCount, int32_t clearCount) {
        return currentCount >= clearCount;
    }
    // After a successful enhance: raises the enhance achievement once its phase goal is reached.
    void ArmsEnhanceGradeCheck(int32_t enhance);
    // Raises the Grade1PartsCount..Grade5PartsCount counters to the equipped armour of at least that grade.
    void GradeCheck();

    // The mission timer's step with the local time: the daily (and weekly) reset once a new day has come,
    // else the connect windows; then the clear popup.
    void Update(DateTime now);
    void UpdateConnectList(DateTime now);
    void ResetMissionList(bool weeklyReset);
    void UpdateClearNotify();
    // Whether a reset from the last reset time to now also resets the weekly missions: the Monday that
    // starts now's week is on or after the first midnight after the last reset.
    static bool IsWeeklyReset(DateTime lastUpdate, DateTime now);

    void OnNotifyEnable(bool enable) { isNotifyEnable = enable; }

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo();

    bool isLoadFromAccountData() const { return _isLoadFromAccountData; }

    // The clear popup: shown by panel name, handed the queued records by the panel's hook. While the panel
    // cannot be shown the records stay queued.
    static constexpr std::string_view kClearPopupPanel = "Panel Clear Popup";
    static inline engine::Callback<const std::vector<ClearRecord>&> onClearPopup;

    bool isNotifyEnable = false;
    std::vector<ClearRecord> clearQueue;
    DateTime lastUpdateTime = kMinDateTime;
    std::shared_ptr<MissionList> missionList = std::make_shared<MissionList>();
    std::shared_ptr<AchievementList> achievementList = std::make_shared<AchievementList>();
    std::vector<ConnectTime> connectList;

    const CompleteTypeInfo& GetCompleteTypeInfo(CompleteType type) const;

private:
    bool IsRewardMission(MissionType type) const;
    void Count(CompleteType type, int32_t value, bool add);
    void CountMissions(CompleteType type, int32_t value, bool add);
    void CountAchievement(CompleteType type, int32_t value, bool add);
    void CountConnectTime(int32_t value);
    void SetupMissions(DateTime now);
    void SetupAchievements();
    std::shared_ptr<MissionInfo> FindMission(int32_t id) const;
    std::shared_ptr<AchievementInfo> FindAchievement(CompleteType type) const;
    void Report(CompleteType type, int64_t value, bool add);

    bool _isLoadFromAccountData = false;
    std::array<CompleteTypeInfo, kCompleteTypeCount> completeTypeInfos{};
    std::array<int64_t, kCompleteTypeCount> reported{};
};

} // namespace qorn
