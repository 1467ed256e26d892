#pragma once

// An invisible touch area of the HUD that hands its presses and drags to one of the HUD's controllers:
// the movement stick, the stance selector or the camera-rotation control. The binding is made when the
// area is enabled, to the controller current at that moment; an area enabled before its controller
// exists stays inert until it is enabled again.

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEvents.h"

#include <glm/vec2.hpp>

namespace qorn {

class TouchCollider : public engine::Component, public engine::UIEventHandler {
public:
    enum class ControllerType { Joystick = 0, ChangeState = 1, CameraRotation = 2 };

    ControllerType controllerType = ControllerType::Joystick;
    engine::Callback<bool> onPress;
    engine::Callback<glm::vec2> onDrag;

    void OnPress(bool pressed) override { onPress(pressed); }
    void OnDrag(glm::vec2 delta) override { onDrag(delta); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterTouchCollider();

} // namespace qorn
