#pragma once

// What the attack, guard and counter skills differ in from one weapon kind and direction to the next:
// event frames, clips, particles, sounds, camera moves and a few flags. One class per skill kind reads
// its row; every row is registered under its "Battle.Skill.<weapon>.<skill>" name. The names here are
// the whole list the content pack must hold for these skills (the assets test walks them).

#include "data/Enums.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::Battle::Skills {

// A weapon kind as the skill names spell it, and the prefix of its own clips.
struct WeaponKind {
    WeaponType kind = WeaponType::None;
    std::string_view name;       // "Battle.Skill.<name>.attack_left"
    std::string_view clipPrefix; // the Sword plays "sword_" clips
};

inline constexpr std::array<WeaponKind, 4> kWeapons = {{
    {WeaponType::Sword, "Sword", "sword_"},
    {WeaponType::OnehandSword, "OnehandSword", ""},
    {WeaponType::Axe, "Axe", ""},
    {WeaponType::Polearm, "Polearm", ""},
}};

// One swing or guard direction: the skill keys of that direction and what they pair with.
struct Direction {
    std::string_view name; // "left", "right", "up"
    int stance = 0;        // 1 left, 2 up, 3 right
    int hintStance = 0;    // the stance that mirrors it (the two add up to 4)
    std::string_view attack;
    std::string_view fastAttack;
    std::string_view block;
    std::string_view counter;
    int attackCode = 0;     // the code a monster's corrected attack passes to its idle
    int fastAttackCode = 0; // the same for the fast attack
    std::string_view hitParticle;
    // The attacker's recoil when a guard of this direction parries, and its end part that the counter
    // of this direction sends it into: left with right, right with left, up with up.
    std::string_view recoilLoop;
    std::string_view recoilEnd;
};

inline constexpr std::array<Direction, 3> kDirections = {{
    {"left", 1, 3, "attack_left", "fast_attack_left", "block_left", "counter_left", 1, 11, "HitFX_Left",
     "attack_blocked_right_loop", "attack_blocked_right_end"},
    {"right", 3, 1, "attack_right", "fast_attack_right", "block_right", "counter_right", 3, 33, "HitFX_Right",
     "attack_blocked_left_loop", "attack_blocked_left_end"},
    {"up", 2, 2, "attack_up", "fast_attack_up", "block_up", "counter_up", 2, 22, "HitFX_Up",
     "attack_blocked_up_loop", "attack_blocked_up_end"},
}};
inline constexpr std::size_t kLeft = 0;
inline constexpr std::size_t kRight = 1;
inline constexpr std::size_t kUp = 2;

// ---- directional attack ----
struct AttackFrames {
    int BlockFrame01, BlockFrame02, SoundFrame01, EffectFrame01, HitFrame01, EndFrame;
};
// By weapon (kWeapons order), then direction (left, right, up).
inline constexpr std::array<std::array<AttackFrames, 3>, 4> kAttackFrames = {{
    {{{44, 51, 52, 53, 54, 104}, {44, 51, 52, 53, 54, 104}, {42, 51, 50, 52, 53, 100}}},
    {{{46, 53, 54, 55, 56, 108}, {46, 53, 54, 55, 56, 102}, {51, 58, 59, 60, 61, 112}}},
    {{{47, 54, 55, 56, 57, 102}, {46, 53, 54, 55, 56, 102}, {50, 57, 58, 59, 60, 112}}},
    {{{44, 51, 52, 53, 54, 106}, {44, 51, 52, 53, 54, 112}, {44, 51, 52, 53, 54, 106}}},
}};

