#include "stages/PlayerCamera.h"

#include "battle/ClientActor.h"
#include "engine/anim/Animation.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "flow/GameTime.h"
#include "foundation/GameHelper.h"
#include "ui/Utility.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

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

void PlayerCamera::Setup(ClientActor* actor, CameraViewType mode, bool reverse) {
    owner = actor;
    initialBack_ = false;
    rotationY = reverse ? 180.0f : 0.0f;
    ChangeMode(mode);
}

void PlayerCamera::ChangeModeForce(CameraViewType type) {
    updateForce_ = true;
    ChangeMode(type);
}

void PlayerCamera::ChangeMode(CameraViewType type) {
    const CameraViewType previous = viewType;
    viewType = type;
    if (type == CameraViewType::Max)
        return; // frozen: no routine
    if (type == CameraViewType::Default) {
        if (previous == CameraViewType::Back)
            addRotAngle.y = 0.0f;
        else if (previous == CameraViewType::Max)
            autoRotationEnable = false; // the first default frame snaps
    }
    RunView(engine::Time::unscaledDeltaTime());
}

glm::vec3 PlayerCamera::OffsetDirection() const {
    const glm::vec3 turn = Utility::GetSphereVector(addRotAngle.y + 90.0f, -90.0f, 1.0f);
    return GameHelper::GetVectorRotate2D(engine::kBack, rotationPivot, turn);
}

glm::vec3 PlayerCamera::PointFor(const glm::vec3& at, const glm::vec3& d, const CameraSettings& cs) const {
    return at + glm::cross(d, engine::kUp) * cs.distance.x + engine::kUp * cs.distance.y + d * cs.distance.z;
}

glm::vec3 PlayerCamera::BattleRunPoint(const CameraSettings& cs) const {
    const engine::Transform& at = owner->transform();
    return at.position() + at.right() * cs.distance.x + at.up() * cs.distance.y -
           at.forward() * cs.distance.z;
}

namespace {

// How far in front of a wall a pulled-in camera stands: past its near plane, so the wall never cuts
// the view.
constexpr float kWallMargin = 0.5f;

} // namespace

glm::vec3 PlayerCamera::Collide(const glm::vec3& from, glm::vec3 point, float height) const {
    const std::uint32_t walls = engine::Layers::GetMask({"Camera Collision"});
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
    engine::RaycastHit hit;
    if (physics.Linecast(from, point, walls, &hit))
        point = glm::vec3(hit.point.x, height, hit.point.z);
    return OffWalls(point, walls);
}

glm::vec3 PlayerCamera::OffWalls(const glm::vec3& point, std::uint32_t walls) const {
    // Off every wall the point stands on or near (a corner has two), sideways only.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
    const engine::geometry::Capsule body{point, point, kWallMargin};
    glm::vec3 push(0.0f);
    for (engine::Collider* wall : physics.colliders()) {
        if (wall->isTrigger || !(walls & (1u << wall->gameObject().layer())))
            continue;
        engine::geometry::Contact contact;
        if (!wall->OverlapCapsule(body, contact))
            continue;
        glm::vec3 away = contact.normal;
        away.y = 0.0f;
        if (glm::length(away) > 1e-4f)
            push += glm::normalize(away) * contact.depth;
    }
    return point + push;
}

