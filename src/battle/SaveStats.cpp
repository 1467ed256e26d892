/*
 * Keeps copies of seven combat stats per actor, split into base, effect and ability layers, and
 * writes them back on request. Saving reads a layer of the simulated actor into a record filed
 * under its remoteId; loading passes that record to the presented twin, if one is found, and then
 * to the simulated actor. All state is static, so SetLocalGame has to come first: without a game
 * the per-layer calls do nothing. Records released by a clear wait in a queue for later saves to
 * reuse.
 */
#include "battle/SaveStats.h"

#include "battle/ClientActor.h"
#include "battle/LocalGame.h"
#include "battle/ServerActor.h"

namespace qorn {

namespace {

ServerActor::Layer LayerOf(SaveStats::StatsType type) {
    switch (type) {
    case SaveStats::StatsType::Effect:
        return ServerActor::Layer::Effect;
    case SaveStats::StatsType::Ability:
        return ServerActor::Layer::Ability;
    default:
        return ServerActor::Layer::Base;
    }
}

// Guards the array index in Save and Load: a snapshot has slots 0 to 2, so Max (3) would reach
// past its end.
bool Known(SaveStats::StatsType type) {
    return type == SaveStats::StatsType::Base || type == SaveStats::StatsType::Effect ||
           type == SaveStats::StatsType::Ability;
}

} // namespace

// Snapshots are keyed by remoteId alone, so one left from an earlier game could be loaded into a
// new actor with the same id.
void SaveStats::SetLocalGame(LocalGame* game) {
    localGame = game;
    ActorStatsClear();
}

void SaveStats::ActorStatsClear() {
    for (auto& [remoteId, snapshot] : actorStats) {
        // Slots of layers that were not saved are null and stay out of the queue, so Save can use
        // what it pops without a check.
        for (std::shared_ptr<CharacterStats>& record : snapshot) {
            if (record)
                statsQueue.push_back(std::move(record));
        }
    }
    actorStats.clear();
}

void SaveStats::SaveAll(ServerActor* actor) {
    SaveBase(actor);
    SaveEffect(actor);
    SaveAbility(actor);
}

void SaveStats::SaveBase(ServerActor* actor) {
    if (actor && localGame)
        Save(StatsType::Base, *actor);
}

void SaveStats::SaveEffect(ServerActor* actor) {
    if (actor && localGame)
        Save(StatsType::Effect, *actor);
}

void SaveStats::SaveAbility(ServerActor* actor) {
    if (actor && localGame)
        Save(StatsType::Ability, *actor);
}

void SaveStats::Save(StatsType type, ServerActor& actor) {
    if (!Known(type))
        return;
    // A first save files the actor with three null slots; saving the same layer again overwrites
    // its existing record.
    Snapshot& snapshot = actorStats[actor.remoteId];
    std::shared_ptr<CharacterStats>& slot = snapshot[static_cast<std::size_t>(type)];
    if (!slot) {
        if (!statsQueue.empty()) {
            slot = std::move(statsQueue.front());
            statsQueue.pop_front();
        } else {
            slot = std::make_shared<CharacterStats>();
        }
    }
    // The record keeps whatever hp it had: a snapshot holds the seven stats only.
    const ServerActor::Layer layer = LayerOf(type);
    using S = ServerActor::Stat;
    slot->attackPower = actor.GetStat(layer, S::AttackPower);
    slot->accuracy = actor.GetStat(layer, S::Accuracy);
    slot->evasion = actor.GetStat(layer, S::Evasion);
    slot->penetration = actor.GetStat(layer, S::Penetration);
    slot->defence = actor.GetStat(layer, S::Defence);
    slot->critical = actor.GetStat(layer, S::Critical);
    slot->criticalDefence = actor.GetStat(layer, S::CriticalDefence);
}

void SaveStats::LoadAll(ServerActor* actor) {
    LoadBase(actor);
    LoadEffect(actor);
    LoadAbility(actor);
}

void SaveStats::LoadBase(ServerActor* actor) {
    if (actor && localGame)
        Load(StatsType::Base, *actor);
}

void SaveStats::LoadEffect(ServerActor* actor) {
    if (actor && localGame)
        Load(StatsType::Effect, *actor);
}

void SaveStats::LoadAbility(ServerActor* actor) {
    if (actor && localGame)
        Load(StatsType::Ability, *actor);
}

void SaveStats::Load(StatsType type, ServerActor& actor) {
    if (!Known(type))
        return;
    auto found = actorStats.find(actor.remoteId);
    if (found == actorStats.end() || !found->second[static_cast<std::size_t>(type)])
        return;
    const CharacterStats& record = *found->second[static_cast<std::size_t>(type)];
    if (localGame) {
        // The cast passes the StatsType number on unchanged, so ClientActor::Layer must number its
        // layers the same way.
        if (ClientActor* client = ClientActor::From(localGame->GetClientActor(actor.remoteId)))
            client->UpdateStats(static_cast<ClientActor::Layer>(type), record);
    }
    switch (type) {
    case StatsType::Base:
        actor.UpdateBaseStats(record);
        break;
    case StatsType::Effect:
        actor.UpdateEffectStats(record);
        break;
    default:
        actor.UpdateAbilityStats(record);
        break;
    }
}

} // namespace qorn
