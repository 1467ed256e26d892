#include "flow/SceneLoad.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "flow/GameEscape.h"
#include "flow/GameTime.h"
#include "flow/ScreenFade.h"
#include "foundation/CommandStack.h"
#include "foundation/ResourceSystem.h"
#include "meta/ActionManager.h"
#include "meta/PurchaseManager.h"
#include "meta/PushSystem.h"
#include "stages/PlayerJoystick.h"
#include "ui/BannedWord.h"
#include "ui/UIMenuButtons.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <cstdio>

namespace qorn {

void SetUIInputState(bool state) {
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(state);
    else
        GameEscape::inputControl = state;
}

void InstallFlowHooks() {
    UISystem::Hooks& hooks = UISystem::hooks();
    hooks.setBackKeyInput = [](bool state) {
        GameEscape::inputControl = state;
    };
    hooks.restartApp = [] {
        SceneLoad::instance().RestartAtLogo();
    };
    hooks.releaseJoystick = [] {
        if (PlayerJoystick* stick = PlayerJoystick::current())
            stick->Release();
    };
    hooks.registerReminders = [] {
        PushSystem::Instance().RegisterPush();
    };
    UICheckpointMenu::hasSpecialPackage = [] {
        return Util::MonoSingleton<PurchaseManager>::IsValid() &&
               PurchaseManager::Instance().currentPakage != nullptr;
    };
    Utility::SetNameFilter([](std::string_view name) { return BannedWord::instance().IsPossibleName(name); });
    Utility::LobbyRoute& lobby = Utility::lobbyRoute();
    lobby.targetScene = [] {
        return SceneLoad::instance().sceneName();
    };
    lobby.moveLobby = [] {
        SceneLoad::instance().MoveLobby();
    };
    ActionManager::moveScene = [](std::string_view scene, std::string_view spawnPoint) {
        if (scene == Scenes::kCheckpoint)
            SceneLoad::instance().MoveCheckpoint();
        else
            SceneLoad::instance().MoveScene(scene, spawnPoint);
    };
    ActionManager::moveCheckpoint = [] {
        SceneLoad::instance().MoveCheckpoint();
    };
    ActionManager::moveLobby = [] {
        SceneLoad::instance().MoveLobby();
    };
}

void SceneLoad::MoveScene(std::string_view nextLevel, float fadeinTime, float fadeoutTime,
                          std::string_view spawnPoint) {
    fadeinTime_ = fadeinTime;
    fadeoutTime_ = fadeoutTime;
    if (busy_.running())
        return;
    spawnPoint_ = spawnPoint;
    sceneName_ = nextLevel;
    SetUIInputState(false);
    // The movement stick lets go: a stick held across the switch would walk the next scene's hero.
    UISystem::hooks().releaseJoystick();
    GameTime::Resume();
    busy_ = StartCoroutine(Switch(fadeoutTime));
}

void SceneLoad::MoveAvatarChange(ItemType type) {
    AvatarSelect::itemType = type;
    MoveScene(Scenes::kAvatarSelect, 0.5f, 0.5f, Scenes::kSpawnDefault);
}

void SceneLoad::RestartAtLogo() {
    if (busy_.running()) {
        sceneName_ = Scenes::kLogo;
        spawnPoint_ = Scenes::kSpawnDefault;
    }
    MoveScene(Scenes::kLogo, Scenes::kSpawnDefault);
}

engine::Sequence SceneLoad::Switch(float fadeoutTime) {
    co_await ScreenFade::instance().StartFadeOut(fadeoutTime);
    // Taken now: a request accepted from here on brings its own loading scene, and must not turn this
    // one's target into a second load of its own.
    loadingTarget_ = sceneName_;
    if (!engine::SceneManager::LoadScene(Scenes::kLoading))
        std::fprintf(stderr, "qorn: the scene \"%s\" is missing\n", Scenes::kLoading);
    busy_ = {};
}

void Loading::Start() {
    StartCoroutine(Run());
}

void Loading::OnDestroy() {
    // Replaced before its fade-in ended (a newer switch): the guard must not stay up.
    if (running_)
        isLoading = false;
}

engine::Sequence Loading::Run() {
    running_ = true;
    const std::string target = SceneLoad::instance().loadingTarget();
    isLoading = true;
    CommandStack::Instance().Clear(false);
    SetUIInputState(true);
    ScreenFade::instance().ScreenOn();
    co_await engine::NextFrame();
    ResourceSystem::UnloadUnusedAssets();
    co_await engine::NextFrame();
    engine::Resources::UnloadUnusedAssets();
    co_await engine::NextFrame();
    if (!engine::SceneManager::LoadScene(target, engine::LoadSceneMode::Additive))
        std::fprintf(stderr, "qorn: the scene \"%s\" is missing\n", target.c_str());
    co_await engine::NextFrame();
    ScreenFade::instance().ScreenOff();
    co_await engine::NextFrame();
    ScreenFade& fade = ScreenFade::instance();
    auto fadeIn = fade.StartFadeIn(SceneLoad::instance().fadeinTime());
    // An overlay switched off meanwhile (a fade-in of another sequence ended first) draws nothing and
    // would never end this fade, leaving the guard of the back key, portals and interactables shut.
    if (!fade.gameObject().activeInHierarchy()) {
        fade.ScreenOn();
        fade.StopFade();
    }
    co_await fadeIn;
    isLoading = false;
    running_ = false;
}

} // namespace qorn
