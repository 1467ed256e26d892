/*
 * Tweens a sprite's fill amount. Begin starts from the fill shown now, and each update blends from
 * and to by the factor and writes the result to the sprite.
 */
#include "ui/TweenExtensionSlider.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace qorn {

engine::UISprite* TweenExtensionSlider::cachedSprite() {
    if (!looked_) {
        // Set before the search, so an object without a sprite is searched only once; a sprite
        // added later is not noticed.
        looked_ = true;
        mSprite = gameObject().GetComponentInChildren<engine::UISprite>(true);
    }
    return mSprite.Get();
}

float TweenExtensionSlider::value() {
    engine::UISprite* sprite = cachedSprite();
    return sprite != nullptr ? sprite->fillAmount() : 0.0f;
}

void TweenExtensionSlider::SetValue(float v) {
    if (engine::UISprite* sprite = cachedSprite()) {
        sprite->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
    }
}

void TweenExtensionSlider::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * std::clamp(factor, 0.0f, 1.0f));
}

void TweenExtensionSlider::SetDuration(float factor) {
    // With a duration of 2, SetDuration(0.5) stores 2 and gives 1; SetDuration(3) then gives 6,
    // not 3.
    if (mDuration < 0.0f) {
        mDuration = duration;
    }
    duration = mDuration * factor;
}

TweenExtensionSlider& TweenExtensionSlider::Begin(engine::GameObject& go, float duration, float val) {
    TweenExtensionSlider& tween = Prepare<TweenExtensionSlider>(go, duration);
    tween.from = tween.value();
    tween.to = val;
    if (duration <= 0.0f) {
        tween.Sample(1.0f, true);
        tween.SetEnabled(false);
    }
    return tween;
}

} // namespace qorn
