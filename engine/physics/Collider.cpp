/*
 * Turns a collider's settings and its object's transform into a world-space shape for ray and
 * overlap tests. WorldShape is the entry point: an object without a parent reuses the stored shape
 * while its inputs compare equal, and a child rebuilds it on each call. Capsules go through
 * WorldCapsule, where controllers take a branch of their own. Enabling and disabling only add the
 * collider to the physics world or remove it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

} // namespace

// The cast is unchecked, so call this only on a collider whose shape is Capsule.
geometry::Capsule Collider::WorldCapsule() const {
    const auto& self = static_cast<const CapsuleCollider&>(*this);
    float half = 0.0f;
    if (controller_) {
        // Controllers stand upright and keep their size: the actor turns, the capsule does not.
        half = std::max(0.0f, self.height * 0.5f - self.radius);
        // The centre offset is added unrotated and unscaled, the same sum as
        // CharacterController::CapsuleAt; change both together.
        glm::vec3 middle = transform().position() + center;
        return geometry::Capsule{middle - glm::vec3(0.0f, half, 0.0f), middle + glm::vec3(0.0f, half, 0.0f),
                                 self.radius};
    }
    glm::vec3 scale = glm::abs(transform().lossyScale());
    int axis = std::clamp(self.direction, 0, 2);
    glm::vec3 local(0.0f);
    local[axis] = 1.0f;
    glm::vec3 worldAxis = transform().rotation() * local;
    // The wider cross axis sets the radius. With scale (2, 3, 1), radius 0.5, height 2 and
    // direction 1, the radius is 1 and half is 2 * 3 * 0.5 - 1 = 2.
    float radius = self.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    half = std::max(0.0f, self.height * scale[axis] * 0.5f - radius);
    glm::vec3 middle = transform().TransformPoint(center);
    return geometry::Capsule{middle - worldAxis * half, middle + worldAxis * half, radius};
}

// Local values equal world values only without a parent. A new field that affects the shape must
// be added here, or WorldShape returns a stale one.
Collider::ShapeInputs Collider::InputsNow() const {
    ShapeInputs in;
    const Transform& t = transform();
    in.position = t.localPosition();
    in.rotation = t.localRotation();
    in.scale = t.localScale();
    in.center = center;
    switch (shape_) {
    case ColliderShape::Sphere:
        in.dims = glm::vec3(static_cast<const SphereCollider&>(*this).radius, 0.0f, 0.0f);
        break;
    case ColliderShape::Box:
        in.dims = static_cast<const BoxCollider&>(*this).size;
        break;
    case ColliderShape::Capsule: {
        const auto& self = static_cast<const CapsuleCollider&>(*this);
        in.dims = glm::vec3(self.radius, self.height, static_cast<float>(self.direction));
        break;
    }
    }
    return in;
}

geometry::Shape Collider::WorldShape() const {
    // Objects under a parent move with it: only root objects can be checked this cheaply.
    if (transform().parent() != nullptr)
        return MakeWorldShape();
    const ShapeInputs now = InputsNow();
    if (!cached_ || !(now == cachedInputs_)) {
        cachedShape_ = MakeWorldShape();
        cachedInputs_ = now;
        cached_ = true;
    }
    return cachedShape_;
}

geometry::Shape Collider::MakeWorldShape() const {
    switch (shape_) {
    case ColliderShape::Sphere: {
        const auto& self = static_cast<const SphereCollider&>(*this);
        glm::vec3 scale = transform().lossyScale();
        // A sphere cannot stretch, so the largest scale wins: (1, -3, 2) with radius 0.5 gives
        // 1.5.
        float factor = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
        return geometry::MakeShape(
            geometry::Sphere{transform().TransformPoint(center), self.radius * factor});
    }
    case ColliderShape::Box: {
        const auto& self = static_cast<const BoxCollider&>(*this);
        // The absolute value keeps a mirrored object from producing negative half extents.
        glm::vec3 scale = glm::abs(transform().lossyScale());
        return geometry::MakeShape(geometry::Box{transform().TransformPoint(center), transform().rotation(),
                                                 self.size * scale * 0.5f});
    }
    case ColliderShape::Capsule:
        return geometry::MakeShape(WorldCapsule());
    }
    return geometry::Shape{};
}

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       geometry::RayHit& hit) const {
    return geometry::Raycast(origin, direction, maxDistance, WorldShape(), hit);
}

bool Collider::OverlapCapsule(const geometry::Capsule& capsule, geometry::Contact& contact) const {
    return geometry::Overlap(capsule, WorldShape(), contact);
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Register(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Instance().Unregister(*this);
}

} // namespace engine
