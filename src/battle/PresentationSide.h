#pragma once

#include "battle/BattleResult.h"
#include "battle/ScriptParams.h"
#include "battle/SkillInfo.h"
#include "data/CharacterData.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace qorn {

// What the local battle needs of a presented combatant (the twin of a simulated actor).
class PresentedActor {
public:
    virtual ~PresentedActor() = default;

    virtual int GetRemoteId() const = 0;
    virtual void SetRemoteId(int value) = 0;
    // True when its scene object carries the tag "Player".
    virtual bool IsPlayer() const = 0;
    virtual void SetTag(std::string_view tag) = 0;
    virtual void SetEnableRage(bool value) = 0;
    // Turns to face the world's backward direction (along the negative depth axis).
    virtual void FaceBackward() = 0;
};

// The presentation side of one local battle as the local battle and the simulation see it: the calls
// the local battle forwards, and the receivers of the simulation notifications. It shows what the
// simulation decided and never decides a number.
class PresentationSide {
public:
    virtual ~PresentationSide() = default;

    virtual void Initialize(GameMode gameMode) = 0;
    virtual void Clear() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void SetupGameMode(GameMode gameMode) = 0;

    // Make and add the presented actor; nothing when it cannot be made.
    virtual std::shared_ptr<PresentedActor> CreatePlayer(TeamType teamType, int level, int weaponId,
                                                         int avatarId, const CharacterStats& stats,
                                                         std::span<const SkillInfoPtr> skillList,
                                                         std::span<const std::int32_t> usedConsumableList,
                                                         std::span<const AbilityInfoPtr> abilityList) = 0;
    // stats null: the record's own.
    virtual std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                          const CharacterStats* stats) = 0;
    virtual void AddActor(const std::shared_ptr<PresentedActor>& actor) = 0;
    // Removes the actor from its team list and the actor list.
    virtual void RemoveActor(const std::shared_ptr<PresentedActor>& actor) = 0;
    virtual int GetActorListCount() const = 0;
    virtual std::shared_ptr<PresentedActor> FindActorByIndex(int index) const = 0;
    virtual std::shared_ptr<PresentedActor> GetClientActor(int remoteId) const = 0;

    virtual void SetupTarget() = 0;
    virtual void ReadyBattle() = 0;
    virtual void PlayAppearance() = 0;
    virtual void StartBattle() = 0;
    virtual void RemoveCooldownAll() = 0;
    virtual void RevivalActor(bool isAD, int remoteId) = 0;

    // ---- simulation notifications ----
    virtual void ChangeTarget(int remoteId, int targetId) = 0;
    virtual void ChangeState(int remoteId, std::string_view key, const Battle::ScriptParams& parameters) = 0;
    virtual void Heal(int remoteId, int amount) = 0;
    virtual void AttachEffect(int casterId, int targetId, std::string_view key,
                              const Battle::ScriptParams& parameters) = 0;
    virtual void DetachEffect(int remoteId, std::string_view key) = 0;
    virtual void OnChangeStance(int remoteId, int stanceNumber) = 0;
    virtual void Damage(int remoteId, DamageType damageType, int amount) = 0;
    virtual void FinishBattle() = 0;
};

} // namespace qorn
