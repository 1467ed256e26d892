/*
 * Works out a figure's pose from nothing but a clip's name and a time. ClassifyClip finds the kind
 * of motion and DirectionOf the side, both by searching the name for words; PoseFor then mixes a
 * few fixed weapon holds along time ramps and adds offsets for the body. Times are fractions of
 * the clip, so 0.35 is about a third of the way through. Blend joins several such poses by weight.
 * Nothing is kept between calls, so the same name and time give the same pose.
 */
#include "engine/desktop/Poses.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Smoothly 0 before `from`, 1 after `to`.
float Ramp(float t, float from, float to) {
    // Halfway along gives 0.5, but a quarter of the way only 0.156, which is what eases the start.
    // The floor on the divisor turns a ramp with equal ends into a near step instead of dividing
    // by zero.
    return Smooth((t - from) / std::max(to - from, 1e-4f));
}

constexpr float kPi = 3.14159265f;

// Where the weapon is held: the right hand and the weapon's direction.
struct Hold {
    // Negative x is the left side, y is height and greater z is further forward.
    glm::vec3 hand;
    glm::vec3 blade;
};

// The blade is mixed in a straight line and not made unit length again: halfway between the left
// and right stances its x parts cancel and about 0.54 of its length is left. Blend restores the
// length in its result.
Hold Mix(const Hold& a, const Hold& b, float k) {
    return {a.hand + (b.hand - a.hand) * k, a.blade + (b.blade - a.blade) * k};
}

glm::vec3 Dir(float x, float y, float z) {
    return glm::normalize(glm::vec3(x, y, z));
}

constexpr Hold kNeutral{{0.25f, 1.0f, 0.3f}, {0.0f, 0.6f, 0.8f}};

// A stance: the weapon leans far out to its side, or stands raised overhead for "up".
Hold StanceHold(ClipDirection d) {
    switch (d) {
    case ClipDirection::Left:
        return {{-0.2f, 1.22f, 0.34f}, Dir(-0.85f, 0.5f, 0.2f)};
    case ClipDirection::Right:
        return {{0.42f, 1.22f, 0.3f}, Dir(0.85f, 0.5f, 0.2f)};
    case ClipDirection::Up:
        return {{0.12f, 1.78f, 0.18f}, Dir(0.0f, 1.0f, -0.2f)};
    case ClipDirection::None:
        break;
    }
    return kNeutral;
}

// The wind-up of an attack from a side: further out and back than the stance.
Hold WindUp(ClipDirection d) {
    switch (d) {
    case ClipDirection::Left:
        return {{-0.3f, 1.4f, 0.05f}, Dir(-0.9f, 0.35f, -0.35f)};
    case ClipDirection::Right:
        return {{0.5f, 1.4f, 0.02f}, Dir(0.9f, 0.35f, -0.35f)};
    case ClipDirection::Up:
        return {{0.08f, 1.85f, -0.05f}, Dir(0.0f, 0.5f, -0.85f)};
    case ClipDirection::None:
        break;
    }
    // An attack with no side winds up to the right, matching Through, which gives it the right
    // side's cut.
    return {{0.45f, 1.35f, 0.05f}, Dir(0.9f, 0.3f, -0.3f)};
}

// Where a swing from a side ends: across the body, low.
Hold Through(ClipDirection d) {
    switch (d) {
    case ClipDirection::Left:
        return {{0.4f, 0.95f, 0.4f}, Dir(0.85f, -0.15f, 0.5f)};
    case ClipDirection::Right:
        return {{-0.25f, 0.95f, 0.42f}, Dir(-0.85f, -0.15f, 0.5f)};
    case ClipDirection::Up:
        return {{0.08f, 0.95f, 0.5f}, Dir(0.0f, -0.35f, 0.95f)};
    case ClipDirection::None:
        break;
    }
    return {{-0.25f, 0.95f, 0.42f}, Dir(-0.85f, -0.15f, 0.5f)};
}

