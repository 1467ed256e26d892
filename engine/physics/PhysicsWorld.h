#pragma once

// The colliders of the loaded scenes and the queries against them: line casts and rays against layer
// masks, the solid colliders character controllers walk against, and the trigger notices.
//
//     engine::RaycastHit hit;
//     std::uint32_t mask = engine::Layers::GetMask({"Camera Collision"});
//     if (engine::PhysicsWorld::Instance().Linecast(from, to, mask, &hit)) point = hit.point;
//
// Step() runs once per fixed step: it compares every trigger with every controller and sends enter
// and exit notices for the pairs that changed. A teleported controller is noticed at the next step.
// A collider that is disabled leaves its pairs without a notice; enabled again inside a trigger it
// enters anew. Queries and steps allocate nothing once the lists have grown.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Collider;
class CharacterController;
class Component;
class TriggerListener;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr; // valid until the collider is destroyed
};

enum class QueryTriggers : std::uint8_t { Ignore, Collide };

class PhysicsWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    static PhysicsWorld& Instance();

    // The nearest collider the segment start-end enters, on a layer of the mask. Triggers are ignored
    // unless asked for; a segment starting inside a shape does not hit that shape.
    bool Linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask = kAllLayers,
                  RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The same along a direction (any length but zero) within maxDistance.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask = kAllLayers, RaycastHit* hit = nullptr,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;

    // Sends the trigger enter and exit notices of this step.
    void Step();

    // Registered colliders (controllers apart), in the order they were enabled.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<CharacterController*>& controllers() const { return controllers_; }
    // Trigger-controller pairs overlapping as of the last step.
    int overlapCount() const { return static_cast<int>(overlaps_.size()); }

private:
    friend class Collider;
    friend class CharacterController;
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    struct Overlap {
        Collider* trigger = nullptr;
        Collider* other = nullptr;
        bool seen = false;
    };
    struct Notice {
        Handle<Collider> trigger;
        Handle<Collider> other;
        bool enter = false;
    };
    struct Listener {
        Handle<Component> component;
        TriggerListener* listener = nullptr;
    };
    struct Placed {
        const Collider* collider = nullptr;
        geometry::Shape shape;
    };

    void Deliver(const Notice& notice);
    void DeliverTo(Collider& holder, Collider& other, bool enter);

    std::vector<Collider*> colliders_;
    std::vector<CharacterController*> controllers_;
    std::vector<Overlap> overlaps_;
    std::vector<Notice> notices_;
    std::vector<Listener> listeners_;
    std::vector<Placed> triggerShapes_; // scratch of Step
    std::vector<geometry::Capsule> controllerCapsules_;
    std::vector<Placed> solids_; // scratch of CharacterController::Move
    bool delivering_ = false;
};

} // namespace engine
