/*
 * Provides stateless helpers for scalars, vectors and quaternions. Angles go in and out in degrees
 * and are converted to radians only around trigonometric and glm calls. Interpolation clamps t to
 * 0..1 except in the Unclamped variants. Inputs with no usable direction or range mostly yield a
 * fixed fallback, such as zero or the identity, instead of a division by zero, and the rotation
 * builders depend on Normalize returning exact zero for this.
 */
#include "engine/core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg = 180.0f / kPi;
constexpr float kRad = kPi / 180.0f;

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    // fmod of a value just below 0 can round up to 360.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. A reversed range works: a = 20, b = 10, value = 15 gives -5
    // / -10 = 0.5.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: from 0 to 10 in steps of 3 the values are
    // 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    if (length <= 0.0f)
        return 0.0f;
    // floor makes negative input wrap upwards: t = -30 with length 360 gives -30 + 360 = 330. The
    // clamp absorbs rounding, so length itself can be returned.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way round: 350 to 10 gives 20, 10 to 350 gives 340 - 360 = -20, and a half
    // turn stays +180.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: going from 350 to 10 with t = 1 returns 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance < kEpsilon)
        return target;
    return current + delta / distance * maxDistance;
}

glm::vec3 Normalize(const glm::vec3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec2 Normalize(const glm::vec2& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}
float Magnitude(const glm::vec3& v) {
    return glm::length(v);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kDeg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    float sq = glm::dot(planeNormal, planeNormal);
    if (sq < kEpsilon)
        return v;
    // Dividing by the squared length means the normal need not be unit length: v = (3, 4, 0) with
    // normal (0, 2, 0) gives (3, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    glm::vec3 unit = Normalize(axis);
    if (unit == glm::vec3(0.0f))
        return kIdentity;
    return glm::angleAxis(degrees * kRad, unit);
}

glm::quat Euler(float x, float y, float z) {
    // The rightmost factor applies first: z, then x, then y. EulerAngles undoes exactly this
    // order, so the two must change together.
    return glm::angleAxis(y * kRad, kUp) * glm::angleAxis(x * kRad, kRight) *
           glm::angleAxis(z * kRad, kForward);
}

glm::quat Euler(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 degrees cos(x) approaches 0, and both arguments of these atan2 calls
    // vanish with it.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kDeg), Wrap360(y * kDeg), Wrap360(z * kDeg)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = Normalize(forward);
    if (f == glm::vec3(0.0f))
        return kIdentity;
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product has no direction, so up is ignored and the
    // shortest turn onto f is used.
    if (glm::dot(r, r) < 1e-10f)
        return FromToRotation(kForward, f);
    r = glm::normalize(r);
    // Recomputed from f and r so the three axes are perpendicular; the given up is only a hint.
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 a = Normalize(from), b = Normalize(to);
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f))
        return kIdentity;
    float cosine = glm::dot(a, b);
    if (cosine > 1.0f - kEpsilon)
        return kIdentity;
    if (cosine < -1.0f + kEpsilon) {
        // For opposite vectors a x b is zero, so a half turn about any perpendicular axis is used;
        // kUp steps in when a lies along kRight.
        glm::vec3 axis = glm::cross(kRight, a);
        if (glm::dot(axis, axis) < kEpsilon)
            axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    glm::vec3 axis = glm::cross(a, b);
    // Normalising (1 + cos, a x b) yields the half-angle quaternion without trigonometry: at 90
    // degrees, (1, axis) becomes (0.707, 0.707 * axis).
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend follow the shorter arc.
    glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat mixed = a * (1.0f - t) + target * t;
    return glm::normalize(mixed);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences below
    // roughly 0.16 degrees read as 0, so RotateTowards then snaps to its target.
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kDeg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // Turns the step into a fraction of the arc: 30 of 90 degrees gives t = 1/3, and the cap at 1
    // prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::quat Inverse(const glm::quat& q) {
    return glm::inverse(q);
}

} // namespace engine
