#pragma once

// The attack, guard and counter skills of the four weapon kinds. Each class serves every weapon kind
// and direction over its row and both battle sides: the simulation side applies the rules, the
// presentation side plays clips, particles, sounds, camera moves and HUD hints.

#include "battle/Ability.h"
#include "battle/ScriptBase.h"
#include "engine/core/Object.h"
#include "scripts/skills/SkillRows.h"

#include <string>

namespace engine {
class GameObject;
}

namespace qorn::Battle::Skills {

// The passive 501 boost: applied at entry while the player's rage share is above the ability's
// threshold, taken back exactly at exit.
struct RageBoost {
    bool action501 = false;
    AbilityValues p501;

    template <class A>
    void Apply(A& actor);
    template <class A>
    void Undo(A& actor);
};

// The player's passives 100 ("wrist_slap" on the target) and 101 ("shock" on itself) that a landed
// directional or fast attack attaches; read when the skill is set up.
struct HitPassives {
    double duration = 0.0, value1 = 0.0, value2 = 0.0; // "wrist_slap" of passive 100
    double p3_v1 = 0.0, p3_v2 = 0.0;                   // "shock" of passive 101

    template <class A>
    void Read(A& actor);
    void Attach(ServerActor& actor, ServerActor& target) const;
};

class SkillScript : public ActorStateScript {
public:
    SkillScript(const WeaponKind& weapon, const Direction& direction)
        : weapon_(weapon)
        , direction_(direction) {}

    void Update(float) override {}
    void OnTakeDamage(DamageType, int) override {}

    const WeaponKind& weapon() const { return weapon_; }
    const Direction& direction() const { return direction_; }

protected:
    const WeaponKind& weapon_;
    const Direction& direction_;
};

// "attack_left", "attack_right", "attack_up".
class DirectionalAttack final : public SkillScript {
public:
    DirectionalAttack(const WeaponKind& weapon, const Direction& direction, const AttackFrames& frames);

    using SkillScript::InitSkill;
    void InitSkill(ClientSkill& skill) override;
    void InitSkill(ServerSkill& skill) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    double damage = 0.0;
    bool block = false;
    const int BlockFrame01, BlockFrame02, SoundFrame01, EffectFrame01, HitFrame01, EndFrame;
    HitPassives passives;
    RageBoost boost;
    const std::string clip;
};

// "fast_attack_left", "fast_attack_right", "fast_attack_up".
class FastAttack final : public SkillScript {
public:
    static constexpr double kStamina = 1000.0;

    FastAttack(const WeaponKind& weapon, const Direction& direction, const FastAttackFrames& frames);

    using SkillScript::InitSkill;
    void InitSkill(ClientSkill& skill) override;
    void InitSkill(ServerSkill& skill) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    // The monster's swing speed: its hit lands 0.5 s after the start.
    float MonsterSpeed() const { return static_cast<float>(HitFrame01) / 30.0f; }

    double damage = 0.0;
    bool block = false;
    const int EndFrame, UnlockFrame, HitFrame01, BlockFrame01, BlockFrame02, SoundFrame01, EffectFrame01;
    const double stamina = kStamina;
    HitPassives passives;
    RageBoost boost;
    double stance = 0.0; // the actor's stance at entry
    const std::string clip;
};

// "strong_attack_up".
class StrongAttack final : public SkillScript {
public:
    static constexpr double kStamina = 2000.0;

    StrongAttack(const WeaponKind& weapon, const StrongAttackRow& row);

