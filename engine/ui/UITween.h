#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventDelegate.h"

namespace engine {

// A tween: runs a factor from 0 to 1 over `duration` seconds after `delay`, shaped by `method`, and
// applies it through OnUpdate. The component being enabled is the tween playing; a finished Once tween
// disables itself (one that plays on enable only goes idle), runs onFinished and then its end action. Time is
// the frame's scaled delta, or the unscaled one with ignoreTimeScale.
class UITweener : public Component {
public:
    enum class Method : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut };
    enum class Style : std::uint8_t { Once, Loop, PingPong };
    // What a finished Once tween then does with its object.
    enum class EndAction : std::uint8_t { None, Deactivate, ReturnToPool };

    Method method = Method::Linear;
    Style style = Style::Once;
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;
    bool ignoreTimeScale = true;
    // Plays forward from the beginning each time the component (or its object) becomes enabled.
    bool playOnEnable = false;
    EndAction endAction = EndAction::None;
    std::vector<UIEventDelegate> onFinished;

    // The tween whose onFinished runs now, or null.
    static UITweener* current;
    // How ReturnToPool gives an object back; the pool system installs it. Without one the object is
    // deactivated.
    static void SetReturnToPool(Callback<GameObject&> returnToPool);

    // The linear progress 0..1 (before the method's shaping).
    float tweenFactor() const { return factor_; }
    // Jumps to a progress (clamped) and applies it.
    void SetTweenFactor(float factor);
    // 1 when playing forward, -1 in reverse.
    int direction() const { return amountPerDelta() < 0.0f ? -1 : 1; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (0 forward, 1 in reverse), applied, delay pending.
    void ResetToBeginning();
    // Reverses the direction of play.
    void Toggle();
    // Applies a progress: the shaped factor goes to OnUpdate.
    void Sample(float factor, bool isFinished);

    // Makes the current value the start or end value.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The tweens of a group on an object and its children (inactive ones included).
    static std::vector<UITweener*> FindGroup(GameObject& root, int group);

protected:
    void OnEnable() override;
    void Update() override;
    // The shaped factor 0..1, and whether the tween just ended.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    // The tween of kind T on the object (added when missing), restarted forward from 0 over duration:
    // what the Begin helpers of each kind start from.
    template <class T>
    static T& Prepare(GameObject& object, float duration) {
        T* tween = object.GetComponent<T>();
        if (tween == nullptr) {
            tween = &object.AddComponent<T>();
        }
        tween->Restart(duration);
        return *tween;
    }
    void Restart(float duration);

private:
    float amountPerDelta() const {
        return (duration > 0.0f ? 1.0f / duration : 1000.0f) * static_cast<float>(sign_);
    }
    void Finish();

    float factor_ = 0.0f;
    float delayLeft_ = 0.0f;
    int sign_ = 1;
    bool started_ = false;
    bool finished_ = false;
};

// Alpha of the widget or panel on its object.
class TweenAlpha : public UITweener {
public:
    float from = 1.0f;
    float to = 1.0f;
    float value() const;
    void SetValue(float alpha);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenAlpha& Begin(GameObject& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Local (or world) position of its object.
class TweenPosition : public UITweener {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool worldSpace = false;
    glm::vec3 value() const;
    void SetValue(const glm::vec3& position);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenPosition& Begin(GameObject& object, float duration, const glm::vec3& position);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Local scale of its object.
class TweenScale : public UITweener {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};
    glm::vec3 value() const;
    void SetValue(const glm::vec3& scale);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenScale& Begin(GameObject& object, float duration, const glm::vec3& scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Local rotation of its object, between two sets of Euler angles (degrees, interpolated per axis).
class TweenRotation : public UITweener {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 value() const;
    void SetValue(const glm::vec3& eulerDegrees);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenRotation& Begin(GameObject& object, float duration, const glm::vec3& eulerDegrees);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Colour of the widget on its object.
class TweenColor : public UITweener {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};
    glm::vec4 value() const;
    void SetValue(const glm::vec4& color);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenColor& Begin(GameObject& object, float duration, const glm::vec4& color);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// A tween that only reports its factor, for effects bound from code.
class TweenCustom : public UITweener {
public:
    Callback<float, bool> onUpdate;

protected:
    void OnUpdate(float factor, bool isFinished) override { onUpdate(factor, isFinished); }
};

} // namespace engine
