#include "ui/UIPanelBase.h"

#include "engine/core/GameObject.h"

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
    if (!AnyTweenRunning()) {
        FinishHide();
    }
}

void UIPanelBase::LateUpdate() {
    // After every Update of the frame, so the tweens have taken this frame's step.
    if (hiding_ && !AnyTweenRunning()) {
        FinishHide();
    }
}

void UIPanelBase::OnDisable() {
    hiding_ = false;
    hideCallback_ = {};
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
