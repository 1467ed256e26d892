/*
 * Plays the recoil of a blocked attack as two states per direction. The server holds the loop part
 * until its frame, then requests the direction's end part, which changes the playback speed midway
 * and finally chooses between idle and a fast attack. The client plays the same clips and speed
 * change but requests no state. Each part locks the skills on Enter and unlocks them on Exit.
 */
#include "ai/FSM.h"
#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerStates.h"

namespace qorn::Battle::Player {

namespace {

// For the Sword row, "sword_" and "attack_blocked_up_loop" give "sword_attack_blocked_up_loop".
// ClipNames joins the same two pieces, so a change here must be made there too.
std::string RecoilClip(const WeaponRow& row, std::string_view key) {
    std::string clip(row.recoilClipPrefix);
    clip += key;
    return clip;
}

} // namespace

// ---- loop part ----

PlayerRecoilLoop::PlayerRecoilLoop(const WeaponRow& row, const RecoilDirection& direction)
    : PlayerState(row)
    , direction_(direction)
    , clip_(RecoilClip(row, direction.loopKey)) {}

void PlayerRecoilLoop::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        // Stopped first so that a recoil on a recoil starts its clip from the first frame again.
        actor.StopAnimation();
        actor.PlayAnimation(clip_);
        Ops::Skills(actor).Lock();
    };
    if (Client()) {
        enter(*client_owner_);
        return;
    }
    enter(*server_owner_);
    server_owner_->SetAnimationEvent({kLoopFrame});
}

void PlayerRecoilLoop::OnAnimationEvent(int frame) {
    if (Client() || frame != kLoopFrame)
        return;
    server_owner_->ChangeState(direction_.endKey);
}

void PlayerRecoilLoop::Exit() {
    if (Client())
        Ops::Skills(*client_owner_).Unlock();
    else
        Ops::Skills(*server_owner_).Unlock();
}

// ---- end part ----

PlayerRecoilEnd::PlayerRecoilEnd(const WeaponRow& row, const RecoilDirection& direction)
    : PlayerState(row)
    , direction_(direction)
    , clip_(RecoilClip(row, direction.endKey))
    , endFrame_(direction.up ? row.recoilUpEndFrame : kRecoilEndFrame)
    , speed_(direction.up ? row.recoilUpSpeed : kRecoilSpeed) {}

void PlayerRecoilEnd::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        actor.PlayAnimation(clip_);
        Ops::Skills(actor).Lock();
    };
    if (Client()) {
        enter(*client_owner_);
        client_owner_->SetAnimationEvent({speedFrame});
        return;
    }
    enter(*server_owner_);
    // The end frame is 88 except for Axe's upward recoil, where it is 82.
    server_owner_->SetAnimationEvent({speedFrame, endFrame_});
}

void PlayerRecoilEnd::OnAnimationEvent(int frame) {
    // Both sides change speed here. From frame 30 to 88 at 1.2888889 takes as long as 45 frames at
    // normal speed, and so does Axe's 30 to 82 at 1.1555556.
    if (frame == speedFrame) {
        if (Client())
            Ops::SetAnimationSpeed(*client_owner_, speed_);
        else
            Ops::SetAnimationSpeed(*server_owner_, speed_);
        return;
    }
    if (Client() || frame != endFrame_)
        return;
    ServerActor& actor = *server_owner_;
    const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
    const bool countering =
        opponent && opponent->currentStateName().find("counter") != std::string_view::npos;
    // The AI is asked only when the opponent is countering and the actor has an FSM; an actor
    // without one goes to idle.
    if (countering && actor.FSM() && actor.FSM()->Fsm_defence(actor, kStrikeBackReaction))
        actor.ChangeState(direction_.fastAttack);
    else
        actor.ChangeState("idle");
}

void PlayerRecoilEnd::Exit() {
    if (Client()) {
        // The speed is set on the actor, not on this state, so without the reset it would carry
        // over into the next clip.
        Ops::SetAnimationSpeed(*client_owner_, 1.0f);
        Ops::Skills(*client_owner_).Unlock();
        return;
    }
    Ops::SetAnimationSpeed(*server_owner_, 1.0f);
    Ops::Skills(*server_owner_).Unlock();
}

} // namespace qorn::Battle::Player
