#pragma once

// The clips the battle's state and skill scripts play, by clip set, with the last event frame each
// registers on its clip. Until a script family exposes its own frame table, its rows stand here; once it
// does, read that table in ClipUses() instead and drop the rows.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::packtest {

enum class ClipRule {
    Any,
    Loop,       // plays until a state change ends it: wraps, and lasts at least kLoopFrames
    Transition, // a stance change: reaches the frame at which the idle settles
};

inline constexpr int kLoopFrames = 30;
inline constexpr int kTransitionFrame = 12;

struct ClipUse {
    std::string set; // "Sword" for "Animation/Sword"
    std::string clip;
    int lastEventFrame = 0; // 0: the clip registers no event frame
    ClipRule rule = ClipRule::Any;
};

namespace detail {

// Per direction: left, right, up.
using Frames3 = std::array<int, 3>;
inline constexpr std::array<std::string_view, 3> kDirections = {"left", "right", "up"};

// The frame columns of one weapon kind's scripts: the last event frame each state registers.
struct WeaponClipRow {
    std::string_view set;
    std::string_view prefix; // the Sword plays "sword_" clips; the idles carry no prefix in any set
    int rushEnd;             // "charge_end" endFrame
    int sheatheEnd;
    Frames3 recoilEnd; // blocked recoil end part
    Frames3 attackEnd;
    Frames3 fastAttackEnd;
    int strongAttackEnd;
    int evadeAttackEnd;
    Frames3 guardLowerEnd; // blockEndFrame
    Frames3 parryEnd;      // parryEndFrame
    Frames3 counterEnd;
    std::string_view alternateStand; // the out-of-battle idle's second clip
};

inline constexpr std::array<WeaponClipRow, 4> kWeaponRows = {{
    {"Sword",
     "sword_",
     104,
     94,
     {88, 88, 88},
     {104, 104, 100},
     {94, 94, 88},
     138,
     154,
     {22, 22, 22},
     {80, 80, 80},
     {110, 110, 112},
     "sword_nonbattleidle"},
    {"OnehandSword",
     "",
     88,
     94,
     {88, 88, 88},
     {108, 102, 112},
     {96, 90, 94},
     118,
     154,
     {22, 11, 22},
     {80, 78, 78},
     {110, 102, 110},
     "idle_stand2"},
    {"Axe",
     "",
     88,
     76,
     {88, 88, 82},
     {102, 102, 112},
     {90, 92, 96},
     118,
     154,
     {32, 32, 32},
     {80, 78, 80},
     {110, 110, 118},
     "idle_stand2"},
    {"Polearm",
     "",
     104,
     76,
     {88, 88, 88},
     {106, 112, 106},
     {96, 102, 96},
     162,
     176,
     {32, 32, 32},
     {80, 78, 80},
     {110, 110, 112},
     "idle_stand2"},
}};

// The plain attackers of the non-defending monster scripts, from their weapon's clip set.
struct PlainAttackerRow {
    std::string_view set;
    std::string_view prefix;
    int sheatheEnd;
    Frames3 attackEnd;
    int strongAttackEnd;
    int evadeAttackLastFrame; // its last registered frame lies after its end frame
    Frames3 recoilEnd;
};

inline constexpr std::array<PlainAttackerRow, 2> kPlainAttackerRows = {{
    {"Axe", "axe_", 76, {102, 102, 102}, 118, 300, {88, 88, 82}},
    {"Polearm", "polearm_", 88, {138, 138, 138}, 162, 300, {88, 88, 88}},
}};

inline constexpr int kReadyFrame = 100;
inline constexpr int kKnockbackFrame = 104;
inline constexpr int kRunLastStep = 27;
inline constexpr int kGuardRaise = 6;
inline constexpr int kGuardHold = 30;
inline constexpr int kRecoilLoop = 30;

} // namespace detail

