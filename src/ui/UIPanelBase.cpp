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
    // The handle is left set: only the sequence stops, so its completion never runs.
    deactiveCoroutine.Stop();
    for (const auto& tween : tweeners) {
        if (tween) {
            tween->PlayForward();
        }
    }
}

void UIPanelBase::Hide(engine::Callback<> callback, bool immediate) {
    if (deactiveCoroutine.running()) {
        deactiveCoroutine.Stop();
    }
    deactiveCoroutine = {};
    if (immediate) {
        OnDeactive();
        gameObject().SetActive(false);
        callback();
        return;
    }
    if (gameObject().activeInHierarchy()) {
        deactiveCoroutine = Deactive(std::move(callback));
    }
}

engine::SequenceHandle UIPanelBase::Deactive(engine::Callback<> callback) {
    return StartCoroutine(HideSequence(std::move(callback)));
}

bool UIPanelBase::AnyTweenRunning() const {
    for (const auto& tween : tweeners) {
        if (tween && tween->tweenFactor() > 0.0f) {
            return true;
        }
    }
    return false;
}

engine::Sequence UIPanelBase::HideSequence(engine::Callback<> callback) {
    for (const auto& tween : tweeners) {
        if (tween) {
            tween->PlayReverse();
        }
    }
    while (AnyTweenRunning()) {
        co_await engine::NextFrame();
    }
    FinishHide(callback);
}

void UIPanelBase::FinishHide(engine::Callback<>& callback) {
    // Deactivation stops this very sequence; the callback is copied out first, and nothing of the
    // panel is touched after it runs (it may destroy the panel).
    engine::Callback<> done = std::move(callback);
    OnDeactive();
    gameObject().SetActive(false);
    deactiveCoroutine = {};
    done();
}

void UIPanelBase::OnActive() {
    isDeactiveCall = false;
}

void UIPanelBase::OnDeactive() {
    isDeactiveCall = true;
}

} // namespace qorn
