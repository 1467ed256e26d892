#pragma once

#include "data/CharacterStats.h"

#include <array>
#include <deque>
#include <map>
#include <memory>

namespace qorn {

class LocalGame;
class ServerActor;

// An in-memory snapshot of actors' stat layers for the running battle, by remoteId. Nothing is
// written to storage; records cycle through a queue instead of being made anew.
class SaveStats {
public:
    enum class StatsType { Base = 0, Effect = 1, Ability = 2, Max = 3 };
    using Snapshot = std::array<std::shared_ptr<CharacterStats>, static_cast<std::size_t>(StatsType::Max)>;

    SaveStats() = delete;

    static inline LocalGame* localGame = nullptr; // non-owning; the battle being snapshotted
    static inline std::map<int, Snapshot> actorStats;
    static inline std::deque<std::shared_ptr<CharacterStats>> statsQueue;

    // Every battle starts with no snapshots.
    static void SetLocalGame(LocalGame* game);
    static void ActorStatsClear();
    static void SaveAll(ServerActor* actor);
    static void SaveBase(ServerActor* actor);
    static void SaveEffect(ServerActor* actor);
    static void SaveAbility(ServerActor* actor);
    static void Save(StatsType type, ServerActor& actor);
    static void LoadAll(ServerActor* actor);
    static void LoadBase(ServerActor* actor);
    static void LoadEffect(ServerActor* actor);
    static void LoadAbility(ServerActor* actor);
    // Restores the seven stats of a layer on both twins; maximum hp is left as it is (a snapshot
    // holds no hp).
    static void Load(StatsType type, ServerActor& actor);
};

} // namespace qorn
