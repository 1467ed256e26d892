#pragma once

#include "engine/ui/UISprite.h"
#include "engine/ui/UITween.h"

namespace qorn {

// A tween of a sprite's fill amount from `from` to `to` (the bars that fill up).
class TweenExtensionSlider : public engine::UITweener {
public:
    float from = 0.0f;
    float to = 1.0f;
    engine::Handle<engine::UISprite> mSprite;
    // The tween's first duration, remembered by the first SetDuration (-1 until then).
    float mDuration = -1.0f;

    // The first sprite on the object or below it, looked up once.
    engine::UISprite* cachedSprite();
    float value();
    // Clamped to 0..1.
    void SetValue(float value);
    // The first duration times factor: a second call scales the first duration again, not the last.
    void SetDuration(float factor);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Runs the fill from where it is to val; with no duration it jumps there and stops.
    static TweenExtensionSlider& Begin(engine::GameObject& go, float duration, float val);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    bool looked_ = false;
};

} // namespace qorn