// A guard: the weapon raised upright on its side, or across overhead for "up".
Hold GuardHold(ClipDirection d) {
    switch (d) {
    case ClipDirection::Left:
        return {{-0.22f, 1.3f, 0.42f}, Dir(-0.25f, 1.0f, 0.15f)};
    case ClipDirection::Right:
        return {{0.42f, 1.3f, 0.4f}, Dir(0.25f, 1.0f, 0.15f)};
    case ClipDirection::Up:
        return {{0.3f, 1.78f, 0.3f}, Dir(-1.0f, 0.08f, 0.0f)};
    case ClipDirection::None:
        break;
    }
    return {{0.3f, 1.3f, 0.4f}, Dir(0.0f, 1.0f, 0.15f)};
}

float SideSign(ClipDirection d) {
    return d == ClipDirection::Left ? -1.0f : d == ClipDirection::Right ? 1.0f : 0.0f;
}

glm::vec3 OffHandGuard(ClipDirection d) {
    return {d == ClipDirection::Right ? 0.2f
            : d == ClipDirection::Up  ? 0.0f
                                      : -0.35f,
            d == ClipDirection::Up ? 1.6f : 1.3f, 0.42f};
}

void Apply(Pose& pose, const Hold& hold) {
    pose.hand = hold.hand;
    pose.blade = hold.blade;
}

// An attack: hold the stance, wind up over [0, windEnd), swing through to cutEnd, hold, then return.
void Swing(Pose& pose, ClipDirection d, float t, float windEnd, float cutEnd, float reach) {
    // windEnd must come before cutEnd, and cutEnd no later than 0.8, or the return would begin in
    // mid-cut. Hand, blade, twist, lean, stepForward and legSwing are overwritten here, so callers
    // make their own changes to those after this call.
    const Hold start = StanceHold(d);
    const Hold wind = Mix(start, WindUp(d), reach);
    // A smaller reach shortens the cut less than the wind-up: at 0.5 the wind-up goes half the
    // way, the cut 0.4 + 0.3 = 0.7 of it.
    const Hold through = Mix(start, Through(d), 0.4f + 0.6f * reach);
    const float k1 = Ramp(t, 0.0f, windEnd);
    const float k2 = Ramp(t, windEnd, cutEnd);
    const float back = Ramp(t, 0.8f, 1.0f);
    Hold hold = Mix(Mix(start, wind, k1), through, k2);
    hold = Mix(hold, StanceHold(d), back);
    Apply(pose, hold);
    const float side = SideSign(d);
    // For the right side at full reach the body turns to 30 by windEnd and to 30 - 55 = -25 by
    // cutEnd. The left mirrors it, and up or no side does not turn.
    pose.twist = (30.0f * side * k1 - 55.0f * side * k2) * reach * (1.0f - back);
    pose.lean = (d == ClipDirection::Up ? 20.0f : 8.0f) * k2 * (1.0f - back);
    pose.stepForward = 0.25f * reach * k2 * (1.0f - back);
    pose.legSwing = 18.0f * k2 * (1.0f - back);
}

ClipDirection Parse(std::string_view part) {
    // The words match anywhere in the name, and left wins over right, right over up. A name with
    // two sides therefore has to be cut apart first, as the transition case does.
    if (Has(part, "left"))
        return ClipDirection::Left;
    if (Has(part, "right"))
        return ClipDirection::Right;
    if (Has(part, "up"))
        return ClipDirection::Up;
    return ClipDirection::None;
}

} // namespace

ClipDirection DirectionOf(std::string_view clipName) {
    return Parse(clipName);
}

int ClipSide(std::string_view clipName) {
    return static_cast<int>(SideSign(DirectionOf(clipName)));
}