    using SkillScript::InitSkill;
    void InitSkill(ClientSkill& skill) override;
    void InitSkill(ServerSkill& skill) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    double damage = 0.0;
    const double stamina = kStamina;
    const StrongAttackRow& row;
    double p300_1 = 0.0, p300_2 = 0.0;
    double p301_1 = 0.0, p301_2 = 0.0, p301_3 = 0.0;
    double p302_1 = 0.0, p302_2 = 0.0, p302_3 = 0.0;
    double addDamage = 0.0;
    double addAttackFactor = 1.0;
    RageBoost boost;
    // Presentation side: the trail on the attacker and the ground particle on the target of this run.
    engine::Handle<engine::GameObject> P;
    engine::Handle<engine::GameObject> P2;

private:
    template <class A>
    void ReadPassives(A& actor);
    std::string_view ClipFor(const ScriptParams& parameters) const;
    const std::string clip_;
    const std::string slotClip_;
};

// "evade_attack".
class EvadeAttack final : public SkillScript {
public:
    static constexpr double kStamina = 500.0;

    EvadeAttack(const WeaponKind& weapon, const EvadeAttackRow& row);

    using SkillScript::InitSkill;
    void InitSkill(ClientSkill& skill) override;
    void InitSkill(ServerSkill& skill) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    double damage = 0.0;
    bool block = false;
    const EvadeAttackRow& row;
    const double stamina = kStamina;
    RageBoost boost;
    const std::string clip;
};

// "block_left", "block_right", "block_up", with the parry branch (entered with the parameter 10).
class Guard final : public SkillScript {
public:
    static constexpr double kStamina = 1000.0;
    static constexpr int kParryBranch = 10;

    Guard(const WeaponKind& weapon, const Direction& direction, const GuardFrames& frames);

    using SkillScript::InitSkill;
    void InitSkill(ClientSkill& skill) override;
    void InitSkill(ServerSkill& skill) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;
    void OnTakeDamage(DamageType damageType, int amount) override;

    const int counterOnFrame, blockStartFrame, blockLoofFrame, blockEndFrame, parrySoundFrame,
        parryEffectFrame, parryEndFrame;
    const bool enableOnParryHold;
    const double stamina = kStamina;
    bool action = false; // parried since the last normal entry
    void (Guard::*event0)(int) = nullptr;
    engine::Handle<engine::GameObject> P;  // presentation side: the guard spark on the opponent
    engine::Handle<engine::GameObject> P2; // presentation side: the pull spark on the opponent
    double p201_1 = 0.0, p201_2 = 0.0, p201_3 = 0.0;

    void eventBlock01(int frame);
    void eventBlock02(int frame);
    void eventBlock03(int frame);
    void eventBlock10(int frame);
    void eventBlock11(int frame);

private:
    template <class A>
    void ReadPassives(A& actor);
    template <class A>
    void EnterNormal(A& actor);
    template <class A>
    void EnterParry(A& actor);
    const std::string raiseClip_, holdClip_, lowerClip_, parryHoldClip_, parryClip_;
};

// "counter_left", "counter_right", "counter_up".
class Counter final : public SkillScript {
public:
    static constexpr int kRageRequirement = 5;

    Counter(const WeaponKind& weapon, const Direction& direction, const CounterFrames& frames);

    using SkillScript::InitSkill;
    void InitSkill(ClientSkill& skill) override;
    void InitSkill(ServerSkill& skill) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    double damage = 0.0;
    double p102_v1 = 0.0, p102_v2 = 0.0; // "shock" of passive 200
    RageBoost boost;
    engine::Handle<engine::GameObject> P2; // presentation side: the spark of this run
    void (Counter::*event0)(int) = nullptr;
    const int soundFrame01, effectFrame, soundFrame02, hitFrame, endFrame, cameraFrame01, cameraFrame02;
    const bool resetSpeedAtExit; // the Axe's upward counter
    const std::string clip;

    void eventBlock21(int frame);

private:
    template <class A>
    void ReadPassives(A& actor);
};

// "Battle.Skill.<weapon>.<skill>".
std::string ClassName(const WeaponKind& weapon, std::string_view skill);

// Binds the 56 skill scripts of the four weapon kinds.
void RegisterSkillScripts();

} // namespace qorn::Battle::Skills
