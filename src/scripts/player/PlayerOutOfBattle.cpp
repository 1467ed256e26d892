/*
 * Plays the states around a fight: drawing the weapon, putting it away, running and standing
 * about. Client() picks client_owner_ or server_owner_, and generic lambdas hold the steps that
 * both actor types share. Enter starts a clip and, where frames matter, arms them;
 * OnAnimationEvent answers those frames, and Exit undoes what Enter left on the actor. Only the
 * drawing and the standing state request a state change themselves.
 */
#include "battle/ClientActor.h"
#include "battle/Function.h"
#include "battle/ServerActor.h"
#include "engine/core/GameObject.h"
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerStates.h"

namespace qorn::Battle::Player {

namespace {
constexpr float kFade = 0.1f;
} // namespace

// ---- ready ----

void PlayerReady::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        actor.PlayAnimation(row_.readyClip);
        Ops::Skills(actor).Lock();
        actor.SetAnimationEvent({kEndFrame});
    };
    if (Client())
        enter(*client_owner_);
    else
        enter(*server_owner_);
}

void PlayerReady::OnAnimationEvent(int frame) {
    if (frame != kEndFrame)
        return;
    if (Client()) {
        // A presentation-only draw stays on the up-stance clip until something else is requested.
        client_owner_->PlayAnimationFade(Names::kReadyIdleClip, kFade);
        return;
    }
    server_owner_->PlayAnimationFade(Names::kReadyIdleClip, kFade);
    server_owner_->ChangeState("idle");
}

void PlayerReady::Exit() {
    if (Client())
        Ops::Skills(*client_owner_).Unlock();
    else
        Ops::Skills(*server_owner_).Unlock();
}

// ---- sheathe ----

void PlayerSheathe::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        actor.PlayAnimation(row_.sheatheClip);
        // The frame belongs to the clip, 94 for the two sword rows and 76 for Axe and Polearm, so
        // the two must be changed together.
        actor.SetAnimationEvent({row_.sheatheEndFrame});
    };
    if (Client())
        enter(*client_owner_);
    else
        enter(*server_owner_);
}

void PlayerSheathe::OnAnimationEvent(int frame) {
    if (frame != row_.sheatheEndFrame)
        return;
    if (Client())
        client_owner_->PlayAnimationFade(row_.standClip, kFade);
    else
        server_owner_->PlayAnimationFade(row_.standClip, kFade);
}

// ---- run ----

void PlayerRun::Enter(const ScriptParams&) {
    if (!Client()) {
        server_owner_->PlayAnimationFade(row_.runClip, kFade);
        return;
    }
    ClientActor& actor = *client_owner_;
    actor.PlayAnimationFade(row_.runClip, kFade);
    P = Function::SpawnParticle(actor, Names::kFootstep, {});
    // The spawn can yield nothing, and then there is no transform to attach to the actor.
    if (P)
        actor.FollowMe(P->transform());
    actor.SetAnimationEvent({kStepFrame01, kStepFrame02});
}

void PlayerRun::Update(float deltaTime) {
    if (!Client())
        return;
    ClientActor& actor = *client_owner_;
    // Speed times the frame time keeps the pace independent of the frame rate: 5.44 over 0.05 s
    // moves the actor 0.272.
    actor.UpdateMove(actor.moveDirection, row_.runSpeed * deltaTime);
    actor.UpdateRotate(actor.moveDirection, row_.runTurnRate * deltaTime);
}

void PlayerRun::OnAnimationEvent(int frame) {
    if (Client() && (frame == kStepFrame01 || frame == kStepFrame02))
        Function::RunSound();
}

void PlayerRun::Exit() {
    if (!Client())
        return;
    Function::DespawnParticle(P);
    P = nullptr;
}

// ---- nonbattle_idle ----

void PlayerNonBattleIdle::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        // The random head start shortens the first wait: with a start of 0 to 5 and the alternate
        // clip due past 10, that clip begins 5 to 10 seconds after entry.
        elapsedTime = Ops::RandomRange(actor, 0.0f, kMaxStartTime);
        action01 = false;
        action02 = false;
        actor.PlayAnimationFade(row_.standClip, row_.standFade);
    };
    if (Client())
        enter(*client_owner_);
    else
        enter(*server_owner_);
}

void PlayerNonBattleIdle::Update(float deltaTime) {
    auto update = [this, deltaTime](auto& actor) {
        elapsedTime += deltaTime;
        // The condition stays true for the rest of the cycle, so the flag is what keeps the clip
        // from restarting on each update.
        if (!action01 && elapsedTime > kAlternateTime) {
            action01 = true;
            actor.PlayAnimationFade(row_.standAltClip, row_.standFade);
        }
        if (!action02 && elapsedTime > row_.standCycle) {
            action02 = true;
            // The cycle repeats by requesting this same state, whose Enter draws a new start time
            // and clears both flags.
            actor.ChangeState("nonbattle_idle");
        }
    };
    if (Client())
        update(*client_owner_);
    else
        update(*server_owner_);
}

} // namespace qorn::Battle::Player
