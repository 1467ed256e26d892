/*
 * Turns touches into running for the player's actor. Press and drag place the background and
 * stick, then UpdatePosition reads the stick's offset from the background and either stops the
 * actor or steers it. isMoving_ remembers the run, so the actor's state changes only when a run
 * starts or ends.
 */
#include "stages/PlayerJoystick.h"

#include "battle/ClientActor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "stages/PlayerCamera.h"

#include <glm/geometric.hpp>

namespace qorn {

namespace {
glm::vec3 LastTouchPoint() {
    engine::UICamera* camera =
        engine::UICamera::currentCamera ? engine::UICamera::currentCamera : engine::UICamera::mainCamera();
    return camera ? camera->ScreenToWorldPoint(engine::UICamera::lastTouchPosition) : glm::vec3(0.0f);
}
} // namespace

void PlayerJoystick::SetupPlayer(ClientActor* actor, PlayerCamera* camera) {
    player_ = actor;
    playerCamera_ = camera;
}

// Another kind of camera view casts to null; the stick then still steers, but leaves the view
// alone.
void PlayerJoystick::SetupPlayer(ClientActor* actor, Battle::CameraView* camera) {
    SetupPlayer(actor, dynamic_cast<PlayerCamera*>(camera));
}

void PlayerJoystick::Place(const engine::Handle<engine::GameObject>& object, const glm::vec3& worldPoint) {
    if (object)
        object->transform().SetPosition(worldPoint);
}

void PlayerJoystick::Center(const engine::Handle<engine::GameObject>& object) {
    if (object)
        object->transform().SetLocalPosition(glm::vec3(0.0f));
}

glm::vec3 PlayerJoystick::WorldOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->transform().position() : glm::vec3(0.0f);
}

void PlayerJoystick::OnPress(bool pressed, const glm::vec3& worldPoint) {
    if (pressed) {
        Place(background, worldPoint);
        // Both parts start at the same point, so a press alone gives no offset and starts no run.
        Place(stick, WorldOf(background));
        isPressed = true;
    } else {
        Center(background);
        Center(stick);
        isPressed = false;
    }
    UpdatePosition();
}

void PlayerJoystick::OnDrag(const glm::vec3& worldPoint) {
    if (!isPressed)
        return;
    Place(stick, worldPoint);
    UpdatePosition();
}

void PlayerJoystick::OnPress(bool pressed) {
    OnPress(pressed, LastTouchPoint());
}

void PlayerJoystick::OnDrag(glm::vec2) {
    OnDrag(LastTouchPoint());
}

void PlayerJoystick::UpdatePosition() {
    const glm::vec3 base = WorldOf(background);
    const glm::vec3 offset = WorldOf(stick) - base;
    const float m = glm::length(offset);
    // A tiny offset counts as rest, which also keeps the divisions by m below away from zero.
    if (m <= 0.01f) {
        StopMove();
        return;
    }
    if (m > threshold)
        Place(stick, base + offset / m * threshold);
    ClientActor* actor = player_.Get();
    if (!actor)
        return;
    if (!isMoving_) {
        actor->ChangeState("run");
        isMoving_ = true;
    }
    // Screen up becomes world z. With threshold 0.2, an offset of (0.3, 0.4) has m = 0.5: the
    // stick is pulled back to (0.12, 0.16) and the direction is (0.6, 0, 0.8).
    actor->moveDirection = glm::vec3(offset.x / m, 0.0f, offset.y / m);
    // Steering ends a back swing or a frozen view, and each call also runs one step of the default
    // view at once.
    if (PlayerCamera* camera = playerCamera_.Get())
        camera->ChangeCameraViewType(CameraViewType::Default);
}

void PlayerJoystick::StopMove() {
    if (!isMoving_)
        return;
    if (ClientActor* actor = player_.Get())
        actor->ChangeState("nonbattle_idle");
    // Cleared even when the actor is gone, so the next one set up gets its own "run".
    isMoving_ = false;
}

void PlayerJoystick::Release() {
    Center(background);
    Center(stick);
    isPressed = false;
    UpdatePosition();
    // Ends the run even if the centred parts do not coincide; it does nothing when UpdatePosition
    // already stopped it.
    StopMove();
}

} // namespace qorn
