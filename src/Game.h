#pragma once

#include "data/DateTime.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace qorn {

// What the command line decides for one run of the game.
struct LaunchOptions {
    bool headless = false;
    long frames = -1; // stop after this many frames; -1 runs until quit
    std::filesystem::path contentRoot;
    std::filesystem::path saveDir;
    // Writes a PNG of the last frame (frame `frames`) when set; windowed runs only.
    std::filesystem::path screenshot;
    // Skips the start-up road's fixed waits (movie, logo, fades), for measuring the cold start.
    bool skipIntro = false;
    // Ends the run once the log-in panel takes input (after printing how long that took).
    bool stopAtLogin = false;
    // With headless: a scripted player makes a hero and plays the tutorial; the run ends in the hub.
    bool autoplay = false;
    // Plays this script of touches and back-key presses (see flow/Replay.h); the run ends after it.
    std::filesystem::path replay;
    // Starts at this scene instead of the start road (a developer's way into a test scene such as
    // the advert harness); empty for the game itself.
    std::string startScene;
    // Developer: the local clock (daily rewards, the hub's timed gifts, stamina) starts at this time
    // and runs with the frames, so a replay or a test plays the same whatever the hour; empty keeps
    // the device's clock.
    std::optional<DateTime> clock;
    // Runs the frames in a window (the desktop backend, installed by the executable that links it),
    // calling `start` first: it makes the engine and loads the game, and may run on another thread
    // while the window is made. `start` answers the engine, or nullptr after telling why the game
    // cannot start (with `exitCode` set). Without a window backend, a run that is not headless shows
    // the headless start-up for a moment.
    using GameStart = std::function<engine::Engine*(int& exitCode)>;
    std::function<int(const GameStart& start, const LaunchOptions&)> runWindow;
};

// The scene the app's flow starts in (and restarts at after a long pause).
inline constexpr const char* kStartScene = "CI";

// Frames a run without a window backend shows of the headless start-up when no count was given.
inline constexpr long kPreviewFrames = 120;

// Registers every game component type with the engine's registry, so templates and scene files can
// name them. Safe to call more than once.
void RegisterGameComponents();

// Opens the settings store of the save folder; what could not be read of it is said on the terminal
// (the log-in says it again in a box).
void OpenSettings(const std::filesystem::path& saveDir);

// The local clock reads `start` plus the engine's unscaled time from this call on (the fixed step
// headless, real time in the window). Called once the engine of the run is made.
void PinLocalClock(DateTime start);

// The steps before the engine: the content root checked, the save folder, the save cipher and the
// preference store opened. Answers 0, or the exit code after telling why the game cannot start.
int PrepareGame(const LaunchOptions& options);

// Makes the engine in `slot`, installs every game service and loads the start scene: the start-up of
// every run (RunGame and the window call it after PrepareGame). nullptr (after telling why, with
// `exitCode` set) when it cannot start. Runs on the window's early-frames thread in a windowed run.
engine::Engine* StartGame(const LaunchOptions& options, std::optional<engine::Engine>& slot, int& exitCode);

// Starts the engine on the content root, loads the start scene and runs the game's frames with the
// fixed headless step. Answers the process exit code.
int RunGame(const LaunchOptions& options);

} // namespace qorn
