// The guards: raise, hold, give the attack back to its slot, lower, back to "idle"; and the parry: a
// raised guard answers every report but an exactly penetrating one, once per raising, by sending the
// opponent into its recoil and re-entering itself as the parry branch, which offers the counter.

#include "ai/FSM.h"

#include "battle/BattleController.h"
#include "battle/Function.h"
#include "scripts/skills/SkillOps.h"
#include <type_traits>

namespace qorn::Battle::Skills {

namespace {

constexpr int kCounterReaction = 5;

void Despawn(engine::Handle<engine::GameObject>& particle) {
    if (particle)
        Function::DespawnParticle(particle);
    particle = nullptr;
}

} // namespace

// The five clips follow the two ways through the class. A normal entry raises, holds and lowers,
// driven by eventBlock01, eventBlock02 and eventBlock03; the parry branch plays its own hold and
// then the parry clip, driven by eventBlock10 and eventBlock11. A block named "block_up" would
// build its raise clip from "block_up_start".
Guard::Guard(const WeaponKind& weapon, const Direction& direction, const GuardFrames& frames)
    : SkillScript(weapon, direction)
    , counterOnFrame(frames.counterOnFrame)
    , blockStartFrame(frames.blockStartFrame)
    , blockLoofFrame(frames.blockLoofFrame)
    , blockEndFrame(frames.blockEndFrame)
    , parrySoundFrame(frames.parrySoundFrame)
    , parryEffectFrame(frames.parryEffectFrame)
    , parryEndFrame(frames.parryEndFrame)
    , enableOnParryHold(frames.enableOnParryHold)
    , raiseClip_(Clip(weapon, std::string(direction.block) + "_start"))
    , holdClip_(Clip(weapon, std::string(direction.block) + "_loop"))
    , lowerClip_(Clip(weapon, std::string(direction.block) + "_end"))
    , parryHoldClip_(Clip(weapon, std::string(direction.block) + "_loop2"))
    , parryClip_(Clip(weapon, "parry_" + std::string(direction.name))) {}

// A non-empty list for passive 201 has to hold three values. The third is a percentage: 25 is
// stored as 0.25.
template <class A>
void Guard::ReadPassives(A& actor) {
    if (const AbilityValues v = Ops::Passive(actor, 201); !v.empty()) {
        p201_1 = v[0];
        p201_2 = v[1];
        p201_3 = v[2] / 100.0;
    }
}

// Setup is told the stamina, but entering the guard takes nothing; OnTakeDamage charges it when a
// hit is answered.
void Guard::InitSkill(ClientSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(direction_.block))
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(stamina), true);
    ReadPassives(*skill.owner);
}

void Guard::InitSkill(ServerSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(direction_.block))
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(stamina), true);
    ReadPassives(skill.owner);
}

void Guard::Enter(const ScriptParams& parameters) {
    auto enter = [&](auto& actor) {
        // The guard counts as raised from the first moment, so a hit that lands during the raise
        // clip can already be parried.
        actor.defensivePostureCount = 1;
        actor.SetNumber(kPreviousStance, direction_.stance);
        // A slot start's weapon type reads as 0 and the idles pass nothing: both are normal entries.
        if (parameters.ToInt(0) == kParryBranch)
            EnterParry(actor);
        else
            EnterNormal(actor);
    };
    if (Client())
        enter(*client_owner_);
    else
        enter(*server_owner_);
}

