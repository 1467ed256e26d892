#pragma once

#include "battle/ActorCore.h"
#include "battle/ClientEffect.h"
#include "battle/ClientSkillController.h"
#include "battle/ClientStateMachine.h"
#include "battle/HudViews.h"
#include "battle/PresentationSide.h"
#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"
#include "data/AbilityStats.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "state/ItemInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

class AnimationController;
class AvatarController;
class ClientSimulator;
namespace Battle {
class FSM;
}

// One combatant as the player sees it: a component on the scene object "Actor" with its animation
// driver and movement controller. It mirrors its simulated twin's hp through the notifications only,
// and runs its own state machine, skills, effects and rage over the presentation branch of the same
// scripts. Outside battles (hub, lobby, avatar screens) it has no presentation side.
class ClientActor : public engine::Component, public Battle::ActorCore {
public:
    static constexpr float kHitStopTime = 0.15f;
    static constexpr float kFallSpeed = 9.8f;

    // A new object "Actor" carrying this component, its animation driver and its movement controller.
    static ClientActor* Create();

    ClientActor();
    ~ClientActor() override;

    ClientSimulator* simulator = nullptr; // non-owning; null outside battles
    std::shared_ptr<Battle::FSM> fsm;
    engine::Handle<engine::CharacterController> characterController;
    engine::Handle<AnimationController> animationController;
    engine::Handle<AvatarController> avatarController;
    std::unique_ptr<ClientSkillController> skillController;
    engine::Handle<ClientActor> target;
    std::unique_ptr<ClientStateMachine> stateMachine;
    int initMaxHp = 0;
    int hp = 0;
    int maxHp = 0;
    float consumableFactorAttack = 1.0f;
    float consumableFactorDefence = 1.0f;
    float consumableFatorHeal = 1.0f;
    glm::vec3 startPosition{0.0f};
    bool isMoving = false;
    glm::vec3 moveDirection{0.0f};
    glm::vec3 camRotDirection{0.0f, 0.0f, 1.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Handle<Battle::ActorStatusView> statusUI; // set by the HUD; empty once it goes
    engine::Handle<engine::GameObject> targetMark;
    engine::Handle<engine::GameObject> avatarModel;

    // The actor as the local battle holds it: reads as gone once the object is destroyed.
    const std::shared_ptr<PresentedActor>& presented() const { return presented_; }
    static ClientActor* From(const std::shared_ptr<PresentedActor>& actor);

    // ---- set-up ----
    void Initialize(ClientSimulator* clientSimulator);
    void InitializeState(std::string_view scriptName);
    Battle::ActorScript* script() const { return script_.get(); }

    // ---- battle life ----
    void StartBattle();
    void FinishBattle();
    void TakeDamage(DamageType damageType, int amount);
    void TakeHeal(int amount);
    void OnHitDamage(DamageType damageType, int amount);
    void PlayHitStop();
    void PlayHitFlash();

    // ---- effects ----
    void AttachEffect(ClientActor& caster, std::string_view key, const Battle::ScriptParams& parameters = {});
    void DetachEffect(std::string_view key);
    void DetachEffectAll();
    ClientEffect* FindEffect(std::string_view key) const;
    std::size_t EffectCount() const;
    template <class F>
    void ForEachEffect(F&& visit) const {
        for (const auto& effect : effectList_)
            if (effect)
                visit(*effect);
    }

    // ---- states and skills ----
    std::shared_ptr<ClientState> RegisterState(std::string_view key, std::string_view scriptName) {
        return stateMachine->RegisterState(key, scriptName);
    }
    void UnregisterState(std::string_view key) { stateMachine->UnregisterState(key); }
    void ChangeState(std::string_view key, const Battle::ScriptParams& parameters = {}) {
        stateMachine->ChangeState(key, parameters);
    }
    void ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters = {}) {
        stateMachine->ChangeStateForce(key, parameters);
    }
    std::string_view currentStateName() const { return stateMachine->currentStateName(); }
    std::shared_ptr<ClientSkill> FindSkill(std::string_view key) const {
        return skillController->FindSkill(key);
    }
    // The presented actor's "stance" number comes from the stance notification only.
    void ChangeStance(int stanceNumber) {}

