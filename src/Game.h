#pragma once

#include <filesystem>

namespace qorn {

// What the command line decides for one run of the game.
struct LaunchOptions {
    bool headless = false;
    long frames = -1; // stop after this many frames; -1 runs until quit
    std::filesystem::path contentRoot;
    std::filesystem::path saveDir;
};

// Starts the engine on the content root and runs the game's frames. Answers the process exit code.
int RunGame(const LaunchOptions& options);

} // namespace qorn
