/*
 * Declares a scene-free presentation side whose effects can be read back as plain data. The battle
 * drives it through the PresentationSide overrides; many only pass their arguments to Note, while
 * those that create, add, remove or find actors also work on the actor lists. A reader then
 * inspects calls, callCounts and the lists directly, and uses ClearCalls to start a fresh
 * measurement.
 */
#pragma once

#include "battle/PresentationSide.h"

#include <array>
#include <string>
#include <vector>

namespace qorn {

// A presented actor with no scene: it only keeps what the local battle sets on it.
class StandInClientActor final : public PresentedActor {
public:
    int remoteId = 0;
    TeamType team = TeamType::None;
    std::string tag;
    bool isEnableRage = false;
    bool facingBackward = false;

    int GetRemoteId() const override { return remoteId; }
    void SetRemoteId(int value) override { remoteId = value; }
    // Depends wholly on the tag: false until SetTag receives exactly "Player".
    bool IsPlayer() const override { return tag == "Player"; }
    void SetTag(std::string_view value) override { tag.assign(value); }
    void SetEnableRage(bool value) override { isEnableRage = value; }
    // One-way: no method here turns the flag back.
    void FaceBackward() override { facingBackward = true; }
};

// Stands in for the presentation side until it is built: keeps presented actors in lists like the real
// one and records every call it receives, in order, for tests to read. With recording off it only
// counts calls, so a long run allocates nothing.
class StandInClientSimulator final : public PresentationSide {
public:
    // The values index callCounts, so they must stay contiguous from zero.
    enum class Call {
        Initialize,
        Clear,
        Update,
        SetupGameMode,
        CreatePlayer,
        CreateMonster,
        AddActor,
        RemoveActor,
        SetupTarget,
        ReadyBattle,
        PlayAppearance,
        StartBattle,
        RemoveCooldownAll,
        RevivalActor,
        ChangeTarget,
        ChangeState,
        Heal,
        AttachEffect,
        DetachEffect,
        OnChangeStance,
        Damage,
        FinishBattle,
        // Not a call but the size of callCounts; a new call belongs before it.
        Count
    };

    // One received call. Fields that a call does not use keep their defaults, so read them
    // according to the value of call.
    struct Record {
        Call call = Call::Initialize;
        // Initialize and SetupGameMode put the mode here, CreatePlayer the weapon id and
        // CreateMonster the monster's id.
        int remoteId = 0; // or casterId
        // Also the avatar id for CreatePlayer, and 1 or 0 for the isAD flag of RevivalActor.
        int other = 0;    // targetId, stance number, amount
        // Filled in by Damage alone.
        DamageType damageType = DamageType::None;
        std::string key;
        Battle::ScriptParams parameters;
    };

    // Can be switched at any time: records already kept remain, and counting goes on regardless.
    bool recordCalls = true;
    std::vector<Record> calls;
    // One counter per Call value, zero at the start and increased even while recording is off, so
    // a count may exceed the number of matching records.
    std::array<int, static_cast<std::size_t>(Call::Count)> callCounts{};
    // In order of adding. FindActorByIndex reads positions in this list, and GetActorListCount
    // gives its size.
    std::vector<std::shared_ptr<StandInClientActor>> actorList;
    std::vector<std::shared_ptr<StandInClientActor>> redList;
    // Takes the actors of any team other than Red, so one whose team is None lands here too.
    std::vector<std::shared_ptr<StandInClientActor>> blueList;
    GameMode gameMode = GameMode::None;

    // Passing Call::Count itself would index one past the end.
    int Count(Call call) const { return callCounts[static_cast<std::size_t>(call)]; }
    void ClearCalls();

    void Initialize(GameMode mode) override;
    // Only noted: the actor lists and the log stay as they were. ClearCalls is what empties the
    // log.
    void Clear() override { Note(Call::Clear); }
    // The time step is not kept; only the number of updates and their order among other calls can
    // be read.
    void Update(float deltaTime) override { Note(Call::Update); }
    void SetupGameMode(GameMode mode) override;

    std::shared_ptr<PresentedActor> CreatePlayer(TeamType teamType, int level, int weaponId, int avatarId,
                                                 const CharacterStats& stats,
                                                 std::span<const SkillInfoPtr> skillList,
                                                 std::span<const std::int32_t> usedConsumableList,
                                                 std::span<const AbilityInfoPtr> abilityList) override;
    std::shared_ptr<PresentedActor> CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                  const CharacterStats* stats) override;
    void AddActor(const std::shared_ptr<PresentedActor>& actor) override;
    void RemoveActor(const std::shared_ptr<PresentedActor>& actor) override;
    int GetActorListCount() const override { return static_cast<int>(actorList.size()); }
    std::shared_ptr<PresentedActor> FindActorByIndex(int index) const override;
    std::shared_ptr<PresentedActor> GetClientActor(int remoteId) const override;

    void SetupTarget() override { Note(Call::SetupTarget); }
    void ReadyBattle() override { Note(Call::ReadyBattle); }
    void PlayAppearance() override { Note(Call::PlayAppearance); }
    void StartBattle() override { Note(Call::StartBattle); }
    void RemoveCooldownAll() override { Note(Call::RemoveCooldownAll); }
    void RevivalActor(bool isAD, int remoteId) override { Note(Call::RevivalActor, remoteId, isAD ? 1 : 0); }

    void ChangeTarget(int remoteId, int targetId) override { Note(Call::ChangeTarget, remoteId, targetId); }
    void ChangeState(int remoteId, std::string_view key, const Battle::ScriptParams& parameters) override;
    void Heal(int remoteId, int amount) override { Note(Call::Heal, remoteId, amount); }
    void AttachEffect(int casterId, int targetId, std::string_view key,
                      const Battle::ScriptParams& parameters) override;
    void DetachEffect(int remoteId, std::string_view key) override;
    void OnChangeStance(int remoteId, int stanceNumber) override {
        Note(Call::OnChangeStance, remoteId, stanceNumber);
    }
    void Damage(int remoteId, DamageType damageType, int amount) override;
    void FinishBattle() override { Note(Call::FinishBattle); }

private:
    // Counts the call and returns its new record, or null when recording is off. The defaults suit
    // calls that concern no actor, whose records therefore show id 0 just like those of the first
    // actor.
    Record* Note(Call call, int remoteId = 0, int other = 0);
    // Creates an actor of that team and passes it through AddActor, so each creation also counts
    // as an AddActor call.
    std::shared_ptr<StandInClientActor> Make(TeamType teamType);
};

} // namespace qorn
