#include "battle/ServerStateMachine.h"

#include "battle/BattleHooks.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"

namespace qorn {

void ServerState::Initialize(ServerActor& owner, std::string_view key, std::string_view scriptName) {
    script = Battle::Script::CreateActorStateScript(scriptName);
    if (script)
        script->Init(owner);
    name = std::string(key);
}

void ServerState::InitSkill(ServerSkill& skill) {
    if (script)
        script->InitSkill(skill);
}

void ServerState::Enter(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Enter(given);
}

void ServerState::Exit() {
    if (script)
        script->Exit();
}

void ServerState::Update(float deltaTime) {
    if (script)
        script->Update(deltaTime);
}

void ServerState::OnAnimationEvent(int frame) {
    if (script)
        script->OnAnimationEvent(frame);
}

void ServerState::OnTakeDamage(DamageType damageType, int amount) {
    if (script)
        script->OnTakeDamage(damageType, amount);
}

std::shared_ptr<ServerState> ServerStateMachine::RegisterState(std::string_view key,
                                                               std::string_view scriptName) {
    if (auto found = stateList.find(key); found != stateList.end())
        return found->second;
    auto state = std::make_shared<ServerState>();
    state->Initialize(owner, key, scriptName);
    stateList.emplace(std::string(key), state);
    return state;
}

void ServerStateMachine::UnregisterState(std::string_view key) {
    if (auto found = stateList.find(key); found != stateList.end())
        stateList.erase(found);
}

bool ServerStateMachine::ContainsState(std::string_view key) const {
    return stateList.find(key) != stateList.end();
}

std::shared_ptr<ServerState> ServerStateMachine::FindState(std::string_view key) const {
    auto found = stateList.find(key);
    return found == stateList.end() ? nullptr : found->second;
}

void ServerStateMachine::ChangeState(std::string_view key, const Battle::ScriptParams& parameters) {
    if (owner.hp() == 0)
        return;
    auto found = stateList.find(key);
    if (found == stateList.end()) {
        nextState = nullptr;
        return;
    }
    nextState = found->second;
    nextParameters_ = parameters;
}

void ServerStateMachine::ChangeStateForce(std::string_view key, const Battle::ScriptParams& parameters) {
    // Held here: the exit may unregister the state or request another change.
    if (std::shared_ptr<ServerState> leaving = currentState_)
        leaving->Exit();
    nextState = nullptr;
    nextParameters_.clear();
    auto found = stateList.find(key);
    if (found == stateList.end()) {
        currentState_ = nullptr;
        return;
    }
    std::shared_ptr<ServerState> entering = found->second;
    currentState_ = entering;
    entering->Enter(parameters);
    IncreaseAchievementCount(entering->name, Battle::ScriptParams());
}

void ServerStateMachine::Update(float deltaTime) {
    if (std::shared_ptr<ServerState> current = currentState_)
        current->Update(deltaTime);
    if (!nextState)
        return;
    // The pending change is taken before the exit runs, so a request made by the exit waits for the
    // next step instead of replacing this one halfway.
    std::shared_ptr<ServerState> entering = std::move(nextState);
    nextState = nullptr;
    const Battle::ScriptParams parameters = nextParameters_;
    if (std::shared_ptr<ServerState> leaving = currentState_)
        leaving->Exit();
    currentState_ = entering;
    entering->Enter(parameters);
    IncreaseAchievementCount(entering->name, parameters);
}

void ServerStateMachine::OnAnimationEvent(int frame) {
    if (std::shared_ptr<ServerState> current = currentState_)
        current->OnAnimationEvent(frame);
}

void ServerStateMachine::OnTakeDamage(DamageType damageType, int amount) {
    if (std::shared_ptr<ServerState> current = currentState_)
        current->OnTakeDamage(damageType, amount);
}

void ServerStateMachine::IncreaseAchievementCount(std::string_view stateName,
                                                  const Battle::ScriptParams& parameters) {
    if (!owner.isPlayer)
        return;
    if (stateName.find("counter") != std::string_view::npos) {
        Battle::Hooks::increaseMissionValue(CompleteType::CounterAttackCount, 1);
        return;
    }
    if (stateName.find("block") != std::string_view::npos &&
        stateName.find("blocked") == std::string_view::npos && parameters.empty())
        Battle::Hooks::increaseMissionValue(CompleteType::DefenceCount, 1);
}

std::string_view ServerStateMachine::currentStateName() const {
    return currentState_ ? std::string_view(currentState_->name) : std::string_view();
}

} // namespace qorn
