/*
 * Defines how states forward events to their scripts and how the machine moves between states.
 * ChangeState merely stores a request, and Update carries it out after the current state's step,
 * whereas ChangeStateForce switches on the spot. In both paths the old state exits, the new one
 * becomes current, its script enters, and Policy::Entered runs last. Scripts may call back into
 * the machine during these steps, so the code holds local shared pointers and reads nextState
 * again after an exit.
 */
#pragma once

// The member definitions of StateMachineBase.h; included by the one file of each side that
// instantiates them.

#include "battle/Script.h"
#include "battle/StateMachineBase.h"

#include <utility>

namespace qorn {

template <class Owner, class Skill>
void StateBase<Owner, Skill>::Initialize(Owner& owner, std::string_view key, std::string_view scriptName) {
    // A null script is accepted: the state is still named and can become current, but its events
    // do nothing.
    script = Battle::Script::CreateActorStateScript(scriptName);
    if (script)
        script->Init(owner);
    // Set after the script's Init, so name is still empty while Init runs.
    name = std::string(key);
}

template <class Owner, class Skill>
void StateBase<Owner, Skill>::InitSkill(Skill& skill) {
    if (script)
        script->InitSkill(skill);
}

template <class Owner, class Skill>
void StateBase<Owner, Skill>::Enter(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    // When ForScript returns false the script gets no Enter, yet the machine has already made the
    // state current, so later updates and its exit still reach the script.
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Enter(given);
}

template <class Owner, class Skill>
void StateBase<Owner, Skill>::Exit() {
    if (script)
        script->Exit();
}

template <class Owner, class Skill>
void StateBase<Owner, Skill>::Update(float deltaTime) {
    if (script)
        script->Update(deltaTime);
}

template <class Owner, class Skill>
void StateBase<Owner, Skill>::OnAnimationEvent(int frame) {
    if (script)
        script->OnAnimationEvent(frame);
}

template <class Owner, class Skill>
void StateBase<Owner, Skill>::OnTakeDamage(DamageType damageType, int amount) {
    if (script)
        script->OnTakeDamage(damageType, amount);
}

template <class Owner, class State, class Policy>
std::shared_ptr<State> StateMachineBase<Owner, State, Policy>::RegisterState(std::string_view key,
                                                                             std::string_view scriptName) {
    // A known key returns its existing state and ignores scriptName; to give a key another script,
    // unregister it first.
    if (auto found = stateList.find(key); found != stateList.end())
        return found->second;
    auto state = std::make_shared<State>();
    state->Initialize(owner, key, scriptName);
    // Added only after Initialize, so the script's Init cannot yet find its own state by key.
    stateList.emplace(std::string(key), state);
    return state;
}

template <class Owner, class State, class Policy>
void StateMachineBase<Owner, State, Policy>::UnregisterState(std::string_view key) {
    // Found first and erased by iterator, because the map's transparent hash lets find take a
    // string_view without building a string.
    if (auto found = stateList.find(key); found != stateList.end())
        stateList.erase(found);
}

template <class Owner, class State, class Policy>
bool StateMachineBase<Owner, State, Policy>::ContainsState(std::string_view key) const {
    return stateList.find(key) != stateList.end();
}

template <class Owner, class State, class Policy>
std::shared_ptr<State> StateMachineBase<Owner, State, Policy>::FindState(std::string_view key) const {
    auto found = stateList.find(key);
    return found == stateList.end() ? nullptr : found->second;
}

template <class Owner, class State, class Policy>
void StateMachineBase<Owner, State, Policy>::ChangeState(std::string_view key,
                                                         const Battle::ScriptParams& parameters) {
    // Checked before the lookup, so a refused request leaves an earlier pending change in place.
    // Update does not ask again: a change accepted before hp reached 0 still happens.
    if (Policy::Refuses(owner))
        return;
    auto found = stateList.find(key);
    if (found == stateList.end()) {
        if constexpr (Policy::unknownKeyCancelsPending)
            nextState = nullptr;
        return;
    }
    // A later request replaces an earlier one together with its parameters; there is no queue.
    nextState = found->second;
    nextParameters_ = parameters;
}

template <class Owner, class State, class Policy>
void StateMachineBase<Owner, State, Policy>::ChangeStateForce(std::string_view key,
                                                              const Battle::ScriptParams& parameters) {
    // Held here: the exit may unregister the state or request another change.
    if (std::shared_ptr<State> leaving = currentState_)
        leaving->Exit();
    // Drops both an older pending change and one the exit has just requested.
    nextState = nullptr;
    nextParameters_.clear();
    // Looked up after the exit, so a state that the exit unregistered is not found. An unknown key
    // then leaves the machine with no current state.
    auto found = stateList.find(key);
    if (found == stateList.end()) {
        currentState_ = nullptr;
        return;
    }
    std::shared_ptr<State> entering = found->second;
    currentState_ = entering;
    entering->Enter(parameters);
    // A forced change counts as entered without parameters.
    Policy::Entered(owner, entering->name, Battle::ScriptParams());
}

template <class Owner, class State, class Policy>
void StateMachineBase<Owner, State, Policy>::Update(float deltaTime) {
    // The local pointer keeps the state alive if its script unregisters it and forces a change
    // during the call.
    if (std::shared_ptr<State> current = currentState_)
        current->Update(deltaTime);
    // Tested after the current state's step, so a change requested in that step is applied in the
    // same Update.
    if (!nextState)
        return;
    if (std::shared_ptr<State> leaving = currentState_)
        leaving->Exit();
    // Read again after the exit: a change it requested wins, and one it cancelled is gone.
    if (!nextState)
        return;
    std::shared_ptr<State> entering = std::move(nextState);
    // Emptied before Enter, so a change requested by the entering script stays pending until the
    // next Update. One Update thus applies at most one pending change.
    nextState = nullptr;
    currentState_ = entering;
    entering->Enter(nextParameters_);
    Policy::Entered(owner, entering->name, nextParameters_);
}

template <class Owner, class State, class Policy>
void StateMachineBase<Owner, State, Policy>::OnAnimationEvent(int frame) {
    if (std::shared_ptr<State> current = currentState_)
        current->OnAnimationEvent(frame);
}

template <class Owner, class State, class Policy>
void StateMachineBase<Owner, State, Policy>::OnTakeDamage(DamageType damageType, int amount) {
    if (std::shared_ptr<State> current = currentState_)
        current->OnTakeDamage(damageType, amount);
}

template <class Owner, class State, class Policy>
std::string_view StateMachineBase<Owner, State, Policy>::currentStateName() const {
    // The view points into the state's own name, so copy the text if it must outlive that state.
    return currentState_ ? std::string_view(currentState_->name) : std::string_view();
}

} // namespace qorn
