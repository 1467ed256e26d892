#pragma once

#include "data/Enums.h"

#include <memory>
#include <vector>

namespace qorn {

class ServerActor;

// The figures of one actor in the battles of one simulation.
class ActorResult {
public:
    ActorResult() = default;
    explicit ActorResult(int id)
        : remoteId(id) {}

    int remoteId = 0; // the actor's remoteId at its creation; never changed
    int damageDealt = 0;
    int damageTaken = 0;
    int healingDone = 0; // healing received (the requested amounts)
};

using ActorResultList = std::vector<ActorResult>;

// The outcome of one battle. actorResultList is the simulation's own live list, not a copy.
class BattleResult {
public:
    float playTime = 0.0f;
    TeamType winningTeam = TeamType::None; // None when both teams fell in the same step
    std::shared_ptr<ActorResultList> actorResultList = std::make_shared<ActorResultList>();

    // The first record carrying the number, or nothing.
    const ActorResult* GetActorResult(int remoteId) const;
};

// An aggro list about one actor; defined for the battle, used by none.
class TargetInfo {
public:
    struct Aggro {
        float lifeTime = 0.0f;
        int value = 0;
    };

    explicit TargetInfo(std::shared_ptr<ServerActor> target)
        : actor(std::move(target)) {}

    std::weak_ptr<ServerActor> actor;
    int aggroPoint = 0;
    std::vector<Aggro> aggroList; // oldest first

    void AddAggro(int value);
    void Update(float deltaTime);
};

} // namespace qorn
