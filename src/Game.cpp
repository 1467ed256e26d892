#include "Game.h"

#include "battle/AvatarController.h"
#include "battle/BattleHooks.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/UI.h"
#include "flow/FlowRegistration.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/StartupScenes.h"
#include "flow/StartupWatch.h"
#include "meta/GameSave.h"
#include "stages/Colosseum.h"
#include "stages/Dungeon.h"
#include "stages/GameSettings.h"
#include "stages/LayeredPrefab.h"
#include "stages/PlayerCamera.h"
#include "stages/SceneBehaviours.h"
#include "stages/SceneRendering.h"
#include "ui/HudRegistration.h"
#include "ui/HudServices.h"
#include "ui/UIComponents.h"

#include <cstdio>
#include <system_error>

namespace qorn {

void RegisterGameComponents() {
    engine::RegisterPresentationComponents();
    engine::RegisterUIComponents();
    RegisterBattlePresentationComponents();
    static bool stagesRegistered = false;
    if (!stagesRegistered) {
        stagesRegistered = true;
        engine::RegisterComponent<PlayerCamera>("PlayerCamera");
        RegisterStageComponents();
    }
    RegisterLayeredPrefab();
    // Test arena and scene components
    RegisterColosseum();
    RegisterSceneRenderingComponents();
    RegisterSceneBehaviourComponents();
    RegisterUIFrameworkComponents();
    RegisterFlowComponents();
    // The HUD's panels inherit the panel base's fields, registered just above.
    RegisterHudComponents();
    HudServices& hud = HudServices::instance();
    hud.pauseGame = [] {
        GameTime::Pause();
    };
    hud.resumeGame = [] {
        GameTime::Resume();
    };
    hud.isSceneBusy = [] {
        return Loading::isLoading || !ScreenFade::isVisible();
    };
    hud.moveScene = [](std::string_view scene, std::string_view spawn) {
        SceneLoad::instance().MoveScene(scene, spawn);
    };
    Battle::Hooks::vibrate = &GameSettings::VibrateUnlessCancelled;
    // Each game subsystem's registration call goes here as its components land.
}

int RunGame(const LaunchOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentRoot, ec)) {
        std::fprintf(stderr, "qorn: the content root %s is not a folder\n",
                     options.contentRoot.string().c_str());
        return 1;
    }
    engine::SetSaveDir(options.saveDir);
    // A bad cipher setting stops the start: reading the saves with a wrong key would set them aside.
    if (std::optional<std::string> error = GameSave::ConfigureCipher(options.contentRoot, options.saveDir)) {
        std::fprintf(stderr, "qorn: %s\n", error->c_str());
        return 1;
    }
    engine::Preferences::Main().Open(engine::Preferences::FileIn(options.saveDir));

    engine::Engine engine(options.contentRoot);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    StartupRoad::skipFixedWaits = options.skipIntro;
    StartupWatch& watch = StartupWatch::Install();
    // Headless there is no player to answer the start-up road: the run answers it and ends where the
    // road waits for one.
    watch.answerStartup = options.headless;
    watch.reportScenes = options.headless;
    watch.stopWhenWaiting = options.headless && options.frames < 0;
    watch.stopAtLogin = options.stopAtLogin;
    if (!engine::SceneManager::LoadScene(kStartScene)) {
        std::fprintf(stderr, "qorn: the start scene \"%s\" is missing from %s\n", kStartScene,
                     (options.contentRoot / "Scenes").string().c_str());
        return 1;
    }
    // The file exists but may not read (cut short, not JSON): the game has nothing to run then.
    if (!engine::SceneManager::GetSceneByName(kStartScene)) {
        std::fprintf(stderr,
                     "qorn: the start scene \"%s\" in %s cannot be read: it is not a whole JSON object\n",
                     kStartScene, (options.contentRoot / "Scenes").string().c_str());
        return 1;
    }

    if (!options.headless && options.runWindow)
        return options.runWindow(engine, options);

    // Built without the desktop backend, a windowed run shows the headless start-up for a moment.
    const bool windowMissing = !options.headless;
    long frames = options.frames;
    if (windowMissing && frames < 0)
        frames = kPreviewFrames;

    engine::HeadlessDriver driver(engine);
    long ran = driver.Run(frames);
    engine.Quit();
    if (windowMissing)
        std::printf("qorn: built without the desktop backend; ran %ld frames of the headless start-up\n",
                    ran);
    return 0;
}

} // namespace qorn
