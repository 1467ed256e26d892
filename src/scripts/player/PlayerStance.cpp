/*
 * Runs the idle state, which either rests in a stance or plays the change to a new one. Entry
 * compares the actor's stance with its previousStance: equal values start the stance clip and
 * allow the automatic attack, different ones cost rage, lock the skills and play a transition. At
 * the transition frame the state requests itself again and, with the stance now recorded, comes to
 * rest. On the server it also starts the automatic attacks and answers fake damage with a guard.
 */
#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerStates.h"

namespace qorn::Battle::Player {

namespace {

const InternedName kStance("stance");
const InternedName kPreviousStance("previousStance");
constexpr float kFade = 0.1f;

constexpr std::array<std::string_view, 3> kFastAttacks = {"fast_attack_left", "fast_attack_up",
                                                          "fast_attack_right"};
constexpr std::array<std::string_view, 3> kAutoAttacks = {"attack_left", "attack_up", "attack_right"};

// Has to hold before stance - 1 is used as an index into the three-entry tables.
bool IsStance(int value) {
    return value >= 1 && value <= 3;
}

// The transition clips by the stance left and the stance reached (the order of the clip list).
struct Transition {
    int from;
    int to;
};
// The order must match Names::kTransitionClips entry by entry, because TransitionClip uses the
// index found here for both; note that {3, 2} comes before {3, 1}.
constexpr std::array<Transition, 6> kTransitions = {{{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}, {3, 1}}};

// Empty for a pair that is not one of the six changes between two stances.
std::string_view TransitionClip(int from, int to) {
    for (std::size_t i = 0; i < kTransitions.size(); ++i) {
        if (kTransitions[i].from == from && kTransitions[i].to == to)
            return Names::kTransitionClips[i];
    }
    return {};
}

// A guard raised against a feint from the opponent: the stance held, the part of the opponent's
// state key that announces the mirrored attack, and the guard.
struct GuardRule {
    int stance;
    std::string_view opponentState;
    std::string_view guard;
};
// The keys are searched for as substrings, so "attack_right" also matches an opponent in
// "fast_attack_right".
constexpr std::array<GuardRule, 4> kGuardRules = {{
    {1, "attack_right", "block_left"},
    {2, "attack_up", "block_up"},
    {2, "evade_attack", "block_up"},
    {3, "attack_left", "block_right"},
}};

} // namespace

template <class A>
void PlayerIdle::EnterOn(A& actor) {
    stance = static_cast<int>(actor.GetNumber(kStance));
    previousStance = static_cast<int>(actor.GetNumber(kPreviousStance));
    if (stance == previousStance) {
        if (IsStance(stance)) {
            const auto index = static_cast<std::size_t>(stance - 1);
            actor.PlayAnimationFade(Names::kIdleClips[index], kFade);
            Ops::Skills(actor).ActiveSkill(kFastAttacks[index]);
        }
        autoAttack = true;
        return;
    }
    // Going from stance 1 to 2 costs 500 rage, plays "idle_left_trans_up" and stores 2 as
    // previousStance, so the next entry takes the branch above.
    actor.MinusRagePoint(kStanceChangeCost);
    Ops::Skills(actor).Lock();
    const std::string_view clip = TransitionClip(previousStance, stance);
    if (!clip.empty()) {
        actor.PlayAnimationFade(clip, kFade);
        actor.SetNumber(kPreviousStance, stance);
    }
    // Besides holding back the attack in Update, this tells Enter to arm the transition frame on
    // the server.
    autoAttack = false;
}

void PlayerIdle::Enter(const ScriptParams&) {
    if (Client()) {
        EnterOn(*client_owner_);
        return;
    }
    EnterOn(*server_owner_);
    // Only the simulation times the transition; the presentation follows its state change.
    if (!autoAttack)
        server_owner_->SetAnimationEvent({kTransitionFrame});
}

void PlayerIdle::Exit() {
    if (Client())
        Ops::Skills(*client_owner_).Unlock();
    else
        Ops::Skills(*server_owner_).Unlock();
}

void PlayerIdle::Update(float) {
    if (Client() || !autoAttack)
        return;
    ServerActor& actor = *server_owner_;
    // Asked on each update, so the attack starts on the first one where all three agree; stance 3
    // then leads to "attack_right".
    if (!actor.isGame() || !actor.isGamePlayBattle() || !actor.canPlayAutoAttack())
        return;
    if (IsStance(stance))
        actor.ChangeState(kAutoAttacks[static_cast<std::size_t>(stance - 1)]);
}

void PlayerIdle::OnAnimationEvent(int frame) {
    if (frame != kTransitionFrame)
        return;
    if (Client())
        client_owner_->ChangeState("idle");
    else
        server_owner_->ChangeState("idle");
}

void PlayerIdle::OnTakeDamage(DamageType damageType, int) {
    if (Client() || damageType != DamageType::Fake)
        return;
    ServerActor& actor = *server_owner_;
    const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
    // With no target the name is empty, no rule matches and the actor stays in idle.
    const std::string_view opponentState = opponent ? opponent->currentStateName() : std::string_view();
    for (const GuardRule& rule : kGuardRules) {
        if (rule.stance != stance || opponentState.find(rule.opponentState) == std::string_view::npos)
            continue;
        // A player below 1000 rage gets no guard, and the search ends there. Other actors guard
        // whatever their rage.
        if (actor.isPlayer && actor.ragePoint < kGuardRage)
            return;
        actor.ChangeState(rule.guard);
        return;
    }
}

} // namespace qorn::Battle::Player
