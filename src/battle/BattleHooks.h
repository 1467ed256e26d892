#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"

#include <string_view>

namespace qorn::Battle {

// What the simulation tells services outside the battle. An empty hook is skipped.
struct Hooks {
    // The mission system's IncreaseValue(kind, value): the player's guards and counters. Bound to the
    // process-wide mission system from the start.
    static engine::Callback<CompleteType, int> increaseMissionValue;
    // The HUD stance selector's ChangeUI(index); bound by the selector while it exists.
    static inline engine::Callback<int> changeStanceSelector;
    // The panel manager's ShowPanel(name, replay): the damage overlay and the warning. Bound by the UI.
    static inline engine::Callback<std::string_view, bool> showPanel;
    // The device's vibration for the given seconds, unless the player turned it off. Bound by the game.
    static inline engine::Callback<float> vibrate;

    // increaseMissionValue as it is at start (tests put it back after replacing it).
    static engine::Callback<CompleteType, int> DefaultMissionValue();
};

} // namespace qorn::Battle
