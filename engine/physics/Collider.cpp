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

geometry::Sphere Collider::WorldSphere() const {
    const auto& self = static_cast<const SphereCollider&>(*this);
    glm::vec3 scale = transform().lossyScale();
    float factor = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
    return geometry::Sphere{transform().TransformPoint(center), self.radius * factor};
}

geometry::Box Collider::WorldBox() const {
    const auto& self = static_cast<const BoxCollider&>(*this);
    glm::vec3 scale = glm::abs(transform().lossyScale());
    return geometry::Box{transform().TransformPoint(center), transform().rotation(),
                         self.size * scale * 0.5f};
}

geometry::Capsule Collider::WorldCapsule() const {
    const auto& self = static_cast<const CapsuleCollider&>(*this);
    glm::vec3 scale = glm::abs(transform().lossyScale());
    int axis = std::clamp(self.direction, 0, 2);
    glm::vec3 worldAxis(0.0f);
    float radius = self.radius;
    float height = self.height;
    glm::vec3 middle = transform().TransformPoint(center);
    if (controller_) {
        // Controllers stand upright and keep their size: the actor turns, the capsule does not.
        worldAxis = glm::vec3(0.0f, 1.0f, 0.0f);
        middle = transform().position() + center;
    } else {
        glm::vec3 local(0.0f);
        local[axis] = 1.0f;
        worldAxis = transform().rotation() * local;
        radius *= std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        height *= scale[axis];
    }
    float half = std::max(0.0f, height * 0.5f - radius);
    return geometry::Capsule{middle - worldAxis * half, middle + worldAxis * half, radius};
}

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       geometry::RayHit& hit) const {
    switch (shape_) {
    case ColliderShape::Sphere:
        return geometry::RaySphere(origin, direction, maxDistance, WorldSphere(), hit);
    case ColliderShape::Box:
        return geometry::RayBox(origin, direction, maxDistance, WorldBox(), hit);
    case ColliderShape::Capsule:
        return geometry::RayCapsule(origin, direction, maxDistance, WorldCapsule(), hit);
    }
    return false;
}

bool Collider::OverlapCapsule(const geometry::Capsule& capsule, geometry::Contact& contact) const {
    switch (shape_) {
    case ColliderShape::Sphere:
        return geometry::CapsuleSphere(capsule, WorldSphere(), contact);
    case ColliderShape::Box:
        return geometry::CapsuleBox(capsule, WorldBox(), contact);
    case ColliderShape::Capsule:
        return geometry::CapsuleCapsule(capsule, WorldCapsule(), contact);
    }
    return false;
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Register(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Instance().Unregister(*this);
}

} // namespace engine
