#pragma once

// Procedural poses for the jointed grey-box figures. No skinned art ships, so each clip name maps to a
// motion that reads at a glance from the player's camera: a stance idle holds the weapon toward its
// side, an attack winds up on its side and swings across, a guard raises the weapon to its side, a
// recoil throws it back, a knockback or stun staggers, a death falls. Sides are the figure's own (a
// monster facing the camera holds its left stance on the viewer's right).
//
// Model space: x right, y up, z forward, in units of a figure 1.8 tall (the window scales them to the
// model's size). The hands and the weapon are given in the upper body's frame, which turns about the
// hips.

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

enum class PoseKind : std::uint8_t {
    Idle,       // standing out of a stance, or anything unknown
    Stance,     // a stance idle: the weapon held toward its side
    Transition, // one stance idle to another
    Run,
    Attack,
    FastAttack,
    StrongAttack,
    EvadeAttack,
    Counter,
    Guard,
    Parry,
    Recoil, // the attack was blocked: the weapon is knocked back
    Knockback,
    Stun,
    Fall
};

// The direction a clip name speaks of.
enum class ClipDirection : std::uint8_t { None, Left, Up, Right };

struct Pose {
    PoseKind kind = PoseKind::Idle;
    // The right hand and the direction the weapon held in it points; the free left hand (the two-handed
    // kinds hold their weapon with it instead).
    glm::vec3 hand{0.25f, 1.0f, 0.3f};
    glm::vec3 blade{0.0f, 0.6f, 0.8f};
    glm::vec3 offHand{-0.25f, 1.05f, 0.3f};
    // The upper body at the hips, in degrees: turn (+ toward the right), lean forward (+), tilt.
    float twist = 0.0f;
    float lean = 0.0f;
    float tilt = 0.0f;
    // The whole figure about its feet: pitch (- falls backwards), roll, a drop and a step.
    float fallPitch = 0.0f;
    float fallRoll = 0.0f;
    float drop = 0.0f;
    float stepSide = 0.0f;
    float stepForward = 0.0f;
    // Legs swing apart by this angle (left forward for +).
    float legSwing = 0.0f;
    // 0..1: the weapon glows (the strong attack's wind-up).
    float flash = 0.0f;
};

ClipDirection DirectionOf(std::string_view clipName);
// -1 for a left clip, +1 for a right one, 0 for up or none.
int ClipSide(std::string_view clipName);
PoseKind ClassifyClip(std::string_view clipName);
// The pose of a clip at a time through it (0..1; loops pass their phase).
Pose PoseFor(std::string_view clipName, float normalizedTime);

struct WeightedPose {
    Pose pose;
    float weight = 0.0f;
};
// The weighted mean of poses (a cross-fade); the heaviest gives the kind. No weight: the rest pose.
Pose Blend(std::span<const WeightedPose> poses);

} // namespace engine
