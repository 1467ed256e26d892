/*
 * Binds the mission hook to the process-wide mission system, which is looked up at each call, not
 * at binding.
 */
#include "battle/BattleHooks.h"

#include "meta/MissionSystem.h"

namespace qorn::Battle {

engine::Callback<CompleteType, int> Hooks::DefaultMissionValue() {
    return [](CompleteType type, int value) {
        MissionSystem::Instance().IncreaseValue(type, value);
    };
}

engine::Callback<CompleteType, int> Hooks::increaseMissionValue = Hooks::DefaultMissionValue();

} // namespace qorn::Battle
