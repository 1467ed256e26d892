#pragma once

// Vector and rotation helpers in the scene's frame: left-handed, y up, z forward, x right. A positive
// angle about an axis turns clockwise seen from the axis' tip, so yaw +90 turns forward into right
// and pitch +90 turns forward into down. Euler angles are degrees, applied z, then x, then y.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
inline const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp01(float t);
float Lerp(float a, float b, float t); // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value); // 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target); // shortest signed difference in degrees, -180..180
float LerpAngle(float a, float b, float t);

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Unit vector in the same direction; a zero (or nearly zero) vector gives zero rather than NaN.
glm::vec3 Normalize(const glm::vec3& v);
glm::vec2 Normalize(const glm::vec2& v);
float Distance(const glm::vec3& a, const glm::vec3& b);
float Magnitude(const glm::vec3& v);
// Unsigned angle in degrees between two directions; 0 when either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);

glm::quat Euler(float x, float y, float z);
glm::quat Euler(const glm::vec3& degrees);
// Degrees in 0..360 per axis, in the order Euler() takes them.
glm::vec3 EulerAngles(const glm::quat& q);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The rotation that turns kForward into `forward` with kUp as near `up` as possible; identity for a
// zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);  // normalised, t clamped
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t); // t clamped to 0..1
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);
glm::quat Inverse(const glm::quat& q);

} // namespace engine
