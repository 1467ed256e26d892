#pragma once

// "qorn arena" without --headless: the test arena's duel with both sides, its presented actors drawn
// in the desktop window over a grey-box floor, and a small HUD (both health bars, the clock, the
// result, the player mode and a row of the hero's skill buttons). The duel steps once a frame, as the
// headless run does; with "--player idle" the buttons alone drive the hero.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

namespace qorn {

struct LaunchOptions;

// The arena subcommand's own options are read from `arena`; the rest from `launch`.
int RunArenaWindow(const CLI::App& arena, const LaunchOptions& launch);

} // namespace qorn
