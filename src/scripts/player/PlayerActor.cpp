/*
 * Sets a player's actor up for battle and reacts to its start and to hits, with one template per
 * step shared by the simulated and the presented side. Init registers the weapon row's states and
 * seeds the numbers, which has to come before OnStartBattle, since that reads chargeType to choose
 * the opening state. The hit callbacks drop a passive's effect and attach the main effect to the
 * opponent, with a number telling which passive it was. The client also adds voice, vibration and
 * camera shake.
 */
#include "scripts/player/PlayerActor.h"

#include "battle/BattleController.h"
#include "battle/Fomula.h"
#include "battle/Function.h"
#include "data/QornEnum.h"
#include "foundation/GlobalValues.h"
#include "foundation/PoolSystem.h"
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerScripts.h"

namespace qorn::Battle::Player {

namespace {

const InternedName kPreviousStance("previousStance");
const InternedName kStance("stance");
const InternedName kChargeType("chargeType");
constexpr std::string_view kMain = "main";

// The effect goes on the opponent, with the actor passed along, and nothing happens when there is
// no opponent. Callers detach the running buff first, then pass 1 for battle_acceleration, 2 for
// weakness_capture or 3 for elasticity.
template <class A>
void RestartPassiveTimer(A& actor, int which) {
    if (auto target = Ops::Target(actor))
        target->AttachEffect(actor, kMain, ScriptParams{ScriptValue(which)});
}

} // namespace

template <class A>
void PlayerActor::InitOn(A& actor) {
    for (std::string_view key : kStateKeys)
        actor.RegisterState(key, ClassName(row_, key));
    actor.SetNumber(kPreviousStance, 2.0);
    // The stance held must match the one last shown, or the first idle would take the stance-change
    // branch (and its rage cost) on every entry.
    actor.SetNumber(kStance, 2.0);
    Function::SaveStatusAll(actor);
    // StartOn tests for exactly this value, so the battle opens with charge_end unless something
    // changes the number in between.
    actor.SetNumber(kChargeType, 2.0);
    actor.SetNumber(row_.flag, 1.0);
}

void PlayerActor::Init(ServerActor& owner) {
    ActorScript::Init(owner);
    InitOn(owner);
    if (owner.isGame() && owner.gameMode() == GameMode::PVP)
        Fomula::CalculatePvpStats(owner);
}

void PlayerActor::Init(ClientActor& owner) {
    ActorScript::Init(owner);
    InitOn(owner);
    // The presented stats are rescaled like the simulated ones, so what is shown matches what is decided.
    if (owner.isGame() && owner.gameMode() == GameMode::PVP)
        Fomula::CalculatePvpStats(owner);
    if (owner.isGame()) {
        PoolSystem::LoadParticle(Names::kAttackParticle);
    } else {
        PoolSystem::LoadParticle(Names::kFootstep);
        PoolSystem::LoadSound(Names::kFootstep);
    }
}

template <class A>
void PlayerActor::StartOn(A& actor) {
    if (actor.GetNumber(kChargeType) == 2.0)
        actor.ChangeState("charge_end");
    if (Ops::IsPlayer(actor) && Ops::HasPassive(actor, 500)) {
        // The first value is assigned on top of a fixed 2000, not accumulated, so 500 gives 2500
        // however often this runs. The second is rage handed out at once.
        const AbilityValues values = Ops::Passive(actor, 500);
        // Process-wide and kept for later battles on purpose.
        GlobalValues::rageRecoveryAmount = static_cast<float>(values[0] + 2000.0);
        actor.AddRagePoint(static_cast<float>(values[1]));
    }
    if (auto target = Ops::Target(actor))
        target->AttachEffect(actor, kMain);
}

void PlayerActor::OnStartBattle() {
    if (Client())
        StartOn(*client_owner_);
    else
        StartOn(*server_owner_);
}

template <class A>
void PlayerActor::HitOn(A& actor, DamageType damageType) {
    if (!Ops::IsPlayer(actor) || !Ops::HasPassive(actor, 505) ||
        !QornEnum::Has(damageType, DamageType::Critical))
        return;
    actor.DetachEffect("weakness_capture");
    RestartPassiveTimer(actor, 2);
}

void PlayerActor::OnHitDamage(DamageType damageType, int) {
    if (Client())
        HitOn(*client_owner_, damageType);
    else
        HitOn(*server_owner_, damageType);
}

template <class A>
void PlayerActor::TakeOn(A& actor, DamageType damageType) {
    if (!Ops::IsPlayer(actor))
        return;
    // Either flag counts as a strike. The two passives below are tested apart, so one blow can
    // restart both.
    const bool struck =
        QornEnum::Has(damageType, DamageType::Hit) || QornEnum::Has(damageType, DamageType::Penetration);
    if (struck && Ops::HasPassive(actor, 504)) {
        actor.DetachEffect("battle_acceleration");
        RestartPassiveTimer(actor, 1);
    }
    // The same trigger for every weapon kind: a miss is never reported to the victim.
    if (struck && Ops::HasPassive(actor, 506)) {
        actor.DetachEffect("elasticity");
        RestartPassiveTimer(actor, 3);
    }
}

void PlayerActor::OnTakeDamage(DamageType damageType, int) {
    if (!Client()) {
        TakeOn(*server_owner_, damageType);
        return;
    }
    ClientActor& actor = *client_owner_;
    TakeOn(actor, damageType);
    if (QornEnum::Has(damageType, DamageType::Hit)) {
        // The upper bound is exclusive, so pick is 1 to 3 and the index 0 to 2.
        const int pick = Ops::RandomRange(actor, 1, 4);
        Function::SpawnSound(Names::kDamagedVoices[static_cast<std::size_t>(pick - 1)]);
    }
    // The voice above can play for any actor with this script, but vibration and shake are kept
    // for the player, and a Fake blow causes neither.
    if (!actor.isPlayer() || QornEnum::Has(damageType, DamageType::Fake))
        return;
    if (QornEnum::Has(damageType, DamageType::Defence)) {
        BattleController::OnVibrate(0.1f);
        Function::CameraShake(1, 0.3f, 0.5f);
    } else {
        BattleController::OnVibrate(0.5f);
        Function::CameraShake(1, 1.0f, 0.8f);
    }
}

} // namespace qorn::Battle::Player
