#pragma once

#include "data/Enums.h"

namespace qorn {
class ServerActor;
}

namespace qorn::Battle {

// The combat rules of the simulation side: the attack roll, damage and heal. Each ends in the target's
// TakeDamage or TakeHeal. Draws come from the simulation's own stream.
class Function {
public:
    Function() = delete;

    // Settles one blow; true when the damage passed on was above 0. amount is the raw amount.
    static bool AttackTarget(ServerActor& actor, ServerActor& target, AttackType attackType, double amount);
    // AttackTarget when the two depths add up to a value within [near, far]; else false.
    static bool AttackTargetRange(ServerActor& actor, ServerActor& target, AttackType attackType,
                                  double amount, double near, double far);
    static bool IsInRange(const ServerActor& actor, const ServerActor& target, double near, double far);
    // Applies a settled amount (rounded down; below 0 counts as 0), with the last stand of ability 503.
    static void Damage(ServerActor& actor, ServerActor& target, DamageType damageType, double amount);
    static void Heal(ServerActor& actor, ServerActor& target, double amount);
};

} // namespace qorn::Battle
