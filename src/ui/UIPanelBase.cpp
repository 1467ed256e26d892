#include "ui/UIPanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"

namespace qorn {

void UIPanelBase::Awake() {
    CollectTweens();
}

void UIPanelBase::CollectTweens() {
    tweeners.clear();
    for (engine::UITweener* tween : gameObject().GetComponentsInChildren<engine::UITweener>(false)) {
        if (tween->tweenGroup == defaultGroup) {
            tweeners.emplace_back(tween);
        }
    }
    cachedTransform = &transform();
}

void UIPanelBase::Show() {
    gameObject().SetActive(true);
    OnActive();
    // A running hide stops here: its completion never runs.
    hiding_ = false;
    hideCallback_ = {};
    holdUntil_ = 0.0;
    SetTakesTouches(true);
    for (const auto& tween : tweeners) {
        if (tween) {
            tween->PlayForward();
        }
    }
}

void UIPanelBase::Hide(engine::Callback<> callback, bool immediate) {
    hiding_ = false;
    hideCallback_ = {};
    if (immediate) {
        OnDeactive();
        gameObject().SetActive(false);
        callback();
        return;
    }
    if (gameObject().activeInHierarchy()) {
        Deactive(std::move(callback));
    }
}

void UIPanelBase::Deactive(engine::Callback<> callback) {
    for (const auto& tween : tweeners) {
        if (tween) {
            tween->PlayReverse();
        }
    }
    hideCallback_ = std::move(callback);
    hiding_ = true;
    // On its way out the panel answers no tap (a double click's second one): it still catches them.
    SetTakesTouches(false);
    if (!AnyTweenRunning()) {
        FinishHide();
    }
}

void UIPanelBase::LateUpdate() {
    // After every Update of the frame, so the tweens have taken this frame's step.
    if (holdUntil_ > 0.0 && engine::Time::unscaledTime() >= holdUntil_) {
        holdUntil_ = 0.0;
        SetTakesTouches(!hiding_);
    }
    if (hiding_ && !AnyTweenRunning()) {
        FinishHide();
    }
}

void UIPanelBase::HoldTouches(float seconds) {
    holdUntil_ = engine::Time::unscaledTime() + seconds;
    SetTakesTouches(false);
}

void UIPanelBase::OnDisable() {
    hiding_ = false;
    hideCallback_ = {};
    holdUntil_ = 0.0;
    SetTakesTouches(true);
}

void UIPanelBase::SetTakesTouches(bool takes) {
    if (auto* panel = gameObject().GetComponent<engine::UIPanel>()) {
        panel->takesTouches = takes;
    }
}

bool UIPanelBase::AnyTweenRunning() const {
    for (const auto& tween : tweeners) {
        if (tween && tween->tweenFactor() > 0.0f) {
            return true;
        }
    }
    return false;
}

void UIPanelBase::FinishHide() {
    // Taken out first: nothing of the panel is touched after the callback runs (it may destroy it).
    engine::Callback<> done = std::move(hideCallback_);
    hideCallback_ = {};
    hiding_ = false;
    OnDeactive();
    gameObject().SetActive(false);
    done();
}

void UIPanelBase::OnActive() {
    isDeactiveCall = false;
}

void UIPanelBase::OnDeactive() {
    isDeactiveCall = true;
}

} // namespace qorn