template <class A>
void Guard::EnterNormal(A& actor) {
    // Called on this path and not in EnterParry, so a parry does not reset the block's cooldown a
    // second time.
    Ops::Skills(actor).ResetCooldown(direction_.block);
    Ops::Skills(actor).Lock();
    actor.StopAnimation();
    // Cleared here and not in EnterParry. That limits the guard to one answer per raising: after a
    // parry action is still true, and OnTakeDamage returns.
    action = false;
    actor.PlayAnimation(raiseClip_);
    // The constexpr test keeps the client's calls, such as isPlayer(), out of the server
    // instantiation, where isPlayer is a plain member.
    if constexpr (std::is_same_v<A, ClientActor>) {
        P = nullptr;
        P2 = nullptr;
        const ClientActor* target = Opponent(actor);
        if (actor.isPlayer() && target && target->GetNumber(kHardMode) == 0.0)
            BattleController::HighlightSlot(0, 0.5f);
    }
    actor.SetAnimationEvent({blockStartFrame});
    Ops::SetAnimationSpeed(actor, 1.0f);
    event0 = &Guard::eventBlock01;
}

template <class A>
void Guard::EnterParry(A& actor) {
    Ops::Skills(actor).Lock();
    actor.StopAnimation();
    actor.PlayAnimation(parryHoldClip_);
    // Offers the counter. The offer stands until counterOnFrame, when eventBlock10 gives the
    // attack back.
    Ops::Skills(actor).ActiveSkill(direction_.counter);
    const bool up = &direction_ == &kDirections[kUp];
    if constexpr (std::is_same_v<A, ServerActor>) {
        // Only monsters answer yes; no opponent, no question.
        if ((!up || actor.GetNumber(kEvadeBlock) == 0.0) && Opponent(actor) && actor.FSM() &&
            actor.FSM()->Fsm_defence(actor, kCounterReaction)) {
            if (actor.GetNumber(kCounterDelay) > 0.0)
                actor.FSM()->Fsm_counterDelaySetting(actor);
            actor.ChangeState(direction_.counter);
        }
        // Cleared whether or not the question was asked, so a kEvadeBlock that is set suppresses
        // the counter question for a single up parry.
        if (up)
            actor.SetNumber(kEvadeBlock, 0.0);
        actor.SetAnimationEvent({counterOnFrame, blockLoofFrame});
        if (actor.isPlayer && PassiveSkill::IsExist(actor, 201))
            actor.AttachEffect(actor, "battle_sense", ScriptParams{p201_1, p201_2, p201_3});
    } else {
        actor.SetAnimationEvent({counterOnFrame, blockLoofFrame});
        P = nullptr;
        P2 = nullptr;
        if (ClientActor* target = Opponent(actor))
            P = Function::SpawnParticle(*target, Names::kSparkGuard, Names::kWeaponBone);
        Function::blockSound();
    }
    event0 = &Guard::eventBlock10;
}

// The slot is not touched here, so a parry cut off before counterOnFrame can leave the counter in
// it; eventBlock02 of a later raising puts the attack back.
void Guard::Exit() {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        actor.skillController->Unlock();
        actor.defensivePostureCount = 0;
        actor.SetAnimationSpeed(1.0f);
        Despawn(P);
        Despawn(P2);
        Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
        return;
    }
    ServerActor& actor = *server_owner_;
    actor.skillController.Unlock();
    actor.defensivePostureCount = 0;
    actor.animationSpeed = 1.0f;
}

// event0 holds the handler of the current phase; the handlers compare against the frames of their
// own phase and ignore the rest.
void Guard::OnAnimationEvent(int frame) {
    if (event0)
        (this->*event0)(frame);
}

void Guard::eventBlock01(int frame) {
    if (frame != blockStartFrame)
        return;
    auto raise = [&](auto& actor) {
        Ops::SetAnimationSpeed(actor, 1.0f);
        actor.defensivePostureCount = 1;
        actor.PlayAnimation(holdClip_);
        actor.SetAnimationEvent({counterOnFrame, blockLoofFrame});
    };
    if (Client())
        raise(*client_owner_);
    else
        raise(*server_owner_);
    event0 = &Guard::eventBlock02;
}

