#pragma once

// "qorn arena" without --headless: the test arena's duel with both sides, its presented actors drawn
// in the desktop window over a grey-box floor, and a small HUD (both health bars, the clock, the
// result, the player mode and a row of the hero's skill buttons). The duel steps once a frame, as the
// headless run does; with "--player idle" the buttons alone drive the hero.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace qorn {

struct LaunchOptions;

// The arena subcommand's own options are read from `arena`; the rest from `launch`.
int RunArenaWindow(const CLI::App& arena, const LaunchOptions& launch);

// Runs the engine's frames in the desktop window titled `title`, with the launch's frame count,
// screenshot and (from QORN_FRAME_STATS) frame figures; answers the exit status. Built without the
// desktop backend it says so and answers 1.
int RunInWindow(engine::Engine& engine, const LaunchOptions& launch, const char* title);

} // namespace qorn
