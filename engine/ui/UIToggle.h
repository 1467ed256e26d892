#pragma once

#include <vector>

#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// An on/off switch flipped by a click. Toggles of the same non-zero group are exclusive: switching one
// on switches the others off, and a click cannot switch the one that is on off unless
// optionCanBeNone. Its first state (startsActive) counts as a change and notifies once it starts.
class UIToggle : public UIWidgetContainer, public UIEventHandler {
public:
    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    Handle<UIWidget> activeSprite;
    std::vector<UIEventDelegate> onChange;

    // The toggle whose change notice runs now, or null; a change made from inside a notice does not
    // notify again.
    static UIToggle* current;
    // The toggle of a group that is on, or null.
    static UIToggle* GetActiveToggle(int group);
    static const std::vector<UIToggle*>& list();

    bool value() const { return started_ ? isActive_ : startsActive; }
    // The value as a click or the game asks for it: a grouped toggle is not switched off this way
    // unless optionCanBeNone.
    void SetValue(bool state);
    // The change itself.
    void Set(bool state, bool notify = true);

    void OnClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

public:
    ~UIToggle() override;

private:
    bool isActive_ = true;
    bool started_ = false;
};

// A value 0..1 set by pressing or dragging along its foreground widget (left to right, or bottom to
// top with a vertical fill). A filled sprite shows the value as its fill amount, another widget as its
// width.
class UILabel;

class UISlider : public UIWidgetContainer, public UIEventHandler {
public:
    Handle<UIWidget> foregroundWidget;
    // Optional: shows the value as a whole percentage ("50%"), so the player reads where the slider stands.
    Handle<UILabel> valueLabel;
    // 0 or 1: any value; otherwise the value snaps to that many evenly spaced steps.
    int numberOfSteps = 0;
    // As a scroll bar: the share of the track its thumb covers (the view over the content), 0 to 1.
    float barSize = 1.0f;
    std::vector<UIEventDelegate> onChange;
    static UISlider* current;

    float value() const { return value_; }
    void SetValue(float value);

    void OnPress(bool pressed) override;
    void OnDrag(glm::vec2 delta) override;

protected:
    void Start() override;

private:
    friend void RegisterUIComponents();
    void SetFromScreen(const glm::vec2& screen);
    void Apply();

    float value_ = 1.0f;
    int fullWidth_ = 0;
};

} // namespace engine
