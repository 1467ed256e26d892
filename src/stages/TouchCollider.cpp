/*
 * Picks the controller named by controllerType on enabling and stores closures over a handle to it
 * in onPress and onDrag, which the input handlers call. Disabling empties both, so each enabling
 * binds afresh.
 */
#include "stages/TouchCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "stages/PlayerJoystick.h"
#include "ui/UIChangeState.h"

namespace qorn {

namespace {

// Binds both callbacks to a controller through its handle: a controller destroyed later is skipped.
template <class T>
void Bind(T* controller, engine::Callback<bool>& onPress, engine::Callback<glm::vec2>& onDrag) {
    // Without a controller the callbacks stay as they were, which is empty after a disable.
    if (!controller)
        return;
    engine::Handle<T> target(controller);
    onPress = [target](bool pressed) {
        if (T* live = target.Get())
            live->OnPress(pressed);
    };
    onDrag = [target](glm::vec2 delta) {
        if (T* live = target.Get())
            live->OnDrag(delta);
    };
}

} // namespace

void TouchCollider::OnEnable() {
    switch (controllerType) {
    case ControllerType::Joystick:
        Bind(PlayerJoystick::current(), onPress, onDrag);
        break;
    case ControllerType::ChangeState:
        // The current selector is held by its interface; one that is not a UIChangeState casts to
        // null and is not bound.
        Bind(dynamic_cast<UIChangeState*>(Battle::StanceSelectorView::current.Get()), onPress, onDrag);
        break;
    case ControllerType::CameraRotation:
        Bind(UICameraRotation::current.Get(), onPress, onDrag);
        break;
    }
}

void TouchCollider::OnDisable() {
    onPress = nullptr;
    onDrag = nullptr;
}

void RegisterTouchCollider() {
    engine::RegisterComponent<TouchCollider>("TouchCollider")
        .Field("controllerType", &TouchCollider::controllerType);
}

} // namespace qorn
