#include "engine/desktop/Poses.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr float kPi = 3.14159265f;

} // namespace

int ClipSide(std::string_view clipName) {
    if (Has(clipName, "left"))
        return -1;
    if (Has(clipName, "right"))
        return 1;
    return 0;
}

PoseKind ClassifyClip(std::string_view name) {
    if (Has(name, "death") || Has(name, "die"))
        return PoseKind::Fall;
    if (Has(name, "damaged") || Has(name, "stun") || Has(name, "knockback") || Has(name, "recoil") ||
        Has(name, "blocked") || Has(name, "hit"))
        return PoseKind::Stagger;
    if (Has(name, "block") || Has(name, "parry") || Has(name, "guard") || Has(name, "defence"))
        return PoseKind::Guard;
    if (Has(name, "attack") || Has(name, "counter") || Has(name, "skill"))
        return PoseKind::Attack;
    if (Has(name, "run") || Has(name, "walk"))
        return PoseKind::Run;
    return PoseKind::Idle;
}

Pose PoseFor(std::string_view name, float t) {
    Pose pose;
    pose.kind = ClassifyClip(name);
    const int side = ClipSide(name);
    const float phase = t - std::floor(t);
    switch (pose.kind) {
    case PoseKind::Fall: {
        // Topples backwards over the first half and stays down.
        const float k = Smooth(t * 2.0f);
        pose.bodyPitch = -85.0f * k;
        pose.bodyDrop = 0.35f * k;
        pose.weaponPitch = 40.0f * k;
        break;
    }
    case PoseKind::Stagger: {
        // Knocked back, then recovering; loops keep shaking.
        const float k = std::sin(phase * kPi);
        pose.bodyPitch = -18.0f * k;
        pose.bodyStep = -0.35f * k;
        pose.bodyRoll = 6.0f * std::sin(phase * kPi * 4.0f);
        pose.weaponPitch = 25.0f * k;
        break;
    }
    case PoseKind::Guard: {
        // Weapon held up across the side being defended (overhead for "up").
        const float k = Has(name, "start") ? Smooth(t * 1.5f) : Has(name, "end") ? 1.0f - Smooth(t) : 1.0f;
        if (side == 0) {
            pose.weaponPitch = -70.0f * k;
            pose.weaponRoll = 90.0f * k;
        } else {
            pose.weaponYaw = 35.0f * side * k;
            pose.weaponPitch = -60.0f * k;
        }
        pose.bodyPitch = -5.0f * k;
        break;
    }
    case PoseKind::Attack: {
        // Wind up on the clip's side, then cut through to the other side (downwards for "up").
        const float windUp = Smooth(t / 0.35f);
        const float cut = Smooth((t - 0.35f) / 0.3f);
        if (side == 0) {
            pose.weaponPitch = -100.0f * windUp + 160.0f * cut;
            pose.bodyPitch = 15.0f * cut;
        } else {
            pose.weaponYaw = 80.0f * side * windUp - 160.0f * side * cut;
            pose.weaponPitch = -30.0f * windUp + 30.0f * cut;
            pose.bodyYaw = 20.0f * side * windUp - 40.0f * side * cut;
        }
        pose.bodyStep = 0.3f * cut * (1.0f - Smooth((t - 0.8f) / 0.2f));
        break;
    }
    case PoseKind::Run:
        pose.bodyPitch = 10.0f;
        pose.bodyDrop = 0.06f * std::abs(std::sin(phase * kPi * 2.0f));
        pose.bodyRoll = 4.0f * std::sin(phase * kPi * 2.0f);
        break;
    case PoseKind::Idle:
        // Stance idles hold the weapon towards their side; breathing keeps the model alive.
        pose.weaponYaw = 25.0f * side;
        pose.weaponPitch = side == 0 && Has(name, "up") ? -45.0f : -10.0f;
        pose.bodyDrop = 0.015f * std::sin(phase * kPi * 2.0f);
        break;
    }
    return pose;
}

} // namespace engine
