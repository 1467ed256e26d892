#pragma once

// The game as `qorn --headless` starts it on the shipped content (the save cipher, the presentation,
// the components, the start scene), with nothing that answers the start-up road: the test is the
// player, and its fingers go through engine::Input the way the backend's do.

#include "Game.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "flow/Replay.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/StartupWatch.h"
#include "meta/GameSave.h"
#include "support/PlayerStateFixture.h"
#include "support/ShippedRoad.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qorn::test {

class GameRun {
public:
    GameRun()
        : engine(Start()) {
        engine::Input::Instance().Reset();
        if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
            scene_ = scene->name();
        loaded = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { scene_ = scene.name(); });
    }
    ~GameRun() {
        engine::SceneManager::RemoveSceneLoaded(loaded);
        engine::Input::Instance().Reset();
        ResetPlayerState(true);
        road::Stop(engine);
    }

    static constexpr float kStep = 1.0f / 60.0f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kStep);
    }
    // Steps until `done` holds, at most `limit` frames; answers whether it came.
    template <class F>
    bool Until(F done, int limit = 1800) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            engine.Step(kStep);
        }
        return done();
    }
    bool UntilScene(const std::string& name, int limit = 1800) {
        return Until([&] { return scene_ == name && Settled(); }, limit);
    }
    bool UntilPanel(const std::string& name, int limit = 1800) {
        return Until([&] { return UISystem::instance()->IsActivePanel(name) && Settled(); }, limit);
    }
    // The screen is still: no scene switch or fade running.
    static bool Settled() {
        return !Loading::isLoading && ScreenFade::isVisible() && !SceneLoad::instance().busy();
    }
    const std::string& scene() const { return scene_; }

    // Where the panel's widget is tapped, once it is shown, on top and standing still (a frame apart).
    std::optional<glm::vec2> PointOf(const std::string& panel, const std::string& path, int limit = 600) {
        std::optional<glm::vec2> last;
        for (int i = 0; i < limit; ++i) {
            std::string why;
            std::optional<glm::vec2> point = ReplayPlayer::WidgetPoint(panel, path, why);
            if (point && last && *point == *last && Settled())
                return point;
            last = point;
            engine.Step(kStep);
        }
        ADD_FAILURE() << panel << " / " << path << " is not shown on top";
        return std::nullopt;
    }
    // A mouse click whose press and release reach the backend between the same two frames.
    void InstantClick(glm::vec2 point, int clicks = 1) {
        for (int i = 0; i < clicks; ++i) {
            engine::Input::Instance().TouchDown(0, point);
            engine::Input::Instance().TouchUp(0, point);
        }
        Frames(1);
    }
    // A click held for one frame (the press read in one frame, the release in the next).
    void Click(glm::vec2 point) {
        engine::Input::Instance().TouchDown(0, point);
        Frames(1);
        engine::Input::Instance().TouchUp(0, point);
        Frames(1);
    }
    void Back() {
        engine::Input::Instance().PressBackKey();
        Frames(1);
    }

    std::optional<engine::Engine> slot;
    engine::Engine& engine;
    std::uint64_t loaded = 0;

private:
    // `qorn --headless` in the device's save folder (FreshDeviceTest's), with nothing that answers the road:
    // the test is the player.
    engine::Engine& Start() {
        EXPECT_TRUE(
            road::Start(road::HeadlessOptions(QORN_SOURCE_ASSETS, FreshDeviceTest::DeviceDir()), slot));
        if (!slot)
            slot.emplace(QORN_SOURCE_ASSETS);
        if (StartupWatch* watch = engine::FindObjectOfType<StartupWatch>())
            watch->answerStartup = false;
        return *slot;
    }

    std::string scene_;
};

} // namespace qorn::test