// ---- fast attack ----
struct FastAttackFrames {
    int BlockFrame01, BlockFrame02, SoundFrame01, EffectFrame01, HitFrame01, UnlockFrame, EndFrame;
};
inline constexpr std::array<std::array<FastAttackFrames, 3>, 4> kFastAttackFrames = {{
    {{{32, 39, 40, 41, 42, 75, 94}, {34, 41, 42, 43, 44, 75, 94}, {29, 36, 37, 38, 39, 75, 88}}},
    {{{34, 41, 42, 43, 44, 75, 96}, {34, 41, 42, 43, 44, 75, 90}, {34, 41, 42, 43, 44, 75, 94}}},
    {{{33, 40, 41, 42, 43, 75, 90}, {35, 42, 43, 44, 45, 75, 92}, {34, 41, 42, 43, 44, 75, 96}}},
    {{{33, 40, 41, 42, 43, 75, 96}, {33, 40, 41, 42, 43, 75, 102}, {34, 41, 42, 43, 44, 75, 96}}},
}};

// ---- strong attack ----
struct StrongAttackRow {
    int Camera01, SoundFrame01, Camera02, TrailFrame, SwingSoundFrame, HitFrame01, UnlockFrame, EndFrame;
    std::string_view chargeParticle;
    std::string_view trailParticle;
    float cameraX, cameraY, cameraZ; // the player camera's added offset at Camera01
    bool shakeAtHit;
    bool slotClip; // a slot start (one parameter) plays the clip with the suffix "2"
};
inline constexpr std::array<StrongAttackRow, 4> kStrongAttackRows = {{
    {1, 70, 85, 88, 82, 92, 126, 138, "Strong_Charge", "StrongTrail_Sword", -1.0f, -0.5f, -1.5f, true, true},
    {1, 50, 59, 66, 68, 70, 106, 118, "Strong_Charge_OneHand", "StrongTrail_OneHand", -1.0f, -0.5f, -1.5f,
     true, false},
    {1, 50, 59, 65, 67, 69, 106, 118, "Strong_Charge_OneHand", "StrongTrail_Axe", 0.0f, 0.0f, -2.5f, false,
     false},
    {1, 50, 80, 86, 88, 90, 150, 162, "Strong_Charge", "StrongTrail_Polearm", -1.0f, -0.5f, -1.5f, true,
     false},
}};

// ---- evade attack ----
struct EvadeAttackRow {
    int Camera01, Camera02, EffectFrame01, BlockFrame01, BlockFrame02, SoundFrame01, HitFrame01, UnlockFrame,
        EndFrame;
    std::string_view dashParticle;
};
inline constexpr std::array<EvadeAttackRow, 4> kEvadeAttackRows = {{
    {1, 87, 94, 98, 104, 103, 106, 142, 154, "Evade_Dash"},
    {1, 87, 89, 94, 101, 103, 104, 142, 154, "Evade_Dash"},
    {1, 87, 80, 94, 101, 103, 104, 142, 154, "Evade_Dash_Axe"},
    {1, 87, 89, 92, 99, 101, 102, 164, 176, "Evade_Dash"},
}};

// ---- guards and their parry ----
struct GuardFrames {
    int blockStartFrame, counterOnFrame, blockLoofFrame, blockEndFrame, parrySoundFrame, parryEffectFrame,
        parryEndFrame;
    // At counterOnFrame of the parry hold the attack goes back with EnableSkill (also shows the slot).
    bool enableOnParryHold;
};
inline constexpr std::array<std::array<GuardFrames, 3>, 4> kGuardFrames = {{
    {{{6, 24, 30, 22, 22, 26, 80, false},
      {6, 24, 30, 22, 22, 26, 80, false},
      {6, 24, 30, 22, 22, 26, 80, false}}},
    {{{6, 24, 30, 22, 22, 23, 80, false},
      {6, 24, 30, 11, 22, 23, 78, false},
      {6, 24, 30, 22, 22, 23, 78, false}}},
    {{{6, 24, 30, 32, 22, 23, 80, true},
      {6, 24, 30, 32, 22, 23, 78, false},
      {6, 24, 30, 32, 22, 23, 80, true}}},
    {{{6, 24, 30, 32, 22, 23, 80, false},
      {6, 24, 30, 32, 22, 23, 78, false},
      {6, 24, 30, 32, 22, 23, 80, false}}},
}};

