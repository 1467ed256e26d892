/*
 * Answers ray casts and capsule overlaps against spheres, boxes and capsules. MakeShape wraps a
 * primitive with its kind and bounds, and Raycast and Overlap pick the matching test by that kind.
 * Ray directions must have unit length, and a ray that starts inside a shape does not hit it. A
 * contact normal points from the other shape towards the capsule, so moving the capsule by normal
 * times depth resolves that contact. The hit and contact outputs are written only when a test
 * succeeds.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::geometry {

namespace {

// Compared with plain lengths as well as squared ones: as a squared length it treats segments
// shorter than about 0.001 as points.
constexpr float kEpsilon = 1e-6f;

// The fallback stands in when the vector is too short to divide by its length, as when two centres
// coincide.
glm::vec3 SafeNormal(const glm::vec3& v, const glm::vec3& fallback) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : fallback;
}

} // namespace

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared < kEpsilon) {
        return a;
    }
    // The clamp holds the projection between the ends: for a = (0, 0, 0), b = (0, 2, 0) and p =
    // (1, 3, 0), t is 6 / 4 = 1.5, cut to 1, which gives b.
    float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 ClosestPointOnBox(const Box& box, const glm::vec3& p) {
    // The conjugate undoes the rotation only for a unit quaternion. A point already inside the box
    // comes back unchanged, apart from rounding.
    glm::vec3 local = glm::conjugate(box.rotation) * (p - box.center);
    local = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return box.center + box.rotation * local;
}

// Finds s along the first segment and t along the second by minimising the distance between the
// lines, then clamps both to 0..1. Segments that are nearly points are handled apart, since a and
// e are divisors.
void ClosestPointsOfSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond) {
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        onFirst = p1;
        onSecond = p2;
        return;
    }
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denominator = a * e - b * b;
            // Parallel segments have no single closest pair and a denominator near zero, so s
            // starts at 0 and t follows from it.
            s = denominator > kEpsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s must be solved again for that end. First
            // segment (0, 0, 0) to (4, 0, 0), second (2, 1, 0) to (4, 3, 0): s = 0.25 gives t =
            // -0.5, t becomes 0 and s becomes 8 / 16 = 0.5, the point (2, 0, 0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

// Solves t * t + 2 * b * t + c = 0 and keeps the smaller root, the entry point. From (0, 0, -5)
// along +z to a unit sphere at the origin, c = 24, b = -5, the discriminant is 1 and t = 4.
bool RaySphere(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Sphere& sphere,
               RayHit& hit) {
    glm::vec3 m = origin - sphere.center;
    float c = glm::dot(m, m) - sphere.radius * sphere.radius;
    // A start inside the sphere or exactly on it is no hit.
    if (c <= 0.0f) {
        return false;
    }
    float b = glm::dot(m, direction);
    if (b > 0.0f) {
        return false;
    }
    float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > maxDistance) {
        return false;
    }
    hit.distance = t;
    hit.normal = SafeNormal(origin + direction * t - sphere.center, -direction);
    return true;
}

// Clips the ray against the three pairs of parallel faces in the box's frame. The latest entry
// gives the distance and the face, and the ray misses if it leaves one pair before entering
// another.
bool RayBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Box& box,
            RayHit& hit) {
    glm::quat inverse = glm::conjugate(box.rotation);
    glm::vec3 o = inverse * (origin - box.center);
    glm::vec3 d = inverse * direction;
    const glm::vec3& h = box.halfExtents;
    if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z) {
        return false;
    }
    float tMin = 0.0f;
    float tMax = maxDistance;
    int axis = -1;
    float axisSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by its component would
        // blow up; it misses only if it starts outside them.
        if (std::abs(d[i]) < kEpsilon) {
            if (std::abs(o[i]) > h[i]) {
                return false;
            }
            continue;
        }
        float inverseD = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inverseD;
        float t2 = (h[i] - o[i]) * inverseD;
        float entrySign = -1.0f;
        // For half extent 1, a start at 3 moving by -1 gives t1 = 4 and t2 = 2; the swap restores
        // entry before exit and the normal turns positive.
        if (t1 > t2) {
            std::swap(t1, t2);
            entrySign = 1.0f;
        }
        // Accepting equality lets a start exactly on a face, heading in, record that face at
        // distance 0.
        if (t1 >= tMin) {
            tMin = t1;
            axis = i;
            axisSign = entrySign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    // No face was entered at or after the start, so there is no normal to report.
    if (axis < 0) {
        return false;
    }
    glm::vec3 localNormal(0.0f);
    localNormal[axis] = axisSign;
    hit.distance = tMin;
    hit.normal = box.rotation * localNormal;
    return true;
}

// Tests the side between the end points first, then a sphere at each end, and keeps the nearest
// hit.
bool RayCapsule(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                const Capsule& capsule, RayHit& hit) {
    if (PointInCapsule(origin, capsule)) {
        return false;
    }
    bool found = false;
    RayHit best;
    best.distance = maxDistance;

    glm::vec3 ba = capsule.b - capsule.a;
    glm::vec3 oa = origin - capsule.a;
    float baba = glm::dot(ba, ba);
    float bard = glm::dot(ba, direction);
    float baoa = glm::dot(ba, oa);
    float rdoa = glm::dot(direction, oa);
    float oaoa = glm::dot(oa, oa);
    // Near zero when the ray runs along the axis; only the end spheres can be hit then.
    float a = baba - bard * bard;
    if (baba > kEpsilon && a > kEpsilon) {
        float b = baba * rdoa - baoa * bard;
        float c = baba * oaoa - baoa * baoa - capsule.radius * capsule.radius * baba;
        float h = b * b - a * c;
        if (h >= 0.0f) {
            float t = (-b - std::sqrt(h)) / a;
            // Position along the axis scaled by the segment's squared length, so the side counts
            // only for 0 < y < baba. With a = (0, 0, 0), b = (0, 2, 0), radius 0.5 and a ray from
            // (-3, 1, 0) along +x, t = 2.5 and y = 2 out of 4.
            float y = baoa + t * bard;
            if (t >= 0.0f && t <= best.distance && y > 0.0f && y < baba) {
                glm::vec3 point = origin + direction * t;
                best.distance = t;
                best.normal =
                    SafeNormal(point - ClosestPointOnSegment(capsule.a, capsule.b, point), -direction);
                found = true;
            }
        }
    }
    for (const glm::vec3& end : {capsule.a, capsule.b}) {
        RayHit capHit;
        // The best distance so far serves as the limit, so an end sphere can only shorten the hit.
        if (RaySphere(origin, direction, best.distance, Sphere{end, capsule.radius}, capHit) &&
            (!found || capHit.distance < best.distance)) {
            best = capHit;
            found = true;
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}

bool CapsuleSphere(const Capsule& capsule, const Sphere& sphere, Contact& contact) {
    glm::vec3 onSegment = ClosestPointOnSegment(capsule.a, capsule.b, sphere.center);
    glm::vec3 offset = onSegment - sphere.center;
    float reach = capsule.radius + sphere.radius;
    float distance = glm::length(offset);
    if (distance >= reach) {
        return false;
    }
    contact.normal = SafeNormal(offset, glm::vec3(0.0f, 1.0f, 0.0f));
    // Radii 0.5 and 1 with centres 1.2 apart overlap by 0.3. Shapes that just touch were turned
    // away above.
    contact.depth = reach - distance;
    contact.point = sphere.center + contact.normal * sphere.radius;
    return true;
}

// Reduces to two spheres at the closest points of the two segments. The order of arguments
// matters: the normal pushes the first capsule away from the other.
bool CapsuleCapsule(const Capsule& capsule, const Capsule& other, Contact& contact) {
    glm::vec3 onFirst;
    glm::vec3 onSecond;
    ClosestPointsOfSegments(capsule.a, capsule.b, other.a, other.b, onFirst, onSecond);
    glm::vec3 offset = onFirst - onSecond;
    float reach = capsule.radius + other.radius;
    float distance = glm::length(offset);
    if (distance >= reach) {
        return false;
    }
    contact.normal = SafeNormal(offset, glm::vec3(0.0f, 1.0f, 0.0f));
    contact.depth = reach - distance;
    contact.point = onSecond + contact.normal * other.radius;
    return true;
}

bool CapsuleBox(const Capsule& capsule, const Box& box, Contact& contact) {
    // Work in the box's frame, where the box is a clamp. Alternate projections between the segment
    // and the box; for convex shapes this settles on a closest pair in a few rounds.
    glm::quat inverse = glm::conjugate(box.rotation);
    glm::vec3 a = inverse * (capsule.a - box.center);
    glm::vec3 b = inverse * (capsule.b - box.center);
    const glm::vec3& h = box.halfExtents;
    glm::vec3 onSegment = ClosestPointOnSegment(a, b, glm::vec3(0.0f));
    glm::vec3 onBox = glm::clamp(onSegment, -h, h);
    for (int round = 0; round < 4; ++round) {
        glm::vec3 next = ClosestPointOnSegment(a, b, onBox);
        glm::vec3 nextOnBox = glm::clamp(next, -h, h);
        // Exact comparison is enough here, because once both points repeat, further rounds would
        // give the same result.
        bool settled = next == onSegment && nextOnBox == onBox;
        onSegment = next;
        onBox = nextOnBox;
        if (settled) {
            break;
        }
    }
    glm::vec3 offset = onSegment - onBox;
    float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared >= capsule.radius * capsule.radius) {
        return false;
    }
    float distance = std::sqrt(distanceSquared);
    if (distance > kEpsilon) {
        contact.normal = box.rotation * (offset / distance);
        contact.depth = capsule.radius - distance;
        contact.point = box.center + box.rotation * onBox;
        return true;
    }
    // The segment runs through the box: leave through the nearest face.
    int axis = 0;
    // With half extents (1, 2, 1) and the point (0.7, 0, 0.2), the gaps are 0.3, 2 and 0.8, so x
    // wins; a radius of 0.5 makes the depth 0.8. A tie keeps the earlier axis.
    float least = h.x - std::abs(onSegment.x);
    for (int i = 1; i < 3; ++i) {
        float penetration = h[i] - std::abs(onSegment[i]);
        if (penetration < least) {
            least = penetration;
            axis = i;
        }
    }
    glm::vec3 localNormal(0.0f);
    // A coordinate of exactly 0 leaves through the positive face, so the normal is never zero.
    localNormal[axis] = onSegment[axis] < 0.0f ? -1.0f : 1.0f;
    contact.normal = box.rotation * localNormal;
    contact.depth = least + capsule.radius;
    glm::vec3 surface = onSegment;
    surface[axis] = h[axis] * localNormal[axis];
    contact.point = box.center + box.rotation * surface;
    return true;
}

Bounds BoundsOf(const Capsule& capsule) {
    glm::vec3 r(capsule.radius);
    return Bounds{glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
}

Shape MakeShape(const Sphere& sphere) {
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    shape.sphere = sphere;
    shape.bounds = Bounds{sphere.center - glm::vec3(sphere.radius), sphere.center + glm::vec3(sphere.radius)};
    return shape;
}

Shape MakeShape(const Box& box) {
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.box = box;
    glm::mat3 axes = glm::mat3_cast(box.rotation);
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Each rotated axis adds its absolute share to the reach: a box with half extents of 1
        // turned 45 degrees about z reaches about 1.414 along x and y.
        reach += glm::abs(axes[i]) * box.halfExtents[i];
    }
    shape.bounds = Bounds{box.center - reach, box.center + reach};
    return shape;
}

Shape MakeShape(const Capsule& capsule) {
    Shape shape;
    shape.kind = Shape::Kind::Capsule;
    shape.capsule = capsule;
    shape.bounds = BoundsOf(capsule);
    return shape;
}

// The shape's bounds are not consulted, so screening by bounds is up to the caller. A new kind
// needs a case here and in Overlap, or it is never hit.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Shape& shape,
             RayHit& hit) {
    switch (shape.kind) {
    case Shape::Kind::Sphere:
        return RaySphere(origin, direction, maxDistance, shape.sphere, hit);
    case Shape::Kind::Box:
        return RayBox(origin, direction, maxDistance, shape.box, hit);
    case Shape::Kind::Capsule:
        return RayCapsule(origin, direction, maxDistance, shape.capsule, hit);
    }
    return false;
}

bool Overlap(const Capsule& capsule, const Shape& shape, Contact& contact) {
    switch (shape.kind) {
    case Shape::Kind::Sphere:
        return CapsuleSphere(capsule, shape.sphere, contact);
    case Shape::Kind::Box:
        return CapsuleBox(capsule, shape.box, contact);
    case Shape::Kind::Capsule:
        return CapsuleCapsule(capsule, shape.capsule, contact);
    }
    return false;
}

bool PointInSphere(const glm::vec3& p, const Sphere& sphere) {
    glm::vec3 offset = p - sphere.center;
    return glm::dot(offset, offset) < sphere.radius * sphere.radius;
}

bool PointInBox(const glm::vec3& p, const Box& box) {
    glm::vec3 local = glm::conjugate(box.rotation) * (p - box.center);
    return std::abs(local.x) < box.halfExtents.x && std::abs(local.y) < box.halfExtents.y &&
           std::abs(local.z) < box.halfExtents.z;
}

// The strict comparison leaves the surface outside, so RayCapsule goes on to test a ray that
// starts exactly on it.
bool PointInCapsule(const glm::vec3& p, const Capsule& capsule) {
    glm::vec3 offset = p - ClosestPointOnSegment(capsule.a, capsule.b, p);
    return glm::dot(offset, offset) < capsule.radius * capsule.radius;
}

} // namespace engine::geometry
