#pragma once

#include "engine/base/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITween.h"
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

namespace qorn {

// The game's on/off switch, under the tab bars, settings pages and selection lists. Toggles of one
// non-zero group are exclusive; the first state counts as a change and notifies once the toggle first
// becomes active. A change made while another toggle's notice runs happens but does not notify.
class UIToggleExtension : public engine::UIWidgetContainer, public engine::UIEventHandler {
public:
    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    // A toggle that is on notifies again when it is switched on again.
    bool overlapClick = false;
    std::vector<engine::UIEventDelegate> onChange;
    // Refuses a change by answering false.
    engine::Function<bool(bool)> validator;
    // Told by name (with the new state) when onChange holds nothing to run.
    engine::Handle<engine::GameObject> eventReceiver;
    std::string functionName = "OnActivate";
    // The older spelling of startsActive, taken over when the toggle first becomes active.
    bool startsChecked = false;
    bool mIsActive = true;
    bool mStarted = false;

    // Every enabled toggle, and the one whose notice runs now.
    static std::vector<UIToggleExtension*>& list();
    static UIToggleExtension* current;
    // The first toggle of the group that is on, or null.
    static UIToggleExtension* GetActiveToggle(int group);

    bool value() const { return mStarted ? mIsActive : startsActive; }
    bool isChecked() const { return value(); }
    // As a press asks: a grouped toggle is only switched off with optionCanBeNone (with overlapClick,
    // the press notifies again instead).
    void SetValue(bool state);
    void SetIsChecked(bool state) { SetValue(state); }
    // The change itself; screens call it to select a tab from code.
    void Set(bool state);
    bool GetIsStarted() const { return mStarted; }
    bool isColliderEnabled() const;
    bool isEnable() const { return isColliderEnabled(); }
    void SetIsEnable(bool enable);

    void OnClick() override;

    ~UIToggleExtension() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Runs after each accepted change.
    virtual void UpdateState(bool state) {}

private:
    void Notify(bool state);
};

// A toggle that plays its tweens forward and runs onSelect when switched on, and plays them back and
// runs onSelectClear when switched off.
class UIToggleDefault : public UIToggleExtension {
public:
    std::vector<engine::Handle<engine::UITweener>> tweens;
    std::vector<engine::UIEventDelegate> onSelect;
    std::vector<engine::UIEventDelegate> onSelectClear;

protected:
    void UpdateState(bool state) override;
};

// A tab that shows its page while it is on.
class UITogglePage : public UIToggleDefault {
public:
    engine::Handle<engine::GameObject> page;

protected:
    void Awake() override;
    void UpdateState(bool state) override;
};

// A language choice: selecting it makes its language the table's (the settings keep the preference).
class UIToggleLanguage : public UIToggleDefault {
public:
    std::string language;
    void SetLanguage();

protected:
    void Awake() override;
};

// A check box: the mark is enabled while on; onUpdateState runs after each change.
class UIToggleNormal : public UIToggleExtension {
public:
    engine::Handle<engine::UISprite> checkMark;
    std::vector<engine::UIEventDelegate> onUpdateState;

protected:
    void UpdateState(bool state) override;
};

// The HUD's auto switch over GameInfo::isAutoActivity, with its tick.
class UIToggleAuto : public engine::Component {
public:
    engine::Handle<engine::GameObject> check;
    void Set(bool toggle);
    void OnClick();
    void StopAutoMoving() { Set(false); }

protected:
    void OnEnable() override;
};

} // namespace qorn
