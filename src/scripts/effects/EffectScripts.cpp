/*
 * Implements the battle effects (stat buffs, damage and healing over time, stuns and timed grants)
 * and registers each under a name starting with "Battle.Effect.". Enter restarts the record's
 * clock and reads the parameters; stacking effects then call Apply, which also serves their
 * reapplications, and their changes to actor numbers are undone in Exit where they have one.
 * OnSide runs the same step on the client or server objects the script belongs to. Periodic damage
 * and healing happen in Update, on the server alone. Durations restart by setting elapsedTime to
 * 0, so times planned against it may have to move too.
 */
#include "scripts/effects/EffectScripts.h"

#include "battle/ClientActor.h"
#include "battle/Function.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"
#include "scripts/player/ActorOps.h"

#include <algorithm>
#include <memory>

namespace qorn::Battle::Effects {

namespace {

// Stacks an Apply may still add under the limit.
int StacksToAdd(int requested, int countMax, int held) {
    // With a limit of 5 and 4 held, a request for 3 gives min(3, 1) = 1. The outer max turns a
    // full effect or a negative request into 0, so stacks are never removed here.
    return std::max(0, std::min(requested, countMax - held));
}

// The sounds are the presentation's; the simulation plays none.
void DebuffSound(bool client) {
    if (client)
        Function::SpawnSound(Names::kDebuffSound);
}

} // namespace

// ---- attack buff ----

void AttackBuffEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        // Starts at 0 because the Apply(1) below adds the first stack; starting at 1 would leave a
        // one-stack buff with nothing to add.
        record.count = 0;
        record.elapsedTime = 0.0f;
        record.durationTime = row_.duration;
    });
    if (!parameters.empty()) {
        // Rows with a fixed duration pass only the two amounts, from index 0. The others put the
        // duration first: for battle_sense, the parameters 3, 10, 0.2 mean a duration of 3, then
        // 10 attack power and 0.2 attack factor per stack.
        const std::size_t first = row_.fixedDuration ? 0 : 1;
        if (!row_.fixedDuration)
            OnSide([&](auto&, auto&, auto& record) { record.durationTime = parameters.ToFloat(0); });
        amount1 = parameters.ToInt(first);
        amount2 = parameters.ToFloat(first + 1);
    }
    Apply(1);
}

void AttackBuffEffect::Apply(int count) {
    OnSide([&](auto&, auto& carrier, auto& record) {
        // A full buff gets 0 stacks: the amounts stay as they are, but the clock below still
        // restarts. With battle_sense at 10 per stack, one Enter and six reapplications leave
        // added1 at 50, not 70.
        const int stacks = StacksToAdd(count, countMax, record.count);
        added1 += stacks * amount1;
        Ops::AddAttackPowerEffect(carrier, stacks * amount1);
        added2 += static_cast<float>(stacks) * amount2;
        carrier.attackFactor += static_cast<float>(stacks) * amount2;
        record.count += stacks;
        record.elapsedTime = 0.0f;
    });
}

void AttackBuffEffect::Exit() {
    OnSide([&](auto&, auto& carrier, auto&) {
        // Uses the running totals rather than count times amount, so the result does not depend on
        // what the record's count is by now.
        Ops::AddAttackPowerEffect(carrier, -added1);
        carrier.attackFactor -= added2;
    });
}

// ---- damage reduction ----

void DamageReductionEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        record.count = 0;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
        // Parameter 0 is the duration and 1 the reduction per stack. Without parameters the effect
        // still runs for kDuration, but amount stays 0 and nothing is reduced.
        if (!parameters.empty()) {
            record.durationTime = parameters.ToFloat(0);
            amount = parameters.ToFloat(1);
        }
    });
    Apply(1);
}

void DamageReductionEffect::Apply(int count) {
    OnSide([&](auto&, auto& carrier, auto& record) {
        const int stacks = StacksToAdd(count, countMax, record.count);
        added += static_cast<float>(stacks) * amount;
        // Lower means less damage taken: an amount of 0.2 brings a factor of 1.0 to 0.8. As
        // countMax is 1, a reapplication only restarts the clock.
        carrier.damageFactor -= static_cast<float>(stacks) * amount;
        record.count += stacks;
        record.elapsedTime = 0.0f;
    });
}

void DamageReductionEffect::Exit() {
    OnSide([&](auto&, auto& carrier, auto&) { carrier.damageFactor += added; });
}

// ---- rate buff ----

RateBuffEffect::RateBuffEffect(const RateBuffRow& row)
    : key_(row.numberKey) {}

void RateBuffEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        record.count = 0;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
    });
    if (!parameters.empty())
        amount1 = parameters.ToInt(0);
    Apply(1);
}