PoseKind ClassifyClip(std::string_view name) {
    // The first match wins, so the order carries meaning: "blocked" has to be tried before
    // "block", and the fast and strong attacks before plain "attack", which is part of their
    // names.
    if (Has(name, "death") || Has(name, "die"))
        return PoseKind::Fall;
    if (Has(name, "blocked") || Has(name, "recoil"))
        return PoseKind::Recoil;
    if (Has(name, "stun"))
        return PoseKind::Stun;
    if (Has(name, "damaged") || Has(name, "knockback") || Has(name, "hit"))
        return PoseKind::Knockback;
    if (Has(name, "parry"))
        return PoseKind::Parry;
    if (Has(name, "block") || Has(name, "guard") || Has(name, "defence"))
        return PoseKind::Guard;
    if (Has(name, "run") || Has(name, "walk"))
        return PoseKind::Run; // before the attacks: the opening rush is "attack_run_loop"
    if (Has(name, "counter"))
        return PoseKind::Counter;
    if (Has(name, "fast_attack"))
        return PoseKind::FastAttack;
    if (Has(name, "strong_attack"))
        return PoseKind::StrongAttack;
    if (Has(name, "evade"))
        return PoseKind::EvadeAttack;
    if (Has(name, "attack") || Has(name, "skill"))
        return PoseKind::Attack;
    if (Has(name, "_trans_"))
        return PoseKind::Transition;
    // An idle clip with no side is not a stance and drops to the last line, along with names that
    // match nothing.
    if (Has(name, "idle") && DirectionOf(name) != ClipDirection::None)
        return PoseKind::Stance;
    return PoseKind::Idle;
}

