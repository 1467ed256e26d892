#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "screens/UIItemContent.h"
#include "ui/TweenExtensionSlider.h"

namespace qorn {

// An experience bar that fills through the levels a reward passes, one level per tween run, then opens
// the level-up popup with the stats before and after. OnStarted and OnFinished are its tween's start and
// finish steps.
class UIExpSlider : public engine::Component {
public:
    engine::Handle<TweenExtensionSlider> tween_;
    engine::Handle<engine::GameObject> stats_root_;
    engine::Handle<engine::UILabel> label_level_, label_reward_;
    engine::Handle<engine::UILabel> current_weapon_stat_, next_weapon_stat_, current_armor_stat_,
        next_armor_stat_;
    UIStatsText weapon_stats_text_, armor_stats_text_;

    // onFinished(true) once the level-up popup closes, (false) when the reward raised no level.
    void Setup(int reward_exp, engine::Callback<bool> onFinished);
    void UpdateLevel(bool start);
    void OnStarted() { UpdateLevel(true); }
    void OnFinished() { UpdateLevel(false); }

    int startExp() const { return startExp_; }
    int currentExp() const { return currentExp_; }
    int remainingExp() const { return remaining_; }

protected:
    void Awake() override;

private:
    void LevelReached();
    void ShowLevelStats(int startLevel);

    int startExp_ = 0;
    int currentExp_ = 0;
    int remaining_ = 0;
    engine::Callback<bool> onFinished_;
};

void RegisterExpSliderComponents();

} // namespace qorn