namespace {

// Turns a rotation toward its target by a share of the way, as engine::Lerp does, and comes to rest
// on the target once within a hair of it (a millionth in each component, far under a pixel): the
// normalised lerp alone can swing between two neighbouring floats for ever, and a camera that never
// rests changes every frame's picture.
glm::quat Approach(const glm::quat& from, const glm::quat& to, float t) {
    const glm::quat next = engine::Lerp(from, to, t);
    const glm::quat near = glm::dot(next, to) < 0.0f ? -to : to;
    const glm::vec4 gap =
        glm::abs(glm::vec4(next.x - near.x, next.y - near.y, next.z - near.z, next.w - near.w));
    return std::max(std::max(gap.x, gap.y), std::max(gap.z, gap.w)) <= 1e-6f ? to : next;
}

glm::vec3 Horizontal(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// Turns a horizontal vector toward another about the up axis by a share of the angle between them,
// easing its length alike.
glm::vec3 SlerpHorizontal(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float a = glm::length(from), b = glm::length(to);
    if (a < 1e-5f || b < 1e-5f)
        return engine::Lerp(from, to, t);
    const float start = std::atan2(from.x, from.z);
    float turn = std::atan2(to.x, to.z) - start;
    turn = std::remainder(turn, 2.0f * glm::pi<float>());
    const float angle = start + turn * t;
    const float length = engine::Lerp(a, b, t);
    return {std::sin(angle) * length, 0.0f, std::cos(angle) * length};
}

} // namespace

void PlayerCamera::UpdateDefault(float dt) {
    const CameraSettings& cs = cameraSettings[static_cast<int>(CameraViewType::Default)];
    ClientActor* actor = owner.Get();
    if (!actor)
        return;
    engine::Transform& tm = transform();
    const glm::vec3 at = actor->transform().position();
    glm::vec3 d;
    float follow = dt;
    bool snap = false;
    if (addRotAngle == glm::vec3(0.0f) && autoRotationEnable) {
        // Lazy follow: the camera keeps its bearing from the hero and trails it.
        d = Horizontal(tm.position() - at);
        d = glm::length(d) > 1e-4f ? glm::normalize(d) : rotationPivot;
        rotationPivot = d;
        follow = autoMoveSpeed * dt;
    } else {
        if (initialBack_) {
            d = OffsetDirection();
        } else {
            // Right after the set-up: straight behind the hero.
            d = Horizontal(-actor->transform().forward());
            d = glm::length(d) > 1e-4f ? glm::normalize(d) : engine::kBack;
            initialBack_ = true;
        }
        if (!autoRotationEnable) {
            autoRotationEnable = true;
            snap = true;
        }
    }
    if (ownerCamRoation)
        actor->camRotDirection = -d;
    const glm::vec3 point = Collide(at + offsetRay, PointFor(at, d, cs), at.y + cs.distance.y);
    const glm::quat target = engine::Euler(engine::EulerAngles(engine::LookRotation(-d)) + Angles(cs));
    if (snap) {
        tm.SetPosition(point);
        tm.SetRotation(target);
    } else {
        tm.SetPosition(engine::Lerp(tm.position(), point, follow));
        tm.SetRotation(Approach(tm.rotation(), target, dt));
    }
}

void PlayerCamera::UpdateBack(float dt) {
    const CameraSettings& cs = cameraSettings[static_cast<int>(CameraViewType::Default)];
    ClientActor* actor = owner.Get();
    engine::Transform& tm = transform();
    if (actor) {
        const glm::vec3 d = OffsetDirection();
        actor->camRotDirection = -d;
        const glm::vec3 at = actor->transform().position();
        const glm::vec3 desired = PointFor(at, d, cs);
        const glm::vec3 swung =
            SlerpHorizontal(Horizontal(tm.position() - at), Horizontal(desired - at), autoBackMoveSpeed * dt);
        glm::vec3 point = at + glm::vec3(swung.x, desired.y - at.y, swung.z);
        point = Collide(at + offsetRay, point, at.y + cs.distance.y);
        tm.SetPosition(point);
        const glm::vec3 look = Horizontal(at - point);
        if (glm::length(look) > 1e-4f) {
            const glm::quat target =
                engine::Euler(engine::EulerAngles(engine::LookRotation(look)) + Angles(cs));
            tm.SetRotation(engine::Slerp(tm.rotation(), target, dt));
        }
        if (glm::distance(tm.position(), desired) >= 0.1f)
            return;
    }
    // Behind the hero (or nobody to swing around): back to the lazy follow from here.
    addRotAngle.y = 0.0f;
    ChangeMode(CameraViewType::Default);
}

void PlayerCamera::UpdateRelative(float dt) {
    const CameraSettings& cs = cameraSettings[static_cast<int>(CameraViewType::Relative)];
    ClientActor* actor = owner.Get();
    if (!actor)
        return;
    engine::Transform& tm = transform();
    tm.SetPosition(engine::Lerp(tm.position(), BattleRunPoint(cs), dt));
    const glm::vec3 at = actor->transform().position();
    glm::quat target;
    engine::RaycastHit hit;
    if (engine::PhysicsWorld::Instance().Linecast(tm.position() + offsetRay, at,
                                                  engine::Layers::GetMask({"Camera Collision"}), &hit)) {
        // A wall between: the camera jumps in front of it and only tilts toward the hero.
        tm.SetPosition(glm::vec3(hit.point.x, tm.position().y, hit.point.z));
        glm::quat look = engine::LookRotation(at - tm.position());
        look.y = 0.0f;
        look.z = 0.0f;
        target = glm::length(look) > 1e-5f ? glm::normalize(look) : glm::quat(1, 0, 0, 0);
    } else if (engine::GameObject* looked = lookAt.Get()) {
        target = engine::LookRotation(looked->transform().position() - tm.position());
    } else {
        target = engine::Euler(Angles(cs));
    }
    tm.SetRotation(Approach(tm.rotation(), target, dt));
}

namespace {

// The middle of an actor's movement controller, else its feet.
glm::vec3 ControllerCentre(const ClientActor& actor) {
    if (const engine::CharacterController* controller = actor.characterController.Get())
        return actor.transform().TransformPoint(controller->center);
    return actor.transform().position();
}

} // namespace

void PlayerCamera::UpdateBattle(float dt) {
    ClientActor* actor = owner.Get();
    ClientActor* target = actor ? actor->target.Get() : nullptr;
    if (!actor || !target)
        return;
    const CameraSettings& cs = cameraSettings[static_cast<int>(viewType)];
    const engine::CharacterController* body = target->characterController.Get();
    const float height = body ? body->height : 2.0f;
    const glm::vec3 dist = cs.distance * (height / (distanceFactor != 0.0f ? distanceFactor : 1.0f));
    targetPosition = (ControllerCentre(*actor) + ControllerCentre(*target)) * 0.5f + offsetLookPos;
    // The view turns with the owner: it keeps its side of the duel whichever way the fighters face.
    const float angle = Utility::VectorAngle(engine::kForward, actor->transform().forward());
    const glm::vec3 s = Utility::GetSphereVector(offsetLookRot.x - angle, offsetLookRot.y, glm::length(dist));
    engine::Transform& tm = transform();
    if (engine::GameObject* looked = lookAt.Get()) {
        targetRotation = engine::LookRotation(looked->transform().position() - tm.position());
    } else {
        camForward = engine::Normalize(-s);
        camRight = tm.right();
        camUp = glm::cross(camForward, camRight);
        targetRotation = engine::LookRotation(camForward);
    }
    // The skills' offsets go along the camera's own axes, so a push-in is toward the duel from any side.
    glm::vec3 point =
        targetPosition + s + camRight * addPosition.x + camUp * addPosition.y + camForward * addPosition.z;
    // A duel near a wall: the camera stays inside the room, in front of the wall.
    point = Collide(targetPosition, point, point.y);
    const bool snap = updateForce_;
    updateForce_ = false;
    tm.SetPosition(snap ? point : engine::Lerp(tm.position(), point, dt));
    tm.SetRotation(snap ? targetRotation : Approach(tm.rotation(), targetRotation, dt));
}

void PlayerCamera::UpdateBattleRun(float dt) {
    ClientActor* actor = owner.Get();
    if (!actor)
        return;
    const CameraSettings& cs = cameraSettings[static_cast<int>(CameraViewType::BattleRun)];
    const engine::Transform& at = actor->transform();
    const glm::vec3 point = Collide(at.position() + offsetRay, BattleRunPoint(cs), transform().position().y);
    const glm::quat target = engine::Euler(Angles(cs) + at.eulerAngles());
    engine::Transform& tm = transform();
    tm.SetPosition(engine::Lerp(tm.position(), point, dt));
    tm.SetRotation(Approach(tm.rotation(), target, dt));
}

void PlayerCamera::RunView(float frameTime) {
    if (viewType == CameraViewType::Max)
        return;
    const CameraViewType type = viewType;
    const CameraSettings& cs =
        cameraSettings[static_cast<int>(type == CameraViewType::Back ? CameraViewType::Default : type)];
    const float dt = frameTime * (cs.speed + addSmooth);
    switch (type) {
    case CameraViewType::Battle:
    case CameraViewType::PVP:
        UpdateBattle(dt);
        break;
    case CameraViewType::BattleRun:
        UpdateBattleRun(dt);
        break;
    case CameraViewType::Relative:
        UpdateRelative(dt);
        break;
    case CameraViewType::Back:
        UpdateBack(dt);
        break;
    default:
        UpdateDefault(dt);
        break;
    }
    if (type != viewType)
        return; // the routine changed the view, whose own routine ran
    if (auto* camera = GetComponent<engine::Camera>())
        camera->fieldOfView = engine::Lerp(camera->fieldOfView, cs.fov, dt);
}

bool PlayerCamera::isPlayingAnimation() const {
    const auto* animation = GetComponent<engine::Animation>();
    return animation && animation->isPlaying();
}

void PlayerCamera::LateUpdate() {
    // Unscaled game time: the camera stands still while the game is paused.
    const float frameTime = GameTime::unscaledDeltaTime();
    engine::Transform& tm = transform();
    if (isPlayingAnimation()) {
        // The clip places the camera; its turn is eased, toward the looked-at actor when there is one.
        const CameraSettings& cs = cameraSettings[static_cast<int>(
            viewType == CameraViewType::Back ? CameraViewType::Default : viewType)];
        const float dt = frameTime * (cs.speed + addSmooth);
        const glm::quat target =
            lookAt ? engine::LookRotation(lookAt->transform().position() - tm.position()) : tm.rotation();
        lastRotation = Approach(lastRotation, target, dt);
        tm.SetRotation(lastRotation);
    } else {
        RunView(frameTime);
    }
    if (shakeIntensity <= 0.0f)
        return;
    // A frozen camera does not shake: its offsets would add up with nothing to pull it back.
    if (viewType != CameraViewType::Max) {
        engine::Random& random = engine::GetRandom(engine::RandomStream::Presentation);
        glm::vec3 jolt;
        do
            jolt = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        while (glm::dot(jolt, jolt) > 1.0f);
        // The jolt does not take the camera into a wall it was kept clear of.
        tm.SetPosition(OffWalls(tm.position() + jolt * shakeIntensity * 0.1f,
                                engine::Layers::GetMask({"Camera Collision"})));
    }
    // Unscaled: a shake keeps its length through the slow motion at a duel's end.
    shakeIntensity -= shakeDecay * engine::Time::unscaledDeltaTime();
    if (shakeIntensity <= 0.0f) {
        shakeIntensity = 0.0f;
        shakeLevel = 0;
    }
}

void PlayerCamera::LookAt(ClientActor* actor) {
    lookAt = actor ? &actor->gameObject() : nullptr;
}

void PlayerCamera::LookAt(ClientActor* actor, std::string_view boneName) {
    lookAt = actor ? actor->gameObject().FindChild(boneName, true) : nullptr;
}

bool PlayerCamera::PrepareClip(std::string_view name) {
    auto* animation = GetComponent<engine::Animation>();
    if (animation && animation->GetState(name))
        return true;
    const std::string path = "Camera/Animation/" + std::string(name);
    const std::shared_ptr<const engine::AnimationClipSet> set = engine::LoadAnimationClipSet(path);
    const engine::AnimationClip* clip = set ? set->Find(name) : nullptr;
    if (!clip && set && !set->clips.empty())
        clip = set->clips.front().get();
    if (!clip)
        return false;
    if (!animation) {
        animation = &gameObject().AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
    }
    for (const auto& held : set->clips)
        if (held.get() == clip)
            animation->AddClip(held, std::string(name));
    return true;
}

void PlayerCamera::PlayAnimation(std::string_view name) {
    transform().SetParent(nullptr, true);
    if (!PrepareClip(name))
        return; // a missing clip plays nothing
    lastRotation = transform().rotation();
    GetComponent<engine::Animation>()->Play(name);
}

void PlayerCamera::PlayAnimationTarget(ClientActor* actor, std::string_view name) {
    if (actor)
        transform().SetParent(&actor->transform(), true);
    if (!PrepareClip(name))
        return;
    lastRotation = transform().rotation();
    GetComponent<engine::Animation>()->Play(name);
}

void PlayerCamera::StopAnimation() {
    if (auto* animation = GetComponent<engine::Animation>())
        animation->Stop();
    transform().SetParent(nullptr, true);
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

void RegisterPlayerCamera() {
    engine::RegisterComponent<PlayerCamera>("PlayerCamera")
        .Field("distanceFactor", &PlayerCamera::distanceFactor)
        .Field("offsetLookPos", &PlayerCamera::offsetLookPos)
        .Field("offsetLookRot", &PlayerCamera::offsetLookRot)
        .Field("offsetRay", &PlayerCamera::offsetRay)
        .Field("autoMoveSpeed", &PlayerCamera::autoMoveSpeed)
        .Field("autoBackMoveSpeed", &PlayerCamera::autoBackMoveSpeed);
}

} // namespace qorn
