#include "engine/desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/desktop/GLRenderBackend.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/PartPresenter.h"
#include "engine/desktop/PicturePrefetch.h"
#include "engine/desktop/SdlAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Device.h"
#include "engine/render/Rendering.h"
#include "engine/ui/UIInput.h"

namespace engine {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr GLuint64 kFenceTimeout = 1'000'000'000; // ns: a stuck driver does not hang the game
constexpr const char* kNoDisplay =
    "no display to open a window on; run with --headless, or under a virtual X server "
    "(LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1280x720x24\" qorn ...)";

// Mouse and touch become the engine's touches: the left button is finger 0, real fingers follow it.
class TouchFeed {
public:
    void Handle(const SDL_Event& event, int windowW, int windowH, int drawW, int drawH) {
        Input& input = Input::Instance();
        auto mouse = [&](int x, int y) {
            const float sx = windowW > 0 ? static_cast<float>(drawW) / windowW : 1.0f;
            const float sy = windowH > 0 ? static_cast<float>(drawH) / windowH : 1.0f;
            return glm::vec2(static_cast<float>(x) * sx,
                             static_cast<float>(drawH) - static_cast<float>(y) * sy);
        };
        auto finger = [&](float x, float y) {
            return glm::vec2(x * static_cast<float>(drawW), (1.0f - y) * static_cast<float>(drawH));
        };
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.TouchDown(0, mouse(event.button.x, event.button.y));
                mouseDown_ = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
                input.TouchMove(0, mouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                input.TouchUp(0, mouse(event.button.x, event.button.y));
                mouseDown_ = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            // The wheel scrolls the list under the pointer (SDL 2.0 has no pointer point on the event).
            if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const float notches = static_cast<float>(event.wheel.y) *
                                      (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                input.Scroll(mouse(x, y), notches);
            }
            break;
        case SDL_FINGERDOWN:
            input.TouchDown(FingerId(event.tfinger.fingerId), finger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.TouchMove(FingerId(event.tfinger.fingerId), finger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.TouchUp(FingerId(event.tfinger.fingerId), finger(event.tfinger.x, event.tfinger.y));
            Release(event.tfinger.fingerId);
            break;
        default:
            break;
        }
    }

private:
    // SDL finger ids are arbitrary numbers; the engine's are small and stable while the finger is down.
    int FingerId(SDL_FingerID id) {
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == id)
                return static_cast<int>(i) + 1;
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == -1) {
                fingers_[i] = id;
                return static_cast<int>(i) + 1;
            }
        fingers_.push_back(id);
        return static_cast<int>(fingers_.size());
    }
    void Release(SDL_FingerID id) { std::replace(fingers_.begin(), fingers_.end(), id, SDL_FingerID(-1)); }
    std::vector<SDL_FingerID> fingers_;
    bool mouseDown_ = false;
};

// The drivers that open no visible window count as no display, unless asked for by name.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy" && name != "evdev")
        return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

// The game's start and its first frames, run while the window and its GL context are made. Starting
// the video system and the GL driver is the longest part of a cold start (a software driver loads a
// whole compiler), and neither the game's loading nor its first frames (its first scenes, the saved
// account, the first screen) need a window. They run on a worker thread on the null backends at the
// real frame time; meanwhile the main thread touches no engine state, only SDL and GL.
class EarlyFrames {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kEarlyFrameMinimum{1};

    struct Outcome {
        Engine* engine = nullptr; // null when the game could not start
        int exitCode = 0;
        Clock::time_point lastFrame; // when the last frame started (the next one counts from there)
    };

    // Starts the game, then runs its frames when `runFrames` is set.
    EarlyFrames(const GameStart& start, bool runFrames)
        : runFrames_(runFrames)
        , thread_([this, &start] { Run(start); }) {}
    ~EarlyFrames() { Stop(); }
    EarlyFrames(const EarlyFrames&) = delete;
    EarlyFrames& operator=(const EarlyFrames&) = delete;

