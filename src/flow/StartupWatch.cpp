#include "flow/StartupWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameEscape.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "ui/UIPanelLogin.h"
#include "ui/UISystem.h"

#include <cstdio>

namespace qorn {
namespace {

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
    return login != nullptr && login->hasListener() && GameEscape::inputControl;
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
    if (!loginReported_ && LoginTakesInput()) {
        loginReported_ = true;
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        std::printf("qorn: the log-in panel takes input after %.1f ms\n", ms.count());
        if (stopAtLogin) {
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