inline std::vector<ClipUse> ClipUses() {
    using namespace detail;
    std::vector<ClipUse> uses;
    auto add = [&uses](std::string_view set, std::string clip, int frame, ClipRule rule = ClipRule::Any) {
        uses.push_back({std::string(set), std::move(clip), frame, rule});
    };
    constexpr std::array<std::string_view, 3> stances = {"left", "up", "right"};
    for (const WeaponClipRow& w : kWeaponRows) {
        const std::string p(w.prefix);
        // Stance idle (player and defending monsters, tutorial idles included).
        for (std::string_view from : stances) {
            add(w.set, "idle_" + std::string(from), 0, ClipRule::Loop);
            for (std::string_view to : stances)
                if (from != to)
                    add(w.set, "idle_" + std::string(from) + "_trans_" + std::string(to), kTransitionFrame,
                        ClipRule::Transition);
        }
        // Opening rush and the out-of-battle states.
        add(w.set, p + "attack_run_loop", 0, ClipRule::Loop);
        add(w.set, p + "attack_run_end", w.rushEnd);
        add(w.set, p + "ready", kReadyFrame);
        add(w.set, p + "sheathe", w.sheatheEnd);
        add(w.set, p + "run", kRunLastStep, ClipRule::Loop);
        add(w.set, p + "idle_stand", 0, ClipRule::Loop);
        add(w.set, std::string(w.alternateStand), 0);
        // Knockback, stun, death.
        add(w.set, p + "damaged", kKnockbackFrame);
        add(w.set, p + "stun", 0, ClipRule::Loop);
        add(w.set, p + "death", 0);
        for (std::size_t i = 0; i < kDirections.size(); ++i) {
            const std::string d(kDirections[i]);
            add(w.set, p + "attack_blocked_" + d + "_loop", kRecoilLoop, ClipRule::Loop);
            add(w.set, p + "attack_blocked_" + d + "_end", w.recoilEnd[i]);
            add(w.set, p + "attack_" + d, w.attackEnd[i]);
            add(w.set, p + "fast_attack_" + d, w.fastAttackEnd[i]);
            add(w.set, p + "block_" + d + "_start", kGuardRaise);
            add(w.set, p + "block_" + d + "_loop", kGuardHold, ClipRule::Loop);
            add(w.set, p + "block_" + d + "_end", w.guardLowerEnd[i]);
            add(w.set, p + "block_" + d + "_loop2", kGuardHold, ClipRule::Loop);
            add(w.set, p + "parry_" + d, w.parryEnd[i]);
            add(w.set, p + "counter_" + d, w.counterEnd[i]);
        }
        add(w.set, p + "strong_attack_up", w.strongAttackEnd);
        if (w.set == "Sword")
            add(w.set, "sword_strong_attack_up2", w.strongAttackEnd); // the slot start's clip
        add(w.set, p + "evade_attack", w.evadeAttackEnd);
    }
    for (const PlainAttackerRow& m : kPlainAttackerRows) {
        const std::string p(m.prefix);
        add(m.set, p + "idle", 0, ClipRule::Loop);
        add(m.set, p + "ready", kReadyFrame);
        add(m.set, p + "sheathe", m.sheatheEnd);
        add(m.set, p + "idle_stand", 0, ClipRule::Loop);
        add(m.set, p + "stun", 0, ClipRule::Loop);
        add(m.set, p + "damaged", kKnockbackFrame);
        add(m.set, p + "death", 0);
        for (std::size_t i = 0; i < kDirections.size(); ++i) {
            const std::string d(kDirections[i]);
            add(m.set, p + "attack_" + d, m.attackEnd[i]);
            add(m.set, p + "attack_blocked_" + d + "_loop", kRecoilLoop, ClipRule::Loop);
            add(m.set, p + "attack_blocked_" + d + "_end", m.recoilEnd[i]);
        }
        add(m.set, p + "strong_attack_up", m.strongAttackEnd);
        add(m.set, p + "evade_attack", m.evadeAttackLastFrame);
    }
    return uses;
}

} // namespace qorn::packtest
