#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"

namespace qorn::Battle {

// What the simulation tells services outside the battle. Each is empty until its service binds it,
// and an empty hook is skipped.
struct Hooks {
    // The mission system's IncreaseValue(kind, value): the player's guards and counters.
    static inline engine::Callback<CompleteType, int> increaseMissionValue;
    // The HUD stance selector's ChangeUI(index), bound while a selector exists.
    static inline engine::Callback<int> changeStanceSelector;
};

} // namespace qorn::Battle
