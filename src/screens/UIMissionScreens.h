#pragma once

// The missions screen: daily and weekly missions and achievements, each row with its progress, rewards
// and claim button.

#include "data/Enums.h"
#include "data/StoreData.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"
#include "state/ProgressRecords.h"
#include "ui/UIPanelBase.h"

#include <memory>
#include <string>
#include <vector>

namespace qorn {

class UIButtonMission;
class UIButtonAchievement;

class UIPanelMission : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel Mission";
    static constexpr const char* kMissionTemplate = "UI/Button Mission";
    static constexpr const char* kAchievementTemplate = "UI/Button Achievement";
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UIScrollView> scroll;
    std::vector<engine::Handle<engine::GameObject>> spriteUps; // daily, weekly, achievements
    std::vector<engine::Handle<UIButtonMission>> buttonMissionList;
    std::vector<engine::Handle<UIButtonAchievement>> buttonAchievementList;
    void (UIPanelMission::*currentSetup)() = nullptr;

    void OnDailyMission();
    void OnWeeklyMission();
    void OnAchievement();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMissions(MissionType type);
    void HideRows();
    void Finish();
    void UpdateMarks();
    void Refresh();
    engine::EventSubscription listener_;
};

// Sets a slider-like progress bar (a UISlider without collider) and the "gagebar" label.
class UIButtonMission : public engine::Component {
public:
    engine::Handle<engine::UIGrid> rewardGrid;
    engine::Handle<engine::UISlider> progress;
    engine::Handle<engine::UILabel> labelProgress, title;
    engine::Handle<engine::GameObject> storeButton, rewardButton, waitforReward, clear;
    std::vector<engine::GameObject*> rewards;
    std::shared_ptr<MissionInfo> current;
    MissionType missionType = MissionType::None;

    void Setup(const std::shared_ptr<MissionInfo>& info, MissionType type);
    void OnReward();
    void OnMoveStore();
    // Whether the hour has reached the start (isMin) or end hour written in a connect-time mission's
    // goal (start and end hour in two digits each).
    static bool TimeCheck(int32_t completeValue, bool isMin, int32_t hour);

protected:
    void OnEnable() override;

private:
    void SetRewards(const MissionData& data);
};

class UIButtonAchievement : public engine::Component {
public:
    engine::Handle<engine::UILabel> title, labelProgress;
    engine::Handle<engine::UISlider> progress;
    engine::Handle<engine::GameObject> rewardInfo, rewardProgress, rewardButton, clear;
    std::vector<engine::GameObject*> rewards;
    std::shared_ptr<AchievementInfo> achievementInfo;

    void Setup(const std::shared_ptr<AchievementInfo>& info);
    void OnReward();
};

void RegisterMissionScreens();

} // namespace qorn
