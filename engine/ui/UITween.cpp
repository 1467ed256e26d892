/*
 * Drives values on game objects over time. Each frame Update spends the delay, advances the linear
 * factor_ and lets the style wrap, reflect or end it; Sample then shapes the factor and hands it
 * to the OnUpdate of the concrete kind, which mixes from and to and writes the result to the
 * transform, widget or panel. The static Begin helpers restart a tween found or added on the
 * object, then take its present value as the start. A Once tween ends in Finish, which notifies
 * listeners before it touches the object.
 */
#include "engine/ui/UITween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the hook can be installed even during static
// initialisation.
Callback<GameObject&>& ReturnToPoolHook() {
    static Callback<GameObject&> hook;
    return hook;
}

// Every curve maps 0 to 0 and 1 to 1 and differs between them: at 0.5 EaseIn gives about 0.29,
// EaseOut about 0.71 and EaseInOut 0.5.
float Shape(UITweener::Method method, float f) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (method) {
    case UITweener::Method::Linear:
        return f;
    case UITweener::Method::EaseIn:
        return 1.0f - std::sin(0.5f * pi * (1.0f - f));
    case UITweener::Method::EaseOut:
        return std::sin(0.5f * pi * f);
    case UITweener::Method::EaseInOut:
        return f - std::sin(2.0f * pi * f) / (2.0f * pi);
    }
    return f;
}

} // namespace

UITweener* UITweener::current = nullptr;

void UITweener::SetReturnToPool(Callback<GameObject&> returnToPool) {
    ReturnToPoolHook() = std::move(returnToPool);
}

void UITweener::SetTweenFactor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Sample(factor_, false);
}

// Keeps factor_ and the delay state, so a change of direction midway continues from the present
// progress.
void UITweener::Play(bool forward) {
    sign_ = forward ? 1 : -1;
    finished_ = false;
    SetEnabled(true);
}

// Clearing started_ makes the next Update load the delay again. It does not enable the component.
void UITweener::ResetToBeginning() {
    started_ = false;
    delayLeft_ = 0.0f;
    factor_ = sign_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Toggle() {
    sign_ = -sign_;
    finished_ = false;
    SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) {
    OnUpdate(Shape(method, std::clamp(factor, 0.0f, 1.0f)), isFinished);
}

std::vector<UITweener*> UITweener::FindGroup(GameObject& root, int group) {
    std::vector<UITweener*> found;
    for (UITweener* tween : root.GetComponentsInChildren<UITweener>(true)) {
        if (tween->tweenGroup == group) {
            found.push_back(tween);
        }
    }
    return found;
}

void UITweener::OnEnable() {
    if (playOnEnable) {
        sign_ = 1;
        finished_ = false;
        ResetToBeginning();
    }
}

void UITweener::Update() {
    if (finished_) {
        return;
    }
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        // With 0.01 s of delay left and a frame of 0.03 s this gives -0.02, and the tween still
        // advances by 0.02 s, so the delay does not round up to whole frames.
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) {
            return;
        }
        dt = -delayLeft_; // the part of the frame after the delay ran out
        delayLeft_ = 0.0f;
    }
    factor_ += amountPerDelta() * dt;
    switch (style) {
    case Style::Loop:
        if (factor_ > 1.0f || factor_ < 0.0f) {
            // Keeps the overshoot: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75, as floor
            // rounds down to -1.
            factor_ -= std::floor(factor_);
        }
        break;
    case Style::PingPong:
        if (factor_ > 1.0f) {
            // Reflects the overshoot at the end: 1.2 becomes 0.8 and play turns back.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            sign_ = -sign_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            sign_ = -sign_;
        }
        break;
    case Style::Once:
        if (duration <= 0.0f || (sign_ > 0 && factor_ >= 1.0f) || (sign_ < 0 && factor_ <= 0.0f)) {
            factor_ = std::clamp(factor_, 0.0f, 1.0f);
            // The end value is applied before Finish, so listeners already see it.
            Sample(factor_, true);
            Finish();
            return;
        }
        break;
    }
    Sample(factor_, false);
}

