#pragma once

// The desktop app: one SDL window with an OpenGL 3.3 core context, the GL render backend, the
// synthesised sound backend and the glyph metrics of the desktop font, driving the engine with the real
// frame time. Window events are the app's lifecycle: minimising or losing focus pauses, restoring
// resumes, closing pauses (so saves run) and then quits.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Engine;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    std::string title = "qorn";
    // Stops after this many frames (-1: until the window closes or the game quits).
    long frames = -1;
    // Writes the image of the last frame (frame `frames`) to this PNG file before stopping.
    std::filesystem::path screenshot;
    // Seeds every random stream of a screenshot run, which also steps a fixed 1/60 s a frame.
    std::uint64_t seed = 1;
    // Prints the median frame time and the peak memory at the end (for the frame benchmark), over the
    // last `frameStatsLast` frames (0: every frame), those of the scene a replay has reached.
    bool frameStats = false;
    long frameStatsLast = 0;
    // Draws and swaps every frame whole, even where a frame could redraw and send only what changed
    // (a software rasteriser that copies part of the back buffer to the window; see RunDesktop).
    bool fullFrames = false;
    // Runs the game's first frames while the window is made (never in a run of a set number of frames,
    // which draws every one of them).
    bool earlyFrames = true;
    // The content root whose UI atlas pictures decode while the window is made (none when empty).
    std::filesystem::path contentRoot;
};

// Makes the engine and loads the game: answers the engine, or nullptr after telling why it cannot
// start, with `exitCode` set.
using GameStart = std::function<Engine*(int& exitCode)>;

// Opens the window and runs the engine's frames until it closes. Once SDL's video has started, `start`
// runs on a worker thread while the window and its GL context are made (then the early frames, when
// asked for); it must touch nothing of SDL or GL.
// Answers the process exit code (1 when no window or GL context could be made, start's code when
// the game could not start). The null backends are back in place afterwards.
int RunDesktop(const GameStart& start, const DesktopOptions& options);
// The same for an engine already made and loaded.
int RunDesktop(Engine& engine, const DesktopOptions& options);

// Asks SDL for the window's GL context (3.3 core, double-buffered, 24-bit depth); after SDL's video
// has started and before the window is made.
void RequestGLContext();

// Shows a start-up refusal in a message box of the desktop and waits for it to be closed, for a player who
// started the game from a desktop and sees no terminal. False when no box could be shown (no display).
bool ShowStartupError(const std::string& title, const std::string& message);

} // namespace engine
