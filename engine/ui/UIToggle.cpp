/*
 * Keeps the state of toggles and sliders, updates the widgets that show it and tells listeners
 * about changes. Enabled toggles sit in a shared list, which Set walks to switch off the rest of a
 * group. Clicks go through SetValue, which applies the group rule before calling Set; slider
 * presses and drags become a value in SetFromScreen, then pass through SetValue to Apply. In both
 * classes the static current marks a running notice and keeps nested changes silent.
 */
#include "engine/ui/UIToggle.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Numbers.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {
std::vector<UIToggle*>& Toggles() {
    // Never destroyed: an engine shut down at exit (the fallback engine) still unregisters its widgets.
    static auto* toggles = new std::vector<UIToggle*>();
    return *toggles;
}
} // namespace

UIToggle* UIToggle::current = nullptr;
UISlider* UISlider::current = nullptr;

UIToggle* UIToggle::GetActiveToggle(int group) {
    // Disabled toggles are not in the list, so one that is on but disabled is not found.
    for (UIToggle* toggle : Toggles()) {
        if (toggle->group == group && toggle->value()) {
            return toggle;
        }
    }
    return nullptr;
}

const std::vector<UIToggle*>& UIToggle::list() {
    return Toggles();
}

UIToggle::~UIToggle() {
    std::erase(Toggles(), this);
}

void UIToggle::OnEnable() {
    Toggles().push_back(this);
}

void UIToggle::OnDisable() {
    std::erase(Toggles(), this);
}

void UIToggle::Start() {
    started_ = true;
    // Set returns early when the state is unchanged, so the opposite is stored first to make the
    // initial state take effect and notify.
    isActive_ = !startsActive;
    Set(startsActive);
}

void UIToggle::SetValue(bool state) {
    if (!started_) {
        startsActive = state;
        return;
    }
    if (group == 0 || state || optionCanBeNone) {
        Set(state);
    }
}

void UIToggle::Set(bool state, bool notify) {
    // Before Start the state is only recorded: no group switching, no sprite change and no notice.
    // Start then applies it through Set.
    if (!started_) {
        isActive_ = state;
        startsActive = state;
        return;
    }
    if (state == isActive_) {
        return;
    }
    // The others go off before this one turns on, so their listeners still see this toggle as off.
    // Calling Set rather than SetValue gets past the rule that keeps a grouped toggle on.
    if (state && group != 0) {
        // Switch the others of the group off; the list may change while they notify.
        for (std::size_t i = 0; i < Toggles().size(); ++i) {
            UIToggle* other = Toggles()[i];
            if (other != this && other->group == group && other->isActive_) {
                other->Set(false, notify);
            }
        }
    }
    isActive_ = state;
    if (UIWidget* mark = activeSprite.Get()) {
        mark->SetAlpha(state ? 1.0f : 0.0f);
    }
    if (notify && current == nullptr) {
        // The destructor clears current even if a listener throws; otherwise later changes would
        // stay silent.
        struct Current {
            explicit Current(UIToggle* toggle) { current = toggle; }
            ~Current() { current = nullptr; }
        } scope(this);
        UIEventDelegate::Execute(onChange, *this);
    }
}

void UIToggle::OnClick() {
    if (isActiveAndEnabled()) {
        SetValue(!value());
    }
}

void UISlider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        // Five steps make four intervals: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. A count of 1 is
        // kept out because it would divide by zero.
        const float steps = static_cast<float>(numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    // Compared after snapping, so a drag within one step does not notify again.
    if (value == value_) {
        return;
    }
    value_ = value;
    Apply();
    if (current == nullptr) {
        current = this;
        UIEventDelegate::Execute(onChange, *this);
        current = nullptr;
    }
}

void UISlider::Start() {
    Apply();
}

void UISlider::Apply() {
    if (UILabel* label = valueLabel.Get()) {
        label->SetText(FormatInt(static_cast<std::int64_t>(std::lround(value_ * 100.0f))) + "%");
    }
    UIWidget* widget = foregroundWidget.Get();
    if (widget == nullptr) {
        return;
    }
    if (auto* sprite = dynamic_cast<UISprite*>(widget);
        sprite != nullptr && sprite->type() == UISprite::Type::Filled) {
        sprite->SetFillAmount(value_);
        return;
    }
    // The width found at the first resize stands for value 1 and must be kept, because the
    // widget's own width shrinks with the value. With 200 stored, 0.25 sets 50.
    if (fullWidth_ == 0) {
        fullWidth_ = widget->width();
    }
    widget->SetWidth(static_cast<int>(std::round(static_cast<float>(fullWidth_) * value_)));
}

void UISlider::SetFromScreen(const glm::vec2& screen) {
    UIWidget* widget = foregroundWidget.Get();
    UICamera* camera = UICamera::currentCamera != nullptr ? UICamera::currentCamera : UICamera::mainCamera();
    if (widget == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 local = widget->transform().InverseTransformPoint(camera->ScreenToWorldPoint(screen));
    const int full = fullWidth_ != 0 ? fullWidth_ : widget->width();
    const auto* sprite = dynamic_cast<UISprite*>(widget);
    const bool vertical = sprite != nullptr && sprite->type() == UISprite::Type::Filled &&
                          sprite->fillDirection() == UISprite::FillDirection::Vertical;
    const glm::vec2 pivot = PivotOffset(widget->pivot());
    if (vertical) {
        const float h = static_cast<float>(widget->height());
        SetValue((local.y + pivot.y * h) / h);
    } else {
        const float w = static_cast<float>(full);
        // The pivot term shifts the origin to the left edge: with w 200 and a pivot offset of 0.5,
        // local x -50 gives (-50 + 100) / 200 = 0.25. Points beyond the ends are clamped in
        // SetValue.
        SetValue((local.x + pivot.x * w) / w);
    }
}

void UISlider::OnPress(bool pressed) {
    if (pressed) {
        SetFromScreen(UICamera::lastTouchPosition);
    }
}

void UISlider::OnDrag(glm::vec2) {
    // The delta is ignored: the value follows the touch position itself, so no error adds up over
    // a drag.
    SetFromScreen(UICamera::lastTouchPosition);
}

} // namespace engine
