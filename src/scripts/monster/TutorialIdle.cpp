/*
 * Runs the idle state of a set of training opponents, one class whose number picks the behaviour,
 * and registers the monster scripts by name. Init fills the cooldown tables and points event0 at
 * pattern_1; Enter plays the stance clips and, after a stance change on the server, sets Delay.
 * The server's Update waits out Delay, checks the opponent and calls event0. The pattern then
 * either changes stance and enters idle again, or calls attack, which starts a cooldown and leaves
 * for another state.
 */
#include "battle/ClientActor.h"
#include "battle/Function.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"
#include "scripts/monster/MonsterScripts.h"
#include "scripts/player/ActorOps.h"

#include <memory>
#include <string>
#include <type_traits>

namespace qorn::Battle::Monster {

namespace {

const InternedName kStance{"stance"};
const InternedName kPreviousStance{"previousStance"};

constexpr float kFade = 0.1f;
constexpr float kRageGift = 10000.0f;

// True for the numbers whose slots 1 to 3 cool for 3.0 instead of 10.0; slot 0 takes 1.7 either
// way.
bool SlowCooling(int number) {
    return number == 7 || number == 8;
}

} // namespace

TutorialIdle::TutorialIdle(int number_)
    : number(number_) {}

void TutorialIdle::Init(ClientActor& owner) {
    ActorStateScript::Init(owner);
    // Slots 0 to 2 start long past their cooldown and are ready at battle time 0, since -100 + 10
    // - 0 is below zero. Slot 3 starts at 0 and stays closed until its whole cooldown has passed.
    runTime = {-100.0, -100.0, -100.0, 0.0};
    coolTime = SlowCooling(number) ? std::array<double, 4>{1.7, 3.0, 3.0, 3.0}
                                   : std::array<double, 4>{1.7, 10.0, 10.0, 10.0};
    DefaultDelay = number == 7 ? 1.0 : 0.5;
    event0 = &TutorialIdle::pattern_1;
}

void TutorialIdle::Init(ServerActor& owner) {
    ActorStateScript::Init(owner);
    runTime = {-100.0, -100.0, -100.0, 0.0};
    coolTime = SlowCooling(number) ? std::array<double, 4>{1.7, 3.0, 3.0, 3.0}
                                   : std::array<double, 4>{1.7, 10.0, 10.0, 10.0};
    DefaultDelay = number == 7 ? 1.0 : 0.5;
    event0 = &TutorialIdle::pattern_1;
    // While this is above zero, a stance change entered without parameters gets a Delay of 0;
    // attack spends one per use.
    NoDelayAttackCount = 1.0;
    if (number == 8 || number == 9)
        owner.ChangeStance(3);
}

template <class A>
void TutorialIdle::EnterOn(A& actor, const ScriptParams& parameters) {
    // These gifts stand before the early return below, so they are given on every entry into idle,
    // stance change or not.
    if (number == 7) {
        if (auto opponent = Ops::Target(actor))
            opponent->AddRagePoint(kRageGift);
    } else if (number == 8) {
        if (auto opponent = Ops::Target(actor))
            Ops::Skills(*opponent).RemoveCooldownAll();
    }
    stance = actor.GetNumber(kStance);
    previousStance = actor.GetNumber(kPreviousStance);
    // With no stance change the function ends in this branch: no frame event is set, parameters go
    // unread and Delay keeps the value it had.
    if (stance == previousStance) {
        const std::string_view clip = StanceClip(static_cast<int>(stance));
        if (!clip.empty())
            actor.PlayAnimationFade(clip, kFade);
        return;
    }
    const std::string_view clip = TransitionClip(static_cast<int>(previousStance), static_cast<int>(stance));
    if (!clip.empty()) {
        actor.PlayAnimationFade(clip, kFade);
        // Marks the change as shown. Without a clip the old mark stays, and the next entry tries
        // the transition again.
        actor.SetNumber(kPreviousStance, stance);
    }
    actor.SetAnimationEvent({kTransitionFrame});
    if constexpr (std::is_same_v<A, ClientActor>) {
        Function::RoateToTarget(actor);
    } else {
        Delay = NoDelayAttackCount > 0.0 ? 0.0 : DefaultDelay;
        // A passed value beats both defaults, so ScriptValue(2) from pattern_1 gives a Delay of
        // 2.0 even with a free attack in hand.
        if (!parameters.empty())
            Delay = parameters.ToDouble(0);
    }
}

void TutorialIdle::Enter(const ScriptParams& parameters) {
    if (Client())
        EnterOn(*client_owner_, parameters);
    else
        EnterOn(*server_owner_, parameters);
}

void TutorialIdle::OnAnimationEvent(int frame) {
    if (frame != kTransitionFrame)
        return;
    // Follows the transition with the standing clip of the stance that EnterOn stored.
    const std::string_view clip = StanceClip(static_cast<int>(stance));
    if (clip.empty())
        return;
    if (Client())
        client_owner_->PlayAnimationFade(clip, kFade);
    else
        server_owner_->PlayAnimationFade(clip, kFade);
}

void TutorialIdle::Update(float) {
    if (Client())
        return;
    ServerActor& actor = *server_owner_;
    if (Delay > actor.animationTime)
        return;
    const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
    if (!opponent || opponent->hp() <= 0)
        return;
    if (opponent->depth != 0) {
        actor.ChangeState("idle");
        return;
    }
    if (event0)
        (this->*event0)();
}

void TutorialIdle::pattern_1() {
    if (Client())
        return;
    ServerActor& actor = *server_owner_;
    P[0] += 1;
    switch (number) {
    case 1:
    case 2:
    case 3:
        if (P[0] == 1) {
            actor.ChangeStance(number == 1 ? 3 : number == 2 ? 1 : 2);
            actor.ChangeState("idle", ScriptParams{ScriptValue(transWait)});
        } else if (P[0] == 2) {
            attack(0);
            // The count goes back to 0 even when the cooldown refused the attack, so the next call
            // is a stance change again.
            P[0] = 0;
        }
        break;
    case 7: {
        // Walks through stances 3, 2 and 1 on calls one to three, then starts over, without
        // calling attack.
        const int next = P[0] == 1 ? 3 : P[0] == 2 ? 2 : 1;
        if (P[0] >= 3)
            P[0] = 0;
        actor.ChangeStance(next);
        actor.ChangeState("idle", ScriptParams{ScriptValue(2)});
        break;
    }
    case 8:
        attack(2);
        P[0] = 0;
        break;
    case 9:
        attack(0);
        if (P[0] >= 3)
            P[0] = 0;
        break;
    default:
        break;
    }
}

bool TutorialIdle::coolTimeCheck(int i) const {
    const double now = Client() ? client_owner_->battleTime() : server_owner_->battleTime();
    return runTime[static_cast<std::size_t>(i)] + coolTime[static_cast<std::size_t>(i)] - now > 0.0;
}

void TutorialIdle::attack(int V) {
    if (Client() || V < 0 || V > 3)
        return;
    ServerActor& actor = *server_owner_;
    stance = actor.GetNumber(kStance);
    if (coolTimeCheck(V))
        return;
    // The cooldown starts before the state is chosen, so slot 0 is used up even when the stance is
    // outside 1 to 3 and no state follows.
    runTime[static_cast<std::size_t>(V)] = actor.battleTime();
    if (NoDelayAttackCount > 0.0)
        NoDelayAttackCount -= 1.0;
    switch (V) {
    case 0: {
        // The directional attack of the stance: its code is the stance number.
        const int current = static_cast<int>(stance);
        const std::string_view key =
            current >= 1 && current <= 3 ? AttackCodeState(current) : std::string_view{};
        if (!key.empty())
            actor.ChangeState(key);
        break;
    }
    case 1:
        actor.ChangeState("evade_attack");
        break;
    case 2:
        actor.ChangeState("strong_attack_up");
        break;
    case 3:
        actor.ChangeState("block_up");
        break;
    default:
        break;
    }
}

void TutorialIdle::OnTakeDamage(DamageType damageType, int) {
    // An exact comparison, so only a plain Fake blow gets past this point.
    if (damageType != DamageType::Fake)
        return;
    auto apply = [this](auto& actor) {
        auto opponent = Ops::Target(actor);
        if (!opponent)
            return;
        const std::optional<GuardAnswer> answer =
            FakeHitGuard(static_cast<int>(stance), opponent->currentStateName());
        if (!answer)
            return;
        // Earns a free attack: the next stance change entered without parameters has no delay on
        // the server.
        NoDelayAttackCount += 1.0;
        actor.ChangeState(answer->guard);
    };
    if (Client())
        apply(*client_owner_);
    else
        apply(*server_owner_);
}

void RegisterNonDefenceScripts();

void RegisterMonsterScripts() {
    for (const DefendingRow& row : kDefendingRows) {
        std::string prefix = "Battle.Monster.";
        prefix += row.name;
        Script::RegisterActorScript(prefix + ".actor",
                                    [&row] { return std::unique_ptr<ActorScript>(new DefendingActor(row)); });
        Script::RegisterActorStateScript<DefendingIdle>(prefix + ".idle");
    }
    // The number is captured by value because the loop variable is gone once the factory runs
    // later. For 7 the name is Battle.Monster.Sword.idle_tutorial_7.
    for (int number : {1, 2, 3, 7, 8, 9})
        Script::RegisterActorStateScript(
            "Battle.Monster.Sword.idle_tutorial_" + std::to_string(number),
            [number] { return std::unique_ptr<ActorStateScript>(new TutorialIdle(number)); });
    RegisterNonDefenceScripts();
}

} // namespace qorn::Battle::Monster
