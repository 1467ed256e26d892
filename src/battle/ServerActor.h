#pragma once

#include "battle/ActorCore.h"
#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"
#include "battle/ServerEffect.h"
#include "battle/ServerSkillController.h"
#include "battle/ServerStateMachine.h"
#include "data/AbilityStats.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "state/ItemInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

class ServerSimulator;

namespace Battle {
class FSM;
}

// One combatant on the simulation side: on the core it shares with the presented actor (stats in three
// layers, factors, rage, counters, depth, abilities, the script numbers), hit points and its state
// machine, skills, effects and actor script. Made by its simulation and always held by shared pointer
// (effects and targets refer to it weakly).
class ServerActor : public std::enable_shared_from_this<ServerActor>, public Battle::ActorCore {
    struct Private {};

public:
    // serverSimulator may be null for an actor made outside a battle.
    static std::shared_ptr<ServerActor> Create(ServerSimulator* serverSimulator);
    ServerActor(Private, ServerSimulator* serverSimulator);
    ServerActor(const ServerActor&) = delete;
    ServerActor& operator=(const ServerActor&) = delete;
    ~ServerActor();

    // ---- links (identity, counters, factors, abilities: the core) ----
    ServerSimulator* simulator = nullptr; // non-owning; the simulation outlives its actors' steps
    // The monster decision state; made by the maker the monster AI installs (none before it exists).
    std::shared_ptr<Battle::FSM> fsm;
    ServerStateMachine stateMachine;
    ServerSkillController skillController;
    std::weak_ptr<ServerActor> target;
    bool isPlayer = false;

    // Installed by the monster AI: makes each new actor's decision state.
    static inline std::shared_ptr<Battle::FSM> (*fsmMaker)() = nullptr;

    bool isAutoAttack = false;

    // ---- frame clock ----
    std::string currentAnimation;
    float animationSpeed = 1.0f;
    float animationTime = 0.0f;
    std::vector<int> eventFrameList;
    std::size_t eventIndex = 0;
    bool changedEvent = false;

    // ---- vital values (kept at 0 or above) ----
    int hp() const { return hp_; }
    void SetHp(int value) { hp_ = value < 0 ? 0 : value; }
    int maxHp() const { return maxHp_; }
    void SetMaxHp(int value) { maxHp_ = value < 0 ? 0 : value; }

    // ---- stat layers: GetStat, SetStat, AddStat, GetStatSum of the core, and by name ----
#define QORN_SERVER_ACTOR_STAT(name, Name)                                                                   \
    int name##Base() const {                                                                                 \
        return GetStat(Layer::Base, Stat::Name);                                                             \
    }                                                                                                        \
    int name##Effect() const {                                                                               \
        return GetStat(Layer::Effect, Stat::Name);                                                           \
    }                                                                                                        \
    int name##Ability() const {                                                                              \
        return GetStat(Layer::Ability, Stat::Name);                                                          \
    }                                                                                                        \
    void Set##Name##Base(int value) {                                                                        \
        SetStat(Layer::Base, Stat::Name, value);                                                             \
    }                                                                                                        \
    void Set##Name##Effect(int value) {                                                                      \
        SetStat(Layer::Effect, Stat::Name, value);                                                           \
    }                                                                                                        \
    void Set##Name##Ability(int value) {                                                                     \
        SetStat(Layer::Ability, Stat::Name, value);                                                          \
    }                                                                                                        \
    void Set##Name(int value) {                                                                              \
        SetStat(Layer::Base, Stat::Name, value);                                                             \
    }
    QORN_SERVER_ACTOR_STAT(attackPower, AttackPower)
    QORN_SERVER_ACTOR_STAT(accuracy, Accuracy)
    QORN_SERVER_ACTOR_STAT(evasion, Evasion)
    QORN_SERVER_ACTOR_STAT(penetration, Penetration)
    QORN_SERVER_ACTOR_STAT(defence, Defence)
    QORN_SERVER_ACTOR_STAT(critical, Critical)
    QORN_SERVER_ACTOR_STAT(criticalDefence, CriticalDefence)
