#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr int kResolveRounds = 4;
constexpr float kMinimumStep = 0.01f;

} // namespace

CharacterController::CharacterController() {
    controller_ = true;
    radius = 0.5f;
    height = 2.0f;
    direction = 1;
}

geometry::Capsule CharacterController::CapsuleAt(const glm::vec3& position) const {
    float half = std::max(0.0f, height * 0.5f - radius);
    glm::vec3 middle = position + center;
    return geometry::Capsule{middle - glm::vec3(0.0f, half, 0.0f), middle + glm::vec3(0.0f, half, 0.0f),
                             radius};
}

// A contact on the rounded bottom that is not walkable by its normal may still be the edge of a
// ledge low enough to step onto: the ledge counts when its top, just inside the edge, is walkable
// ground no higher than the step offset above the feet. A steep slope fails the test, since the
// surface under the probe is the slope itself.
bool CharacterController::IsLedgeTop(const geometry::Shape& shape, const geometry::Contact& contact,
                                     float feet, float walkable) const {
    if (contact.normal.y <= 0.0f || contact.point.y > feet + stepOffset) {
        return false;
    }
    glm::vec3 inward(-contact.normal.x, 0.0f, -contact.normal.z);
    float reach = glm::length(inward);
    if (reach < 1e-4f) {
        return false;
    }
    constexpr float kProbe = 0.02f;
    glm::vec3 origin = contact.point + inward / reach * kProbe + glm::vec3(0.0f, kProbe, 0.0f);
    geometry::RayHit hit;
    return geometry::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), 2.0f * kProbe, shape, hit) &&
           hit.normal.y >= walkable;
}

// Pushes the capsule at `position` out of every solid collider it sinks into. Walkable ground lifts
// it straight up (so it rests on slopes instead of sliding), walls and too-steep ground push it
// sideways only (so it cannot climb them), ceilings push it along their normal.
glm::vec3 CharacterController::Resolve(glm::vec3 position, std::uint8_t& flags, Pass pass,
                                       bool countGroundWithinSkin) const {
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    const auto& solids = PhysicsWorld::Instance().solids_;
    for (int round = 0; round < kResolveRounds; ++round) {
        bool moved = false;
        geometry::Capsule capsule = CapsuleAt(position);
        geometry::Bounds bounds = geometry::BoundsOf(capsule);
        for (const auto& solid : solids) {
            geometry::Contact contact;
            if (!solid.shape.bounds.Overlaps(bounds) || !geometry::Overlap(capsule, solid.shape, contact)) {
                continue;
            }
            const glm::vec3& n = contact.normal;
            float feet = position.y + center.y - height * 0.5f;
            if (n.y >= walkable || (pass == Pass::Down && IsLedgeTop(solid.shape, contact, feet, walkable))) {
                flags |= CollisionBelow;
                position.y += contact.depth / std::max(n.y, 0.05f);
            } else if (n.y <= -walkable) {
                flags |= CollisionAbove;
                position += n * contact.depth;
            } else {
                flags |= CollisionSides;
                glm::vec3 sideways(n.x, 0.0f, n.z);
                float reach = glm::length(sideways);
                if (reach > 1e-4f) {
                    position += sideways / reach * (contact.depth / reach);
                } else {
                    position += n * contact.depth;
                }
            }
            moved = true;
            capsule = CapsuleAt(position);
            bounds = geometry::BoundsOf(capsule);
        }
        if (!moved) {
            break;
        }
    }
    if (countGroundWithinSkin && (flags & CollisionBelow) == 0 && skinWidth > 0.0f) {
        // Standing exactly on the ground (no overlap) still counts as grounded within the skin.
        geometry::Capsule probe = CapsuleAt(position - glm::vec3(0.0f, skinWidth, 0.0f));
        for (const auto& solid : solids) {
            geometry::Contact contact;
            if (geometry::Overlap(probe, solid.shape, contact) && contact.normal.y >= walkable) {
                flags |= CollisionBelow;
                break;
            }
        }
    }
    return position;
}

// The solid colliders this move can touch, placed once: the ones whose bounds meet the region the
// capsule sweeps, lift and skin included.
void CharacterController::GatherSolids(const glm::vec3& start, const glm::vec3& motion) const {
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.solids_.clear();
    geometry::Bounds from = geometry::BoundsOf(CapsuleAt(start));
    geometry::Bounds to = geometry::BoundsOf(CapsuleAt(start + motion));
    geometry::Bounds region{glm::min(from.min, to.min), glm::max(from.max, to.max)};
    region = region.Expanded(std::max(0.0f, stepOffset) + std::max(0.0f, skinWidth) + 0.05f);
    for (const Collider* collider : world.colliders_) {
        if (collider->isTrigger) {
            continue;
        }
        // Other controllers are upright capsules: their bounds are cheap to test before the shape
        // is built, and most of them are far away.
        if (collider->controller_) {
            const geometry::Capsule capsule = collider->WorldCapsule();
            if (geometry::BoundsOf(capsule).Overlaps(region))
                world.solids_.push_back(PhysicsWorld::Placed{collider, geometry::MakeShape(capsule)});
            continue;
        }
        geometry::Shape shape = collider->WorldShape();
        if (shape.bounds.Overlaps(region)) {
            world.solids_.push_back(PhysicsWorld::Placed{collider, shape});
        }
    }
}

std::uint8_t CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled()) {
        return CollisionNone;
    }
    std::uint8_t flags = CollisionNone;
    glm::vec3 start = transform().position();
    glm::vec3 position = start;
    GatherSolids(start, motion);
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    float horizontalLength = glm::length(horizontal);
    // Substeps no longer than half the radius, so thin walls cannot be passed through.
    float stride = std::max(radius * 0.5f, kMinimumStep);

    // Up: lift by the step offset so a ledge below it is cleared by the sideways move.
    float lifted = 0.0f;
    if (horizontalLength > 0.0f && stepOffset > 0.0f) {
        glm::vec3 raised = Resolve(position + glm::vec3(0.0f, stepOffset, 0.0f), flags, Pass::Lift, false);
        flags &= static_cast<std::uint8_t>(~(CollisionBelow | CollisionSides));
        lifted = std::max(0.0f, raised.y - position.y);
        position = raised;
    }
    // Sideways, in substeps.
    if (horizontalLength > 0.0f) {
        int steps = std::max(1, static_cast<int>(std::ceil(horizontalLength / stride)));
        glm::vec3 part = horizontal / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            std::uint8_t sideFlags = CollisionNone;
            position = Resolve(position + part, sideFlags, Pass::Side, false);
            flags |= sideFlags & static_cast<std::uint8_t>(CollisionSides | CollisionAbove);
        }
    }
    // Down: take the lift back and apply the vertical part of the motion.
    float down = motion.y - lifted;
    std::uint8_t groundFlags = CollisionNone;
    if (down != 0.0f) {
        int steps = std::max(1, static_cast<int>(std::ceil(std::abs(down) / stride)));
        float part = down / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            position =
                Resolve(position + glm::vec3(0.0f, part, 0.0f), groundFlags, Pass::Down, i + 1 == steps);
            if ((groundFlags & CollisionBelow) != 0 && part < 0.0f) {
                break;
            }
        }
    } else {
        position = Resolve(position, groundFlags, Pass::Down, true);
    }
    flags |= groundFlags;

    transform().SetPosition(position);
    collisionFlags_ = flags;
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
    return flags;
}

void CharacterController::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position);
}

} // namespace engine