// The idle state is set before the listeners run, so that a restart from one of them shows as a
// changed state afterwards.
void UITweener::Finish() {
    // A tween that plays on enable stays enabled, idle, so that the object's next activation plays it.
    if (playOnEnable) {
        finished_ = true;
    } else {
        SetEnabled(false);
    }
    // A listener may finish another tween, which sets current in turn; putting the previous one
    // back keeps nested notices right.
    UITweener* previous = current;
    current = this;
    UIEventDelegate::Execute(onFinished, *this);
    current = previous;
    // The listener may also have destroyed this tween, so alive() is tested before the members are
    // read.
    if (!alive() || (playOnEnable ? !finished_ : enabled())) {
        return; // played again from its finish notice
    }
    switch (endAction) {
    case EndAction::None:
        break;
    case EndAction::Deactivate:
        gameObject().SetActive(false);
        break;
    case EndAction::ReturnToPool:
        if (ReturnToPoolHook()) {
            ReturnToPoolHook()(gameObject());
        } else {
            gameObject().SetActive(false);
        }
        break;
    }
}

// Only the duration and the play state change: method, style, delay, endAction and onFinished keep
// the values of an earlier use. Nothing is sampled yet.
void UITweener::Restart(float newDuration) {
    duration = newDuration;
    sign_ = 1;
    factor_ = 0.0f;
    started_ = false;
    finished_ = false;
    delayLeft_ = 0.0f;
    SetEnabled(true);
}

namespace {
// Expects a tween fresh from Prepare. Without a positive duration the end value is applied at once
// and the tween disabled, so neither onFinished nor the end action runs.
template <class T, class V>
T& BeginTween(T& tween, const V& target, float duration) {
    tween.from = tween.value();
    tween.to = target;
    if (duration <= 0.0f) {
        tween.Sample(1.0f, true);
        tween.SetEnabled(false);
    }
    return tween;
}
} // namespace

// The widget comes before the panel here and in SetValue, so both work on the same component when
// an object has the two.
float TweenAlpha::value() const {
    if (const auto* widget = GetComponent<UIWidget>()) {
        return widget->alpha();
    }
    if (const auto* panel = GetComponent<UIPanel>()) {
        return panel->alpha();
    }
    return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    if (auto* widget = GetComponent<UIWidget>()) {
        widget->SetAlpha(alpha);
    } else if (auto* panel = GetComponent<UIPanel>()) {
        panel->SetAlpha(alpha);
    }
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

TweenAlpha& TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
    return BeginTween(Prepare<TweenAlpha>(object, duration), alpha, duration);
}

glm::vec3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::SetValue(const glm::vec3& position) {
    if (worldSpace) {
        transform().SetPosition(position);
    } else {
        transform().SetLocalPosition(position);
    }
}

void TweenPosition::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

// The target is read in the space worldSpace already selects; a newly added tween takes it as
// local.
TweenPosition& TweenPosition::Begin(GameObject& object, float duration, const glm::vec3& position) {
    return BeginTween(Prepare<TweenPosition>(object, duration), position, duration);
}

glm::vec3 TweenScale::value() const {
    return transform().localScale();
}

void TweenScale::SetValue(const glm::vec3& scale) {
    transform().SetLocalScale(scale);
}

void TweenScale::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

TweenScale& TweenScale::Begin(GameObject& object, float duration, const glm::vec3& scale) {
    return BeginTween(Prepare<TweenScale>(object, duration), scale, duration);
}

glm::vec3 TweenRotation::value() const {
    return transform().localEulerAngles();
}

void TweenRotation::SetValue(const glm::vec3& eulerDegrees) {
    transform().SetLocalEulerAngles(eulerDegrees);
}

// Each axis is mixed as a plain number: from 350 to 10 degrees it passes through 180, not through
// 0.
void TweenRotation::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

TweenRotation& TweenRotation::Begin(GameObject& object, float duration, const glm::vec3& eulerDegrees) {
    return BeginTween(Prepare<TweenRotation>(object, duration), eulerDegrees, duration);
}

glm::vec4 TweenColor::value() const {
    const auto* widget = GetComponent<UIWidget>();
    return widget != nullptr ? widget->color() : glm::vec4(1.0f);
}

void TweenColor::SetValue(const glm::vec4& color) {
    if (auto* widget = GetComponent<UIWidget>()) {
        widget->SetColor(color);
    }
}

// Alpha is mixed along with the colour, so a TweenAlpha playing on the same widget writes to the
// same channel.
void TweenColor::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

TweenColor& TweenColor::Begin(GameObject& object, float duration, const glm::vec4& color) {
    return BeginTween(Prepare<TweenColor>(object, duration), color, duration);
}

} // namespace engine
