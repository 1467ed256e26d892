#include "Game.h"

#include "battle/AvatarController.h"
#include "battle/BattleHooks.h"
#include "battle/Script.h"
#include "data/GameData.h"
#include "data/PackRules.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/UI.h"
#include "flow/FlowRegistration.h"
#include "flow/GameTime.h"
#include "flow/Replay.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/StartupScenes.h"
#include "flow/StartupWatch.h"
#include "foundation/PoolSystem.h"
#include "meta/ActionManager.h"
#include "meta/GameSave.h"
#include "meta/SampleAdvertisement.h"
#include "screens/ScreenRegistration.h"
#include "stages/Bezier.h"
#include "stages/Colosseum.h"
#include "stages/Dungeon.h"
#include "stages/GameSettings.h"
#include "stages/LayeredPrefab.h"
#include "stages/PlayerCamera.h"
#include "stages/SceneBehaviours.h"
#include "stages/SceneRendering.h"
#include "stages/Sequence.h"
#include "stages/Tutorial.h"
#include "stages/TutorialPlayer.h"
#include "ui/HudRegistration.h"
#include "ui/HudServices.h"
#include "ui/UIComponents.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>

namespace qorn {

void RegisterGameComponents() {
    engine::RegisterPresentationComponents();
    engine::RegisterUIComponents();
    RegisterBattlePresentationComponents();
    static bool stagesRegistered = false;
    if (!stagesRegistered) {
        stagesRegistered = true;
        RegisterPlayerCamera();
        RegisterStageComponents();
        // The tutorial, timed scene sequences and paths.
        RegisterBezierComponents();
        RegisterSequenceComponents();
        RegisterTutorialComponents();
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
    // Game screens: they inherit the panel base's fields too.
    RegisterScreenComponents();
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
    // The advert test harness, for its scene.
    RegisterSampleAdvertisement();
    // The offline game sends its action logs nowhere.
    ActionManager::LogHooks::shopLog = [](int32_t) {
    };
    ActionManager::LogHooks::equipmentLog = [](PartsType, UpgradeType, int32_t, bool) {
    };
    ActionManager::LogHooks::abilityLog = [](int32_t, UpgradeType, int32_t) {
    };
    // The built-in scripts and the monsters' decision machine (ServerActor::fsmMaker) are there from
    // the start, not from the first actor made.
    Battle::Script::EnsureBuiltIns();
}

namespace {

engine::Engine* Fail(int& exitCode, int code) {
    exitCode = code;
    return nullptr;
}

DateTime g_clockStart = kMinDateTime;
double g_clockOrigin = 0.0;

DateTime PinnedNow() {
    const double seconds = std::max(0.0, engine::Time::unscaledTime() - g_clockOrigin);
    return g_clockStart +
           std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

} // namespace

void PinLocalClock(DateTime start) {
    g_clockStart = start;
    g_clockOrigin = engine::Time::unscaledTime();
    SetLocalClock(&PinnedNow);
}

int PrepareGame(const LaunchOptions& options) {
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
    OpenSettings(options.saveDir);
    return 0;
}

engine::Engine* StartGame(const LaunchOptions& options, std::optional<engine::Engine>& slot, int& exitCode) {
    std::error_code ec;
    engine::Engine& engine = slot.emplace(options.contentRoot);
    // The design tables are read before anything asks for them: a table that cannot be read stops the
    // start, since every system after it would run on part of the data. A content root without
    // tables at all (a scene-only pack, as the window's fixtures are) runs its scenes.
    if (std::filesystem::is_directory(options.contentRoot / "CSV", ec) &&
        GameData::instance().GetFirstError()) {
        std::fprintf(stderr,
                     "qorn: the design tables of %s cannot be used ('qorn data check' lists the faults)\n",
                     options.contentRoot.string().c_str());
        return Fail(exitCode, 1);
    }
    // Tables that load but break the rules between them leave the road with holes (no avatar to pick,
    // a room that leads nowhere): the start stops with the same pointer.
    if (std::filesystem::is_directory(options.contentRoot / "CSV", ec)) {
        if (const std::size_t faults = CheckPackRules(GameData::instance()).size()) {
            std::fprintf(stderr,
                         "qorn: the design tables of %s break %zu %s between them ('qorn data check' lists "
                         "the faults)\n",
                         options.contentRoot.string().c_str(), faults, faults == 1 ? "rule" : "rules");
            return Fail(exitCode, 1);
        }
    }
    if (options.clock)
        PinLocalClock(*options.clock);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    // Made once and kept across every scene the flow loads.
    PoolSystem::CreateScenePools();
    StartupRoad::skipFixedWaits = options.skipIntro;
    StartupWatch& watch = StartupWatch::Install();
    // Headless there is no player to answer the start-up road: the run answers it and ends where the
    // road waits for one.
    watch.answerStartup = options.headless;
    watch.reportScenes = options.headless;
    watch.stopWhenWaiting = options.headless && options.frames < 0;
    watch.stopAtLogin = options.stopAtLogin;
    watch.inWindow = !options.headless && static_cast<bool>(options.runWindow);
    if (options.headless && options.autoplay) {
        // The scripted player answers the road past the creation and the tutorial and ends in the hub.
        watch.stopWhenWaiting = false;
        TutorialPlayer::Install();
    }
    if (!options.replay.empty()) {
        // The script answers the road itself, tap by tap, and ends the run when it is done.
        ReplayScript script;
        if (std::optional<std::string> error = ReplayScript::Load(options.replay, script)) {
            std::fprintf(stderr, "qorn: %s\n", error->c_str());
            return Fail(exitCode, 2);
        }
        watch.answerStartup = false;
        watch.stopWhenWaiting = false;
        watch.reportScenes = true;
        // Seeded draws: a replay plays the same duels each time it runs headless.
        engine::SeedRandomStreams(1);
        ReplayPlayer::Install(std::move(script));
    }
    const std::string startScene = options.startScene.empty() ? std::string(kStartScene) : options.startScene;
    if (!engine::SceneManager::LoadScene(startScene)) {
        std::fprintf(stderr, "qorn: the start scene \"%s\" is missing from %s\n", startScene.c_str(),
                     (options.contentRoot / "Scenes").string().c_str());
        return Fail(exitCode, 1);
    }
    // The file exists but may not read (cut short, not JSON): the game has nothing to run then.
    if (!engine::SceneManager::GetSceneByName(startScene)) {
        std::fprintf(stderr,
                     "qorn: the start scene \"%s\" in %s cannot be read: it is not a whole JSON object\n",
                     startScene.c_str(), (options.contentRoot / "Scenes").string().c_str());
        return Fail(exitCode, 1);
    }

    return &engine;
}

void OpenSettings(const std::filesystem::path& saveDir) {
    engine::Preferences& store = engine::Preferences::Main();
    store.Open(engine::Preferences::FileIn(saveDir));
    if (!store.OpenProblem().empty())
        std::fprintf(stderr, "qorn: %s\n", store.OpenProblem().c_str());
}

int RunGame(const LaunchOptions& options) {
    if (const int code = PrepareGame(options); code != 0)
        return code;

    std::optional<engine::Engine> engine;
    // A replay that could not do one of its steps fails the run.
    auto replayFailed = [] {
        return ReplayPlayer::current() && !ReplayPlayer::current()->failure().empty();
    };
    if (!options.headless && options.runWindow) {
        const int code =
            options.runWindow([&](int& exitCode) { return StartGame(options, engine, exitCode); }, options);
        return code == 0 && replayFailed() ? 1 : code;
    }
    int exitCode = 0;
    if (StartGame(options, engine, exitCode) == nullptr)
        return exitCode;

    // Built without the desktop backend, a windowed run shows the headless start-up for a moment.
    const bool windowMissing = !options.headless;
    long frames = options.frames;
    if (windowMissing && frames < 0)
        frames = kPreviewFrames;

    engine::HeadlessDriver driver(*engine);
    long ran = driver.Run(frames);
    engine->Quit();
    if (windowMissing)
        std::printf("qorn: built without the desktop backend; ran %ld frames of the headless start-up\n",
                    ran);
    return replayFailed() ? 1 : 0;
}

} // namespace qorn