Pose PoseFor(std::string_view name, float t) {
    Pose pose;
    pose.kind = ClassifyClip(name);
    const ClipDirection d = DirectionOf(name);
    const float side = SideSign(d);
    // Loops run on the fraction of t, so 2.25 gives the phase 0.25; the ramps take t itself and
    // hold their end values past 1.
    const float phase = t - std::floor(t);
    const float breath = std::sin(phase * kPi * 2.0f);
    switch (pose.kind) {
    case PoseKind::Idle:
        Apply(pose, kNeutral);
        pose.drop = 0.01f * breath;
        break;
    case PoseKind::Stance:
        Apply(pose, StanceHold(d));
        pose.twist = 12.0f * side;
        pose.drop = 0.01f * breath;
        pose.legSwing = 12.0f;
        break;
    case PoseKind::Transition: {
        const std::size_t at = name.find("_trans_");
        const ClipDirection from = Parse(name.substr(0, at));
        // 7 is the length of "_trans_", which is sure to be found here because ClassifyClip chose
        // this case by it.
        const ClipDirection to = Parse(name.substr(at + 7));
        // The clip holds past the frame where the next stance settles; the move is done by then.
        const float k = Ramp(t, 0.0f, 0.65f);
        Apply(pose, Mix(StanceHold(from), StanceHold(to), k));
        pose.twist = 12.0f * (SideSign(from) * (1.0f - k) + SideSign(to) * k);
        pose.legSwing = 12.0f;
        break;
    }
    case PoseKind::Run:
        Apply(pose, Mix(kNeutral, {{0.3f, 1.05f, 0.25f}, Dir(0.3f, 0.5f, -0.8f)}, 0.7f));
        pose.lean = 12.0f;
        pose.legSwing = 32.0f * std::sin(phase * kPi * 2.0f);
        pose.drop = 0.05f * std::abs(std::sin(phase * kPi * 2.0f));
        pose.offHand = {-0.28f, 1.0f, 0.15f + 0.15f * std::sin(phase * kPi * 2.0f)};
        break;
    case PoseKind::Attack:
        Swing(pose, d, t, 0.35f, 0.55f, 1.0f);
        break;
    case PoseKind::FastAttack:
        // A short flick: half the wind-up, done in half the time.
        Swing(pose, d, t, 0.18f, 0.32f, 0.5f);
        break;
    case PoseKind::StrongAttack: {
        // A long wind-up that glows, then a full overhead cut.
        const ClipDirection up = ClipDirection::Up;
        // The clip's own direction is not used: a strong attack comes from overhead whatever its
        // name says.
        Swing(pose, up, t, 0.55f, 0.68f, 1.0f);
        const float gather = Ramp(t, 0.1f, 0.55f) * (1.0f - Ramp(t, 0.58f, 0.7f));
        // The glow pulses 12 times per unit of t, between half and full strength of gather, and is
        // gone by 0.7, just after the cut ends at 0.68.
        pose.flash = gather * (0.75f + 0.25f * std::sin(t * kPi * 24.0f));
        pose.lean -= 10.0f * gather;
        pose.drop = 0.08f * gather;
        break;
    }
    case PoseKind::EvadeAttack: {
        // A step aside (crouched), a cut from the right on the way back.
        const float out = Ramp(t, 0.0f, 0.25f) * (1.0f - Ramp(t, 0.7f, 0.95f));
        // The swing gets its own clock: t from 0.2 to 0.8 becomes 0 to 1, so the cut runs from t =
        // 0.38 to 0.53, while the figure is still fully out to the side.
        Swing(pose, ClipDirection::Right, std::clamp((t - 0.2f) / 0.6f, 0.0f, 1.0f), 0.3f, 0.55f, 1.0f);
        pose.stepSide = 0.8f * out;
        pose.drop = 0.15f * out;
        pose.tilt = -10.0f * out;
        pose.legSwing = 25.0f * out;
        break;
    }
    case PoseKind::Counter: {
        // Strikes back from the guard's side: from the raised guard straight into the cut.
        const Hold guard = GuardHold(d);
        Swing(pose, d, t, 0.15f, 0.35f, 1.0f);
        const float fromGuard = 1.0f - Ramp(t, 0.0f, 0.15f);
        // The guard fades out over the same 0.15 as the wind-up, so the clip opens on the plain
        // guard hold and no jump shows where the cut begins.
        Apply(pose, Mix({pose.hand, pose.blade}, guard, fromGuard));
        break;
    }
    case PoseKind::Guard: {
        const float k = Has(name, "start") ? Ramp(t, 0.0f, 0.8f)
                        : Has(name, "end") ? 1.0f - Ramp(t, 0.0f, 0.9f)
                                           : 1.0f;
        Apply(pose, Mix(StanceHold(d), GuardHold(d), k));
        pose.offHand = pose.offHand + (OffHandGuard(d) - pose.offHand) * k;
        pose.lean = -4.0f * k;
        pose.twist = 10.0f * side * k;
        pose.legSwing = 15.0f * k;
        break;
    }
    case PoseKind::Parry: {
        // From the guard, a sharp sweep outward that beats the attacker's weapon aside, then back.
        const Hold guard = GuardHold(d);
        const Hold beat{
            guard.hand + glm::vec3(side == 0.0f ? 0.0f : 0.22f * side, side == 0.0f ? 0.15f : 0.05f, -0.05f),
            side == 0.0f ? Dir(-1.0f, 0.5f, -0.3f) : Dir(side, 0.35f, -0.2f)};
        const float k = Ramp(t, 0.0f, 0.15f) * (1.0f - Ramp(t, 0.35f, 0.9f));
        Apply(pose, Mix(Mix(guard, beat, k), StanceHold(d), Ramp(t, 0.35f, 0.9f)));
        pose.offHand = OffHandGuard(d);
        pose.twist = 25.0f * side * k;
        pose.legSwing = 15.0f;
        break;
    }
    case PoseKind::Recoil: {
        // The blocked weapon bounces back and up past the attack's side, the body rocks back.
        const Hold thrown{WindUp(d).hand + glm::vec3(0.0f, 0.15f, -0.1f),
                          glm::normalize(WindUp(d).blade + glm::vec3(0.0f, 0.6f, -0.3f))};
        const bool end = Has(name, "end");
        // The end clip starts fully thrown, where the other recoil clips hold, and settles into
        // the stance by 0.8.
        const float k = end ? 1.0f - Ramp(t, 0.1f, 0.8f) : 1.0f;
        Apply(pose, Mix(StanceHold(d), thrown, k));
        pose.lean = -14.0f * k;
        pose.stepForward = -0.15f * k;
        pose.tilt = end ? 0.0f : 3.0f * std::sin(phase * kPi * 6.0f);
        break;
    }
    case PoseKind::Knockback: {
        // Flung back off its feet for a moment, then up again.
        const float k = Ramp(t, 0.0f, 0.15f) * (1.0f - Ramp(t, 0.45f, 0.9f));
        Apply(pose, Mix(kNeutral, {{0.45f, 1.3f, -0.1f}, Dir(0.6f, 0.7f, -0.4f)}, k));
        pose.offHand = {-0.45f, 1.3f, -0.1f};
        pose.fallPitch = -22.0f * k;
        // Uses its own ramp, not k, so the figure gets up where it landed and does not slide back.
        pose.stepForward = -0.6f * Ramp(t, 0.0f, 0.3f);
        pose.lean = -10.0f * k;
        break;
    }
    case PoseKind::Stun: {
        // Slumped, the weapon hanging, swaying.
        Apply(pose, {{0.3f, 0.85f, 0.2f}, Dir(0.2f, -0.7f, 0.6f)});
        pose.offHand = {-0.28f, 0.85f, 0.15f};
        pose.lean = 22.0f;
        pose.drop = 0.1f;
        pose.tilt = 8.0f * std::sin(phase * kPi * 2.0f);
        pose.twist = 10.0f * std::sin(phase * kPi * 4.0f);
        break;
    }
    case PoseKind::Fall: {
        // Topples backwards over the first half and stays down.
        const float k = Ramp(t, 0.0f, 0.5f);
        Apply(pose, Mix(kNeutral, {{0.5f, 1.3f, -0.2f}, Dir(0.8f, 0.2f, -0.5f)}, k));
        pose.offHand = {-0.5f, 1.3f, -0.2f};
        pose.fallPitch = -85.0f * k;
        pose.drop = 0.1f * k;
        break;
    }
    }
    return pose;
}

