#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Colours a target widget by the state of the touches on its own object: normal (the target's colour
// at start), pressed, and disabled.
class UIButtonColor : public UIWidgetContainer, public UIEventHandler {
public:
    enum class State : std::uint8_t { Normal, Hover, Pressed, Disabled };

    // The object whose widget is coloured; its own object when empty.
    Handle<GameObject> tweenTarget;
    glm::vec4 hover{0.88f, 0.88f, 0.88f, 1.0f};
    glm::vec4 pressed{0.72f, 0.72f, 0.72f, 1.0f};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Seconds a colour change takes (0: at once).
    float duration = 0.2f;

    State state() const { return state_; }
    void SetState(State state, bool immediate);
    const glm::vec4& defaultColor();
    void SetDefaultColor(const glm::vec4& color);

    void OnPress(bool isPressed) override;

protected:
    void Awake() override;
    void OnEnable() override;
    virtual void OnStateChanged(State) {}
    GameObject& targetObject() const;
    void ApplyColor(const glm::vec4& color, bool immediate);
    bool isInteractable() const;

    State state_ = State::Normal;
    glm::vec4 defaultColor_{1.0f};
    bool colorCaptured_ = false;
};

// A button: a click runs its onClick list, unless it is disabled (its collider off). It may swap the
// sprite of its target by state, starting from normalSprite.
class UIButton : public UIButtonColor {
public:
    std::vector<UIEventDelegate> onClick;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;

    // The button whose onClick runs now, or null.
    static UIButton* current;

    const std::string& normalSprite() const { return normalSprite_; }
    // Sets the sprite shown in the normal state (and shows it when in that state).
    void SetNormalSprite(std::string_view sprite);

    // Enabled means the component is enabled and the collider on its object, if any, is too.
    bool isEnabled() const;
    void SetIsEnabled(bool enabled);

    void OnClick() override;

protected:
    void Awake() override;
    void OnStateChanged(State state) override;

private:
    friend void RegisterUIComponents();
    std::string normalSprite_;
};

} // namespace engine