    // Stops the frames after the one running and passes on what the start or a frame threw.
    Outcome Finish() {
        Stop();
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
        if (!runFrames_)
            outcome_.lastFrame = Clock::now();
        return outcome_;
    }

private:
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void Run(const GameStart& start) {
        try {
            outcome_.engine = start(outcome_.exitCode);
            if (outcome_.engine == nullptr)
                return;
            Engine& engine = *outcome_.engine;
            std::unique_lock lock(mutex_);
            outcome_.lastFrame = Clock::now();
            while (runFrames_ && !stop_ && !engine.quitRequested() && !Device::Instance().quitRequested()) {
                const auto now = Clock::now();
                const float delta = std::chrono::duration<float>(now - outcome_.lastFrame).count();
                outcome_.lastFrame = now;
                lock.unlock();
                engine.Step(delta);
                lock.lock();
                // Nobody sees these frames: they run as fast as the start allows, one a millisecond
                // at most, so that the worker does not take a core from the driver's start.
                wake_.wait_until(lock, now + kEarlyFrameMinimum, [this] { return stop_; });
            }
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    const bool runFrames_;
    Outcome outcome_;
    std::exception_ptr error_;
    std::thread thread_;
};

// The glyph metrics of the desktop font, for as long as the app runs.
struct MetricsInstalled {
    explicit MetricsInstalled(GlyphAtlas& glyphs) { UITextMetrics::Install(&glyphs); }
    ~MetricsInstalled() { UITextMetrics::Install(nullptr); }
    MetricsInstalled(const MetricsInstalled&) = delete;
    MetricsInstalled& operator=(const MetricsInstalled&) = delete;
};

bool WritePng(const std::filesystem::path& file, GLRenderBackend& backend) {
    std::vector<std::uint8_t> rgb;
    int w = 0, h = 0;
    if (!backend.ReadPixels(rgb, w, h))
        return false;
    return stbi_write_png(file.string().c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

} // namespace

bool ShowStartupError(const std::string& title, const std::string& message) {
    // SDL shows a simple box without its video started.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

void RequestGLContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

int RunDesktop(Engine& engine, const DesktopOptions& options) {
    return RunDesktop([&engine](int&) { return &engine; }, options);
}

int RunDesktop(const GameStart& start, const DesktopOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Nothing names a display: say so before any driver is probed (their probes print noise of their own).
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fprintf(stderr, "qorn: %s\n", kNoDisplay);
        return 1;
    }
    GlyphAtlas glyphs;
    if (!glyphs.Load(GlyphAtlas::DefaultFonts()))
        std::fprintf(stderr, "qorn: no desktop font found; labels stay blank\n");
    const MetricsInstalled metrics(glyphs);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "qorn: cannot open a window (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    // Without a display SDL falls back to a driver that shows nothing: a window there would run
    // unseen for as long as it is left.
    if (!HasDisplay()) {
        std::fprintf(stderr, "qorn: %s (video driver \"%s\")\n", kNoDisplay,
                     SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none");
        SDL_Quit();
        return 1;
    }
    // The workers start only now: SDL's start may fork a helper (the session bus's launcher), and a
    // child forked while another thread holds a lock (an allocator's) can hang before it runs.
    // The atlases' pictures decode while the window is made.
    std::unique_ptr<PicturePrefetch> prefetch;
    if (!options.contentRoot.empty())
        prefetch = std::make_unique<PicturePrefetch>(options.contentRoot,
                                                     PicturePrefetch::AtlasPictures(options.contentRoot));
    // A run of a set number of frames draws every one of them: its frame count and its screenshot
    // stay the same from run to run.
    EarlyFrames early(start, options.earlyFrames && options.frames < 0);

    RequestGLContext();
    // Hidden until the game has started: a game that cannot start (it says why) shows no window.
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        early.Finish();
        std::fprintf(stderr, "qorn: no OpenGL 3.3 context (%s); try --headless\n", SDL_GetError());
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    auto closeWindow = [&] {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    };
    {
        // The shaders build while the early frames still run.
        auto render = std::make_unique<GLRenderBackend>(glyphs, std::move(prefetch));
        GLRenderBackend& backend = *render;
        EarlyFrames::Outcome started;
        try {
            started = early.Finish();
        } catch (...) {
            render.reset();
            closeWindow();
            throw;
        }
        if (started.engine == nullptr) {
            render.reset();
            closeWindow();
            return started.exitCode;
        }
        SDL_ShowWindow(window);
        Engine& engine = *started.engine;
        using Clock = EarlyFrames::Clock;
        auto last = started.lastFrame;
        SDL_GL_SetSwapInterval(Screen::Instance().vSyncCount() > 0 && options.screenshot.empty() ? 1 : 0);
        const std::unique_ptr<PartPresenter> partPresenter =
            options.fullFrames ? nullptr : PartPresenter::Find(window);
        backend.SetRetainedBackBuffer(partPresenter != nullptr);
        Rendering::Instance().SetBackend(std::move(render));
        Audio::Instance().SetBackend(std::make_unique<SdlAudioBackend>());

        // A screenshot run is reproducible: fixed steps and seeded draws give the same image each time.
        const bool fixedStep = !options.screenshot.empty();
        if (fixedStep)
            SeedRandomStreams(options.seed);
        TouchFeed touches;
        std::vector<float> frameTimes;
        frameTimes.reserve(options.frames > 0 ? static_cast<std::size_t>(options.frames) : 4096);
        long frame = 0;
        std::array<GLsync, 2> inFlight{};
        bool running = true;
        int status = 0;
        while (running && !engine.quitRequested()) {
            int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
            SDL_GetWindowSize(window, &windowW, &windowH);
            SDL_GL_GetDrawableSize(window, &drawW, &drawH);
            // Paused (minimised, hidden or left), an open-ended run draws nothing: it sleeps until
            // the next event, and the one that resumes it runs the next frame at once. A run of a
            // fixed frame count keeps stepping, so it ends.
            const bool idle = engine.paused() && options.frames < 0;
            if (idle)
                SDL_WaitEvent(nullptr);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_WINDOWEVENT) {
                    switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Once per pause: the pause hooks save the account.
                        if (!engine.paused())
                            engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        backend.Invalidate();
                        if (engine.paused())
                            engine.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        backend.Invalidate(); // what the window showed may be gone
                        break;
                    default:
                        break;
                    }
                } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE &&
                           !event.key.repeat) {
                    Input::Instance().PressBackKey();
                } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F10 &&
                           !event.key.repeat) {
                    Input::Instance().PressCaptureKey();
                } else if (event.type == SDL_TEXTINPUT) {
                    // The keyboard types into the selected text entry (the hero's name, a coupon).
                    UIKeyboard::Type(event.text.text);
                } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
                    UIKeyboard::Backspace();
                } else if (event.type == SDL_KEYDOWN &&
                           (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
                    UIKeyboard::Submit();
                } else {
                    touches.Handle(event, windowW, windowH, drawW, drawH);
                }
            }
            if (!running)
                break;
            if (engine.paused() && options.frames < 0) {
                last = Clock::now(); // the time asleep is no frame's time
                continue;
            }
            Screen::Instance().SetSize(drawW, drawH);
            const auto now = Clock::now();
            const float delta = fixedStep ? kFixedStep : std::chrono::duration<float>(now - last).count();
            last = now;
            const auto work = Clock::now();
            engine.Step(delta);
            ++frame;
            const bool lastFrame = options.frames >= 0 && frame >= options.frames;
            if (lastFrame && !options.screenshot.empty()) {
                if (WritePng(options.screenshot, backend)) {
                    std::printf("qorn: wrote frame %ld to %s\n", frame, options.screenshot.string().c_str());
                } else {
                    std::fprintf(stderr, "qorn: cannot write %s\n", options.screenshot.string().c_str());
                    status = 1;
                }
            }
            // At most two frames in flight. Drivers whose swap shows nothing never wait for the
            // renderer on their own: without this the queued frames (and the buffers they hold) pile
            // up without bound.
            if (inFlight[frame % 2] != nullptr) {
                glClientWaitSync(inFlight[frame % 2], GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeout);
                glDeleteSync(inFlight[frame % 2]);
            }
            inFlight[frame % 2] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            glFlush();
            if (partPresenter != nullptr) {
                for (int i = 0; i < backend.damageCount(); ++i) {
                    const GLRenderBackend::PixelRect& d = backend.damageRect(i);
                    partPresenter->Present(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
                }
            } else {
                SDL_GL_SwapWindow(window);
            }
            frameTimes.push_back(std::chrono::duration<float, std::milli>(Clock::now() - work).count());
            if (lastFrame || Device::Instance().quitRequested())
                break;
            // Frame pacing without vertical sync.
            const int target = Screen::Instance().targetFrameRate();
            if (target > 0 && SDL_GL_GetSwapInterval() == 0 && options.frames < 0) {
                const float budget = 1000.0f / static_cast<float>(target);
                const float spent = std::chrono::duration<float, std::milli>(Clock::now() - now).count();
                if (spent < budget)
                    SDL_Delay(static_cast<Uint32>(budget - spent));
            }
        }
        // Closing the window: the pause hooks run first (they save), then the quit notice.
        if (!engine.quitRequested()) {
            engine.SetPaused(true);
            engine.Quit();
        }
        if (options.frameStats && !frameTimes.empty()) {
            const std::size_t counted =
                options.frameStatsLast > 0
                    ? std::min(frameTimes.size(), static_cast<std::size_t>(options.frameStatsLast))
                    : frameTimes.size();
            std::vector<float> sorted(frameTimes.end() - static_cast<std::ptrdiff_t>(counted),
                                      frameTimes.end());
            std::sort(sorted.begin(), sorted.end());
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf(
                "qorn: %zu frames, median frame %.2f ms, 95th percentile %.2f ms, peak memory %.1f MB; "
                "%s, %llu of the run's %llu frames unchanged, %.0f%% of the window redrawn a frame\n",
                sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100],
                static_cast<double>(usage.ru_maxrss) / 1024.0,
                partPresenter != nullptr ? "changed parts sent" : "whole frames swapped",
                static_cast<unsigned long long>(backend.unchangedFrames()),
                static_cast<unsigned long long>(backend.frames()), backend.redrawnShare() * 100.0);
        }
        for (GLsync fence : inFlight)
            if (fence != nullptr)
                glDeleteSync(fence);
        Audio::Instance().SetBackend(nullptr);
        Rendering::Instance().SetBackend(nullptr);
        closeWindow();
        return status;
    }
}

} // namespace engine
