/*
 * Watches the start-up road from an object that outlives scene loads, and prints how long the
 * log-in panel took to take input and to appear. A scene-loaded listener records the last scene's
 * name; Update works frame by frame from that name and from the panels it finds active. The public
 * flags, all false until a caller sets them after Install, choose whether the watch answers
 * prompts, reports or quits.
 */
#include "flow/StartupWatch.h"

#include "engine/base/ProcessClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Rendering.h"
#include "engine/ui/UICamera.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "ui/UIPanelLogin.h"
#include "ui/UISystem.h"

#include <cstdio>

namespace qorn {
namespace {

// Null when there is no UI system, no such panel, or the panel is hidden, so callers test one
// pointer.
template <class T>
T* ActivePanel(const char* name) {
    UISystem* ui = UISystem::instance();
    T* panel = ui != nullptr ? ui->FindPanel<T>(name) : nullptr;
    return panel != nullptr && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

bool WaitsForThePlayer(const std::string& scene) {
    return scene == Scenes::kCreateCharacter || scene == Scenes::kTutorial || scene == Scenes::kCheckpoint;
}

} // namespace

StartupWatch& StartupWatch::Install() {
    engine::GameObject& object = engine::GameObject::Create("_StartupWatch");
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<StartupWatch>();
}

bool StartupWatch::LoginTakesInput() {
    const UIPanelLogin* login = ActivePanel<UIPanelLogin>("Panel Login");
    if (login == nullptr || !login->hasListener())
        return false;
    // The camera that draws the panel takes touches (the scene switch turns them off while it fades).
    const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(login->gameObject().layer());
    return camera != nullptr && camera->useTouch;
}

double StartupWatch::MillisecondsSinceStart() const {
    // Since the process started, else (no record of that) since the watch was made.
    const double sinceStart = engine::MillisecondsSinceProcessStart();
    // A negative figure stands for no record; the fallback uses the steady clock, which wall-clock
    // changes do not move.
    return sinceStart >= 0.0
               ? sinceStart
               : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                     .count();
}

void StartupWatch::Awake() {
    loadedListener_ =
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) {
            lastScene_ = scene.name();
            if (reportScenes)
                std::printf("qorn: scene \"%s\"\n", scene.name().c_str());
        });
}

void StartupWatch::OnDestroy() {
    // The listener captures this, so it has to go before the watch does.
    engine::SceneManager::RemoveSceneLoaded(loadedListener_);
}

void StartupWatch::Update() {
    if (answerStartup) {
        if (auto* policy = ActivePanel<UIPanelPolicy>("Panel Policy")) {
            policy->OnCheckService();
            policy->OnCheckPrivate();
        }
    }
    // Tested before the block that sets it, so the figure comes one Update later: set in frame
    // 100, printed in frame 101.
    if (onScreenPending_) {
        // The frame before this one drew the panel and its buffers have been swapped.
        onScreenPending_ = false;
        std::printf("qorn: the log-in panel is on screen after %.1f ms\n", MillisecondsSinceStart());
        if (stopAtLogin) {
            engine::Engine::Current().Quit();
            return;
        }
    }
    if (!loginReported_ && LoginTakesInput() &&
        (!inWindow || engine::Rendering::Instance().backend().presents())) {
        loginReported_ = true;
        std::printf("qorn: the log-in panel takes input after %.1f ms (frame %ld)\n",
                    MillisecondsSinceStart(), engine::Time::frameCount());
        // In a window the quit waits for the on-screen figure of the next Update; without one
        // there is nothing further to time and the run ends here.
        onScreenPending_ = inWindow;
        if (stopAtLogin && !inWindow) {
            engine::Engine::Current().Quit();
            return;
        }
        if (answerStartup)
            ActivePanel<UIPanelLogin>("Panel Login")->Login();
    }
    // waitingIn_ doubles as a once-only latch: after it is filled, this block does not run again.
    if (stopWhenWaiting && waitingIn_.empty() && WaitsForThePlayer(lastScene_) && !Loading::isLoading &&
        ScreenFade::isVisible()) {
        waitingIn_ = lastScene_;
        std::printf("qorn: waiting for the player in \"%s\"\n", waitingIn_.c_str());
        engine::Engine::Current().Quit();
    }
}

} // namespace qorn