void RateBuffEffect::Apply(int count) {
    OnSide([&](auto&, auto& carrier, auto& record) {
        // The number is written outright as count times amount, not added to, so this effect needs
        // no running total. With an amount of 15 and a limit of 1 it stays 15 however often the
        // buff is reapplied.
        record.count = std::min(countMax, count + record.count);
        carrier.SetNumber(key_, static_cast<double>(record.count * amount1));
        record.elapsedTime = 0.0f;
    });
}

void RateBuffEffect::Exit() {
    // Writes 0 rather than an earlier value, as the effect treats this number as its own while
    // attached.
    OnSide([&](auto&, auto& carrier, auto&) { carrier.SetNumber(key_, 0.0); });
}

// ---- bleeding ----

void BleedingEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        // Counts the first stack directly, since this effect has no Apply to add it.
        record.count = 1;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
        if (!parameters.empty()) {
            record.durationTime = parameters.ToFloat(0);
            damage1 = parameters.ToInt(1);
        }
    });
    // per keeps the damage of one stack, while amount is what a tick deals.
    per = damage1;
    amount = damage1;
    if (!Client())
        tickTime = kFirstTick;
}

void BleedingEffect::Reapply(const ScriptParams&) {
    OnSide([&](auto&, auto&, auto& record) {
        // The tick phase carries over the restart.
        if (!Client())
            tickTime -= record.elapsedTime;
        if (record.count < maxCount) {
            ++record.count;
            amount = record.count * per;
        }
        record.elapsedTime = 0.0f;
    });
}

void BleedingEffect::Update(float) {
    // With the default duration of 2, ticks fall due at 0.9 and 1.9.
    if (Client() || server_effect_->elapsedTime < tickTime)
        return;
    // Counts on from the planned time, not from now, so a late update does not delay later ticks.
    // One call deals at most one tick; any backlog is worked off by the following calls.
    tickTime += kTickInterval;
    // Without a caster the tick is used up and deals nothing, since tickTime has already moved on.
    if (std::shared_ptr<ServerActor> caster = server_effect_->GetCaster()) {
        ServerActor& carrier = *server_target_;
        // The carrier's own damage factor scales the tick: an amount of 10 at a factor of 0.8
        // passes 8.
        Function::Damage(*caster, carrier, DamageType::Dot,
                         static_cast<double>(carrier.damageFactor) * static_cast<double>(amount));
    }
}

// ---- reinforce_recovery ----

void ReinforceRecoveryEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        record.elapsedTime = 0.0f;
        // There is no default duration here: without parameters both the duration and the heal are
        // 0.
        record.durationTime = 0.0f;
        if (!parameters.empty()) {
            record.durationTime = parameters.ToFloat(0);
            amount1 = parameters.ToInt(1);
        }
    });
    tickTime = kFirstTick;
    amountTotal = amount1;
}

void ReinforceRecoveryEffect::Reapply(const ScriptParams&) {
    OnSide([&](auto&, auto&, auto& record) {
        // Keeps the wait until the next heal: due at 2.9 and reapplied at 2.5, it comes 0.4 into
        // the restarted time.
        tickTime -= record.elapsedTime;
        record.elapsedTime = 0.0f;
    });
}

void ReinforceRecoveryEffect::Update(float) {
    if (Client() || server_effect_->elapsedTime < tickTime)
        return;
    tickTime += kTickInterval;
    if (std::shared_ptr<ServerActor> caster = server_effect_->GetCaster())
        Function::Heal(*caster, *server_target_, amountTotal);
}

// ---- survival_instinct ----

void SurvivalInstinctEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        record.count = 0;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
    });
    tickTime = kFirstTick;
    // The parameters are the damage factor reduction and the heal per tick; the duration is not
    // among them. Left to run its 5 seconds, the effect has heals due at 0.9, 1.9, 2.9, 3.9 and
    // 4.9.
    if (!parameters.empty()) {
        amount1 = parameters.ToFloat(0);
        amount2 = parameters.ToInt(1);
    }
    Apply(1);
}

void SurvivalInstinctEffect::Apply(int count) {
    // The caster is the player it protects (it casts it on itself).
    OnSide([&](auto& caster, auto&, auto& record) {
        const int stacks = StacksToAdd(count, countMax, record.count);
        added1 += static_cast<float>(stacks) * amount1;
        caster.damageFactor -= static_cast<float>(stacks) * amount1;
        record.count += stacks;
        record.elapsedTime = 0.0f;
    });
}

