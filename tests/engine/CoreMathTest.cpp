// The scene frame's maths: left-handed, y up, z forward; Euler degrees z, x, y; clamped blends.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

// Compares each component on its own, so a failure names the axis that is off. The default
// tolerance absorbs float rounding in the sines and cosines.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CoreMath, RotationsFollowTheLeftHandedFrame) {
    // Each row turns the forward axis by the given degrees and names the axis it must land on.
    // Positive pitch looks down and positive yaw looks right; swapping either sign would mirror
    // the scene.
    struct Case {
        glm::vec3 euler;
        glm::vec3 forwardBecomes;
    } cases[] = {
        {{0, 90, 0}, engine::kRight},   // yaw right
        {{0, -90, 0}, engine::kLeft},   //
        {{90, 0, 0}, engine::kDown},    // pitch down
        {{-90, 0, 0}, engine::kUp},     //
        {{0, 180, 0}, engine::kBack},   //
        {{0, 0, 90}, engine::kForward}, // roll leaves forward alone ...
    };
    for (const auto& c : cases)
        ExpectNear(engine::Euler(c.euler) * engine::kForward, c.forwardBecomes);
    ExpectNear(engine::Euler(0, 0, 90) * engine::kRight, engine::kUp); // ... and turns right into up

    // Euler angles read back in 0..360, z then x then y.
    for (glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(350, 100, 5), glm::vec3(45, 270, 300), glm::vec3(0, 0, 0)})
        ExpectNear(engine::EulerAngles(engine::Euler(e)), e, 1e-2f);
    // Looking straight down folds roll into yaw but keeps the rotation.
    glm::quat down = engine::Euler(90, 30, 20);
    // At a pitch of 90 the yaw and roll axes coincide, so the angles read back may differ from 90,
    // 30, 20. Comparing where forward and right end up is enough, because two axes fix a rotation.
    glm::quat back = engine::Euler(engine::EulerAngles(down));
    ExpectNear(back * engine::kForward, down * engine::kForward);
    ExpectNear(back * engine::kRight, down * engine::kRight);
}

// Inputs without a direction have to give a defined answer and not NaN: a zero look direction
// gives the identity, a zero vector normalizes to zero, and an angle to a zero vector is 0.
TEST(CoreMath, LookRotationAndDegenerateInputs) {
    ExpectNear(engine::LookRotation({3, 0, 0}) * engine::kForward, engine::kRight);
    ExpectNear(engine::LookRotation({0, 0, -2}) * engine::kUp, engine::kUp);
    ExpectNear(engine::LookRotation({0, 5, 0}) * engine::kForward, engine::kUp); // up parallel to forward
    EXPECT_EQ(engine::LookRotation({0, 0, 0}), engine::kIdentity);
    EXPECT_EQ(engine::Normalize(glm::vec3(0.0f)), glm::vec3(0.0f));
    EXPECT_EQ(engine::Normalize(glm::vec2(0.0f)), glm::vec2(0.0f));
    ExpectNear(engine::Normalize(glm::vec3(0, 3, 4)), {0, 0.6f, 0.8f});
    EXPECT_EQ(engine::Angle(glm::vec3(0.0f), engine::kUp), 0.0f);
    EXPECT_NEAR(engine::Angle(engine::kForward, engine::kRight), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle(engine::kForward, engine::kRight, engine::kUp), 90.0f, 1e-4f);
    // Opposite vectors leave the turning axis open, so only the place where forward lands is
    // checked.
    ExpectNear(engine::FromToRotation(engine::kForward, engine::kBack) * engine::kForward, engine::kBack);
}

// A factor outside 0..1 stops at the nearer end, so 1.5 between 2 and 4 gives 4. The unclamped
// form goes on past it: 2 + 1.5 * 2 = 5.
TEST(CoreMath, BlendsClampTheirFactor) {
    EXPECT_EQ(engine::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(engine::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(engine::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    ExpectNear(engine::Lerp(glm::vec3(0), glm::vec3(10), 2.0f), glm::vec3(10));
    glm::quat a = engine::kIdentity, b = engine::Euler(0, 90, 0);
    ExpectNear(engine::Slerp(a, b, 3.0f) * engine::kForward, engine::kRight);
    ExpectNear(engine::Slerp(a, b, -1.0f) * engine::kForward, engine::kForward);
    ExpectNear(engine::Slerp(a, b, 0.5f) * engine::kForward, engine::Normalize({1, 0, 1}));
    // Halfway between two rotations the linear and the spherical blend agree, so both must give
    // the same 45 degree turn.
    ExpectNear(engine::Lerp(a, b, 0.5f) * engine::kForward, engine::Normalize({1, 0, 1}));
    // The difference takes the short way round: 10 - 350 is -340, which is the same turn as +20.
    EXPECT_NEAR(engine::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    // A range of no width would divide by zero; the answer is 0 instead.
    EXPECT_EQ(engine::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    // A step larger than the remaining distance stops at the target, so 1 does not run on to 6.
    EXPECT_EQ(engine::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    ExpectNear(engine::MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 4.0f), {4, 0, 0});
}

} // namespace
