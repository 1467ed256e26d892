#include "flow/StartupWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Rendering.h"
#include "flow/GameEscape.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "ui/UIPanelLogin.h"
#include "ui/UISystem.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace qorn {
namespace {

template <class T>
T* ActivePanel(const char* name) {
    UISystem* ui = UISystem::instance();
    T* panel = ui != nullptr ? ui->FindPanel<T>(name) : nullptr;
    return panel != nullptr && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

// Since the process started (the kernel's record of its start), else since the watch was made.
double MillisecondsSince(std::chrono::steady_clock::time_point fallback) {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (start time in clock ticks since boot) counts from the field after the command's ")".
    const std::size_t close = text.rfind(')');
    timespec boot{};
    if (close != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i) {
            if (i == 22) {
                const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
                return (boot.tv_sec + boot.tv_nsec * 1e-9 - startSeconds) * 1000.0;
            }
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fallback).count();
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
    return login != nullptr && login->hasListener() && GameEscape::inputControl;
}

double StartupWatch::MillisecondsSinceStart() const {
    return MillisecondsSince(started);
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
    engine::SceneManager::RemoveSceneLoaded(loadedListener_);
}

void StartupWatch::Update() {
    if (answerStartup) {
        if (auto* policy = ActivePanel<UIPanelPolicy>("Panel Policy")) {
            policy->OnCheckService();
            policy->OnCheckPrivate();
        }
    }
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
        onScreenPending_ = inWindow;
        if (stopAtLogin && !inWindow) {
            engine::Engine::Current().Quit();
            return;
        }
        if (answerStartup)
            ActivePanel<UIPanelLogin>("Panel Login")->Login();
    }
    if (stopWhenWaiting && waitingIn_.empty() && WaitsForThePlayer(lastScene_) && !Loading::isLoading &&
        ScreenFade::isVisible()) {
        waitingIn_ = lastScene_;
        std::printf("qorn: waiting for the player in \"%s\"\n", waitingIn_.c_str());
        engine::Engine::Current().Quit();
    }
}

} // namespace qorn
