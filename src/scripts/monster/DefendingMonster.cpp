/*
 * Drives a monster that guards, evades and attacks by stance, through an actor script and an idle
 * state. On the server, the actor's Update watches the opponent's state name and, when the FSM
 * agrees, starts an evade or re-enters idle in the guarding stance. Idle reads stance,
 * previousStance and delay from numbers kept on the actor, so these must be written before the
 * state change. It then plays a looping or transition clip and, at kAttackFrame, either starts the
 * pending attack or settles into the loop. Combat decisions are taken on the server, while the
 * client follows with clips and sounds.
 */
#include "ai/FSM.h"
#include "battle/ClientActor.h"
#include "battle/Function.h"
#include "battle/ServerActor.h"
#include "foundation/PoolSystem.h"
#include "scripts/monster/MonsterScripts.h"
#include "scripts/player/ActorOps.h"

#include <string>

namespace qorn::Battle::Monster {

namespace {

const InternedName kStance{"stance"};
const InternedName kPreviousStance{"previousStance"};
const InternedName kDelay{"delay"};
const InternedName kEvadeBlock{"evadeBlock"};
const InternedName kHardMode{"hardMode"};

constexpr std::array<std::string_view, 12> kStateKeys = {"attack_blocked_left_end",
                                                         "attack_blocked_up_end",
                                                         "attack_blocked_right_end",
                                                         "attack_blocked_left_loop",
                                                         "attack_blocked_up_loop",
                                                         "attack_blocked_right_loop",
                                                         "death",
                                                         "idle",
                                                         "knockback",
                                                         "ready",
                                                         "sheathe",
                                                         "stun"};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

// The comparison is exact: 22.0 gives 22, while 4, 1.5 or NaN give 0. The idle can therefore cast
// its stored code back to int without loss.
int NormaliseAttackCode(double value) {
    for (int code : {1, 2, 3, 11, 22, 33})
        if (value == code)
            return code;
    return 0;
}

std::string_view AttackCodeState(int code) {
    switch (code) {
    case 1:
        return "attack_left";
    case 2:
        return "attack_up";
    case 3:
        return "attack_right";
    case 11:
        return "fast_attack_left";
    case 22:
        return "fast_attack_up";
    case 33:
        return "fast_attack_right";
    default:
        return {};
    }
}

std::string_view StanceClip(int stance) {
    switch (stance) {
    case 1:
        return "idle_left";
    case 2:
        return "idle_up";
    case 3:
        return "idle_right";
    default:
        return {};
    }
}

// The two stances form a two-digit key, so going from 2 to 3 gives 23 and idle_up_trans_right.
// Equal stances give 11, 22 or 33 and fall through to the empty default.
std::string_view TransitionClip(int previousStance, int stance) {
    switch (previousStance * 10 + stance) {
    case 12:
        return "idle_left_trans_up";
    case 13:
        return "idle_left_trans_right";
    case 21:
        return "idle_up_trans_left";
    case 23:
        return "idle_up_trans_right";
    case 31:
        return "idle_right_trans_left";
    case 32:
        return "idle_right_trans_up";
    default:
        return {};
    }
}

// Left and right are crossed: stance 1 answers attack_right and stance 3 answers attack_left.
// Matching is by substring, so fast_attack_right counts as attack_right and strong_attack_up as
// attack_up.
std::optional<GuardAnswer> FakeHitGuard(int stance, std::string_view opponentState) {
    if (stance == 1 && Contains(opponentState, "attack_right"))
        return GuardAnswer{"block_left", false};
    if (stance == 2 && Contains(opponentState, "attack_up"))
        return GuardAnswer{"block_up", false};
    if (stance == 2 && Contains(opponentState, "evade_attack"))
        return GuardAnswer{"block_up", true};
    if (stance == 3 && Contains(opponentState, "attack_left"))
        return GuardAnswer{"block_right", false};
    return std::nullopt;
}

// ---- actor script ----

template <class A>
void DefendingActor::Setup(A& actor) {
    // Puts off the first block try by a random time; Update compares it with time, which starts at
    // 0.
    blockTryTime = Ops::RandomRange(actor, 0.0f, kFirstBlockTryMax);
    for (std::string_view key : kStateKeys) {
        // Idle alone comes from the monster's own scripts. For the Sword row, "idle" maps to
        // Battle.Monster.Sword.idle and "death" to Battle.Player.Sword.death.
        std::string script = key == "idle" ? "Battle.Monster." : "Battle.Player.";
        script += row_.name;
        script += '.';
        script += key;
        actor.RegisterState(key, script);
    }
    // Prefix 100 with suffix 110 gives skill id 100110.
    for (int suffix : kDefendingSkillSuffixes)
        Ops::Skills(actor).AddSkill(row_.skillPrefix * 1000 + suffix, 1);
}

void DefendingActor::Init(ClientActor& owner) {
    ActorScript::Init(owner);
    Setup(owner);
    owner.SetNumber(kPreviousStance, 2);
    owner.SetNumber(row_.flag, 1);
    if (owner.difficulty > 0)
        owner.SetNumber(kHardMode, 1);
    if (owner.simulator)
        PoolSystem::LoadParticle("sword_attack_1");
}

void DefendingActor::Init(ServerActor& owner) {
    ActorScript::Init(owner);
    Setup(owner);
    owner.ChangeStance(2);
    if (owner.difficulty == -1)
        owner.type += Ops::RandomRange(owner, 0, 10);
    // Same value as the ChangeStance call above, because idle plays a transition whenever this
    // number differs from stance.
    owner.SetNumber(kPreviousStance, 2);
    owner.SetNumber(row_.flag, 1);
    if (owner.difficulty > 0)
        owner.SetNumber(kHardMode, 1);
}

void DefendingActor::Update(float deltaTime) {
    time += deltaTime;
    if (Client())
        return;
    ServerActor& actor = *server_owner_;
    if (actor.FindEffect("stun"))
        return;
    const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
    if (!opponent)
        return;
    const std::string_view own = actor.currentStateName();
    const std::string_view theirs = opponent->currentStateName();

    if (time > evadeTryTime && !Contains(own, "evade_attack") && Contains(theirs, "strong_attack_up")) {
        // The pause starts before the FSM is asked, so a refusal costs it too: a try at 6.0 rules
        // out another until time has passed 10.0.
        evadeTryTime = time + kEvadeTryPause;
        if (actor.FSM() && actor.FSM()->Fsm_defence(actor, kEvadeReaction))
            actor.ChangeState("evade_attack");
    }

    if (time > blockTryTime && Contains(own, "idle") && !Contains(own, "evade") &&
        Contains(theirs, "attack")) {
        // Set before the direction is known, so an opponent state without one, such as
        // evade_attack or attack_blocked_up_loop, also uses up the one-second pause.
        blockTryTime = time + kBlockTryPause;
        int kind = 0;
        int stance = 0;
        // The stance chosen is the one FakeHitGuard needs for the same attack, for example 3
        // against attack_left, while kind passes the attack's own side to the FSM.
        if (Contains(theirs, "attack_left")) {
            kind = 1;
            stance = 3;
        } else if (Contains(theirs, "attack_up")) {
            kind = 2;
            stance = 2;
        } else if (Contains(theirs, "attack_right")) {
            kind = 3;
            stance = 1;
        } else {
            return;
        }
        if (actor.FSM() && actor.FSM()->Fsm_defence(actor, kind)) {
            actor.ChangeStance(stance);
            // Idle copies the delay on entry, so it is written before the state change. The
            // monster then holds its guard stance until the animation time reaches 2.0 before idle
            // asks the FSM for a move.
            actor.SetNumber(kDelay, kBlockWait);
            actor.ChangeState("idle");
        }
    }
}

void DefendingActor::OnTakeDamage(DamageType damageType, int) {
    if (!Client() || (damageType & DamageType::Hit) == DamageType::None)
        return;
    const int voice = Ops::RandomRange(*client_owner_, 1, 4);
    // The check keeps the index within the three voices; a draw of 4 would play nothing.
    if (voice >= 1 && voice <= 3)
        Function::SpawnSound(Names::kDamagedVoices[static_cast<std::size_t>(voice - 1)]);
}

// ---- idle ----

template <class A>
void DefendingIdle::EnterOn(A& actor) {
    Delay = actor.GetNumber(kDelay);
    stance = actor.GetNumber(kStance);
    previousStance = actor.GetNumber(kPreviousStance);
    const int current = static_cast<int>(stance);
    if (previousStance != stance) {
        const std::string_view clip = TransitionClip(static_cast<int>(previousStance), current);
        // The stored previousStance moves on only when a transition clip exists. The member keeps
        // the old value for this entry.
        if (!clip.empty()) {
            actor.PlayAnimationFade(clip, kFade);
            actor.SetNumber(kPreviousStance, stance);
        }
        // Needed even with no attack pending, because this event is what replaces the transition
        // with the looping clip of the new stance.
        actor.SetAnimationEvent({kAttackFrame});
        return;
    }
    const std::string_view clip = StanceClip(current);
    if (!clip.empty())
        actor.PlayAnimationFade(clip, kFade);
    // A code that arrives without a stance change would otherwise never fire and the idle would wait
    // for it forever: it starts at the same frame a transition would have given it.
    if (attack != 0.0)
        actor.SetAnimationEvent({kAttackFrame});
}

void DefendingIdle::Enter(const ScriptParams& parameters) {
    // Without parameters the code stays as Exit left it, which is 0, meaning a plain idle.
    if (!parameters.empty())
        attack = NormaliseAttackCode(parameters.ToDouble(0));
    if (Client()) {
        EnterOn(*client_owner_);
        Function::RoateToTarget(*client_owner_);
    } else {
        EnterOn(*server_owner_);
    }
}

void DefendingIdle::Exit() {
    // A code left behind would start the same attack again on the next entry without parameters,
    // and would keep Update from reaching the FSM.
    attack = 0.0;
}

void DefendingIdle::Update(float) {
    if (Client() || attack != 0.0)
        return;
    ServerActor& actor = *server_owner_;
    if (Delay > actor.animationTime)
        return;
    const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
    if (!opponent || opponent->hp() <= 0)
        return;
    // A nonzero depth, as the evade attack sets on its actor, holds off the FSM; the monster goes
    // to idle again instead.
    if (opponent->depth == 0) {
        if (actor.FSM())
            actor.FSM()->Fsm(actor);
    } else {
        actor.ChangeState("idle");
    }
}

void DefendingIdle::OnAnimationEvent(int frame) {
    if (frame != kAttackFrame)
        return;
    // A pending attack wins over the looping clip. Code 11 leads to fast_attack_left; code 0 gives
    // an empty key and falls back to the stance's loop.
    const std::string_view key = AttackCodeState(static_cast<int>(attack));
    const std::string_view clip = StanceClip(static_cast<int>(stance));
    if (Client()) {
        if (!key.empty())
            client_owner_->ChangeState(key);
        else if (!clip.empty())
            client_owner_->PlayAnimationFade(clip, kFade);
        return;
    }
    if (!key.empty())
        server_owner_->ChangeState(key);
    else if (!clip.empty())
        server_owner_->PlayAnimationFade(clip, kFade);
}

void DefendingIdle::OnTakeDamage(DamageType damageType, int) {
    // Only a pure feint is answered here, hence the equality test rather than the mask the actor
    // uses for hits.
    if (Client() || damageType != DamageType::Fake)
        return;
    ServerActor& actor = *server_owner_;
    const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
    if (!opponent)
        return;
    const std::optional<GuardAnswer> answer =
        FakeHitGuard(static_cast<int>(stance), opponent->currentStateName());
    if (!answer)
        return;
    // Written before the change of state so that the number is already in place when the guard
    // state is entered.
    if (answer->againstEvade)
        actor.SetNumber(kEvadeBlock, 1);
    actor.ChangeState(answer->guard);
}

} // namespace qorn::Battle::Monster
