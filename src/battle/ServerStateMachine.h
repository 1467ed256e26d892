#pragma once

#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qorn {

class ServerActor;

// One registered state of one simulated actor: its key and its script (or none).
class ServerState {
public:
    std::string name;
    std::unique_ptr<Battle::ActorStateScript> script;

    // Makes the script by name and initialises it for the owner; nothing calls it (registration does
    // the same).
    void Initialize(ServerActor& owner, std::string_view key, std::string_view scriptName);
    void InitSkill(ServerSkill& skill);
    // The script-parameter rule, then the script's Enter (not called for more than five values).
    void Enter(const Battle::ScriptParams& parameters);
    void Exit();
    void Update(float deltaTime);
    void OnAnimationEvent(int frame);
    void OnTakeDamage(DamageType damageType, int amount);
};

// The states of one simulated actor: a registry by exact key, one current state and at most one
// pending change, applied at the machine's next step after the current state's own step.
//
// States are shared: a state unregistered while current or pending stays current or pending (and gets
// no exit) until the machine leaves it.
class ServerStateMachine {
public:
    explicit ServerStateMachine(ServerActor& actor)
        : owner(actor) {}
    ServerStateMachine(const ServerStateMachine&) = delete;
    ServerStateMachine& operator=(const ServerStateMachine&) = delete;

    ServerActor& owner;

    // The registered state of the key; a new one with the named script when the key is new.
    std::shared_ptr<ServerState> RegisterState(std::string_view key, std::string_view scriptName);
    void UnregisterState(std::string_view key);
    bool ContainsState(std::string_view key) const;
    std::shared_ptr<ServerState> FindState(std::string_view key) const;

    // A change request: refused while the owner's hp is 0; an unregistered key cancels a pending change.
    void ChangeState(std::string_view key, const Battle::ScriptParams& parameters);
    // Applied at once, without a notification and without the hp test.
    void ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters);
    void Update(float deltaTime);
    void OnAnimationEvent(int frame);
    void OnTakeDamage(DamageType damageType, int amount);
    // The mission count of an entered state (guards and counters of the player).
    void IncreaseAchievementCount(std::string_view stateName, const Battle::ScriptParams& parameters);

    bool hasNextState() const { return nextState != nullptr; }
    const std::shared_ptr<ServerState>& currentState() const { return currentState_; }
    const std::shared_ptr<ServerState>& pendingState() const { return nextState; }
    const Battle::ScriptParams& nextParameters() const { return nextParameters_; }
    // The current state's key, "" when there is none.
    std::string_view currentStateName() const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, std::shared_ptr<ServerState>, NameHash, std::equal_to<>> stateList;
    std::shared_ptr<ServerState> nextState;
    Battle::ScriptParams nextParameters_;
    std::shared_ptr<ServerState> currentState_;
};

} // namespace qorn
