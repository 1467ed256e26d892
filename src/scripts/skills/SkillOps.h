#pragma once

// Shared steps of the skill scripts, written once over either battle side's actor.

#include "battle/ClientActor.h"
#include "battle/ScriptParams.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "battle/SkillFunction.h"
#include "foundation/GlobalValues.h"
#include "scripts/player/ActorOps.h"
#include "scripts/skills/SkillScripts.h"

#include <memory>
#include <optional>

namespace qorn::Battle::Skills {

inline const InternedName kStance("stance");
inline const InternedName kPreviousStance("previousStance");
inline const InternedName kHardMode("hardMode");
inline const InternedName kEvadeBlock("evadeBlock");
inline const InternedName kCounterDelay("counterDelay");
inline const InternedName kStaminaNumber("stamina");

// The opponent a blow or a reaction may concern: none without a target, or when the target has left
// the actor's battle (it may still be held elsewhere).
inline std::shared_ptr<ServerActor> Opponent(const ServerActor& actor) {
    std::shared_ptr<ServerActor> target = actor.GetTarget();
    if (!target)
        return nullptr;
    if (actor.simulator && actor.simulator->FindActor(target->remoteId) != target)
        return nullptr;
    return target;
}
// The presented opponent reads as none once its object is gone.
inline ClientActor* Opponent(const ClientActor& actor) {
    return actor.GetTarget();
}

template <class A>
void AddAbilityAttackPower(A& actor, int delta) {
    actor.AddStat(A::Layer::Ability, A::Stat::AttackPower, delta);
}

template <class A>
void RageBoost::Apply(A& actor) {
    action501 = false;
    if (!Ops::IsPlayer(actor) || !Ops::HasPassive(actor, 501))
        return;
    p501 = Ops::Passive(actor, 501);
    if (actor.ragePoint / GlobalValues::rageMax > static_cast<float>(p501[0]) / 100.0f) {
        action501 = true;
        AddAbilityAttackPower(actor, static_cast<int>(p501[1]));
        actor.attackFactor += static_cast<float>(p501[2] / 100.0);
    }
}

template <class A>
void RageBoost::Undo(A& actor) {
    if (!action501)
        return;
    action501 = false;
    AddAbilityAttackPower(actor, -static_cast<int>(p501[1]));
    actor.attackFactor -= static_cast<float>(p501[2] / 100.0);
}

// The cost row of a skill; nothing for a name the table lacks.
inline std::optional<SkillCost> Pair(std::string_view rowName) {
    return SkillFunction::Row(rowName);
}

} // namespace qorn::Battle::Skills
