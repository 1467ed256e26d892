/*
 * Applies attack, defence and healing items to the simulation's actor, changing the stat first and
 * then setting the item's marker number.
 */
#include "battle/Consumable.h"

#include "battle/ServerActor.h"

#include <algorithm>
#include <cmath>

namespace qorn::Battle {

void Consumable::Consume(ConsumableType consumableType, ServerActor* actor) {
    Apply(consumableType, actor);
}

void Consumable::consumable_attack(ServerActor& actor) {
    // Added in double precision, stored back in single.
    actor.SetConsumableFactorAttack(
        static_cast<float>(static_cast<double>(actor.consumableFactorAttack()) + 0.2));
    actor.SetNumber("consumable_attack", 1.0);
}

void Consumable::consumable_defence(ServerActor& actor) {
    const double maxHp = actor.maxHp();
    // Rounded down: 101 becomes 151. The fill below reads the raised maximum, so it must follow.
    actor.SetMaxHp(static_cast<int>(std::floor(maxHp * 0.5 + maxHp)));
    actor.SetHp(actor.maxHp());
    actor.SetNumber("consumable_defence", 1.0);
}

void Consumable::consumable_healing(ServerActor& actor) {
    // With 90 of 100 hp this gives 110, which the next line caps at 100.
    const double healed = std::floor(static_cast<double>(actor.maxHp()) * 0.2 + actor.hp());
    actor.SetHp(static_cast<int>(std::min(static_cast<double>(actor.maxHp()), healed)));
    actor.SetNumber("consumable_healing", 1.0);
}

} // namespace qorn::Battle