Pose Blend(std::span<const WeightedPose> poses) {
    float total = 0.0f, heaviest = 0.0f;
    Pose out;
    for (const WeightedPose& p : poses) {
        if (p.weight <= 0.0f)
            continue;
        // Strictly greater, so the earlier pose keeps the kind when weights tie.
        if (p.weight > heaviest) {
            heaviest = p.weight;
            out.kind = p.pose.kind;
        }
        total += p.weight;
    }
    if (total <= 0.0f)
        return Pose{};
    Pose sum;
    sum.kind = out.kind;
    // Cleared so that a new Pose's own starting values do not leak into the sum.
    sum.hand = sum.blade = sum.offHand = glm::vec3(0.0f);
    for (const WeightedPose& wp : poses) {
        if (wp.weight <= 0.0f)
            continue;
        // Weights need not add up to 1: 3 and 1 count as 0.75 and 0.25.
        const float w = wp.weight / total;
        const Pose& p = wp.pose;
        sum.hand += p.hand * w;
        sum.blade += p.blade * w;
        sum.offHand += p.offHand * w;
        sum.twist += p.twist * w;
        sum.lean += p.lean * w;
        sum.tilt += p.tilt * w;
        sum.fallPitch += p.fallPitch * w;
        sum.fallRoll += p.fallRoll * w;
        sum.drop += p.drop * w;
        sum.stepSide += p.stepSide * w;
        sum.stepForward += p.stepForward * w;
        sum.legSwing += p.legSwing * w;
        sum.flash += p.flash * w;
    }
    const float length = glm::length(sum.blade);
    // Opposite blades can cancel to almost nothing; pointing straight up then avoids dividing by
    // that length.
    sum.blade = length > 1e-4f ? sum.blade / length : glm::vec3(0.0f, 1.0f, 0.0f);
    return sum;
}

} // namespace engine