// ---- counters ----
struct CounterFrames {
    int soundFrame01, effectFrame, soundFrame02, hitFrame, endFrame;
};
inline constexpr int kCounterCameraFrame01 = 1;
inline constexpr int kCounterCameraFrame02 = 20;
inline constexpr std::array<std::array<CounterFrames, 3>, 4> kCounterFrames = {{
    {{{23, 24, 57, 58, 110}, {23, 24, 59, 60, 110}, {23, 24, 64, 65, 112}}},
    {{{23, 24, 64, 65, 110}, {22, 23, 57, 58, 102}, {23, 24, 71, 72, 110}}},
    {{{23, 24, 65, 66, 110}, {22, 23, 64, 65, 110}, {23, 24, 67, 68, 118}}},
    {{{23, 24, 58, 59, 110}, {22, 23, 58, 59, 110}, {23, 24, 67, 68, 112}}},
}};

// Names shared by the four weapon kinds.
namespace Names {
inline constexpr std::string_view kStrongAttack = "strong_attack_up";
inline constexpr std::string_view kEvadeAttack = "evade_attack";
inline constexpr std::string_view kStrongHitParticle = "HitFX_Up";
inline constexpr std::string_view kStrongGroundParticle = "Hit_Ground_Strong";
inline constexpr std::string_view kEvadeDust = "Evade_Dust";
inline constexpr std::string_view kEvadeBody = "Evade_Dash_Body";
inline constexpr std::string_view kEvadeGround = "Hit_Ground_Weak";
inline constexpr std::string_view kEvadeHit = "HitFX_Up";
inline constexpr std::string_view kSparkGuard = "GreatSword_spark_guard";
inline constexpr std::string_view kSparkPull = "GreatSword_spark_pull";
inline constexpr std::string_view kWeaponBone = "Bip001 Prop1";
inline constexpr std::string_view kSpineBone = "Bip001 Spine";
inline constexpr std::array<std::string_view, 2> kAttackVoices = {"voice_attack_01", "voice_attack_02"};
inline constexpr std::string_view kStrongVoice = "captain_strong_attack";
inline constexpr std::string_view kStrongSwing = "QN_sword_attack_2";
inline constexpr std::string_view kCounterSound = "QN_axe_Attack_3";

inline constexpr std::array<std::string_view, 14> kParticles = {"HitFX_Left",
                                                                "HitFX_Right",
                                                                "HitFX_Up",
                                                                "Strong_Charge",
                                                                "Strong_Charge_OneHand",
                                                                "StrongTrail_Sword",
                                                                "StrongTrail_OneHand",
                                                                "StrongTrail_Axe",
                                                                "StrongTrail_Polearm",
                                                                kStrongGroundParticle,
                                                                kEvadeDust,
                                                                "Evade_Dash",
                                                                "Evade_Dash_Axe",
                                                                kEvadeBody};
inline constexpr std::array<std::string_view, 3> kMoreParticles = {kEvadeGround, kSparkGuard, kSparkPull};
inline constexpr std::array<std::string_view, 5> kSounds = {kAttackVoices[0], kAttackVoices[1], kStrongVoice,
                                                            kStrongSwing, kCounterSound};
} // namespace Names

// "<prefix><name>": the clip of a weapon kind.
inline std::string Clip(const WeaponKind& weapon, std::string_view name) {
    std::string clip(weapon.clipPrefix);
    clip += name;
    return clip;
}

// One clip a skill plays and the last event frame it registers on it (0: none).
struct SkillClip {
    std::string clip;
    int lastEventFrame = 0;
    bool loop = false; // held until the skill moves on (guard holds)
};
// Every clip the skills of one weapon kind play.
std::vector<SkillClip> ClipUses(const WeaponKind& weapon);

} // namespace qorn::Battle::Skills