    // ---- animation ----
    void PlayAnimation(std::string_view name);
    void PlayAnimationFade(std::string_view name, float fadeLength);
    void StopAnimation();
    bool IsPlayingAnimation() const;
    void SetAnimationEvent(std::span<const int> frames);
    void SetAnimationEvent(std::initializer_list<int> frames) {
        SetAnimationEvent(std::span<const int>(frames.begin(), frames.size()));
    }
    float animationSpeed() const;
    void SetAnimationSpeed(float value);
    float animationTime() const;
    float animationFrame() const { return animationTime() * 60.0f; }
    float animationLength() const;

    // ---- numbers and strings: SetNumber, GetNumber, SetString, GetString of the core ----

    // ---- context ----
    bool isGame() const { return simulator != nullptr; }
    bool isGamePlayBattle() const;
    GameMode gameMode() const;
    float battleTime() const;
    bool isPlayer() const { return CompareTag("Player"); }
    Battle::FSM* FSM() const { return fsm.get(); }
    ClientActor* GetTarget() const { return target.Get(); }

    // ---- stats: GetStat, SetStat, AddStat, GetStatSum, UpdateStats of the core ----
    int attackPower() const;
    int accuracy() const { return GetStatSum(Stat::Accuracy); }
    int evasion() const { return GetStatSum(Stat::Evasion); }
    int penetration() const { return GetStatSum(Stat::Penetration); }
    int defence() const { return GetStatSum(Stat::Defence); }
    int critical() const { return GetStatSum(Stat::Critical); }
    int criticalDefence() const { return GetStatSum(Stat::CriticalDefence); }
    void UpdateHp(int value) {
        hp = value;
        maxHp = value;
    }
    void UpdateBaseStats(const CharacterStats& stats) {
        UpdateStats(Layer::Base, stats);
        maxHp = stats.hp;
    }

    // ---- abilities (rage: AddRagePoint, MinusRagePoint of the core) ----
    void AddAbility(const AbilityInfoPtr& info);
    void UpdateAbility(const AbilityInfoPtr& info);

    // ---- placement and movement ----
    void SetSpawnPosition(const glm::vec3& position);
    void SetSpawnLocalPosition(const glm::vec3& position);
    void SetSpawnRotation(const glm::quat& rotation);
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 back() const { return -forward(); }
    glm::vec3 left() const { return -right(); }
    glm::vec3 up() const { return {0.0f, 1.0f, 0.0f}; }
    glm::vec2 positionXZ() const;
    void SetPositionXZ(const glm::vec2& value);
    float targetDistance() const;
    float targetCollisionDistance() const;
    float collisionRadius() const;
    float collisionHeight() const;
    float collisionWidth() const { return collisionRadius(); }
    void SetupStartPosition();
    void RotateToTarget();
    void LookAtTarget();
    void UpdateMove(const glm::vec3& direction, float amount);
    void UpdateRotate(const glm::vec3& direction, float amount);
    bool UpdateMoveLeft(float speed, float limit);
    bool UpdateMoveRight(float speed, float limit);

    // ---- model ----
    void ChangeAvatar(std::string_view resourceName);
    void ChangeWeapon(int weaponId);
    void ChangeWeapon(WeaponType weaponType, std::string_view resourceName);
    void ActiveMesh(bool active);
    void EnableMesh();
    void DisableMesh();
    void EnableCollider();
    void DisableCollider();
    void ActiveChild(std::string_view childName);
    void DeactiveChild(std::string_view childName);

    // ---- HUD and world objects ----
    engine::GameObject* SpawnText(std::string_view name, std::string_view text);
    engine::GameObject* SpawnUI(std::string_view name);
    engine::GameObject* SpawnAttackTimer(float time);
    engine::GameObject* SpawnParticle(std::string_view name);
    engine::GameObject* SpawnParticleBone(std::string_view bone, std::string_view name);
    void FollowMe(engine::Transform& follower);
    void SetTargetMark();

    // One frame of the actor (the engine hook calls it with the frame's game time).
    void Step(float deltaTime);

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void UpdateEffects(float deltaTime);
    void RemoveEffectEntry(const ClientEffect* effect);
    void CompactEffects();
    std::shared_ptr<ClientEffect> FindEffectShared(std::string_view key) const;
    engine::GameObject* UpperHeadPoint() const;

    std::shared_ptr<Battle::ActorScript> script_;
    std::vector<std::shared_ptr<ClientEffect>> effectList_;
    int effectWalks_ = 0;
    bool effectHoles_ = false;
    std::shared_ptr<PresentedActor> presented_;
};

} // namespace qorn
