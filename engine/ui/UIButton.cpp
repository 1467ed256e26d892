/*
 * Shows the state of a button on a target object by tint and sprite, and runs its click list.
 * State changes go through SetState, which records the state, applies its colour at once or
 * through a TweenColor, and then calls OnStateChanged, where UIButton swaps the sprite. The normal
 * look is read from the target in Awake, or earlier if the colour is asked for sooner, so it has
 * to be read before any tint is applied.
 */
#include "engine/ui/UIButton.h"

#include "engine/ui/UISprite.h"
#include "engine/ui/UITween.h"

namespace engine {

UIButton* UIButton::current = nullptr;

GameObject& UIButtonColor::targetObject() const {
    GameObject* target = tweenTarget.Get();
    return target != nullptr ? *target : gameObject();
}

const glm::vec4& UIButtonColor::defaultColor() {
    // Captured once: with no widget on the target the white default stays and the target is not
    // asked again.
    if (!colorCaptured_) {
        if (const auto* widget = targetObject().GetComponent<UIWidget>()) {
            defaultColor_ = widget->color();
        }
        colorCaptured_ = true;
    }
    return defaultColor_;
}

void UIButtonColor::SetDefaultColor(const glm::vec4& color) {
    defaultColor_ = color;
    colorCaptured_ = true;
}

void UIButtonColor::Awake() {
    defaultColor();
}

// A press or hover left over from before the component was disabled is dropped without a fade;
// Disabled is kept.
void UIButtonColor::OnEnable() {
    if (state_ == State::Pressed || state_ == State::Hover) {
        SetState(State::Normal, true);
    }
}

bool UIButtonColor::isInteractable() const {
    const auto* collider = gameObject().GetComponent<UIBoxCollider>();
    return collider == nullptr || collider->enabled();
}

void UIButtonColor::ApplyColor(const glm::vec4& color, bool immediate) {
    GameObject& target = targetObject();
    if (immediate || duration <= 0.0f) {
        // A fade still running would go on writing its own colour over the one set here.
        if (auto* tween = target.GetComponent<TweenColor>()) {
            tween->SetEnabled(false);
        }
        if (auto* widget = target.GetComponent<UIWidget>()) {
            widget->SetColor(color);
        }
        return;
    }
    TweenColor::Begin(target, duration, color);
}

void UIButtonColor::SetState(State state, bool immediate) {
    // Read before the early return and any recolouring, so a first call captures the untouched
    // colour and not a tint.
    const glm::vec4 normal = defaultColor();
    if (state == state_) {
        return;
    }
    state_ = state;
    switch (state) {
    case State::Normal:
        ApplyColor(normal, immediate);
        break;
    case State::Hover:
        ApplyColor(hover, immediate);
        break;
    case State::Pressed:
        ApplyColor(pressed, immediate);
        break;
    case State::Disabled:
        ApplyColor(disabledColor, immediate);
        break;
    }
    OnStateChanged(state);
}

// The release is ignored too while the collider is off, so the disabled tint survives a finger
// lifted after SetIsEnabled(false).
void UIButtonColor::OnPress(bool isPressed) {
    if (!isInteractable()) {
        return;
    }
    SetState(isPressed ? State::Pressed : State::Normal, false);
}

void UIButton::Awake() {
    UIButtonColor::Awake();
    if (normalSprite_.empty()) {
        if (const auto* sprite = targetObject().GetComponent<UISprite>()) {
            normalSprite_ = sprite->spriteName();
        }
    }
}

void UIButton::SetNormalSprite(std::string_view sprite) {
    normalSprite_ = sprite;
    if (state_ == State::Normal) {
        if (auto* target = targetObject().GetComponent<UISprite>()) {
            target->SetSpriteName(normalSprite_);
        }
    }
}

bool UIButton::isEnabled() const {
    return enabled() && isInteractable();
}

void UIButton::SetIsEnabled(bool isOn) {
    if (auto* collider = gameObject().GetComponent<UIBoxCollider>()) {
        collider->SetEnabled(isOn);
    } else {
        SetEnabled(isOn);
    }
    SetState(isOn ? State::Normal : State::Disabled, true);
}

void UIButton::OnStateChanged(State state) {
    auto* sprite = targetObject().GetComponent<UISprite>();
    if (sprite == nullptr) {
        return;
    }
    // A state without a sprite of its own falls back to the normal one; if that is empty too, the
    // target keeps what it shows.
    const std::string* name = &normalSprite_;
    if (state == State::Hover && !hoverSprite.empty()) {
        name = &hoverSprite;
    } else if (state == State::Pressed && !pressedSprite.empty()) {
        name = &pressedSprite;
    } else if (state == State::Disabled && !disabledSprite.empty()) {
        name = &disabledSprite;
    }
    if (!name->empty()) {
        sprite->SetSpriteName(*name);
    }
}

void UIButton::OnClick() {
    // `current` is shared by all buttons, so a click raised from inside another button's onClick
    // is dropped.
    if (!isEnabled() || current != nullptr) {
        return;
    }
    // The destructor clears `current` however Execute is left, an exception included; otherwise
    // later clicks would all be refused.
    struct Current {
        explicit Current(UIButton* button) { current = button; }
        ~Current() { current = nullptr; }
    } scope(this);
    UIEventDelegate::Execute(onClick, *this);
}

} // namespace engine
