/*
 * Takes a player out of action in three states: knockback, stun and death. Knockback ends at an
 * animation frame and stun when its count runs out, both going back to idle; death has no way out
 * of its own. Skill slots blocked on entering knockback or stun are opened again in Exit, so each
 * pair must block and open on the same sides.
 */
#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerStates.h"

namespace qorn::Battle::Player {

namespace {
const InternedName kPreviousStance("previousStance");
} // namespace

// ---- knockback ----

void PlayerKnockback::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        actor.PlayAnimation(row_.knockbackClip);
        actor.SetNumber(kPreviousStance, 2.0);
        // This event is the script's own way back to idle, so the clip of every weapon row has to
        // reach kEndFrame.
        actor.SetAnimationEvent({kEndFrame});
    };
    if (Client()) {
        enter(*client_owner_);
        return;
    }
    enter(*server_owner_);
    // Only the simulation blocks the skills; the presented slots stay as they were.
    Ops::Skills(*server_owner_).InactiveSlotAll();
}

void PlayerKnockback::OnAnimationEvent(int frame) {
    if (frame != kEndFrame)
        return;
    if (Client())
        client_owner_->ChangeState("idle");
    else
        server_owner_->ChangeState("idle");
}

void PlayerKnockback::Exit() {
    if (!Client())
        Ops::Skills(*server_owner_).ActiveSlotAll();
}

// ---- stun ----

void PlayerStun::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        Ops::Skills(actor).InactiveSlotAll();
        actor.PlayAnimation(row_.stunClip);
    };
    if (Client())
        enter(*client_owner_);
    else
        enter(*server_owner_);
}

void PlayerStun::Update(float) {
    auto update = [](auto& actor) {
        // The state holds until the count is exactly 0, so a drop from 2 to 1 does not end it.
        // With no hp left the actor stays here rather than go to idle.
        if (Ops::Hp(actor) > 0 && actor.stunnedCount == 0)
            actor.ChangeState("idle");
    };
    if (Client())
        update(*client_owner_);
    else
        update(*server_owner_);
}

void PlayerStun::Exit() {
    if (Client())
        Ops::Skills(*client_owner_).ActiveSlotAll();
    else
        Ops::Skills(*server_owner_).ActiveSlotAll();
}

// ---- death ----

void PlayerDeath::Enter(const ScriptParams&) {
    if (!Client()) {
        server_owner_->PlayAnimation(row_.deathClip);
        // Kept locked: only a revival's forced change leaves this state.
        Ops::Skills(*server_owner_).Lock();
        return;
    }
    ClientActor& actor = *client_owner_;
    actor.PlayAnimation(row_.deathClip);
    Ops::Skills(actor).Lock();
    actor.DisableCollider();
    background_.Begin(actor);
}

void PlayerDeath::Update(float deltaTime) {
    if (Client())
        background_.Update(deltaTime);
}

// Ends only the background; the skill lock and the disabled collider are left as Enter set them.
void PlayerDeath::Exit() {
    if (Client())
        background_.Release();
}

} // namespace qorn::Battle::Player
