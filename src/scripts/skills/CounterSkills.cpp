// The counters: the riposte after a parry. It sends the parried attacker into the end of its recoil,
// strikes once and returns to "idle"; it never starts its own cooldown.

#include "battle/BattleController.h"
#include "battle/Function.h"
#include "scripts/skills/SkillOps.h"

namespace qorn::Battle::Skills {

// resetSpeedAtExit compares addresses, so direction has to be the kDirections element itself; a
// copy with the same contents would give false. It is true for the Axe's up counter alone. The
// camera frames are constants shared by the weapons, not values from the frame table.
Counter::Counter(const WeaponKind& weapon, const Direction& direction, const CounterFrames& frames)
    : SkillScript(weapon, direction)
    , soundFrame01(frames.soundFrame01)
    , effectFrame(frames.effectFrame)
    , soundFrame02(frames.soundFrame02)
    , hitFrame(frames.hitFrame)
    , endFrame(frames.endFrame)
    , cameraFrame01(kCounterCameraFrame01)
    , cameraFrame02(kCounterCameraFrame02)
    , resetSpeedAtExit(weapon.kind == WeaponType::Axe && &direction == &kDirections[kUp])
    , clip(Clip(weapon, direction.counter)) {}

// An empty list leaves both values as they were; otherwise passive 200 has to supply at least two.
template <class A>
void Counter::ReadPassives(A& actor) {
    if (const AbilityValues v = Ops::Passive(actor, 200); !v.empty()) {
        p102_v1 = v[0];
        p102_v2 = v[1];
    }
}

// Setup is given kRageRequirement, while Enter itself takes no rage points.
void Counter::InitSkill(ClientSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(direction_.counter)) {
        skill.Setup(static_cast<float>(pair->cooldown), kRageRequirement, true);
        damage = pair->factor;
    }
    ReadPassives(*skill.owner);
}

void Counter::InitSkill(ServerSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(direction_.counter)) {
        skill.Setup(static_cast<float>(pair->cooldown), kRageRequirement, true);
        damage = pair->factor;
    }
    ReadPassives(skill.owner);
}

void Counter::Enter(const ScriptParams&) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        BattleController::FocusSlotOn(0);
        boost.Apply(actor);
        actor.skillController->ActiveSkill(direction_.attack);
        actor.skillController->Lock();
        // The guard's parry put the opponent into recoilLoop; this moves it on to the end of that
        // recoil.
        if (ClientActor* target = Opponent(actor))
            target->ChangeState(direction_.recoilEnd);
        actor.PlayAnimation(clip);
        P2 = nullptr;
        // endFrame is armed on the client as well, so the presented actor returns to "idle" by its
        // own event. The directional and fast attacks leave that to the simulation.
        actor.SetAnimationEvent(
            {soundFrame01, effectFrame, soundFrame02, hitFrame, endFrame, cameraFrame01, cameraFrame02});
        event0 = &Counter::eventBlock21;
        return;
    }
    ServerActor& actor = *server_owner_;
    boost.Apply(actor);
    // The attack goes back into the slot where the counter was offered, which closes the offer.
    actor.skillController.ActiveSkill(direction_.attack);
    actor.skillController.Lock();
    if (const auto target = Opponent(actor))
        target->ChangeState(direction_.recoilEnd);
    actor.PlayAnimation(clip);
    actor.SetAnimationEvent({hitFrame, endFrame});
    event0 = &Counter::eventBlock21;
}

void Counter::Exit() {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        actor.skillController->Unlock();
        // With the count at 0, the BlockFrame02 test of the attacks does not take the actor for a
        // guarding one after the counter.
        actor.defensivePostureCount = 0;
        if (resetSpeedAtExit)
            actor.SetAnimationSpeed(1.0f);
        actor.skillController->ActiveSkill(direction_.attack);
        if (P2)
            Function::DespawnParticle(P2);
        P2 = nullptr;
        // Undoes the camera move of cameraFrame01 when the counter is broken off before
        // cameraFrame02 has done so.
        Function::CameraSpeed(actor, 0.0f);
        Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
        boost.Undo(actor);
        return;
    }
    ServerActor& actor = *server_owner_;
    actor.skillController.Unlock();
    actor.defensivePostureCount = 0;
    if (resetSpeedAtExit)
        actor.animationSpeed = 1.0f;
    actor.skillController.ActiveSkill(direction_.attack);
    boost.Undo(actor);
}

// Calling through a null member pointer is undefined, so an event that finds no handler set is
// dropped.
void Counter::OnAnimationEvent(int frame) {
    if (event0)
        (this->*event0)(frame);
}

void Counter::eventBlock21(int frame) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        ClientActor* target = Opponent(actor);
        if (frame == soundFrame01) {
            Function::SpawnSound(Names::kCounterSound);
        } else if (frame == effectFrame) {
            // The old spark goes before the handle is overwritten; otherwise Exit would have
            // nothing left to despawn it by.
            if (P2)
                Function::DespawnParticle(P2);
            P2 = target ? Function::SpawnParticle(*target, Names::kSparkPull, Names::kWeaponBone) : nullptr;
        } else if (frame == soundFrame02) {
            Function::attackSound();
        } else if (frame == hitFrame) {
            // Shown whatever the simulation's hit gave.
            Function::CameraShake(0, 0.3f, 0.5f);
            if (target && Function::IsInRange(actor, *target, 0.0, 0.0)) {
                actor.PlayHitStop();
                Function::beAttackedSound();
                Function::SpawnParticle(*target, direction_.hitParticle, "");
            }
        } else if (frame == cameraFrame01) {
            // Moves the camera by 0.8 on the third axis at speed 4; cameraFrame02 brings it back
            // to 0 at speed 3.
            Function::CameraSpeed(actor, 4.0f);
            Function::CameraSet(actor, 0.0f, 0.0f, 0.8f);
        } else if (frame == cameraFrame02) {
            Function::CameraSpeed(actor, 3.0f);
            Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
        } else if (frame == endFrame) {
            actor.ChangeState("idle");
        }
        return;
    }
    ServerActor& actor = *server_owner_;
    if (frame == hitFrame) {
        const auto target = Opponent(actor);
        // Without an opponent or a landed hit the event ends here, so the hit stop and the "shock"
        // effect need a landed hit. A factor of 2 and an attack power of 30 send 60.
        if (!target || !Function::AttackTargetRange(actor, *target, AttackType::Physics,
                                                    damage * actor.attackPower(), 0.0, 0.0))
            return;
        actor.PlayHitStop();
        if (actor.isPlayer && PassiveSkill::IsExist(actor, 200))
            actor.AttachEffect(actor, "shock", ScriptParams{p102_v1, p102_v2});
    } else if (frame == endFrame) {
        actor.ChangeState("idle");
    }
}

} // namespace qorn::Battle::Skills
