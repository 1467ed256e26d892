#pragma once

// The daily login reward calendar and the timed free reward: its button, placed on a screen, and the
// list of every phase.

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"
#include "meta/AccountRecords.h"
#include "ui/UIPanelBase.h"

#include <memory>
#include <vector>

namespace qorn {

class UIButtonDailyReward;
class UIButtonFreeRewardState;

class UIPanelDailyReward : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel Daily Reward";
    static constexpr const char* kCellTemplate = "UI/Button DailyReward";
    engine::Handle<engine::GameObject> buttonReward, buttonClose;
    engine::Handle<engine::UIGrid> grid;
    // Runs once when the panel goes, however it goes (its close button, the back key).
    engine::Callback<> onExit;
    std::vector<engine::Handle<UIButtonDailyReward>> buttonList;

    void UpdateCalendar();
    void OnReward();
    void OnClose();
    void OnDeactive() override;

protected:
    void OnEnable() override;
};

// One day of the calendar.
class UIButtonDailyReward : public engine::Component {
public:
    engine::Handle<engine::GameObject> object_close_, object_highlight_, image_pivot_;
    engine::Handle<engine::UILabel> label_day_;
    engine::GameObject* button_item_ = nullptr;

    void Setup(int day, bool highlight, bool received, const ItemData* item);
};

// The free reward widgets: each follows the system every frame through these steps.
class UIFreeReward : public engine::Component {
public:
    engine::Handle<engine::GameObject> imagePivot;
    engine::GameObject* buttonItem = nullptr;
    int currentPhase = -1;
    bool currentClear = false;
    // The whole seconds the remaining-time label shows.
    int64_t remainShown = -1;

    virtual std::shared_ptr<FreeRewardInfo> GetCurrent() { return nullptr; }
    virtual void UpdateRemainTime() {}
    virtual void SetupButton();
    virtual void SetupClearState();
    void Step();
    void OnReward();

protected:
    void Update() override;
    // The item of a phase's free reward row on the slot.
    void ShowPhaseItem(int phase, bool attention);
};

class UIButtonFreeReward : public UIFreeReward {
public:
    static constexpr const char* kListPanel = "Panel FreeReward";
    engine::Handle<engine::GameObject> remainTimeObj, buttonRewardObj;
    engine::Handle<engine::UILabel> labelRemainTime;

    std::shared_ptr<FreeRewardInfo> GetCurrent() override;
    void UpdateRemainTime() override;
    void SetupButton() override;
    void SetupClearState() override;
    void OnClick();
};

class UIButtonFreeRewardState : public UIFreeReward {
public:
    engine::Handle<engine::GameObject> lockObj, remainTimeObj, buttonRewardObj;
    engine::Handle<engine::UILabel> labelRemainTime, labelTitle;
    engine::Handle<engine::UISlider> progressRemainTime;
    std::shared_ptr<FreeRewardInfo> rewardInfo;

    void Setup(const std::shared_ptr<FreeRewardInfo>& info);
    std::shared_ptr<FreeRewardInfo> GetCurrent() override { return rewardInfo; }
    void UpdateRemainTime() override;
    void SetupButton() override;
    void SetupClearState() override;
};

class UIPanelFreeReward : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel FreeReward";
    static constexpr const char* kRowTemplate = "UI/Button FreeRewardState";
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UIScrollView> scrollView;
    std::vector<engine::Handle<UIButtonFreeRewardState>> buttonList;

    void OnActive() override;
    void OnClose();
};

void RegisterRewardScreens();

} // namespace qorn
