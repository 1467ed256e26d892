// qorn: the game's executable. Options pick the backend, the content root and the save folder.
#include "Arena.h"
#include "DataCheck.h"
#include "Game.h"
#include "engine/base/Paths.h"

#include <CLI/CLI.hpp>

#ifdef QORN_DESKTOP
#include "ArenaWindow.h"
#include "engine/desktop/DesktopApp.h"
#endif

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    CLI::App app{"qorn: a single-player action role-playing game of directional duels", "qorn"};
    app.set_version_flag("--version", std::string("qorn ") + QORN_VERSION);

    qorn::LaunchOptions options;
    std::string data, saveDir;
    app.add_flag("--headless", options.headless, "Run on the null backends (no window, no sound)");
    app.add_option("--frames", options.frames, "Stop after N frames (headless runs step 1/60 s)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data", data, "Content root (default: the shipped assets/)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--save-dir", saveDir, "Folder of the saved account and settings");
    std::string screenshot;
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame (with --frames N) and exit")
        ->needs("--frames")
        ->excludes("--headless");
    app.add_flag("--skip-intro", options.skipIntro, "Skip the intro's fixed waits (movie, logo, fades)");
    app.add_flag("--stop-at-login", options.stopAtLogin, "End once the log-in panel takes input");
    qorn::DataCommand dataCommand(app);
    qorn::ArenaCommand arenaCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "qorn: %s\nRun 'qorn --help' for the options.\n", e.what());
        return 2;
    }

    if (dataCommand.Parsed()) {
        return dataCommand.Run(data);
    }
    options.contentRoot = data.empty() ? engine::DefaultContentRoot() : std::filesystem::path(data);
    options.saveDir = saveDir.empty() ? engine::DefaultSaveDir() : std::filesystem::path(saveDir);
    options.screenshot = screenshot;
    if (arenaCommand.Parsed()) {
#ifdef QORN_DESKTOP
        // Without --headless the arena's duel is shown in the window.
        if (const CLI::App* arena = app.get_subcommand("arena"); arena->count("--headless") == 0)
            return qorn::RunArenaWindow(*arena, options);
#endif
        return arenaCommand.Run(data);
    }
#ifdef QORN_DESKTOP
    options.runWindow = [](engine::Engine& engine, const qorn::LaunchOptions& launch) {
        engine::DesktopOptions desktop;
        desktop.frames = launch.frames;
        desktop.screenshot = launch.screenshot;
        desktop.frameStats = std::getenv("QORN_FRAME_STATS") != nullptr;
        return engine::RunDesktop(engine, desktop);
    };
#endif
    return qorn::RunGame(options);
}
