#pragma once

// Procedural poses for grey-box actors. No skinned art ships, so each clip name maps to a motion of
// the whole model and of its weapon mounts that reads at a glance: a swing from the clip's side for an
// attack, the weapon raised to its side for a guard, a stagger for a recoil or knockback, a fall for
// death. Angles are degrees in the model's own space (x right, y up, z forward).

#include <cstdint>
#include <string_view>

namespace engine {

enum class PoseKind : std::uint8_t { Idle, Run, Attack, Guard, Stagger, Fall };

struct Pose {
    PoseKind kind = PoseKind::Idle;
    // The whole model: lean forward (+) or back (-), turn, tilt, and a drop and step along its axes.
    float bodyPitch = 0.0f;
    float bodyYaw = 0.0f;
    float bodyRoll = 0.0f;
    float bodyDrop = 0.0f;
    float bodyStep = 0.0f;
    // Each weapon mount turns about the hand: yaw swings across, pitch raises (-) or lowers (+).
    float weaponYaw = 0.0f;
    float weaponPitch = 0.0f;
    float weaponRoll = 0.0f;
};

// The side a clip name speaks of: -1 left, +1 right, 0 up or none.
int ClipSide(std::string_view clipName);
PoseKind ClassifyClip(std::string_view clipName);
// The pose of a clip at a time through it (0..1; loops pass their phase).
Pose PoseFor(std::string_view clipName, float normalizedTime);

} // namespace engine
