#pragma once

#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qorn {

class ClientActor;

// One state of a presented actor: its key and the presentation branch of its script (may be none).
class ClientState {
public:
    std::string name;
    std::unique_ptr<Battle::ActorStateScript> script;

    void Initialize(ClientActor& owner, std::string_view key, std::string_view scriptName);
    void InitSkill(ClientSkill& skill);
    // One to five values gain a trailing Int 0; none enters with an empty list; more do not enter.
    void Enter(const Battle::ScriptParams& parameters);
    void Exit();
    void Update(float deltaTime);
    void OnAnimationEvent(int frame);
    void OnTakeDamage(DamageType damageType, int amount);
};

// The presented actor's states by key. Changes wait for the next step like the simulation's, with two
// differences: an unregistered key leaves an earlier pending change alone, and nothing is counted for
// missions (the simulation side counts).
class ClientStateMachine {
public:
    explicit ClientStateMachine(ClientActor& actor)
        : owner(actor) {}
    ClientStateMachine(const ClientStateMachine&) = delete;
    ClientStateMachine& operator=(const ClientStateMachine&) = delete;

    ClientActor& owner;

    std::shared_ptr<ClientState> RegisterState(std::string_view key, std::string_view scriptName);
    void UnregisterState(std::string_view key);
    bool ContainsState(std::string_view key) const;
    std::shared_ptr<ClientState> FindState(std::string_view key) const;
    void ChangeState(std::string_view key, const Battle::ScriptParams& parameters);
    // Exits the current state and enters the key's at once; not refused at hp 0.
    void ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters);
    void Update(float deltaTime);
    void OnAnimationEvent(int frame);
    void OnTakeDamage(DamageType damageType, int amount);
    // Exits the current state and forgets every state (the model or weapon changed).
    void Clear();

    bool hasNextState() const { return nextState != nullptr; }
    const std::shared_ptr<ClientState>& currentState() const { return currentState_; }
    const std::shared_ptr<ClientState>& pendingState() const { return nextState; }
    const Battle::ScriptParams& nextParameters() const { return nextParameters_; }
    std::string_view currentStateName() const;
    std::size_t stateCount() const { return stateList.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::shared_ptr<ClientState>, NameHash, std::equal_to<>> stateList;
    std::shared_ptr<ClientState> nextState;
    Battle::ScriptParams nextParameters_;
    std::shared_ptr<ClientState> currentState_;
};

} // namespace qorn
