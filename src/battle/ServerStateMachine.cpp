/*
 * Instantiates the shared state machine for the simulation side and supplies its policy: change
 * requests are refused at hp 0, and the player's counters and blocks add to mission counts on
 * enter.
 */
#include "battle/ServerStateMachine.h"

#include "battle/BattleHooks.h"
#include "battle/ServerActor.h"
#include "battle/StateMachineBaseImpl.h"

namespace qorn {

// The header declares these instantiations extern, so the bodies generated here are the ones other
// units link to.
template class StateBase<ServerActor, ServerSkill>;
template class StateMachineBase<ServerActor, ServerState, ServerStatePolicy>;

bool ServerStatePolicy::Refuses(const ServerActor& owner) {
    return owner.hp() == 0;
}

void ServerStatePolicy::Entered(ServerActor& owner, std::string_view stateName,
                                const Battle::ScriptParams& parameters) {
    if (!owner.isPlayer)
        return;
    if (stateName.find("counter") != std::string_view::npos) {
        Battle::Hooks::increaseMissionValue(CompleteType::CounterAttackCount, 1);
        return;
    }
    // A name with "blocked" also contains "block", hence the second search. A block entered with
    // parameters is not counted.
    if (stateName.find("block") != std::string_view::npos &&
        stateName.find("blocked") == std::string_view::npos && parameters.empty())
        Battle::Hooks::increaseMissionValue(CompleteType::DefenceCount, 1);
}

void ServerStateMachine::IncreaseAchievementCount(std::string_view stateName,
                                                  const Battle::ScriptParams& parameters) {
    ServerStatePolicy::Entered(owner, stateName, parameters);
}

} // namespace qorn
