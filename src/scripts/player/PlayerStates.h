#pragma once

// The player's state scripts. Each class serves the four weapon kinds over their rows and both battle
// sides; the recoil, knockback, stun, death, ready and sheathe classes also serve the defending
// monsters of the same weapon kind.

#include "battle/ClientDeathLayer.h"
#include "battle/ScriptBase.h"
#include "engine/core/Object.h"
#include "scripts/player/PlayerWeapons.h"

#include <string>

namespace engine {
class GameObject;
}

namespace qorn::Battle::Player {

// The base of the player's states: the empty operations most of them keep.
class PlayerState : public ActorStateScript {
public:
    explicit PlayerState(const WeaponRow& row)
        : row_(row) {}

    void Enter(const ScriptParams&) override {}
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

    const WeaponRow& row() const { return row_; }

protected:
    const WeaponRow& row_;
};

// "idle": the battle stance, its transitions, the automatic attack and the guard against a feint.
class PlayerIdle final : public PlayerState {
public:
    static constexpr float kStanceChangeCost = 500.0f;
    static constexpr float kGuardRage = 1000.0f;
    static constexpr int kTransitionFrame = 12;

    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void Update(float deltaTime) override;
    void OnAnimationEvent(int frame) override;
    void OnTakeDamage(DamageType damageType, int amount) override;

    int stance = 0;
    int previousStance = 0;
    bool autoAttack = false;

private:
    template <class A>
    void EnterOn(A& actor);
};

// "charge": the run-in of the opening rush.
class PlayerCharge final : public PlayerState {
public:
    static constexpr float kRunSpeed = 8.4f;

    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void Update(float deltaTime) override;

    double type = 0.0;
};

// "charge_end": the strike of the opening rush, and the passive grants when it is left.
class PlayerChargeEnd final : public PlayerState {
public:
    explicit PlayerChargeEnd(const WeaponRow& row)
        : PlayerState(row)
        , soundFrame01(row.soundFrame01)
        , hitFrame(row.hitFrame)
        , endFrame(row.endFrame) {}
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    const int soundFrame01;
    const int hitFrame;
    const int endFrame;

private:
    void GrantPassives(ServerActor& actor);
};

// "ready": drawing the weapon; the simulation side returns to "idle" at frame 100.
class PlayerReady final : public PlayerState {
public:
    static constexpr int kEndFrame = 100;

    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;
};

// "sheathe": putting the weapon away; it stays until another state is requested.
class PlayerSheathe final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void OnAnimationEvent(int frame) override;
};

// "run": running outside a battle (movement exists on the presentation side only).
class PlayerRun final : public PlayerState {
public:
    static constexpr int kStepFrame01 = 7;
    static constexpr int kStepFrame02 = 27;

    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void Update(float deltaTime) override;
    void OnAnimationEvent(int frame) override;

    engine::Handle<engine::GameObject> P; // the footstep particle following the actor
};

// "nonbattle_idle": standing with the weapon away, with an alternate clip late in each cycle.
class PlayerNonBattleIdle final : public PlayerState {
public:
    static constexpr float kMaxStartTime = 5.0f;
    static constexpr float kAlternateTime = 10.0f;

    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Update(float deltaTime) override;

    float elapsedTime = 0.0f;
    bool action01 = false;
    bool action02 = false;
};

// The first part of the blocked recoil: held for 30 frames, then the end part.
class PlayerRecoilLoop final : public PlayerState {
public:
    static constexpr int kLoopFrame = 30;

    PlayerRecoilLoop(const WeaponRow& row, const RecoilDirection& direction);
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

private:
    const RecoilDirection& direction_;
    std::string clip_;
};

// The end part of the blocked recoil: sped up from speedFrame, then "idle" or, for a monster whose
// opponent is countering, the fast attack of the same direction.
class PlayerRecoilEnd final : public PlayerState {
public:
    // The reaction kind asked of the monster AI: strike back at a counter.
    static constexpr int kStrikeBackReaction = 6;

    PlayerRecoilEnd(const WeaponRow& row, const RecoilDirection& direction);
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;

    int speedFrame = 30;
    int endFrame() const { return endFrame_; }
    float speed() const { return speed_; }

private:
    const RecoilDirection& direction_;
    std::string clip_;
    int endFrame_;
    float speed_;
};

// "knockback": thrown back, then "idle" at frame 104.
class PlayerKnockback final : public PlayerState {
public:
    static constexpr int kEndFrame = 104;

    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void OnAnimationEvent(int frame) override;
};

// "stun": held until the last stun effect on the actor has ended.
class PlayerStun final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void Update(float deltaTime) override;
};

// "death": the last state; the presented player's background is hidden for its first second.
class PlayerDeath final : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void Update(float deltaTime) override;

    const BackgroundLayerHold& background() const { return background_; }

private:
    // Also shows the layer again when a revival ends the death within that second.
    BackgroundLayerHold background_;
};

} // namespace qorn::Battle::Player
