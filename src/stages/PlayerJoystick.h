#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/UIPanelMain.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qorn {

class ClientActor;
class PlayerCamera;

// The floating movement stick of the play scenes: the base jumps to where the finger goes down, the
// knob follows it within `threshold`, and the bound actor runs in the knob's direction (screen right is
// the actor's x, screen up its z; the run turns it by the camera's reference direction). Scene
// switches, portals, panels and the engage of a duel release it.
class PlayerJoystick : public MovementStickView {
public:
    static PlayerJoystick* current() { return current_.Get(); }

    engine::Handle<engine::GameObject> background; // the base
    engine::Handle<engine::GameObject> stick;      // the knob
    float threshold = 0.2f;
    bool isPressed = false;
    bool isMoving() const { return isMoving_; }

    void SetupPlayer(ClientActor* actor, PlayerCamera* camera);
    // The main HUD's binding: the camera counts only when it is the stage camera.
    void SetupPlayer(ClientActor* actor, Battle::CameraView* camera) override;
    // Touch input in the UI's world units: the press at a point, then drags to points.
    void OnPress(bool pressed, const glm::vec3& worldPoint);
    void OnDrag(const glm::vec3& worldPoint);
    // The same from the UI camera's last touch.
    void OnPress(bool pressed);
    void OnDrag(glm::vec2 delta);
    void Release();

protected:
    void OnEnable() override { current_ = this; }
    void OnDisable() override {
        if (current_.Get() == this)
            current_.Reset();
    }

private:
    void UpdatePosition();
    void StopMove();
    static void Place(const engine::Handle<engine::GameObject>& object, const glm::vec3& worldPoint);
    static void Center(const engine::Handle<engine::GameObject>& object);
    static glm::vec3 WorldOf(const engine::Handle<engine::GameObject>& object);

    engine::Handle<ClientActor> player_;
    engine::Handle<PlayerCamera> playerCamera_;
    bool isMoving_ = false;
    static inline engine::Handle<PlayerJoystick> current_;
};

} // namespace qorn
