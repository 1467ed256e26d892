#pragma once

#include "data/Enums.h"

#include <cstddef>

namespace qorn {
class ClientActor;
class ServerActor;
} // namespace qorn

namespace qorn::Battle {

// The battle consumables applied to an actor. Each application also marks the actor with a number
// ("consumable_attack", "consumable_defence", "consumable_healing") that the opening rush reads.
class Consumable {
public:
    Consumable() = delete;

    // Attack, Defence and Healing act; any other type does nothing. Nothing without an actor.
    static void Consume(ConsumableType consumableType, ServerActor* actor);
    // The consumable factor of attack grows by 0.2.
    static void consumable_attack(ServerActor& actor);
    // Maximum hp grows by half and hp is filled.
    static void consumable_defence(ServerActor& actor);
    // hp grows by a fifth of maximum hp, up to the maximum.
    static void consumable_healing(ServerActor& actor);

    // The same on a presented actor: the battle applies each item to both sides at once.
    static void Consume(ConsumableType consumableType, ClientActor* actor);
    static void Consume(ConsumableType, std::nullptr_t) {}
    static void consumable_attack(ClientActor& actor);
    static void consumable_defence(ClientActor& actor);
    static void consumable_healing(ClientActor& actor);

private:
    // The type's consumable on either side's actor.
    template <class Actor>
    static void Apply(ConsumableType consumableType, Actor* actor) {
        if (!actor)
            return;
        switch (consumableType) {
        case ConsumableType::Attack:
            consumable_attack(*actor);
            break;
        case ConsumableType::Defence:
            consumable_defence(*actor);
            break;
        case ConsumableType::Healing:
            consumable_healing(*actor);
            break;
        default:
            break;
        }
    }
};

} // namespace qorn::Battle
