#pragma once

#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qorn {

// One registered state of one actor of either battle side: its key and its script (may be none). The
// owner is a ClientActor or a ServerActor, the skill a ClientSkill or a ServerSkill; the script branches
// on the side it was initialised for.
template <class Owner, class Skill>
class StateBase {
public:
    std::string name;
    std::unique_ptr<Battle::ActorStateScript> script;

    void Initialize(Owner& owner, std::string_view key, std::string_view scriptName);
    void InitSkill(Skill& skill);
    // One to five values gain a trailing Int 0; none enters with an empty list; more do not enter.
    void Enter(const Battle::ScriptParams& parameters);
    void Exit();
    void Update(float deltaTime);
    void OnAnimationEvent(int frame);
    void OnTakeDamage(DamageType damageType, int amount);
};

// The states of one actor of either side: a registry by exact key, one current state and at most one
// pending change, applied at the machine's next step after the current state's own step. The step exits
// the current state before it takes the pending change, so a change requested by the exit wins and one
// the exit cancels stays cancelled.
//
// The sides differ only where Policy says:
// - `Refuses(owner)`: a change request is ignored (the owner is dead);
// - `unknownKeyCancelsPending`: whether a request for an unregistered key drops an earlier pending one;
// - `Entered(owner, key, parameters)`: runs after every enter (the simulation side counts missions).
//
// States are shared: a state unregistered while current or pending stays current or pending (and gets
// no exit) until the machine leaves it.
template <class Owner, class State, class Policy>
class StateMachineBase {
public:
    explicit StateMachineBase(Owner& actor)
        : owner(actor) {}
    StateMachineBase(const StateMachineBase&) = delete;
    StateMachineBase& operator=(const StateMachineBase&) = delete;

    Owner& owner;

    // The registered state of the key; a new one with the named script when the key is new.
    std::shared_ptr<State> RegisterState(std::string_view key, std::string_view scriptName);
    void UnregisterState(std::string_view key);
    bool ContainsState(std::string_view key) const;
    std::shared_ptr<State> FindState(std::string_view key) const;
    void ChangeState(std::string_view key, const Battle::ScriptParams& parameters);
    // Exits the current state and enters the key's at once; not refused at hp 0.
    void ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters);
    void Update(float deltaTime);
    void OnAnimationEvent(int frame);
    void OnTakeDamage(DamageType damageType, int amount);

    bool hasNextState() const { return nextState != nullptr; }
    const std::shared_ptr<State>& currentState() const { return currentState_; }
    const std::shared_ptr<State>& pendingState() const { return nextState; }
    const Battle::ScriptParams& nextParameters() const { return nextParameters_; }
    // The current state's key, "" when there is none.
    std::string_view currentStateName() const;

protected:
    ~StateMachineBase() = default;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, std::shared_ptr<State>, NameHash, std::equal_to<>> stateList;
    std::shared_ptr<State> nextState;
    Battle::ScriptParams nextParameters_;
    std::shared_ptr<State> currentState_;
};

} // namespace qorn
