#pragma once

#include "battle/BattleResult.h"
#include "battle/PresentationSide.h"
#include "battle/ServerSimulator.h"
#include "battle/SkillInfo.h"
#include "data/CharacterData.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <memory>
#include <span>

namespace qorn {

// One battle inside the running game: a simulation side that decides every number and a presentation
// side that shows it. Every combatant is an actor pair under one remoteId, its position in the actor
// lists of both sides; the player is made first, so it is always actor 0, on team Red.
//
// The battle runs headless: make one, create its actors, StartBattle, then Update it with the frame's
// game time and read the simulation. Without a presentation side of its own it binds a stand-in that
// records the calls (StandInClientSimulator).
class LocalGame {
public:
    explicit LocalGame(std::shared_ptr<PresentationSide> presentation = nullptr,
                       engine::EventBus& eventBus = engine::EventBus::Global());
    LocalGame(const LocalGame&) = delete;
    LocalGame& operator=(const LocalGame&) = delete;
    ~LocalGame();

    std::shared_ptr<PresentationSide> clientSimulator;
    std::unique_ptr<ServerSimulator> serverSimulator;
    // Every damage the simulation applies, after the presentation side has shown it.
    engine::Callback<int, DamageType, int> onTakeDamage;
    // The end of the battle, after the presentation side has finished.
    engine::Callback<const std::shared_ptr<BattleResult>&> onFinishBattle;

    void Initialize(GameMode gameMode);
    void Clear();
    // Listens to "RequestReserveSkill" until OnDisable.
    void OnEnable();
    void OnDisable();
    void Update(float deltaTime);
    void SetupGameMode(GameMode gameMode);

    // The player pair from the player state (level, equipped weapon and avatar, skills, abilities).
    std::shared_ptr<PresentedActor> CreatePlayer(TeamType teamType, const CharacterStats& stats,
                                                 std::span<const std::int32_t> usedConsumableList,
                                                 bool isBot = false);
    // The player pair from explicit values. Nothing, on either side, without a weapon or avatar record.
    std::shared_ptr<PresentedActor>
    CreatePlayer(TeamType teamType, int level, int weaponId, int avatarId, const CharacterStats& stats,
                 std::span<const SkillInfoPtr> skillList, std::span<const AbilityInfoPtr> abilityList,
                 std::span<const std::int32_t> usedConsumableList, bool isBot = false);
    // A monster pair; nothing, on either side, without a record.
    std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data);
    std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                  const CharacterStats& stats);
    std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, int monsterId);

    // Puts a kept pair back at the end of both lists; both members take the new position as remoteId.
    void AddEnemy(const std::shared_ptr<PresentedActor>& clientActor,
                  const std::shared_ptr<ServerActor>& serverActor);
    // Removes a pair and renumbers every remaining pair by position.
    void RemoveEnemy(const std::shared_ptr<PresentedActor>& actor);
    std::shared_ptr<ServerActor> GetServerActor(int remoteId) const {
        return serverSimulator->FindActor(remoteId);
    }
    std::shared_ptr<PresentedActor> GetClientActor(int remoteId) const {
        return clientSimulator->GetClientActor(remoteId);
    }

    void ClearActorResult() { serverSimulator->ClearActorResult(); }
    void ClearBattleTime() { serverSimulator->ClearBattleTime(); }
    void SetupTarget();
    void ReadyBattle();
    void PlayAppearance() { clientSimulator->PlayAppearance(); }
    void StartBattle();
    void RequestReserveSkill(int slot) { serverSimulator->RequestReserveSkill(0, slot); }
    void ResetSkillCooldown();
    void RevivalActor(bool isAD, int remoteId);

private:
    void BindNotifications();
    std::shared_ptr<PresentedActor> PairMonster(const std::shared_ptr<PresentedActor>& client,
                                                const std::shared_ptr<ServerActor>& server);

    engine::EventBus& eventBus_;
    engine::EventSubscription reserveSkill_;
};

} // namespace qorn
