#pragma once

#include <cstdint>
#include <string_view>

namespace qorn {

// The lobby menu's tabs (UIMenuList.TabType), as the pending lobby tab of the player state holds them.
enum class LobbyTab : int32_t {
    None = 0,
    Character = 1,
    Collection = 2,
    Inventory = 3,
    Shop = 4,
    Mission = 5,
    Ranking = 6,
    Waypoint = 7,
    Arena = 8
};

// Broadcast with (LobbyTab, engine::Callback<>): the lobby menu switches to the tab and runs the
// callback once the tab's panel is up.
inline constexpr std::string_view kSetupLobbyTabEvent = "SetupLobbyTab";
// No payload: the lobby menu hides its panels, clears its tabs and turns the camera to the hero.
inline constexpr std::string_view kResetLobbyTabEvent = "ResetLobbyTab";

} // namespace qorn
