#pragma once

// Steps of the shipped game's road, started as `qorn --headless` starts it, that the tests
// (app/ShippedGame.h) and the benchmarks of a screen share: no test framework here.

#include "Game.h"
#include "data/DateTime.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "flow/Replay.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UIBlockScreenController.h"
#include "ui/UISystem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorn::test::road {

// The local time a run of the tests starts at (`LaunchOptions::clock`): a morning outside the hub's
// timed-gift hours (12-14 and 19-21), so a run shows the same pop-ups whatever the hour it is started.
inline DateTime StartClock() {
    return DateTime{std::chrono::local_days{std::chrono::year{2026} / 6 / 1}} + std::chrono::hours{9};
}
// The options of `qorn --headless` on the content root with the save folder: a count of frames keeps
// the run going where the road waits for a player, and the clock starts at StartClock.
inline LaunchOptions HeadlessOptions(const std::filesystem::path& contentRoot,
                                     const std::filesystem::path& saveDir) {
    LaunchOptions options;
    options.headless = true;
    options.frames = 1;
    options.contentRoot = contentRoot;
    options.saveDir = saveDir;
    options.clock = StartClock();
    return options;
}
// Starts the game in this process as `qorn` starts it (PrepareGame, then StartGame, which makes the
// engine in `slot` and loads the start scene); answers whether it started.
inline bool Start(const LaunchOptions& options, std::optional<engine::Engine>& slot) {
    GameData::ReplaceInstance(nullptr);
    int exitCode = 0;
    return PrepareGame(options) == 0 && StartGame(options, slot, exitCode) != nullptr;
}
// The end of a run Start began: the engine shut down and the device's clock given back (the pinned one
// reads the run's engine).
inline void Stop(engine::Engine& engine) {
    engine.Shutdown();
    SetLocalClock(nullptr);
}

inline void Frames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i)
        engine.Step(1.0f / 60.0f);
}
// Steps until the scene is loaded and the fade has opened it, at most 30 s of game time.
inline bool UntilScene(engine::Engine& engine, std::string_view name) {
    for (int i = 0; i < 1800; ++i) {
        if (engine::SceneManager::GetSceneByName(name) && ScreenFade::isVisible() && !Loading::isLoading)
            return true;
        Frames(engine, 1);
    }
    return false;
}
// A level 1 hero of the first avatar and sword who has cleared the tutorial, as a saved account
// loads it.
inline void NewHero() {
    const GameData& data = GameData::instance();
    GameInfo::equipWeapon = CreateSystem::CreateWeapon(data.GetWeaponId(WeaponType::Sword, 0));
    GameInfo::equipAvatar = CreateSystem::CreateAvatar(data.GetAvatarIdList().front());
    GameInfo::level = 1;
    GameInfo::tutorialClear = true;
    GameInfo::UpdateStats();
    GameInfo::SetupSkill();
}
// The arrival's pop-ups (the day's reward, the package offer) are closed with the back key, as a
// player may, until the screen has not been dimmed behind one for a second.
inline bool CloseArrivalPopups(engine::Engine& engine) {
    UISystem* ui = UISystem::instance();
    const auto dimmed = [ui] {
        return ui->blockScreen && ui->blockScreen->blockScreen &&
               ui->blockScreen->blockScreen->gameObject().activeInHierarchy();
    };
    for (int quiet = 0, i = 0; i < 1800; ++i) {
        if (dimmed()) {
            quiet = 0;
            engine::Input::Instance().PressBackKey();
            Frames(engine, 21);
        } else if (++quiet >= 60) {
            return true;
        }
        Frames(engine, 1);
    }
    return false;
}

// A finger's tap on the widget (as a replay's tap does): once it is shown and on top (waiting up to
// half a second), down for one frame, then up. False, with why, when it does not show.
inline bool Tap(engine::Engine& engine, const std::string& panel, const std::string& path, std::string& why) {
    std::optional<glm::vec2> point;
    for (int i = 0; i < 30 && !(point = ReplayPlayer::WidgetPoint(panel, path, why)); ++i)
        Frames(engine, 1);
    if (!point)
        return false;
    engine::Input::Instance().TouchDown(0, *point);
    Frames(engine, 1);
    engine::Input::Instance().TouchUp(0, *point);
    Frames(engine, 1);
    return true;
}

} // namespace qorn::test::road
