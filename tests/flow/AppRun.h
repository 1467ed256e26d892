#pragma once

// The app as `qorn` starts it, on the shipped content, stepped headless; shared by the tests that walk
// the start-up road into the hub and the lobby.

#include "Game.h"
#include "engine/base/Callback.h"
#include "engine/base/Paths.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Presentation.h"
#include "flow/StartupScenes.h"
#include "flow/StartupWatch.h"
#include "meta/GameSave.h"
#include "support/PlayerStateFixture.h"
#include "support/ShippedRoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qorn::test {

// One run of the app on the shipped content; the preference store (and so the saved account) lives on
// across runs, as on a device.
class AppRun {
public:
    // The local clock starts at `clock` (a morning outside the hub's gift hours unless told).
    explicit AppRun(DateTime clock = road::StartClock())
        : engine(QORN_SOURCE_ASSETS)
        , clock(clock) {
        // The save cipher as the game sets it at start-up, from the shipped setting.
        EXPECT_FALSE(GameSave::ConfigureCipher(QORN_SOURCE_ASSETS, engine::SaveDir()).has_value());
        engine::AttachPresentation(engine);
        RegisterGameComponents();
        previousSink = engine::ContentLog::SetSink([this](const engine::ContentIssue& issue) {
            issues.push_back(issue.file + " " + issue.path + " " + issue.message);
        });
        watch = &StartupWatch::Install();
        watch->answerStartup = true;
        watch->stopWhenWaiting = true;
        loaded = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { scenes.push_back(scene.name()); });
        EXPECT_TRUE(engine::SceneManager::LoadScene(kStartScene));
    }
    ~AppRun() {
        engine::SceneManager::RemoveSceneLoaded(loaded);
        ResetPlayerState(true);
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
    }
    // Steps until the road waits for the player (the watch asks the engine to stop), at most a minute.
    void UntilWaiting() {
        for (int i = 0; i < 3600 && !engine.quitRequested(); ++i)
            engine.Step(1.0f / 60.0f);
    }
    std::string Last() const { return scenes.empty() ? "" : scenes.back(); }

    engine::Engine engine;
    road::PinnedClock clock; // made after the engine, whose frame clock it reads
    StartupWatch* watch = nullptr;
    std::vector<std::string> scenes;
    std::vector<std::string> issues;
    std::uint64_t loaded = 0;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

} // namespace qorn::test
