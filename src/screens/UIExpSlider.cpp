/*
 * Plays an experience reward as a chain of bar fills, one for each level touched. Setup stores the
 * state before the reward, OnStarted begins the first fill, and each tween finish calls
 * UpdateLevel again until the remaining amount is negative. LevelReached then ends the chain,
 * through the level-up popup if the level rose. The reward must already be in GameInfo::exp when
 * Setup runs, since the starting value is found by subtraction.
 */
#include "screens/UIExpSlider.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIPanelItemUpgrade.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace qorn {

using namespace screens;

void UIExpSlider::Awake() {
    if (tween_) {
        engine::UIEventDelegate::Add(tween_->onFinished, [this] { OnFinished(); });
    }
}

void UIExpSlider::Setup(int reward_exp, engine::Callback<bool> onFinished) {
    startExp_ = currentExp_ = GameInfo::exp - reward_exp;
    remaining_ = reward_exp;
    onFinished_ = std::move(onFinished);
    SetShown(tween_, false);
    SetShown(stats_root_, false);
    SetLabel(label_level_, std::to_string(GameData::instance().CalculateLevel(startExp_)));
    SetLabel(label_reward_, std::to_string(reward_exp));
}

// Prepares one run and books its experience in advance. With 850 exp, a reward of 200 and a level
// from 800 to 1000, the bar goes from 0.25 to 1, leaving 1000 and 50. If the next level ends at
// 1300, the second run goes from 0 to about 0.17 and leaves -250, which ends the chain.
void UIExpSlider::UpdateLevel(bool start) {
    SetShown(tween_, true);
    // Zero is not the end: a reward that lands exactly on a threshold gets one more run, which
    // shows the new level with an empty bar.
    if (remaining_ < 0) {
        LevelReached();
        return;
    }
    const GameData& data = GameData::instance();
    const int level = data.CalculateLevel(currentExp_);
    const int a = data.GetExp(level);
    const int b = data.GetExp(level + 1);
    // A level without a next row (the top) fills the bar at once.
    const float span = b > a ? static_cast<float>(b - a) : 1.0f;
    const float from = start ? static_cast<float>(currentExp_ - a) / span : 0.0f;
    const float to = std::clamp(static_cast<float>(currentExp_ + remaining_ - a) / span, 0.0f, 1.0f);
    if (TweenExtensionSlider* tween = tween_.Get()) {
        tween->from = from;
        tween->to = to;
        // The duration follows the distance, so bars fill at one speed: a full bar takes 1, a
        // quarter 0.25.
        tween->SetDuration(std::clamp(to - from, 0.0f, 1.0f));
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->PlayForward();
    }
    SetLabel(label_level_, std::to_string(level));
    if (b <= a) {
        // The top: the whole rest of the reward goes into this run.
        currentExp_ += remaining_;
        // A negative value makes the next finish end the chain.
        remaining_ = -1;
        return;
    }
    const int oldCurrent = currentExp_;
    // Moves to the threshold even if the reward stops short of it, so after the last run
    // currentExp_ can lie above the hero's real experience.
    currentExp_ = b;
    remaining_ = remaining_ + oldCurrent - b;
}

void UIExpSlider::LevelReached() {
    const int startLevel = GameData::instance().CalculateLevel(startExp_);
    // Taken out before anything is called, so it fires at most once per Setup, and a callback that
    // calls Setup again keeps its new callback.
    engine::Callback<bool> finished = std::move(onFinished_);
    onFinished_ = {};
    UISystem* ui = UISystem::instance();
    auto* popup =
        startLevel < GameInfo::level && ui ? ui->ShowPanel<UIPanelLevelUp>(UIPanelLevelUp::kName) : nullptr;
    // Also reached when the level rose but the popup could not be opened; the caller gets false
    // then too.
    if (popup == nullptr) {
        if (finished) {
            finished(false);
        }
        return;
    }
    // The popup may outlive this slider, so the callback holds a handle and checks it. The caller
    // is told either way.
    engine::Handle<UIExpSlider> self(this);
    popup->Setup(startLevel, GameInfo::level, [self, startLevel, finished] {
        if (self) {
            self->ShowLevelStats(startLevel);
        }
        if (finished) {
            finished(true);
        }
    });
}

void UIExpSlider::ShowLevelStats(int startLevel) {
    SetShown(stats_root_, true);
    // Both texts work from the same totals; the flag decides whether attack or defence stats lead.
    weapon_stats_text_.SetupLevelUp(true, startLevel, GameInfo::level);
    armor_stats_text_.SetupLevelUp(false, startLevel, GameInfo::level);
    SetLabel(current_weapon_stat_, weapon_stats_text_.GetStatsCurrent());
    SetLabel(next_weapon_stat_, weapon_stats_text_.GetStatsNext());
    SetLabel(current_armor_stat_, armor_stats_text_.GetStatsCurrent());
    SetLabel(next_armor_stat_, armor_stats_text_.GetStatsNext());
}

void RegisterExpSliderComponents() {
    engine::RegisterComponent<UIExpSlider>("UIExpSlider")
        .Field("tween_", &UIExpSlider::tween_)
        .Field("stats_root_", &UIExpSlider::stats_root_)
        .Field("label_level_", &UIExpSlider::label_level_)
        .Field("label_reward_", &UIExpSlider::label_reward_)
        .Field("current_weapon_stat_", &UIExpSlider::current_weapon_stat_)
        .Field("next_weapon_stat_", &UIExpSlider::next_weapon_stat_)
        .Field("current_armor_stat_", &UIExpSlider::current_armor_stat_)
        .Field("next_armor_stat_", &UIExpSlider::next_armor_stat_)
        .Message("OnStarted", &UIExpSlider::OnStarted)
        .Message("OnFinished", &UIExpSlider::OnFinished);
}

} // namespace qorn
