#pragma once

// What the player's state scripts differ in from one weapon kind to the next: clips, event frames,
// speeds. One row per weapon kind; every script class reads its row and is registered once per kind.
// The clip, particle and sound names here are the whole list the content pack must hold for these
// scripts (the assets test walks them).

#include "data/Enums.h"

#include <array>
#include <string_view>

namespace qorn::Battle::Player {

struct WeaponRow {
    WeaponType kind = WeaponType::None;
    std::string_view name; // as in the class names: "Battle.Player.<name>.idle"
    std::string_view flag; // the actor number set to 1 on every actor of this weapon kind
    // Quirks of the one-handed sword: the opening strike keeps the slots as they are and recognises the
    // opponent by its pattern number rather than its weapon flag.
    bool onehand = false;

    // opening rush
    std::string_view runLoopClip;
    std::string_view strikeClip;
    int soundFrame01 = 0;
    int hitFrame = 0;
    int endFrame = 0;

    // out of battle
    std::string_view readyClip;
    std::string_view sheatheClip;
    int sheatheEndFrame = 0;
    std::string_view runClip;
    float runSpeed = 0.0f;
    float runTurnRate = 0.0f;
    std::string_view standClip;
    std::string_view standAltClip;
    float standFade = 0.0f;
    float standCycle = 0.0f;

    // knockback, stun, death
    std::string_view knockbackClip;
    std::string_view stunClip;
    std::string_view deathClip;

    // blocked recoil: clip names are the state key behind this prefix
    std::string_view recoilClipPrefix;
    int recoilUpEndFrame = 0;
    float recoilUpSpeed = 0.0f;
};

inline constexpr int kRecoilEndFrame = 88;
inline constexpr float kRecoilSpeed = 1.2888889f;

inline constexpr std::array<WeaponRow, 4> kWeaponRows = {{
    {WeaponType::Sword,
     "Sword",
     "sword",
     false,
     "sword_attack_run_loop",
     "sword_attack_run_end",
     43,
     45,
     104,
     "sword_ready",
     "sword_sheathe",
     94,
     "sword_run",
     5.44f,
     20.0f,
     "sword_idle_stand",
     "sword_nonbattleidle",
     0.1f,
     12.9f,
     "sword_damaged",
     "sword_stun",
     "sword_death",
     "sword_",
     kRecoilEndFrame,
     kRecoilSpeed},
    {WeaponType::OnehandSword,
     "OnehandSword",
     "onehand_sword",
     true,
     "attack_run_loop",
     "attack_run_end",
     37,
     38,
     88,
     "ready",
     "sheathe",
     94,
     "run",
     6.4f,
     10.0f,
     "idle_stand",
     "idle_stand2",
     0.1f,
     12.9f,
     "damaged",
     "stun",
     "death",
     "",
     kRecoilEndFrame,
     kRecoilSpeed},
    {WeaponType::Axe,
     "Axe",
     "axe",
     false,
     "attack_run_loop",
     "attack_run_end",
     37,
     39,
     88,
     "ready",
     "sheathe",
     76,
     "run",
     5.44f,
     20.0f,
     "idle_stand",
     "idle_stand2",
     0.5f,
     14.766666f,
     "damaged",
     "stun",
     "death",
     "",
     82,
     1.1555556f},
    {WeaponType::Polearm,
     "Polearm",
     "polearm",
     false,
     "attack_run_loop",
     "attack_run_end",
     44,
     46,
     104,
     "ready",
     "sheathe",
     76,
     "run",
     5.44f,
     20.0f,
     "idle_stand",
     "idle_stand2",
     0.5f,
     13.0f,
     "damaged",
     "stun",
     "death",
     "",
     kRecoilEndFrame,
     kRecoilSpeed},
}};

// The row of a weapon kind; nothing for None and Max.
inline const WeaponRow* FindWeaponRow(WeaponType kind) {
    for (const WeaponRow& row : kWeaponRows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// The recoil directions: state keys and the fast attack that may answer a counter at the end.
struct RecoilDirection {
    std::string_view loopKey;
    std::string_view endKey;
    std::string_view fastAttack;
    bool up = false;
};
inline constexpr std::array<RecoilDirection, 3> kRecoilDirections = {{
    {"attack_blocked_left_loop", "attack_blocked_left_end", "fast_attack_left", false},
    {"attack_blocked_right_loop", "attack_blocked_right_end", "fast_attack_right", false},
    {"attack_blocked_up_loop", "attack_blocked_up_end", "fast_attack_up", true},
}};

// Names shared by the four weapon kinds.
namespace Names {
// The stance idle, by stance 1 (left), 2 (up), 3 (right).
inline constexpr std::array<std::string_view, 3> kIdleClips = {"idle_left", "idle_up", "idle_right"};
inline constexpr std::array<std::string_view, 6> kTransitionClips = {
    "idle_left_trans_up",  "idle_left_trans_right", "idle_up_trans_left",
    "idle_up_trans_right", "idle_right_trans_up",   "idle_right_trans_left"};
inline constexpr std::string_view kReadyIdleClip = "idle_up";

inline constexpr std::string_view kAttackParticle = "sword_attack_1"; // warmed for a battle
inline constexpr std::string_view kFootstep = "footstep";             // particle and sound of the hub
inline constexpr std::string_view kStrikeParticle = "HitFX_Up";
inline constexpr std::array<std::string_view, 3> kDamagedVoices = {"voice_damaged_01", "voice_damaged_02",
                                                                   "voice_damaged_04"};
inline constexpr std::array<std::string_view, 3> kStrikeVoices = {"voice_damaged_03", "voice_damaged_05",
                                                                  "voice_damaged_06"};

inline constexpr std::array<std::string_view, 3> kParticles = {kAttackParticle, kFootstep, kStrikeParticle};
inline constexpr std::array<std::string_view, 7> kSounds = {
    kFootstep,        kDamagedVoices[0], kDamagedVoices[1], kDamagedVoices[2],
    kStrikeVoices[0], kStrikeVoices[1],  kStrikeVoices[2]};
} // namespace Names

} // namespace qorn::Battle::Player
