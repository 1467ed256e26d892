#pragma once

// A capsule that walks: Move slides it along walls, climbs steps up to stepOffset and slopes up to
// slopeLimit, and stops on solid colliders. It stands upright whatever the object's rotation. Setting
// the object's position moves it at once (a teleport): nothing is swept on the way.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : std::uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

class CharacterController : public CapsuleCollider {
public:
    CharacterController();

    float slopeLimit = 45.0f; // degrees: steeper ground is a wall
    float stepOffset = 0.3f;  // ledges up to this height are climbed
    float skinWidth = 0.08f;  // contacts within this distance still count (grounded)

    // Moves by `motion` (world units) against the solid colliders; answers what it touched.
    // A disabled controller (or one on an inactive object) does not move.
    std::uint8_t Move(const glm::vec3& motion);
    // Sets the world position directly, as a teleport.
    void SetPosition(const glm::vec3& position);

    bool isGrounded() const { return (collisionFlags_ & CollisionBelow) != 0; }
    std::uint8_t collisionFlags() const { return collisionFlags_; }
    // The movement of the last Move over the frame time (zero when the frame time is zero).
    const glm::vec3& velocity() const { return velocity_; }

private:
    // How a pass treats what it touches: the down pass may stand on ledges within the step offset.
    enum class Pass { Lift, Side, Down };
    glm::vec3 Resolve(glm::vec3 position, std::uint8_t& flags, Pass pass, bool countGroundWithinSkin) const;
    bool IsLedgeTop(const geometry::Shape& shape, const geometry::Contact& contact, float feet,
                    float walkable) const;
    geometry::Capsule CapsuleAt(const glm::vec3& position) const;
    void GatherSolids(const glm::vec3& start, const glm::vec3& motion) const;

    glm::vec3 velocity_{0.0f};
    std::uint8_t collisionFlags_ = CollisionNone;
};

} // namespace engine
