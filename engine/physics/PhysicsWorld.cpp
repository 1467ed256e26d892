/*
 * Keeps registered colliders in two lists, character controllers apart from the rest, and answers
 * ray queries by testing both lists while shrinking the reach to the nearest hit so far. Step
 * compares the trigger and controller pairs touching now with those remembered in overlaps_ and
 * turns the differences into notices. Once the lists are settled it hands each notice to the
 * listeners on both objects of the pair. The working vectors are members that get cleared and
 * refilled, so their capacity carries over from step to step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// The range check must come before the shift, because shifting a 32-bit value by a negative amount
// or by 32 or more is undefined. Layer 3 passes mask 0b1000; layer 40 matches no mask, not even
// kAllLayers.
bool OnLayer(const Collider& collider, std::uint32_t mask) {
    int layer = collider.gameObject().layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

} // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered_) {
        return;
    }
    collider.registered_ = true;
    if (collider.isController()) {
        controllers_.push_back(static_cast<CharacterController*>(&collider));
    } else {
        colliders_.push_back(&collider);
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) {
        return;
    }
    collider.registered_ = false;
    if (collider.isController()) {
        std::erase(controllers_, static_cast<CharacterController*>(&collider));
    } else {
        std::erase(colliders_, &collider);
    }
    // Pairs hold raw pointers, so they go together with the collider; a later Step would otherwise
    // build handles from a pointer that may dangle.
    std::erase_if(overlaps_, [&collider](const Overlap& overlap) {
        return overlap.trigger == &collider || overlap.other == &collider;
    });
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) const {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too. A Linecast whose ends coincide
    // also stops here, before the division by zero.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return false;
    }
    glm::vec3 unit = direction / length;
    bool found = false;
    RaycastHit best;
    // The reach starts at maxDistance and drops to each accepted hit: with a hit at 6, later
    // colliders are tested only up to 6. The !found test lets a first hit at exactly maxDistance
    // count; after that a tie keeps the earlier collider.
    best.distance = maxDistance;
    auto test = [&](const Collider& collider) {
        if (collider.isTrigger && triggers == QueryTriggers::Ignore) {
            return;
        }
        if (!OnLayer(collider, layerMask)) {
            return;
        }
        geometry::RayHit rayHit;
        if (collider.Raycast(origin, unit, best.distance, rayHit) &&
            (!found || rayHit.distance < best.distance)) {
            found = true;
            best.distance = rayHit.distance;
            best.normal = rayHit.normal;
            best.point = origin + unit * rayHit.distance;
            best.collider = const_cast<Collider*>(&collider);
        }
    };
    for (const Collider* collider : colliders_) {
        test(*collider);
    }
    for (const CharacterController* controller : controllers_) {
        test(*controller);
    }
    if (found && hit != nullptr) {
        *hit = best;
    }
    return found;
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask,
                            RaycastHit* hit, QueryTriggers triggers) const {
    glm::vec3 span = end - start;
    return Raycast(start, span, glm::length(span), layerMask, hit, triggers);
}

void PhysicsWorld::Step() {
    // A listener calling Step from its notice would clear notices_ while the loop below is walking
    // it, so the nested call does nothing.
    if (delivering_) {
        return;
    }
    // Pairs start the step unmarked, those still touching are marked, and whatever stays unmarked
    // has ended.
    for (Overlap& overlap : overlaps_) {
        overlap.seen = false;
    }
    notices_.clear();
    // Every shape is placed once per step; pairs are then tested by bounds first.
    triggerShapes_.clear();
    for (const Collider* collider : colliders_) {
        if (collider->isTrigger) {
            triggerShapes_.push_back(Placed{collider, collider->WorldShape()});
        }
    }
    // Filled in the order of controllers_, so index c below addresses a controller and its capsule
    // alike.
    controllerCapsules_.clear();
    for (const CharacterController* controller : controllers_) {
        controllerCapsules_.push_back(controller->WorldCapsule());
    }
    for (const Placed& placed : triggerShapes_) {
        Collider* trigger = const_cast<Collider*>(placed.collider);
        for (std::size_t c = 0; c < controllers_.size(); ++c) {
            CharacterController* controller = controllers_[c];
            const geometry::Capsule& capsule = controllerCapsules_[c];
            geometry::Contact contact;
            if (!placed.shape.bounds.Overlaps(geometry::BoundsOf(capsule)) ||
                !geometry::Overlap(capsule, placed.shape, contact)) {
                continue;
            }
            auto known = std::find_if(overlaps_.begin(), overlaps_.end(), [&](const Overlap& overlap) {
                return overlap.trigger == trigger && overlap.other == controller;
            });
            if (known != overlaps_.end()) {
                known->seen = true;
                continue;
            }
            // Added as already seen, so the sweep below does not report an exit for it in the same
            // step.
            overlaps_.push_back(Overlap{trigger, controller, true});
            notices_.push_back(Notice{Handle<Collider>(trigger), Handle<Collider>(controller), true});
        }
    }
    // Exits are queued after the enters: a controller that jumps from one trigger to another in a
    // single step enters the second before it leaves the first.
    for (const Overlap& overlap : overlaps_) {
        if (!overlap.seen) {
            notices_.push_back(
                Notice{Handle<Collider>(overlap.trigger), Handle<Collider>(overlap.other), false});
        }
    }
    std::erase_if(overlaps_, [](const Overlap& overlap) { return !overlap.seen; });

    // Listeners may move, enable, disable or destroy anything: the lists above are settled first, and
    // every notice goes through handles.
    delivering_ = true;
    for (const Notice& notice : notices_) {
        Deliver(notice);
    }
    delivering_ = false;
    notices_.clear();
}

void PhysicsWorld::Deliver(const Notice& notice) {
    if (!notice.trigger || !notice.other) {
        return;
    }
    DeliverTo(*notice.trigger, *notice.other, notice.enter);
    // The first delivery may have destroyed either collider, so both handles are tested again
    // before the other side is told.
    if (!notice.trigger || !notice.other) {
        return;
    }
    DeliverTo(*notice.other, *notice.trigger, notice.enter);
}

// Collects the listeners before calling them, because a listener may add or remove components and
// upset a loop running over the component list.
void PhysicsWorld::DeliverTo(Collider& holder, Collider& other, bool enter) {
    listeners_.clear();
    for (const auto& component : holder.gameObject().components()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (auto* listener = dynamic_cast<TriggerListener*>(component.get())) {
            // The handle is kept beside the listener pointer because the bare pointer cannot tell
            // whether its component still exists.
            listeners_.push_back(Listener{Handle<Component>(component.get()), listener});
        }
    }
    Handle<Collider> otherHandle(other);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].component || !otherHandle) {
            continue;
        }
        TriggerListener* listener = listeners_[i].listener;
        if (enter) {
            listener->OnTriggerEnter(*otherHandle);
        } else {
            listener->OnTriggerExit(*otherHandle);
        }
    }
}

} // namespace engine
