#pragma once

#include "battle/BattleRandom.h"
#include "battle/BattleResult.h"
#include "battle/ScriptParams.h"
#include "battle/ServerActor.h"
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
#include <string_view>
#include <vector>

namespace qorn {

// The simulation side of one battle: the simulated actors in their team lists, one result record per
// created actor, the battle clock. It decides every number and announces what happened through its
// notifications, synchronous calls made inside the operation that causes them. It needs no scene.
class ServerSimulator {
public:
    explicit ServerSimulator(engine::EventBus& eventBus = engine::EventBus::Global());
    ServerSimulator(const ServerSimulator&) = delete;
    ServerSimulator& operator=(const ServerSimulator&) = delete;
    ~ServerSimulator();

    // ---- notifications (an empty one is skipped) ----
    engine::Callback<int, int> onChangeTarget; // never sent
    engine::Callback<int, std::string_view, const Battle::ScriptParams&> onChangeState;
    engine::Callback<int, DamageType, int> onDamage;
    engine::Callback<int, int> onHeal;
    engine::Callback<int, int, std::string_view, const Battle::ScriptParams&> onAttachEffect;
    engine::Callback<int, std::string_view> onDetachEffect;
    engine::Callback<int, int, std::string_view, const Battle::ScriptParams&> onSpawnObject; // never sent
    engine::Callback<int> onDespawnObject;                                                   // never sent
    engine::Callback<const std::shared_ptr<BattleResult>&> onFinishBattle;
    engine::Callback<int, int> onChangeStance;

    // ---- state ----
    std::vector<std::shared_ptr<ServerActor>> redList;
    std::vector<std::shared_ptr<ServerActor>> blueList;
    std::vector<std::shared_ptr<ServerActor>> actorList; // an actor's position is its remoteId
    std::shared_ptr<ActorResultList> resultList = std::make_shared<ActorResultList>();
    int objectCounter = 0;
    GameMode gameMode = GameMode::None;
    bool isPlayBattle = false;
    bool updateScore = false;
    float battleTime = 0.0f;
    float score = 0.0f;

    // ---- randomness: the simulation's own stream ----
    Battle::BattleRandom& random() { return *random_; }
    // Restarts the simulation's stream from a seed: the same seed gives the same battle.
    void SeedRandom(std::uint64_t seed);
    // Puts another source in place of the stream (tests); null restores a stream of the engine's.
    void SetRandom(std::shared_ptr<Battle::BattleRandom> source);

    // ---- operations ----
    void Initialize(GameMode mode);
    void Clear() {}
    void Update(float deltaTime);

    std::shared_ptr<ServerActor>
    CreatePlayer(TeamType teamType, int level, int weaponId, const CharacterStats& stats,
                 std::span<const SkillInfoPtr> skillList, std::span<const std::int32_t> usedConsumableList,
                 std::span<const AbilityInfoPtr> abilityList, bool isBot = false);
    std::shared_ptr<ServerActor> CreateMonsterBase(TeamType teamType, const MonsterDataPtr& data);
    std::shared_ptr<ServerActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data);
    std::shared_ptr<ServerActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                               const CharacterStats& stats);
    std::shared_ptr<ServerActor> CreateMonster(TeamType teamType, int monsterId);

    void AddActor(const std::shared_ptr<ServerActor>& actor);
    void RemoveActor(int remoteId);
    std::shared_ptr<ServerActor> FindActor(int remoteId) const;
    std::shared_ptr<ServerActor> FindActorByIndex(int index) const;
    int GetActorListCount() const { return static_cast<int>(actorList.size()); }
    void KillActor(int remoteId);

    void SetupTarget();
    void ReadyBattle();
    void StartBattle();
    void FinishBattle(const std::shared_ptr<BattleResult>& result);
    bool IsAnnihilationRed() const;
    bool IsAnnihilationBlue() const;

    void RequestReserveSkill(int remoteId, int slot);
    void RequestAddRagePoint(int remoteId, float ragePoint);
    void ChangeState(int remoteId, std::string_view key, const Battle::ScriptParams& parameters = {});
    void ChangeStance(int remoteId, int stanceNumber);
    void Damage(int casterId, int targetId, DamageType damageType, int amount);
    void LogDamage(int casterId, int targetId, int amount);
    void Heal(int casterId, int targetId, int amount);
    void LogHeal(int casterId, int targetId, int amount);
    void AttachEffect(int casterId, int targetId, std::string_view key,
                      const Battle::ScriptParams& parameters) {
        onAttachEffect(casterId, targetId, key, parameters);
    }
    void DetachEffect(int remoteId, std::string_view key) { onDetachEffect(remoteId, key); }
    void ClearActorResult();
    void ClearBattleTime() { battleTime = 0.0f; }
    void RemoveCooldownAll();
    void RevivalActor(bool isAD, int remoteId);

private:
    bool IsPosition(int remoteId) const { return remoteId >= 0 && remoteId < GetActorListCount(); }
    void WriteStance(ServerActor& actor, int stanceNumber);

    engine::EventBus& eventBus_;
    engine::EventBus::Key updateBattleTimeKey_;
    std::shared_ptr<Battle::BattleRandom> random_;
};

} // namespace qorn