void Guard::eventBlock02(int frame) {
    if (frame == counterOnFrame) {
        // A counter that an earlier parry left in the slot gives way to the attack again.
        if (Client())
            client_owner_->skillController->ActiveSkill(direction_.attack);
        else
            server_owner_->skillController.ActiveSkill(direction_.attack);
        return;
    }
    if (frame != blockLoofFrame)
        return;
    // The count drops as the lower clip starts, so a hit during that clip is no longer parried
    // although the guard state still runs.
    if (Client()) {
        client_owner_->defensivePostureCount = 0;
        // The presented lower clip carries no event: the simulation's "idle" ends the guard there.
        client_owner_->PlayAnimation(lowerClip_);
    } else {
        server_owner_->defensivePostureCount = 0;
        server_owner_->PlayAnimation(lowerClip_);
        server_owner_->SetAnimationEvent({blockEndFrame});
    }
    event0 = &Guard::eventBlock03;
}

void Guard::eventBlock03(int frame) {
    if (frame != blockEndFrame)
        return;
    if (Client())
        client_owner_->ChangeState("idle");
    else
        server_owner_->ChangeState("idle");
}

void Guard::eventBlock10(int frame) {
    if (frame == counterOnFrame) {
        // enableOnParryHold, taken from the frame table, chooses which controller call hands the
        // attack back, and both sides choose alike.
        auto giveBack = [&](auto& controller) {
            if (enableOnParryHold)
                controller.EnableSkill(direction_.attack);
            else
                controller.ActiveSkill(direction_.attack);
        };
        if (Client())
            giveBack(*client_owner_->skillController);
        else
            giveBack(server_owner_->skillController);
        return;
    }
    if (frame != blockLoofFrame)
        return;
    if (Client()) {
        client_owner_->PlayAnimation(parryClip_);
        // The client arms the sound and the effect, while parryEndFrame is armed on the server, so
        // the simulation decides when the parry ends.
        client_owner_->SetAnimationEvent({parrySoundFrame, parryEffectFrame});
    } else {
        server_owner_->PlayAnimation(parryClip_);
        server_owner_->SetAnimationEvent({parryEndFrame});
    }
    event0 = &Guard::eventBlock11;
}

void Guard::eventBlock11(int frame) {
    if (Client()) {
        if (frame == parrySoundFrame) {
            Function::pushSound();
        } else if (frame == parryEffectFrame) {
            Despawn(P2);
            if (ClientActor* target = Opponent(*client_owner_))
                P2 = Function::SpawnParticle(*target, Names::kSparkPull, Names::kWeaponBone);
        }
        return;
    }
    if (frame == parryEndFrame)
        server_owner_->ChangeState("idle");
}

// Both halves answer one hit per raising. The client half just mirrors the rage cost; the state
// changes come from the server half.
void Guard::OnTakeDamage(DamageType damageType, int) {
    // The exact value: a penetrating hit that also carries other flags still parries.
    if (damageType == DamageType::Penetration)
        return;
    if (Client()) {
        ClientActor& actor = *client_owner_;
        if (actor.defensivePostureCount != 1 || action)
            return;
        action = true;
        // With a stamina of 20, a player at 15 rage is charged nothing and one at 20 is charged; a
        // monster is charged whatever its rage.
        if (!(actor.isPlayer() && actor.ragePoint < stamina))
            actor.MinusRagePoint(static_cast<float>(stamina));
        return;
    }
    ServerActor& actor = *server_owner_;
    if (actor.defensivePostureCount != 1 || action)
        return;
    action = true;
    // A player who cannot pay is knocked back: no rage is taken and the opponent does not recoil.
    // A monster skips this test.
    if (actor.isPlayer && actor.ragePoint < stamina) {
        actor.ChangeState("knockback");
        return;
    }
    actor.MinusRagePoint(static_cast<float>(stamina));
    // The opponent is held in its recoil here; a counter that follows moves it on to recoilEnd.
    if (const auto target = Opponent(actor))
        target->ChangeState(direction_.recoilLoop);
    // Refused at hp 0: a lethal hit still parries, and the actor goes into "death".
    actor.ChangeState(direction_.block, ScriptParams{ScriptValue(kParryBranch)});
}

} // namespace qorn::Battle::Skills
