#pragma once

#include "battle/Script.h"
#include "scripts/player/PlayerWeapons.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::Battle::Player {

// The sixteen state keys every player actor registers, each to "Battle.Player.<weapon>.<key>".
inline constexpr std::array<std::string_view, 16> kStateKeys = {
    "idle",
    "charge",
    "charge_end",
    "ready",
    "sheathe",
    "run",
    "nonbattle_idle",
    "attack_blocked_left_loop",
    "attack_blocked_up_loop",
    "attack_blocked_right_loop",
    "attack_blocked_left_end",
    "attack_blocked_up_end",
    "attack_blocked_right_end",
    "knockback",
    "stun",
    "death",
};

// "Battle.Player.<weapon>.<key>".
std::string ClassName(const WeaponRow& row, std::string_view key);

// Every clip name the player's scripts of one weapon kind play.
std::vector<std::string> ClipNames(const WeaponRow& row);

// Binds the player's actor and state scripts of the four weapon kinds.
void RegisterPlayerScripts();

} // namespace qorn::Battle::Player
