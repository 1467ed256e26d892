/*
 * Gives each actor operation one overload for ServerActor and one for ClientActor, so a template
 * picks the right one at compile time from the type it is given. The functions hold no state and
 * mostly forward to a field, a method or PassiveSkill; the random draws also choose a generator. A
 * new operation needs both overloads, with arguments and results that the same calling code
 * accepts, or a template used on both sides will not compile.
 */
#pragma once

// The few places where the simulated and the presented actor spell one operation differently, so that
// a script step that is the same on both sides is written once, as a template over the actor type.

#include "battle/Ability.h"
#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "engine/base/Random.h"

namespace qorn::Battle::Ops {

// ---- simulation side ----
inline bool IsPlayer(const ServerActor& actor) {
    return actor.isPlayer;
}
inline int Hp(const ServerActor& actor) {
    return actor.hp();
}
inline ServerSkillController& Skills(ServerActor& actor) {
    return actor.skillController;
}
// The opponent, held for the length of the caller's step.
inline std::shared_ptr<ServerActor> Target(const ServerActor& actor) {
    return actor.GetTarget();
}
inline void SetAnimationSpeed(ServerActor& actor, float value) {
    actor.animationSpeed = value;
}
inline int AttackPowerBase(const ServerActor& actor) {
    return actor.attackPowerBase();
}
inline void SetAttackPowerBase(ServerActor& actor, int value) {
    actor.SetAttackPowerBase(value);
}
inline void AddAttackPowerEffect(ServerActor& actor, int delta) {
    actor.AddStat(ServerActor::Layer::Effect, ServerActor::Stat::AttackPower, delta);
}
inline bool HasPassive(const ServerActor& actor, int id) {
    return PassiveSkill::IsExist(actor, id);
}
inline AbilityValues Passive(const ServerActor& actor, int id) {
    return PassiveSkill::GetAbilityStats(actor, id);
}
// Draws from the simulator's own generator, or from the shared Simulation stream when the actor
// has no simulator.
inline float RandomRange(ServerActor& actor, float low, float high) {
    if (actor.simulator)
        return actor.simulator->random().Range(low, high);
    return engine::GetRandom(engine::RandomStream::Simulation).Range(low, high);
}
// The upper bound is left out: 1 and 4 give 1, 2 or 3. Both bounds must have the same type, since
// a call with one int and one float is ambiguous and does not compile.
inline int RandomRange(ServerActor& actor, int low, int highExclusive) {
    if (actor.simulator)
        return actor.simulator->random().Range(low, highExclusive);
    return engine::GetRandom(engine::RandomStream::Simulation).Range(low, highExclusive);
}

// ---- presentation side ----
inline bool IsPlayer(const ClientActor& actor) {
    return actor.isPlayer();
}
inline int Hp(const ClientActor& actor) {
    return actor.hp;
}
inline ClientSkillController& Skills(ClientActor& actor) {
    return *actor.skillController;
}
// A plain pointer where the simulation gives a shared_ptr; both work in an if that declares the
// target, which is how callers handle having no opponent.
inline ClientActor* Target(const ClientActor& actor) {
    return actor.GetTarget();
}
inline void SetAnimationSpeed(ClientActor& actor, float value) {
    actor.SetAnimationSpeed(value);
}
inline int AttackPowerBase(const ClientActor& actor) {
    return actor.GetStat(ClientActor::Layer::Base, ClientActor::Stat::AttackPower);
}
inline void SetAttackPowerBase(ClientActor& actor, int value) {
    actor.SetStat(ClientActor::Layer::Base, ClientActor::Stat::AttackPower, value);
}
inline void AddAttackPowerEffect(ClientActor& actor, int delta) {
    actor.AddStat(ClientActor::Layer::Effect, ClientActor::Stat::AttackPower, delta);
}
inline bool HasPassive(const ClientActor& actor, int id) {
    return PassiveSkill::IsExist(actor, id);
}
inline AbilityValues Passive(const ClientActor& actor, int id) {
    return PassiveSkill::GetAbilityStats(actor, id);
}
// The actor is unused: presented rolls have a stream of their own, so they do not use up draws of
// the simulation.
inline float RandomRange(ClientActor&, float low, float high) {
    return engine::GetRandom(engine::RandomStream::Presentation).Range(low, high);
}
inline int RandomRange(ClientActor&, int low, int highExclusive) {
    return engine::GetRandom(engine::RandomStream::Presentation).Range(low, highExclusive);
}

} // namespace qorn::Battle::Ops
