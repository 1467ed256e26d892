#pragma once

#include "engine/base/EventBus.h"

namespace qorn {

class ServerActor;
class ServerSimulator;

// The scripted player of headless duels: guards the mirrored feint, counters after a parry and attacks
// while its opponent is idle, through the HUD's skill requests on the given bus.
class ScriptedFighter {
public:
    explicit ScriptedFighter(engine::EventBus& eventBus)
        : eventBus_(&eventBus) {}
    // One decision for the frame; call it while the battle runs.
    void Play(ServerSimulator& simulation, ServerActor& player, const ServerActor& monster);

private:
    engine::EventBus* eventBus_;
    bool parried_ = false; // the last attack was parried
};

} // namespace qorn
