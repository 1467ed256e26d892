#pragma once

#include "battle/StateMachineBase.h"

#include <cstddef>

namespace qorn {

class ClientActor;

// One state of a presented actor: its key and the presentation branch of its script (may be none).
class ClientState : public StateBase<ClientActor, ClientSkill> {};

struct ClientStatePolicy {
    static bool Refuses(const ClientActor& owner);
    static constexpr bool unknownKeyCancelsPending = false;
    static void Entered(ClientActor&, std::string_view, const Battle::ScriptParams&) {}
};

// The presented actor's states by key. Changes wait for the next step like the simulation's, with two
// differences: an unregistered key leaves an earlier pending change alone, and nothing is counted for
// missions (the simulation side counts).
class ClientStateMachine : public StateMachineBase<ClientActor, ClientState, ClientStatePolicy> {
public:
    explicit ClientStateMachine(ClientActor& actor)
        : StateMachineBase(actor) {}

    // Exits the current state and forgets every state (the model or weapon changed).
    void Clear();
    std::size_t stateCount() const { return stateList.size(); }
};

extern template class StateBase<ClientActor, ClientSkill>;
extern template class StateMachineBase<ClientActor, ClientState, ClientStatePolicy>;

} // namespace qorn
