#pragma once

// Shape tests behind colliders, line casts and the character controller. Plain values only, so the
// queries are testable without a scene.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::geometry {

// World-space shapes. A capsule is the set of points within `radius` of the segment a-b.
struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

struct Box {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
};

struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

// A ray hit: distance along the (unit) direction, and the surface normal there.
struct RayHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// How far a capsule sinks into an obstacle: push it along `normal` (pointing out of the obstacle) by
// `depth` to separate them.
struct Contact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    glm::vec3 point{0.0f}; // the obstacle's surface point nearest the capsule's core
};

// An axis-aligned box, for cheap rejection before the exact tests.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    Bounds Expanded(float margin) const { return Bounds{min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

// One collider's shape in world space with its bounds, worked out once per query or step.
struct Shape {
    enum class Kind : unsigned char { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    Sphere sphere;
    Box box;
    Capsule capsule;
    Bounds bounds;
};

Shape MakeShape(const Sphere& sphere);
Shape MakeShape(const Box& box);
Shape MakeShape(const Capsule& capsule);
Bounds BoundsOf(const Capsule& capsule);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Shape& shape,
             RayHit& hit);
bool Overlap(const Capsule& capsule, const Shape& shape, Contact& contact);

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);
glm::vec3 ClosestPointOnBox(const Box& box, const glm::vec3& p);
// The closest pair of points of two segments (first on p1-q1, second on p2-q2).
void ClosestPointsOfSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond);

// Ray tests. `direction` must be unit length. A ray that starts inside a shape does not hit it: line
// casts report surfaces they enter.
bool RaySphere(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Sphere& sphere,
               RayHit& hit);
bool RayBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Box& box,
            RayHit& hit);
bool RayCapsule(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                const Capsule& capsule, RayHit& hit);

// Overlap tests of a capsule against each shape; true with the separating contact when they overlap.
bool CapsuleSphere(const Capsule& capsule, const Sphere& sphere, Contact& contact);
bool CapsuleBox(const Capsule& capsule, const Box& box, Contact& contact);
bool CapsuleCapsule(const Capsule& capsule, const Capsule& other, Contact& contact);

bool PointInSphere(const glm::vec3& p, const Sphere& sphere);
bool PointInBox(const glm::vec3& p, const Box& box);
bool PointInCapsule(const glm::vec3& p, const Capsule& capsule);

} // namespace engine::geometry
