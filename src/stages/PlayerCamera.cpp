#include "stages/PlayerCamera.h"

#include "battle/ClientActor.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "flow/GameTime.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qorn {

void PlayerCamera::PlayShake(int level, float time, float intensity) {
    if (level < shakeLevel)
        return;
    if (time <= 0.0f) {
        // A shake without a duration has nothing to show: it ends at once.
        shakeLevel = 0;
        shakeIntensity = 0.0f;
        shakeDecay = 0.0f;
        return;
    }
    shakeLevel = level;
    shakeIntensity = intensity;
    shakeDecay = intensity / time;
}

void PlayerCamera::Update() {
    if (shakeIntensity <= 0.0f)
        return;
    shakeIntensity = std::max(0.0f, shakeIntensity - shakeDecay * engine::Time::deltaTime());
    if (shakeIntensity == 0.0f)
        shakeLevel = 0;
}

void PlayerCamera::Setup(ClientActor* actor, CameraViewType mode) {
    owner = actor;
    initialBack_ = false;
    ChangeCameraViewType(mode);
}

void PlayerCamera::ChangeCameraViewType(CameraViewType type) {
    const CameraViewType previous = viewType;
    viewType = type;
    if (type == CameraViewType::Back)
        ChangeToBackView();
    if (type == CameraViewType::Default && previous == CameraViewType::Max)
        snap_ = true; // leaving the frozen view places the camera at once
    if (type == CameraViewType::Battle || type == CameraViewType::PVP)
        snap_ = previous == CameraViewType::Max;
}

glm::vec3 PlayerCamera::Collide(const glm::vec3& from, glm::vec3 point, float height) const {
    engine::RaycastHit hit;
    if (engine::PhysicsWorld::Instance().Linecast(from, point, engine::Layers::GetMask({"Camera Collision"}),
                                                  &hit))
        point = glm::vec3(hit.point.x, height, hit.point.z);
    return point;
}

void PlayerCamera::UpdateDefault(float dt, bool snap) {
    ClientActor* actor = owner.Get();
    if (!actor)
        return;
    const glm::vec3 at = actor->transform().position();
    glm::vec3 d;
    if (!initialBack_) {
        d = -actor->transform().forward();
        d.y = 0.0f;
        initialBack_ = true;
        snap = true;
    } else {
        d = rotationPivot;
    }
    if (glm::length(d) < 1e-4f)
        d = engine::kBack;
    d = glm::normalize(d);
    rotationPivot = d;
    // The manual turn of the HUD's rotation control, about the up axis.
    const glm::vec3 turned = engine::Euler(0.0f, addRotAngle.y, 0.0f) * d;
    if (ownerCamRoation)
        actor->camRotDirection = -turned;
    const CameraSettings& cs = cameraSettings[static_cast<int>(CameraViewType::Default)];
    glm::vec3 point = at + glm::cross(turned, engine::kUp) * cs.distance.x + engine::kUp * cs.distance.y +
                      turned * cs.distance.z;
    point = Collide(at + offsetRay, point, at.y + cs.distance.y);
    const glm::quat target =
        engine::Euler(engine::EulerAngles(engine::LookRotation(-turned)) + cs.rotation + addAngle);
    engine::Transform& tm = transform();
    if (snap) {
        tm.SetPosition(point);
        tm.SetRotation(target);
    } else {
        tm.SetPosition(engine::Lerp(tm.position(), point, dt * autoMoveSpeed));
        tm.SetRotation(engine::Lerp(tm.rotation(), target, dt));
    }
}

void PlayerCamera::UpdateBattle(float dt) {
    ClientActor* actor = owner.Get();
    ClientActor* target = actor ? actor->target.Get() : nullptr;
    if (!actor || !target)
        return;
    const CameraSettings& cs = cameraSettings[static_cast<int>(viewType)];
    const glm::vec3 a = actor->transform().position(), b = target->transform().position();
    const glm::vec3 look = (a + b) * 0.5f + glm::vec3(0.0f, 1.2f, 0.0f);
    glm::vec3 across = glm::cross(b - a, engine::kUp);
    across.y = 0.0f;
    across = glm::length(across) > 1e-4f ? glm::normalize(across) : engine::kRight;
    const glm::vec3 point = look + across * cs.distance.z + engine::kUp * cs.distance.y + addPosition;
    const glm::quat rotation = lookTarget ? engine::LookRotation(lookTarget->transform().position() - point)
                                          : engine::LookRotation(look - point);
    engine::Transform& tm = transform();
    const bool snap = snap_;
    snap_ = false;
    tm.SetPosition(snap ? point : engine::Lerp(tm.position(), point, dt));
    tm.SetRotation(snap ? rotation : engine::Lerp(tm.rotation(), rotation, dt));
}

void PlayerCamera::UpdateBattleRun(float dt) {
    ClientActor* actor = owner.Get();
    if (!actor)
        return;
    const CameraSettings& cs = cameraSettings[static_cast<int>(CameraViewType::BattleRun)];
    const engine::Transform& at = actor->transform();
    glm::vec3 point =
        at.position() + at.right() * cs.distance.x + at.up() * cs.distance.y - at.forward() * cs.distance.z;
    point = Collide(at.position() + offsetRay, point, transform().position().y);
    const glm::quat target = engine::Euler(cs.rotation + addAngle + at.eulerAngles());
    engine::Transform& tm = transform();
    tm.SetPosition(engine::Lerp(tm.position(), point, dt));
    tm.SetRotation(engine::Lerp(tm.rotation(), target, dt));
}

void PlayerCamera::LateUpdate() {
    if (viewType == CameraViewType::Max)
        return;
    const CameraSettings& cs = cameraSettings[static_cast<int>(viewType)];
    // Unscaled game time: the camera stands still while the game is paused.
    const float dt = GameTime::unscaledDeltaTime() * (cs.speed + addSmooth);
    switch (viewType) {
    case CameraViewType::Battle:
    case CameraViewType::PVP:
        UpdateBattle(dt);
        break;
    case CameraViewType::BattleRun:
        UpdateBattleRun(dt);
        break;
    default: {
        const bool snap = snap_;
        snap_ = false;
        UpdateDefault(dt, snap);
        break;
    }
    }
    if (auto* camera = GetComponent<engine::Camera>())
        camera->fieldOfView = engine::Lerp(camera->fieldOfView, cs.fov, dt);
    if (shakeIntensity > 0.0f)
        transform().SetPosition(transform().position() + glm::vec3(std::sin(shakeIntensity * 97.0f),
                                                                   std::cos(shakeIntensity * 61.0f),
                                                                   std::sin(shakeIntensity * 43.0f)) *
                                                             shakeIntensity * 0.1f);
}

void PlayerCamera::EnableLayer(std::string_view layerName) {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->EnableLayer(layerName);
}

void PlayerCamera::DisableLayer(std::string_view layerName) {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->DisableLayer(layerName);
}

bool PlayerCamera::Draws(std::string_view layerName) const {
    auto* camera = GetComponent<engine::Camera>();
    return camera && camera->Sees(engine::Layers::NameToLayer(layerName));
}

} // namespace qorn
