#pragma once

// Colliders: a sphere, box or capsule on the object's layer. A solid collider stops character
// controllers and line casts; a trigger reports controllers that enter and leave it. A collider takes
// part while it is enabled on an active object.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Collider;

// Components that want trigger notices implement this; the notices reach every active and enabled
// listener on the trigger's object and on the controller's object. `other` is the collider on the
// far side: the controller for the trigger's object, the trigger for the controller's object.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

enum class ColliderShape : std::uint8_t { Sphere, Box, Capsule };

class Collider : public Component {
public:
    ColliderShape shape() const { return shape_; }
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in its local space.
    glm::vec3 center{0.0f};

    // The shape in world space, with its bounds.
    geometry::Shape WorldShape() const;
    // The capsule of a capsule collider or controller in world space.
    geometry::Capsule WorldCapsule() const;

    // The line from origin along a unit direction, within maxDistance.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 geometry::RayHit& hit) const;
    // Whether the capsule overlaps this collider, with the contact that separates them.
    bool OverlapCapsule(const geometry::Capsule& capsule, geometry::Contact& contact) const;
    // True while registered with the physics world (enabled on an active object).
    bool registered() const { return registered_; }
    // A character controller's capsule: it moves, and solid colliders stop it.
    bool isController() const { return controller_; }

protected:
    explicit Collider(ColliderShape shape)
        : shape_(shape) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    // What the world shape was made from; a root object whose inputs have not changed reuses it
    // (controllers test every collider near them every step).
    struct ShapeInputs {
        glm::vec3 position{0.0f}, scale{0.0f}, center{0.0f}, dims{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool operator==(const ShapeInputs&) const = default;
    };
    ShapeInputs InputsNow() const;
    geometry::Shape MakeWorldShape() const;

    ColliderShape shape_;
    bool registered_ = false;
    bool controller_ = false;
    mutable bool cached_ = false;
    mutable ShapeInputs cachedInputs_;
    mutable geometry::Shape cachedShape_;
};

class SphereCollider : public Collider {
public:
    SphereCollider()
        : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    BoxCollider()
        : Collider(ColliderShape::Box) {}
    glm::vec3 size{1.0f};
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider()
        : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1; // the local axis it stands along: 0 x, 1 y, 2 z
};

} // namespace engine
