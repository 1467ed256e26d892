// qorn: the game's executable. Options pick the backend, the content root and the save folder.
#include "Arena.h"
#include "CommandLine.h"
#include "DataCheck.h"
#include "DungeonWindow.h"
#include "Game.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"

#include <CLI/CLI.hpp>

#ifdef QORN_DESKTOP
#include "ArenaWindow.h"
#include "engine/desktop/DesktopApp.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

// Prints the reason and a pointer to --help on stderr, then yields status 2, so a caller can write
// "return Refuse(...)". Status 2 stands for a bad command line or content root; main itself
// returns 1 when the save folder cannot be prepared or locked.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "qorn: %s\nRun 'qorn --help' for the options.\n", message.c_str());
    return 2;
}

} // namespace

// Works in stages that return early: parse, check the options against each other, resolve the
// content root, run 'data check', prepare the save folder, run the arena or dungeon, and last lock
// the save and start the game. Later stages rely on the earlier ones, so a new check belongs
// before the first stage that has side effects.
int main(int argc, char** argv) {
    CLI::App app{"qorn: a single-player action role-playing game of directional duels", "qorn"};
    app.set_version_flag("--version", std::string("qorn ") + QORN_VERSION);
    // The game's options are read wherever they stand: a command hands the ones it does not know on.
    app.fallthrough();

    qorn::LaunchOptions options;
    // Kept as text so that an empty string means "not given". That is how the checks below tell a
    // missing --frames from a given one.
    std::string frames, data, saveDir, screenshot;
    app.add_flag("--headless", options.headless, "Run on the null backends (no window, no sound)");
    app.add_option("--frames", frames, "Stop after N frames (headless runs step 1/60 s)")->type_name("N");
    app.add_option("--data", data, "Content root (default: the shipped assets/)")->type_name("DIR");
    app.add_option("--save-dir", saveDir, "Folder of the saved account and settings (made when missing)")
        ->type_name("DIR");
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame (with --frames N) and exit")
        ->type_name("FILE");
    app.add_flag("--skip-intro", options.skipIntro, "Skip the intro's fixed waits (movie, logo, fades)");
    app.add_flag("--stop-at-login", options.stopAtLogin, "End once the log-in panel takes input");
    app.add_flag("--autoplay", options.autoplay,
                 "With --headless: a scripted player makes a hero and plays the tutorial to the hub");
    app.add_option("--replay", options.replay,
                   "Play a script of taps, drags and back-key presses (README: Replays), then exit")
        ->type_name("FILE");
    std::string clock;
    app.add_option("--clock", clock,
                   "Developer: the local clock starts at this time and runs with the frames "
                   "(\"YYYY-MM-DD HH:MM:SS\"; replays and tests play the same at any hour)")
        ->type_name("TIME");
    bool advertSample = false;
    app.add_flag("--advert-sample", advertSample,
                 "Developer: start at the advert test harness's scene instead of the logo");
    // The commands receive the app before it parses, so what they add to it is known to the
    // parser. After parsing, Parsed() tells which one was named.
    qorn::DataCommand dataCommand(app);
    qorn::ArenaCommand arenaCommand(app);
    qorn::DungeonCommand dungeonCommand(app);

    try {
        // CLI11 reports --help and --version by throwing. Both types derive from ParseError, so
        // their handlers must stand first; otherwise asking for help would end in Refuse with
        // status 2 instead of app.exit printing the text.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Refuse(e.what());
    }

    if (!frames.empty()) {
        // The helper stores the number in options.frames and returns a message only on failure.
        // The bounds passed are 1 and the largest int, although the value is read as a long.
        if (auto error = qorn::ReadWholeNumber<long>("--frames", frames, 1, std::numeric_limits<int>::max(),
                                                     options.frames))
            return Refuse(*error);
    }
    if (!clock.empty()) {
        // An empty result means the text could not be read as a date and time, and the run is
        // refused rather than started on the real clock.
        options.clock = qorn::ParseDateTime(clock);
        if (!options.clock)
            return Refuse("--clock takes a local time as \"YYYY-MM-DD HH:MM:SS\", not \"" + clock + "\"");
    }
    if (!screenshot.empty() && options.headless)
        return Refuse("--screenshot needs the window: it cannot go with --headless");
    if (options.autoplay && !options.headless)
        return Refuse("--autoplay needs --headless: in the window the player plays");
    if (options.autoplay && !options.replay.empty())
        return Refuse("--autoplay and --replay are two players: choose one");
    if (!screenshot.empty() && frames.empty())
        return Refuse("--screenshot needs --frames N: the frame to write");
    if (advertSample) {
        if (options.autoplay || !options.replay.empty() || options.stopAtLogin)
            return Refuse(
                "--advert-sample starts at the advert harness: the road's players and its log-in are "
                "not there");
        // The harness replaces the game's start scene further down, and the commands return before
        // the game starts, so the option would have no effect with them.
        if (dataCommand.Parsed() || arenaCommand.Parsed() || dungeonCommand.Parsed())
            return Refuse("--advert-sample is an option of the game itself, not of a command");
        // Headless, the harness waits for taps that never come: the run needs an end.
        if (options.headless && frames.empty())
            return Refuse("--advert-sample with --headless needs --frames N: nothing ends the harness");
        options.startScene = "Sample Advertisement";
    }
    if (dataCommand.Parsed() && (!frames.empty() || !screenshot.empty()))
        return Refuse("'data check' runs no frames: --frames and --screenshot mean nothing to it");
    if (arenaCommand.Parsed()) {
        // The arena's check is told whether --frames was given, not its value; the dungeon's check
        // below gets only the headless choice.
        if (auto error = arenaCommand.Check(options.headless, !frames.empty()))
            return Refuse(*error);
    }

    if (dungeonCommand.Parsed()) {
        if (auto error = dungeonCommand.Check(options.headless))
            return Refuse(*error);
    }

    options.contentRoot = data.empty() ? engine::DefaultContentRoot() : std::filesystem::path(data);
    // Checked before a command or the game uses the folder. The message goes out without the
    // --help hint, but with the same status 2 as a refused option.
    if (auto error = qorn::CheckContentRoot(options.contentRoot)) {
        std::fprintf(stderr, "qorn: %s\n", error->c_str());
        return 2;
    }
    // Returns before the save folder is touched, so checking the data creates no folder.
    if (dataCommand.Parsed())
        return dataCommand.Run(options.contentRoot);

    // The save folder is made ready before anything runs when the run keeps saves (the game, the
    // window) or when one was named.
    options.saveDir = saveDir.empty() ? engine::DefaultSaveDir() : std::filesystem::path(saveDir);
    // The dungeon trial saves into a scratch folder of its own.
    const bool keepsSaves = !dungeonCommand.Parsed() && (!arenaCommand.Parsed() || !options.headless);
    // The plain game and the arena in a window keep saves; the headless arena and the dungeon do
    // not. For those two the folder is prepared only when --save-dir names one.
    if (keepsSaves || !saveDir.empty()) {
        if (auto error = qorn::PrepareSaveDir(options.saveDir)) {
            std::fprintf(stderr, "qorn: %s\n", error->c_str());
            return 1;
        }
    }
    options.screenshot = screenshot;
    // The arena and the dungeon both return before the save lock further down is taken.
    if (arenaCommand.Parsed()) {
#ifdef QORN_DESKTOP
        // Without --headless the arena's duel is shown in the window.
        if (!options.headless)
            return qorn::RunArenaWindow(*app.get_subcommand("arena"), options);
#endif
        // Passes the raw --data text, not the resolved content root, so the text is empty when the
        // option was not given. A build without QORN_DESKTOP comes here even without --headless.
        return arenaCommand.Run(data, options.headless);
    }
    if (dungeonCommand.Parsed())
        return dungeonCommand.Run(options);
#ifdef QORN_DESKTOP
    // Captures nothing and reads its settings from the launch argument, so it does not depend on
    // main's locals when it is called later.
    options.runWindow = [](const qorn::LaunchOptions::GameStart& start, const qorn::LaunchOptions& launch) {
        engine::DesktopOptions desktop;
        desktop.frames = launch.frames;
        desktop.screenshot = launch.screenshot;
        // Only the presence of these two variables counts: QORN_FRAME_STATS=0 switches the
        // statistics on as well.
        desktop.frameStats = std::getenv("QORN_FRAME_STATS") != nullptr;
        desktop.fullFrames = std::getenv("QORN_FULL_FRAMES") != nullptr;
        if (const char* last = std::getenv("QORN_FRAME_STATS_LAST"))
            desktop.frameStatsLast = std::strtol(last, nullptr, 10);
        desktop.contentRoot = launch.contentRoot;
        // A replay's steps wait a number of frames: they count drawn frames only.
        desktop.earlyFrames = launch.replay.empty();
        return engine::RunDesktop(start, desktop);
    };
#endif
    // One running game per save folder: a second one would overwrite the first one's saves.
    std::string lockError;
    // The lock lives in this local until main returns, so it covers the whole of RunGame. Moving
    // it into an inner scope would release it while the game still runs.
    std::optional<engine::FolderLock> saveLock = engine::FolderLock::TryAcquire(options.saveDir, &lockError);
    if (!saveLock) {
        std::fprintf(stderr, "qorn: the save is in use: %s; exiting\n", lockError.c_str());
#ifdef QORN_DESKTOP
        if (!options.headless)
            engine::ShowStartupError("qorn", "The game is already running with this save (" + lockError +
                                                 ").\nClose the other window, or start this one with another "
                                                 "--save-dir.");
#endif
        return 1;
    }
    // Done only with the lock held, so that temporaries of another game still writing to this
    // folder are not removed.
    engine::RemoveLeftTemporaries(engine::Preferences::FileIn(options.saveDir));
    return qorn::RunGame(options);
}