#undef QORN_SERVER_ACTOR_STAT

    // The consumable factor times the three layers, in single precision, truncated toward zero.
    int attackPower() const;
    int accuracy() const {
        return GetStatSum(Stat::Accuracy);
    }
    int evasion() const {
        return GetStatSum(Stat::Evasion);
    }
    int penetration() const {
        return GetStatSum(Stat::Penetration);
    }
    int defence() const {
        return GetStatSum(Stat::Defence);
    }
    int critical() const {
        return GetStatSum(Stat::Critical);
    }
    int criticalDefence() const {
        return GetStatSum(Stat::CriticalDefence);
    }

    // ---- factors of the consumables (kept at 0 or above) ----
    float consumableFactorAttack() const {
        return consumableFactorAttack_;
    }
    void SetConsumableFactorAttack(float value) {
        consumableFactorAttack_ = value < 0.0f ? 0.0f : value;
    }
    float consumableFactorDefence() const {
        return consumableFactorDefence_;
    }
    void SetConsumableFactorDefence(float value) {
        consumableFactorDefence_ = value < 0.0f ? 0.0f : value;
    }
    float consumableFatorHeal() const {
        return consumableFatorHeal_;
    }
    void SetConsumableFatorHeal(float value) {
        consumableFatorHeal_ = value < 0.0f ? 0.0f : value;
    }

    // ---- derived ----
    float animationFrame() const {
        return animationTime * 60.0f;
    }
    Battle::FSM* FSM() const {
        return fsm.get();
    }
    bool isGame() const {
        return simulator != nullptr;
    }
    bool isGamePlayBattle() const;
    GameMode gameMode() const;
    float battleTime() const;
    std::string_view currentStateName() const {
        return stateMachine.currentStateName();
    }
    bool canPlayAutoAttack() const;
    std::shared_ptr<ServerActor> GetTarget() const {
        return target.lock();
    }

    // ---- set-up ----
    void Initialize(std::string_view scriptName);
    void UpdateHp(int value);
    void UpdateBaseStats(const CharacterStats& stats) {
        UpdateStats(Layer::Base, stats);
    }

    // ---- the step and the battle ----
    void Update(float deltaTime);
    void StartBattle();
    void FinishBattle();

    // ---- rage: AddRagePoint, MinusRagePoint of the core ----

    // ---- animation and event frames ----
    void PlayAnimation(std::string_view name);
    void PlayAnimationFade(std::string_view name, float fadeLength) {
        PlayAnimation(name);
    }
    void StopAnimation();
    void ClearAnimationEvent();
    void SetAnimationEvent(std::span<const int> frames);
    void SetAnimationEvent(std::initializer_list<int> frames) {
        SetAnimationEvent(std::span<const int>(frames.begin(), frames.size()));
    }
    void PlayHitStop();
    void ActiveMesh(bool value) {}

    // ---- script numbers and strings: SetNumber, GetNumber, SetString, GetString of the core ----

    // ---- states, skills ----
    std::shared_ptr<ServerState> RegisterState(std::string_view key, std::string_view script) {
        return stateMachine.RegisterState(key, script);
    }
    void UnregisterState(std::string_view key) {
        stateMachine.UnregisterState(key);
    }
    // A request through the simulation, which announces it.
    void ChangeState(std::string_view key, const Battle::ScriptParams& parameters = {});
    // Applied at once and not announced; only the simulation core forces changes.
    void ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters = {}) {
        stateMachine.ChangeStateForce(key, parameters);
    }
    void ChangeStance(int stanceNumber);
    std::shared_ptr<ServerSkill> FindSkill(std::string_view key) const {
        return skillController.FindSkill(key);
    }

    // ---- damage and heal ----
    void TakeDamage(ServerActor& caster, DamageType damageType, int amount);
    void TakeHeal(ServerActor& caster, int amount);
    void OnHitDamage(DamageType damageType, int amount);

    // ---- effects ----
    void AttachEffect(ServerActor& caster, std::string_view key, const Battle::ScriptParams& parameters = {});
    void DetachEffect(std::string_view key);
    void DetachEffectAll();
    void DetachBuff() {
        DetachByType(EffectType::Buff);
    }
    void DetachDebuff() {
        DetachByType(EffectType::Debuff);
    }
    ServerEffect* FindEffect(std::string_view key) const;
    // The attached effects in attach order. While the actor walks them, a detached entry reads as empty
    // until the walk ends.
    const std::vector<std::shared_ptr<ServerEffect>>& effectList() const {
        return effectList_;
    }
    std::size_t EffectCount() const;

    // The actor script, or nothing.
    Battle::ActorScript* script() const {
        return script_.get();
    }
    void SetScript(std::unique_ptr<Battle::ActorScript> value) {
        script_ = std::move(value);
    }

private:
    void UpdateEffects(float deltaTime);
    void DetachByType(EffectType effectType);
    std::shared_ptr<ServerEffect> FindEffectShared(std::string_view key) const;
    void RemoveEffectEntry(const ServerEffect* effect);
    void CompactEffects();
    void NotifyAttach(ServerActor& caster, std::string_view key, const Battle::ScriptParams& parameters);

    int hp_ = 0;
    int maxHp_ = 0;
    float consumableFactorAttack_ = 1.0f;
    float consumableFactorDefence_ = 1.0f;
    float consumableFatorHeal_ = 1.0f;

    std::shared_ptr<Battle::ActorScript> script_;
    std::vector<std::shared_ptr<ServerEffect>> effectList_;
    int effectWalks_ = 0;      // walks of effectList_ in progress
    bool effectHoles_ = false; // entries emptied during a walk, dropped when it ends
};

} // namespace qorn
