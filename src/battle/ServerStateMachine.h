#pragma once

#include "battle/StateMachineBase.h"

namespace qorn {

class ServerActor;

// One registered state of one simulated actor: its key and its script (or none).
class ServerState : public StateBase<ServerActor, ServerSkill> {};

struct ServerStatePolicy {
    static bool Refuses(const ServerActor& owner);
    static constexpr bool unknownKeyCancelsPending = true;
    static void Entered(ServerActor& owner, std::string_view stateName,
                        const Battle::ScriptParams& parameters);
};

// The states of one simulated actor. A change request is refused while the owner's hp is 0; an
// unregistered key cancels a pending change. Every enter is counted for missions.
class ServerStateMachine : public StateMachineBase<ServerActor, ServerState, ServerStatePolicy> {
public:
    explicit ServerStateMachine(ServerActor& actor)
        : StateMachineBase(actor) {}

    // The mission count of an entered state (guards and counters of the player).
    void IncreaseAchievementCount(std::string_view stateName, const Battle::ScriptParams& parameters);
};

extern template class StateBase<ServerActor, ServerSkill>;
extern template class StateMachineBase<ServerActor, ServerState, ServerStatePolicy>;

} // namespace qorn
