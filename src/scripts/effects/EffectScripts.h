#pragma once

// The effect scripts: four templates (attack buff, damage reduction, rate buff, periodic) over tables
// of their members, the passive driver "main" and the single effects "shock", "stun" and "wrist_slap".
// Every script serves both battle sides; what it adds to an actor it keeps a running total of and
// takes back exactly that when it ends.

#include "battle/Ability.h"
#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"

#include <array>
#include <string_view>

namespace qorn::Battle::Effects {

// The base of the effect scripts: runs one step on the side the script was made for, with the caster,
// the carrier and the effect record of that side.
class EffectScript : public ActorEffectScript {
public:
    void Enter(const ScriptParams&) override {}
    void Exit() override {}
    void Update(float) override {}
    void Reapply(const ScriptParams&) override {}

protected:
    template <class F>
    void OnSide(F&& step) {
        if (Client())
            step(*client_owner_, *client_target_, *client_effect_);
        else
            step(*server_owner_, *server_target_, *server_effect_);
    }
};

// ---- attack buff ----

struct AttackBuffRow {
    std::string_view name;
    int countMax;
    float duration;
    // A fixed duration: the parameters are the two amounts only.
    bool fixedDuration;
};
inline constexpr std::array<AttackBuffRow, 7> kAttackBuffRows = {{
    {"battle_acceleration", 3, 99999.0f, true},
    {"battle_sense", 5, 2.0f, false},
    {"knowledge_battle_1_polearm", 1, 2.0f, false},
    {"knowledge_battle_1_axe", 1, 2.0f, false},
    {"knowledge_battle_1_sword", 1, 2.0f, false},
    {"knowledge_battle_1_onehand_sword", 1, 2.0f, false},
    {"reinforce_attack", 1, 2.0f, false},
}};

// Raises the carrier's effect layer of attack power and its attack factor per stack.
class AttackBuffEffect final : public EffectScript {
public:
    explicit AttackBuffEffect(const AttackBuffRow& row)
        : countMax(row.countMax)
        , row_(row) {}
    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams&) override { Apply(1); }
    void Exit() override;
    void Apply(int count);

    const int countMax;
    int amount1 = 0;
    float amount2 = 0.0f;
    int added1 = 0;
    float added2 = 0.0f;

private:
    const AttackBuffRow& row_;
};

// ---- damage reduction ----

inline constexpr std::array<std::string_view, 5> kDamageReductionNames = {
    "knowledge_battle_2_polearm", "knowledge_battle_2_axe", "knowledge_battle_2_sword",
    "knowledge_battle_2_onehand_sword", "reinforce_defense"};

// Lowers the carrier's damage factor per stack.
class DamageReductionEffect final : public EffectScript {
public:
    static constexpr float kDuration = 2.0f;

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams&) override { Apply(1); }
    void Exit() override;
    void Apply(int count);

    const int countMax = 1;
    float amount = 0.0f;
    float added = 0.0f;
};

// ---- rate buff ----

struct RateBuffRow {
    std::string_view name;
    std::string_view numberKey; // read by the attack roll while the effect is on
};
inline constexpr std::array<RateBuffRow, 2> kRateBuffRows = {{
    {"elasticity", "evadeRate"},
    {"weakness_capture", "criticalRate"},
}};

// Sets a rate number of the carrier to stacks times its amount while attached.
class RateBuffEffect final : public EffectScript {
public:
    static constexpr float kDuration = 999999.0f;

    explicit RateBuffEffect(const RateBuffRow& row);
    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams&) override { Apply(1); }
    void Exit() override;
    void Apply(int count);

    const int countMax = 1;
    int amount1 = 0;

private:
    InternedName key_;
};

// ---- periodic ----

// The first tick falls at this much effect time, each later one a second after the last.
inline constexpr float kFirstTick = 0.9f;
inline constexpr float kTickInterval = 1.0f;

// Damage over time, dealt by the simulation side.
class BleedingEffect final : public EffectScript {
public:
    static constexpr float kDuration = 2.0f;

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams& parameters) override;
    void Update(float deltaTime) override;

    float tickTime = 0.0f;
    const int maxCount = 1;
    int per = 0;
    int amount = 0;
    int damage1 = 0;
};

// A heal over time from the battle consumable.
class ReinforceRecoveryEffect final : public EffectScript {
public:
    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams& parameters) override;
    void Update(float deltaTime) override;

    float tickTime = 0.0f;
    int amount1 = 0;
    int amountTotal = 0;
};

// The last stand: a lower damage factor for the caster and heals over five seconds.
class SurvivalInstinctEffect final : public EffectScript {
public:
    static constexpr float kDuration = 5.0f;

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams&) override { Apply(1); }
    void Update(float deltaTime) override;
    void Exit() override;
    void Apply(int count);

    float tickTime = 0.0f;
    const int countMax = 1;
    float amount1 = 0.0f;
    int amount2 = 0;
    float added1 = 0.0f;
};

// ---- single effects ----

// The passive driver: lives on the opponent for the whole battle and grants its caster, the player,
// the timed buffs of passives 504, 505 and 506.
class MainEffect final : public EffectScript {
public:
    static constexpr float kDuration = 999999.0f;
    static constexpr float kCheckInterval = 0.1f;

    struct Timer {
        int passive;
        std::string_view grant;
        AbilityValues values; // empty when the caster lacks the passive
        float time = 0.0f;
    };

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams& parameters) override;
    void Update(float deltaTime) override;

    float tickTime = 0.0f;
    // 504, 505, 506 in that order; a reapplication's parameter 1, 2, 3 selects one.
    std::array<Timer, 3> timers = {{{504, "battle_acceleration", {}, 0.0f},
                                    {505, "weakness_capture", {}, 0.0f},
                                    {506, "elasticity", {}, 0.0f}}};
};

// Stacks gathered by the player's landed hits; at the limit it stuns the player's opponent.
class ShockEffect final : public EffectScript {
public:
    static constexpr float kDuration = 99999.0f;

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams& parameters) override;
    void Apply(int count);

    const int countMax = 100;
    int amount = 0; // the stun's damage factor increase, in hundredths
};

// Holds the carrier in "stun" and raises the damage it takes.
class StunEffect final : public EffectScript {
public:
    static constexpr float kDuration = 4.0f;

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams&) override { Apply(1); }
    void Exit() override;
    void Apply(int count);

    const int countMax = 1;
    float amount = 0.0f;
    float added = 0.0f;
};

// Lowers the carrier's attack power and attack factor for a short time.
class WristSlapEffect final : public EffectScript {
public:
    static constexpr float kDuration = 2.0f;

    void Enter(const ScriptParams& parameters) override;
    void Reapply(const ScriptParams&) override { Apply(1); }
    void Exit() override;
    void Apply(int count);

    const int countMax = 1;
    int damage1 = 0;
    float damage2 = 1.0f;
    // Taken from the base layer so far; the base layer never goes below 0, so this is what comes back.
    int added1 = 0;
    float added2 = 0.0f;
    int dump = 0; // the part of the decrease the base layer could not give
};

// Every sound the effects play.
namespace Names {
inline constexpr std::string_view kDebuffSound = "Debuff";
inline constexpr std::array<std::string_view, 1> kSounds = {kDebuffSound};
} // namespace Names

void RegisterEffectScripts();

} // namespace qorn::Battle::Effects
