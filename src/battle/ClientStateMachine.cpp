/*
 * Instantiates the presented actor's state templates, makes its policy refuse at exactly 0 hp, and
 * empties the state machine.
 */
#include "battle/ClientStateMachine.h"

#include "battle/ClientActor.h"
#include "battle/StateMachineBaseImpl.h"

namespace qorn {

template class StateBase<ClientActor, ClientSkill>;
template class StateMachineBase<ClientActor, ClientState, ClientStatePolicy>;

bool ClientStatePolicy::Refuses(const ClientActor& owner) {
    return owner.hp == 0;
}

void ClientStateMachine::Clear() {
    if (std::shared_ptr<ClientState> leaving = currentState_)
        leaving->Exit();
    stateList.clear();
    // Reset after Exit, so a change left pending by it is dropped too.
    nextState = nullptr;
    nextParameters_.clear();
    currentState_ = nullptr;
}

} // namespace qorn
