#pragma once

#include "battle/ClientActor.h"
#include "battle/PresentationSide.h"

#include <memory>
#include <vector>

namespace qorn {

// The presentation half of one local battle: the presented actors by team and by remoteId, and the
// receiver of the simulation's notifications, each handed to the actor of that remoteId. It has no
// step of its own (each actor steps itself) and never decides a number.
class ClientSimulator final : public PresentationSide {
public:
    std::vector<engine::Handle<ClientActor>> redList;
    std::vector<engine::Handle<ClientActor>> blueList;
    std::vector<engine::Handle<ClientActor>> actorList; // an actor's index here is its remoteId
    GameMode gameMode = GameMode::None;
    bool isPlayBattle = false;
    float battleTime = 0.0f;
    int objectCounter = 0;

    // Empties the lists, as the simulation side does, so a second battle on the same object starts
    // with no actors left over from the first.
    void Initialize(GameMode mode) override;
    void Clear() override {}
    void Update(float deltaTime) override {}
    void SetupGameMode(GameMode mode) override { gameMode = mode; }

    std::shared_ptr<PresentedActor> CreatePlayer(TeamType teamType, int level, int weaponId, int avatarId,
                                                 const CharacterStats& stats,
                                                 std::span<const SkillInfoPtr> skillList,
                                                 std::span<const std::int32_t> usedConsumableList,
                                                 std::span<const AbilityInfoPtr> abilityList) override;
    std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                  const CharacterStats* stats) override;
    std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, int monsterId);
    void AddActor(const std::shared_ptr<PresentedActor>& actor) override;
    void AddActor(ClientActor& actor);
    void RemoveActor(const std::shared_ptr<PresentedActor>& actor) override;
    void RemoveEnemy(ClientActor& actor);
    int GetActorListCount() const override { return static_cast<int>(actorList.size()); }
    std::shared_ptr<PresentedActor> FindActorByIndex(int index) const override;
    std::shared_ptr<PresentedActor> GetClientActor(int remoteId) const override;
    ClientActor* FindActor(int remoteId) const;
    ClientActor* FindClientActorByIndex(int index) const;

    void SetupTarget() override;
    void ReadyBattle() override;
    void PlayAppearance() override;
    void StartBattle() override;
    void RemoveCooldownAll() override;
    void RevivalActor(bool isAD, int remoteId) override;

    void ChangeTarget(int remoteId, int targetId) override {}
    void ChangeState(int remoteId, std::string_view key, const Battle::ScriptParams& parameters) override;
    void Heal(int remoteId, int amount) override;
    void AttachEffect(int casterId, int targetId, std::string_view key,
                      const Battle::ScriptParams& parameters) override;
    void DetachEffect(int remoteId, std::string_view key) override;
    void OnChangeStance(int remoteId, int stanceNumber) override;
    void Damage(int remoteId, DamageType damageType, int amount) override;
    void FinishBattle() override;

private:
    // Walks a list by position over held handles: a handler may change the list.
    template <class F>
    static void Each(const std::vector<engine::Handle<ClientActor>>& list, F&& visit) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (ClientActor* actor = list[i].Get())
                visit(*actor);
        }
    }
};

} // namespace qorn
