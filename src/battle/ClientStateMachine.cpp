#include "battle/ClientStateMachine.h"

#include "battle/ClientActor.h"
#include "battle/Script.h"

namespace qorn {

void ClientState::Initialize(ClientActor& owner, std::string_view key, std::string_view scriptName) {
    script = Battle::Script::CreateActorStateScript(scriptName);
    if (script)
        script->Init(owner);
    name = std::string(key);
}

void ClientState::InitSkill(ClientSkill& skill) {
    if (script)
        script->InitSkill(skill);
}

void ClientState::Enter(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Enter(given);
}

void ClientState::Exit() {
    if (script)
        script->Exit();
}

void ClientState::Update(float deltaTime) {
    if (script)
        script->Update(deltaTime);
}

void ClientState::OnAnimationEvent(int frame) {
    if (script)
        script->OnAnimationEvent(frame);
}

void ClientState::OnTakeDamage(DamageType damageType, int amount) {
    if (script)
        script->OnTakeDamage(damageType, amount);
}

std::shared_ptr<ClientState> ClientStateMachine::RegisterState(std::string_view key,
                                                               std::string_view scriptName) {
    if (auto found = stateList.find(key); found != stateList.end())
        return found->second;
    auto state = std::make_shared<ClientState>();
    state->Initialize(owner, key, scriptName);
    stateList.emplace(std::string(key), state);
    return state;
}

void ClientStateMachine::UnregisterState(std::string_view key) {
    if (auto found = stateList.find(key); found != stateList.end())
        stateList.erase(found);
}

bool ClientStateMachine::ContainsState(std::string_view key) const {
    return stateList.find(key) != stateList.end();
}

std::shared_ptr<ClientState> ClientStateMachine::FindState(std::string_view key) const {
    auto found = stateList.find(key);
    return found == stateList.end() ? nullptr : found->second;
}

void ClientStateMachine::ChangeState(std::string_view key, const Battle::ScriptParams& parameters) {
    if (owner.hp == 0)
        return;
    auto found = stateList.find(key);
    if (found == stateList.end())
        return; // an earlier pending change stays
    nextState = found->second;
    nextParameters_ = parameters;
}

void ClientStateMachine::ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters) {
    // Held here: the exit may unregister the state or request another change.
    if (std::shared_ptr<ClientState> leaving = currentState_)
        leaving->Exit();
    nextState = nullptr;
    nextParameters_.clear();
    auto found = stateList.find(key);
    if (found == stateList.end()) {
        currentState_ = nullptr;
        return;
    }
    std::shared_ptr<ClientState> entering = found->second;
    currentState_ = entering;
    entering->Enter(parameters);
}

void ClientStateMachine::Update(float deltaTime) {
    if (std::shared_ptr<ClientState> current = currentState_)
        current->Update(deltaTime);
    if (!nextState)
        return;
    if (std::shared_ptr<ClientState> leaving = currentState_)
        leaving->Exit();
    // Read again after the exit: a change it requested wins, and one it cancelled is gone.
    if (!nextState)
        return;
    std::shared_ptr<ClientState> entering = std::move(nextState);
    nextState = nullptr;
    currentState_ = entering;
    entering->Enter(nextParameters_);
}

void ClientStateMachine::OnAnimationEvent(int frame) {
    if (std::shared_ptr<ClientState> current = currentState_)
        current->OnAnimationEvent(frame);
}

void ClientStateMachine::OnTakeDamage(DamageType damageType, int amount) {
    if (std::shared_ptr<ClientState> current = currentState_)
        current->OnTakeDamage(damageType, amount);
}

void ClientStateMachine::Clear() {
    if (std::shared_ptr<ClientState> leaving = currentState_)
        leaving->Exit();
    stateList.clear();
    nextState = nullptr;
    nextParameters_.clear();
    currentState_ = nullptr;
}

std::string_view ClientStateMachine::currentStateName() const {
    return currentState_ ? std::string_view(currentState_->name) : std::string_view();
}

} // namespace qorn