void SurvivalInstinctEffect::Update(float) {
    if (Client() || server_effect_->elapsedTime < tickTime)
        return;
    tickTime += kTickInterval;
    if (std::shared_ptr<ServerActor> caster = server_effect_->GetCaster())
        Function::Heal(*caster, *server_target_, amount2);
}

void SurvivalInstinctEffect::Exit() {
    // Must use the same actor as Apply, the caster, or the reduction would be returned to someone
    // who never had it.
    OnSide([&](auto& caster, auto&, auto&) { caster.damageFactor += added1; });
}

// ---- main ----

void MainEffect::Enter(const ScriptParams&) {
    OnSide([&](auto& caster, auto&, auto& record) {
        record.count = 1;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
        // Leaves only this step. The timers keep empty values, which Reapply and Update skip, so
        // the effect then grants nothing.
        if (!Ops::IsPlayer(caster))
            return;
        for (Timer& timer : timers) {
            if (!Ops::HasPassive(caster, timer.passive))
                continue;
            // values[0] is the period between grants; the other two are handed to the granted
            // buff. The first grant comes one full period after Enter.
            timer.values = Ops::Passive(caster, timer.passive);
            timer.time = record.elapsedTime + static_cast<float>(timer.values[0]);
        }
    });
}

void MainEffect::Reapply(const ScriptParams& parameters) {
    if (parameters.empty())
        return;
    // The selector counts from 1: 2 picks timers[1], passive 505, while 0 or 4 is ignored.
    const int which = parameters.ToInt(0);
    if (which < 1 || which > static_cast<int>(timers.size()))
        return;
    Timer& timer = timers[static_cast<std::size_t>(which - 1)];
    if (timer.values.empty())
        return;
    // Restarts only the chosen timer: with a period of 10 and a call at 25, its next grant is at
    // 35. elapsedTime is left running because all three timers are measured against it.
    OnSide([&](auto&, auto&, auto& record) {
        timer.time = record.elapsedTime + static_cast<float>(timer.values[0]);
    });
}

void MainEffect::Update(float) {
    // The driver acts for its caster; once the caster has left the battle there is no one to grant.
    if (!Client() && !server_effect_->GetCaster())
        return;
    OnSide([&](auto& caster, auto&, auto& record) {
        // tickTime starts at 0, so the first update checks at once and later checks are planned
        // 0.1 apart.
        if (record.elapsedTime < tickTime)
            return;
        tickTime += kCheckInterval;
        for (Timer& timer : timers) {
            if (timer.values.empty() || record.elapsedTime < timer.time)
                continue;
            // One period after the planned firing, not after now.
            timer.time += static_cast<float>(timer.values[0]);
            // The caster grants the buff to itself. values[2] is in hundredths, so 20 is passed as
            // 0.2. battle_acceleration, whose duration is fixed, reads the pair as its two
            // amounts; the rate buffs read only the first.
            caster.AttachEffect(
                caster, timer.grant,
                ScriptParams{ScriptValue(timer.values[1]), ScriptValue(timer.values[2] / 100.0)});
        }
    });
}

// ---- shock ----

void ShockEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        record.count = 0;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
    });
    int stacks = 1;
    if (!parameters.empty()) {
        // One application may bring several stacks at once; without parameters it brings one.
        stacks = parameters.ToInt(0);
        amount = parameters.ToInt(1);
    }
    Apply(stacks);
}

void ShockEffect::Reapply(const ScriptParams& parameters) {
    // Only the stack count is read again; the stun's strength stays as Enter set it.
    Apply(parameters.empty() ? 1 : parameters.ToInt(0));
}

void ShockEffect::Apply(int count) {
    OnSide([&](auto&, auto& carrier, auto& record) {
        auto opponent = Ops::Target(carrier);
        // While the opponent is stunned, a hit adds no stacks and does not restart the clock. With
        // no opponent at all, stacks still gather.
        if (opponent && opponent->FindEffect("stun"))
            return;
        record.count += StacksToAdd(count, countMax, record.count);
        // With 95 held, a request for 10 adds 5 and reaches the limit of 100. The shock is then
        // used up, and an opponent, if there is one, gets the stun with the carrier as its caster.
        // An amount of 30 is passed as 0.3.
        if (record.count >= countMax) {
            carrier.DetachEffect("shock");
            if (opponent)
                opponent->AttachEffect(carrier, "stun",
                                       ScriptParams{ScriptValue(static_cast<float>(amount) / 100.0f)});
        }
        record.elapsedTime = 0.0f;
    });
}

// ---- stun ----

void StunEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto& carrier, auto& record) {
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
        if (!parameters.empty())
            amount = parameters.ToFloat(0);
        carrier.ChangeState("stun");
        // A counter rather than a flag, so every Enter must be matched by the one decrement in
        // Exit.
        ++carrier.stunnedCount;
    });
    DebuffSound(Client());
    Apply(1);
}

void StunEffect::Apply(int count) {
    DebuffSound(Client());
    OnSide([&](auto&, auto& carrier, auto& record) {
        const int stacks = StacksToAdd(count, countMax, record.count);
        added += static_cast<float>(stacks) * amount;
        // The opposite sign to damage reduction: an amount of 0.3 brings a factor of 1.0 to 1.3,
        // so the carrier takes more.
        carrier.damageFactor += static_cast<float>(stacks) * amount;
        record.count += stacks;
        record.elapsedTime = 0.0f;
    });
}

void StunEffect::Exit() {
    OnSide([&](auto&, auto& carrier, auto&) {
        carrier.damageFactor -= added;
        --carrier.stunnedCount;
    });
}

// ---- wrist_slap ----

void WristSlapEffect::Enter(const ScriptParams& parameters) {
    OnSide([&](auto&, auto&, auto& record) {
        record.count = 0;
        record.elapsedTime = 0.0f;
        record.durationTime = kDuration;
        // The parameters are the duration, the attack power loss and the attack factor loss.
        // Without them damage1 stays 0 but damage2 stays 1.0, so attackFactor still drops by 1.0.
        if (!parameters.empty()) {
            record.durationTime = parameters.ToFloat(0);
            damage1 = parameters.ToInt(1);
            damage2 = parameters.ToFloat(2);
        }
    });
    Apply(1);
}

void WristSlapEffect::Apply(int count) {
    OnSide([&](auto&, auto& carrier, auto& record) {
        const int stacks = StacksToAdd(count, countMax, record.count);
        const int loss = stacks * damage1;
        // Only the base layer gives, and never below 0: the effect and ability layers stay theirs.
        const int base = Ops::AttackPowerBase(carrier);
        // With a loss of 30 and a base of 20, only 20 is taken: the base becomes 0, added1 grows
        // by 20 and dump by 10.
        const int taken = std::min(loss, base);
        Ops::SetAttackPowerBase(carrier, base - taken);
        added1 += taken;
        dump += loss - taken;
        added2 += static_cast<float>(stacks) * damage2;
        carrier.attackFactor -= static_cast<float>(stacks) * damage2;
        record.count += stacks;
        record.elapsedTime = 0.0f;
    });
}

void WristSlapEffect::Exit() {
    OnSide([&](auto&, auto& carrier, auto&) {
        // Returns only what was really taken, 20 in that case and not 30. The base is read afresh,
        // so changes made to it meanwhile are kept.
        Ops::SetAttackPowerBase(carrier, Ops::AttackPowerBase(carrier) + added1);
        carrier.attackFactor += added2;
    });
}

// ---- registration ----

namespace {

// Builds the registered name, so "stun" becomes "Battle.Effect.stun".
std::string EffectClass(std::string_view name) {
    std::string full = "Battle.Effect.";
    full += name;
    return full;
}

// For scripts that need no table row: the factory creates a new T with its default constructor
// each time it is called.
template <class T>
void Register(std::string_view name) {
    Script::RegisterActorEffectScript(EffectClass(name),
                                      [] { return std::unique_ptr<ActorEffectScript>(new T()); });
}

} // namespace

void RegisterEffectScripts() {
    for (const AttackBuffRow& row : kAttackBuffRows) {
        // Captures the row by reference, and AttackBuffEffect keeps that reference too. This works
        // because the table is a namespace-level constant; a row from a local table would dangle
        // once this function returned.
        Script::RegisterActorEffectScript(EffectClass(row.name), [&row] {
            return std::unique_ptr<ActorEffectScript>(new AttackBuffEffect(row));
        });
    }
    // These effects differ only in name, so one class without a row serves them all.
    for (std::string_view name : kDamageReductionNames)
        Register<DamageReductionEffect>(name);
    for (const RateBuffRow& row : kRateBuffRows) {
        Script::RegisterActorEffectScript(EffectClass(row.name), [&row] {
            return std::unique_ptr<ActorEffectScript>(new RateBuffEffect(row));
        });
    }
    Register<BleedingEffect>("bleeding");
    Register<ReinforceRecoveryEffect>("reinforce_recovery");
    Register<SurvivalInstinctEffect>("survival_instinct");
    Register<MainEffect>("main");
    Register<ShockEffect>("shock");
    Register<StunEffect>("stun");
    Register<WristSlapEffect>("wrist_slap");
}

} // namespace qorn::Battle::Effects
