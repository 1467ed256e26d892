/*
 * Runs check boxes and radio groups. A click goes through OnClick to SetValue, which applies the
 * group's rules, and on to Set, which switches the rest of the group off, stores the state, tells
 * listeners through Notify and lets UpdateState show it. Before Start, a state is only recorded.
 * Enabled toggles share one list, through which a group finds its members. UIToggleAuto stands
 * apart and mirrors a flag in GameInfo.
 */
#include "ui/UIToggleExtension.h"

#include "engine/text/Localization.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"
#include "state/GameInfo.h"

#include <algorithm>
#include <any>

namespace qorn {

UIToggleExtension* UIToggleExtension::current = nullptr;

std::vector<UIToggleExtension*>& UIToggleExtension::list() {
    static std::vector<UIToggleExtension*> toggles;
    return toggles;
}

// Only enabled toggles are in the list, so a checked one that is disabled is not found. If several
// match, the one enabled first wins.
UIToggleExtension* UIToggleExtension::GetActiveToggle(int group) {
    for (UIToggleExtension* toggle : list()) {
        if (toggle->group == group && toggle->value()) {
            return toggle;
        }
    }
    return nullptr;
}

UIToggleExtension::~UIToggleExtension() {
    // The list holds raw pointers, so a destroyed toggle must not stay in it.
    std::erase(list(), this);
    if (current == this) {
        current = nullptr;
    }
}

void UIToggleExtension::OnEnable() {
    if (std::find(list().begin(), list().end(), this) == list().end()) {
        list().push_back(this);
    }
}

void UIToggleExtension::OnDisable() {
    std::erase(list(), this);
}

void UIToggleExtension::Start() {
    if (startsChecked) {
        startsChecked = false;
        startsActive = true;
    }
    // Must be set before the call to Set, which would otherwise only record the state and return.
    mStarted = true;
    // The first state always counts as a change.
    mIsActive = !startsActive;
    Set(startsActive);
}

void UIToggleExtension::SetValue(bool state) {
    if (!mStarted) {
        startsActive = state;
    } else if (group == 0 || state || optionCanBeNone) {
        Set(state);
    } else if (overlapClick) {
        Set(true);
    }
}

void UIToggleExtension::Set(bool state) {
    if (validator && !validator(state)) {
        return;
    }
    if (!mStarted) {
        mIsActive = state;
        startsActive = state;
        return;
    }
    if (state == mIsActive) {
        if (overlapClick && state) {
            Notify(true);
            UpdateState(true);
        }
        return;
    }
    if (state && group != 0) {
        // Switching the others off may enable or disable toggles: start over when the list changes.
        std::vector<UIToggleExtension*>& toggles = list();
        // After a change, i wraps from its largest value to 0 at the next ++i. Toggles already off
        // return early from Set, so the second pass does not notify them twice.
        for (std::size_t i = 0, size = toggles.size(); i < toggles.size(); ++i) {
            UIToggleExtension* other = toggles[i];
            if (other != this && other->group == group) {
                other->Set(false);
            }
            if (toggles.size() != size) {
                size = toggles.size();
                i = static_cast<std::size_t>(-1);
            }
        }
    }
    mIsActive = state;
    Notify(state);
    UpdateState(state);
}

void UIToggleExtension::Notify(bool state) {
    // A change made inside another toggle's callback sends no event of its own, though its
    // UpdateState still runs.
    if (current != nullptr) {
        return;
    }
    UIToggleExtension* previous = current;
    current = this;
    if (engine::UIEventDelegate::IsValid(onChange)) {
        engine::UIEventDelegate::Execute(onChange, *this);
    } else if (eventReceiver && !functionName.empty()) {
        eventReceiver->SendMessage(functionName, std::any(state));
    }
    current = previous;
}

bool UIToggleExtension::isColliderEnabled() const {
    const auto* collider = GetComponent<engine::UIBoxCollider>();
    return collider != nullptr && collider->enabled();
}

void UIToggleExtension::SetIsEnable(bool enable) {
    if (auto* collider = GetComponent<engine::UIBoxCollider>()) {
        collider->SetEnabled(enable);
    }
}

void UIToggleExtension::OnClick() {
    if (enabled() && isColliderEnabled() && engine::UICamera::currentTouchID != -2) {
        SetValue(!value());
    }
}

void UIToggleDefault::UpdateState(bool state) {
    for (const auto& tween : tweens) {
        if (tween) {
            tween->Play(state);
        }
    }
    engine::UIEventDelegate::Execute(state ? onSelect : onSelectClear, *this);
}

void UITogglePage::Awake() {
    // The page stays hidden until the first UpdateState, which shows it if the toggle starts
    // checked.
    if (page) {
        page->SetActive(false);
    }
}

void UITogglePage::UpdateState(bool state) {
    UIToggleDefault::UpdateState(state);
    if (page) {
        page->SetActive(state);
    }
}

void UIToggleLanguage::Awake() {
    // Added before Start reports the first state, so a toggle that starts checked applies its
    // language too.
    engine::UIEventDelegate::Add(onSelect, [this] { SetLanguage(); });
}

void UIToggleLanguage::SetLanguage() {
    engine::Localization& table = engine::Localization::Main();
    if (table.language() != language) {
        table.SetLanguage(language);
    }
}

void UIToggleNormal::UpdateState(bool state) {
    if (checkMark) {
        checkMark->SetEnabled(state);
    }
    engine::UIEventDelegate::Execute(onUpdateState, *this);
}

void UIToggleAuto::OnEnable() {
    // The flag may have changed while this toggle was disabled, so the check mark is set from it
    // again.
    Set(GameInfo::isAutoActivity);
}

void UIToggleAuto::Set(bool toggle) {
    GameInfo::isAutoActivity = toggle;
    if (check) {
        check->SetActive(toggle);
    }
}

void UIToggleAuto::OnClick() {
    Set(!GameInfo::isAutoActivity);
}

} // namespace qorn
