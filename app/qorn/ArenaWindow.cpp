/*
 * Shows one arena duel in the desktop window. RunArenaWindow turns the parsed options into duel
 * options, sets up saving, engine and content, builds the duel and ties its two halves to the
 * engine's frame phases. RunInWindow then drives the frames and gives the exit status; it knows
 * nothing of the duel, so other window commands can use it too. The duel must exist before the
 * listeners run and must go before the engine does.
 */
#include "ArenaWindow.h"

#include "Game.h"
#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSkillController.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "foundation/PoolSystem.h"
#include "stages/ArenaDuel.h"
#include "stages/ColosseumDuel.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>

namespace qorn {

int RunInWindow(engine::Engine& engine, const LaunchOptions& launch, const char* title) {
#ifdef QORN_DESKTOP
    engine::DesktopOptions desktop;
    desktop.frames = launch.frames;
    desktop.screenshot = launch.screenshot;
    desktop.title = title;
    // These two switches look at whether the variable is set, not at its value: QORN_FRAME_STATS=0
    // turns the figures on as well.
    desktop.frameStats = std::getenv("QORN_FRAME_STATS") != nullptr;
    desktop.fullFrames = std::getenv("QORN_FULL_FRAMES") != nullptr;
    // The duel starts when the window shows it, not while it opens.
    desktop.earlyFrames = false;
    return engine::RunDesktop(engine, desktop);
#else
    std::fprintf(stderr, "%s: built without the desktop backend, which it needs\n", title);
    return 1;
#endif
}

int RunArenaWindow(const CLI::App& arena, const LaunchOptions& launch) {
    // The values are read from the parser's options, not from the fields ArenaCommand::Check
    // filled. An option that was not given keeps the default of ArenaDuelOptions, apart from the
    // player.
    ArenaDuelOptions options;
    if (arena.count("--seed"))
        options.seed = arena.get_option("--seed")->as<std::uint64_t>();
    if (arena.count("--monster"))
        options.monsterId = arena.get_option("--monster")->as<int>();
    if (arena.count("--player"))
        options.player = arena.get_option("--player")->as<std::string>() == "fighter" ? ArenaPlayer::Fighter
                                                                                      : ArenaPlayer::Idle;
    else
        options.player = ArenaPlayer::Fighter; // something to watch
    if (arena.count("--weapon")) {
        static const std::map<std::string, WeaponType> kWeapons = {{"Sword", WeaponType::Sword},
                                                                   {"OnehandSword", WeaponType::OnehandSword},
                                                                   {"Axe", WeaponType::Axe},
                                                                   {"Polearm", WeaponType::Polearm}};
        // The parser has already limited the name to these four keys, so at() finds it.
        options.weaponType = kWeapons.at(arena.get_option("--weapon")->as<std::string>());
    }

    engine::SetSaveDir(launch.saveDir);
    OpenSettings(launch.saveDir);
    engine::Engine engine(launch.contentRoot);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    RegisterBattlePresentationComponents();
    std::string error;
    if (!LoadArenaContent(launch.contentRoot, error)) {
        std::fprintf(stderr, "qorn arena: %s\n", error.c_str());
        return 1;
    }
    // The effect pools stand before the duel's actors warm them; the UI pool comes with the UI system.
    PoolSystem::CreateScenePools();
    // The test arena's scene builds the duel, its stage camera and the game's HUD; the start-up road
    // (the start scene) is not run.
    std::unique_ptr<ColosseumDuel> duel;
    // Building the duel may throw. The pointer is declared outside the block because the listeners
    // and the reset at the end need it.
    try {
        duel = std::make_unique<ColosseumDuel>(engine, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qorn arena: %s\n", e.what());
        return 1;
    }
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().SetEulerAngles({50, 30, 0});
    // Shared by both listeners: once either half answers false, neither steps the duel again. If
    // BeforeFrame ends it, AfterFrame is skipped in that same frame, while the window can go on
    // showing frames.
    bool running = true;
    // The listeners hold running and duel by reference, so both locals have to stay alive while
    // RunInWindow runs frames.
    engine.AddPhaseListener(engine::FramePhase::FrameStart, [&] {
        if (running)
            running = duel->BeforeFrame();
    });
    engine.AddPhaseListener(engine::FramePhase::AfterUpdate, [&] {
        if (running)
            running = duel->AfterFrame();
    });

    const int status = RunInWindow(engine, launch, "qorn arena");
    // The duel works on the engine and is destroyed ahead of it. The listeners are still
    // registered and reach the duel through this pointer, so no frame may run from here on.
    duel.reset();
    return status;
}

} // namespace qorn
