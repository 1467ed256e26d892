/*
 * Settles blows and heals between two server actors. AttackTarget rolls a spread from accuracy
 * against evasion, then sorts the blow into fake, invincible, guarded, pure or ordinary, and hands
 * the amount to Damage, which rounds it and may turn a lethal blow into a last stand. Random
 * numbers come from the battle's shared stream, so adding, dropping or reordering a draw changes
 * the later results of that battle. An actor below 1 hp is neither hit nor healed.
 */
#include "battle/Function.h"

#include "battle/Ability.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/QornEnum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qorn::Battle {

namespace {

const InternedName kStance("stance");
const InternedName kCriticalRate("criticalRate");
const InternedName kEvadeRate("evadeRate");
const InternedName kAction503("action503");

// Falls back to the target's simulator, so a blow with just one actor in a battle still uses that
// battle's stream. The outside stream is one static object with a fixed seed; its position carries
// over from call to call.
BattleRandom& RandomOf(ServerActor& actor, ServerActor& target) {
    if (actor.simulator)
        return actor.simulator->random();
    if (target.simulator)
        return target.simulator->random();
    // Actors made outside a battle draw from a stream of their own.
    static EngineBattleRandom outside(0x5eed);
    return outside;
}

int FloorToInt(double amount) {
    if (!(amount > 0.0))
        return 0; // negative, zero or not a number
    const double floored = std::floor(amount);
    // Capped before the cast, because converting a double beyond the int range is undefined
    // behaviour.
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

} // namespace

// There is no outright miss: accuracy against evasion only scales the amount. A target that is
// already down returns before the first draw and leaves the random stream untouched.
bool Function::AttackTarget(ServerActor& actor, ServerActor& target, AttackType attackType, double amount) {
    if (target.hp() < 1)
        return false;

    // Accuracy 100 against evasion 50 gives 10 + 90 - 5 = 95. The spread c is then about 10.5, so
    // the blow lands with roughly 95 to 105.5 percent of the amount.
    float b =
        static_cast<float>(actor.accuracy()) / 10.0f + 90.0f - static_cast<float>(target.evasion()) / 10.0f;
    if (actor.isPlayer) {
        b = std::clamp(b, 0.0f, 100.0f);
    } else {
        b = std::clamp(b, 80.0f, 100.0f);
        // Subtracted after the clamp, so elasticity can take b below the floor of 80 that
        // non-player attackers otherwise keep.
        if (target.FindEffect("elasticity"))
            b -= static_cast<float>(target.GetNumber(kEvadeRate));
    }
    // Spread; a hit percentage of 0 gives 30, a negative one 10.
    float c = b == 0.0f ? 30.0f : std::clamp(1000.0f / b, 10.0f, 30.0f);
    const float r = RandomOf(actor, target).Range(b, b + c);

    DamageType damageType = DamageType::None;
    double damage = 0.0;
    // The percentages and (1 - g) are single precision; the amounts double.
    const double attackFactor = actor.attackFactor;
    const double damageFactor = target.damageFactor;

    // The target still gets a TakeDamage call, with 0, but the blow reports no success.
    if (QornEnum::Has(attackType, AttackType::Fake)) {
        Damage(actor, target, DamageType::Fake, 0.0);
        return false;
    }

    double e = static_cast<double>(r / 100.0f) * amount;

    // The amount is passed on with its type before defence or either factor is applied.
    if (target.invincibleCount >= 1) {
        Damage(actor, target, DamageType::Invincible, e);
        return e > 0.0;
    }

    const bool penetrating = QornEnum::Has(attackType, AttackType::Penetration);
    if (target.defensivePostureCount >= 1 && penetrating) {
        // Type Penetration alone, without Hit or Physics; the ordinary defence formula below still
        // reduces the amount.
        damageType = DamageType::Penetration; // the guard is broken: no critical roll
    } else {
        // With stances numbered 1 to 3, a sum of 4 means 1 against 3 or 2 against 2.
        const bool mirrored = actor.GetNumber(kStance) + target.GetNumber(kStance) == 4.0;
        const bool evading = actor.currentStateName().find("evade_attack") != std::string_view::npos;
        if (target.defensivePostureCount == 1 && !penetrating && (mirrored || evading)) {
            // Guarding adds 45 points to the ordinary defence rate. Defence 100 against
            // penetration 300 gives 10 + 50 + 45 - 30 = 75, so 0.75: a player blocks 75 percent,
            // while any other target is raised to 0.8. At the cap of 1 nothing gets through and
            // the blow returns false.
            float g = (static_cast<float>(target.defence()) / 10.0f + 50.0f + 45.0f -
                       static_cast<float>(actor.penetration()) / 10.0f) /
                      100.0f;
            if (g > 1.0f)
                g = 1.0f;
            else
                g = std::max(g, target.isPlayer ? 0.4f : 0.8f);
            damage = e * static_cast<double>(1.0f - g) * attackFactor * damageFactor;
            Damage(actor, target, DamageType::Defence, damage);
            return damage > 0.0;
        }
        // Skips defence and the critical roll, but both factors still apply. The guard is tested
        // first, so a held guard also reduces a pure blow.
        if (QornEnum::Has(attackType, AttackType::Pure)) {
            damage = e * attackFactor * damageFactor;
            Damage(actor, target, DamageType::Pure, damage);
            return damage > 0.0;
        }
        damageType = DamageType::Hit | DamageType::Physics;
        if (penetrating)
            damageType |= DamageType::Penetration;
        float k = std::clamp(static_cast<float>(actor.critical()) / 10.0f + 20.0f -
                                 static_cast<float>(target.criticalDefence()) / 10.0f,
                             0.0f, 40.0f);
        // Added after the clamp, so this effect can lift the critical chance above 40.
        if (actor.isPlayer && actor.FindEffect("weakness_capture"))
            k += static_cast<float>(actor.GetNumber(kCriticalRate));
        const int n = RandomOf(actor, target).Range(1, 101);
        if (k >= static_cast<float>(n)) {
            damageType |= DamageType::Critical;
            // A critical blow is worth 1.515 times the amount: 1000 becomes 1515.
            e = (e + e / 100.0) * 1.5;
        }
    }

    float g = (static_cast<float>(target.defence()) / 10.0f + 50.0f -
               static_cast<float>(actor.penetration()) / 10.0f) /
              100.0f;
    // Defence 200 against penetration 100 gives 0.6, so 1000 becomes 400 before the factors. A
    // player target can block at most 60 percent; others block between 40 and 90 percent.
    g = target.isPlayer ? std::clamp(g, 0.0f, 0.6f) : std::clamp(g, 0.4f, 0.9f);
    damage = e * static_cast<double>(1.0f - g) * attackFactor * damageFactor;
    Damage(actor, target, damageType, damage);
    return damage > 0.0;
}

bool Function::AttackTargetRange(ServerActor& actor, ServerActor& target, AttackType attackType,
                                 double amount, double near, double far) {
    if (!IsInRange(actor, target, near, far))
        return false;
    return AttackTarget(actor, target, attackType, amount);
}

// Both ends count: depths adding up to 3 are inside [3, 5]. AttackTargetRange tests this first, so
// a blow out of range draws nothing.
bool Function::IsInRange(const ServerActor& actor, const ServerActor& target, double near, double far) {
    const double sum = static_cast<double>(actor.depth + target.depth);
    return near <= sum && sum <= far;
}

void Function::Damage(ServerActor& actor, ServerActor& target, DamageType damageType, double amount) {
    if (target.hp() < 1)
        return;
    const int a = FloorToInt(amount);
    // Tested on the rounded amount: with 300 hp, 299.9 is not lethal and 300 is. The flag in
    // kAction503 limits the rescue to one, and this function never clears it.
    if (a >= target.hp() && target.isPlayer && target.GetNumber(kAction503) == 0.0 &&
        PassiveSkill::IsExist(target, 503)) {
        // The last stand: once, the lethal blow leaves 1 hp and raises the survival instinct.
        target.SetNumber(kAction503, 1.0);
        const AbilityValues v = PassiveSkill::GetAbilityStats(target, 503);
        // With 300 hp this deals 299 however large the blow was.
        target.TakeDamage(actor, damageType, target.hp() - 1);
        target.AttachEffect(target, "survival_instinct", ScriptParams{v[0] / 100.0, v[1]});
        return;
    }
    target.TakeDamage(actor, damageType, a);
}

// Fractions below 1 heal nothing, and a target without hp is not brought back.
void Function::Heal(ServerActor& actor, ServerActor& target, double amount) {
    const int a = amount > 0.0 ? FloorToInt(amount) : 0;
    if (a > 0 && target.hp() >= 1)
        target.TakeHeal(actor, a);
}

} // namespace qorn::Battle
