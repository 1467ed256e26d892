#pragma once

// The app as `qorn` starts it, on the shipped content, stepped headless; shared by the tests that walk
// the start-up road into the hub and the lobby.

#include "Game.h"
#include "engine/base/Callback.h"
#include "engine/base/Paths.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/StartupScenes.h"
#include "flow/StartupWatch.h"
#include "meta/GameSave.h"
#include "support/PlayerStateFixture.h"
#include "support/ShippedRoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorn::test {

// One run of the app on the shipped content; the preference store (and so the saved account) lives on
// across runs, as on a device.
class AppRun {
public:
    // The local clock starts at `clock` (a morning outside the hub's gift hours unless told).
    explicit AppRun(DateTime clock = road::StartClock())
        : engine(Start(clock)) {
        // The start scene was loaded by the start-up, before there was an engine to listen on.
        if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
            scenes.push_back(scene->name());
        loaded = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { scenes.push_back(scene.name()); });
    }
    ~AppRun() {
        engine::SceneManager::RemoveSceneLoaded(loaded);
        ResetPlayerState(true);
        road::Stop(engine);
        engine::ContentLog::SetSink(std::move(previousSink));
    }
    // Steps until the road waits for the player (the watch asks the engine to stop), at most a minute.
    void UntilWaiting() {
        for (int i = 0; i < 3600 && !engine.quitRequested(); ++i)
            engine.Step(1.0f / 60.0f);
    }
    std::string Last() const { return scenes.empty() ? "" : scenes.back(); }

    // Set while the engine starts, so declared before it.
    std::vector<std::string> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
    StartupWatch* watch = nullptr;
    std::optional<engine::Engine> slot;
    engine::Engine& engine;
    std::vector<std::string> scenes;
    std::uint64_t loaded = 0;

private:
    // `qorn --headless` in the device's save folder (FreshDeviceTest's): the watch answers the road and stops
    // the run where it waits for the player.
    engine::Engine& Start(DateTime clock) {
        previousSink = engine::ContentLog::SetSink([this](const engine::ContentIssue& issue) {
            issues.push_back(issue.file + " " + issue.path + " " + issue.message);
        });
        LaunchOptions options = road::HeadlessOptions(QORN_SOURCE_ASSETS, FreshDeviceTest::DeviceDir());
        options.frames = -1;
        options.clock = clock;
        EXPECT_TRUE(road::Start(options, slot));
        if (!slot)
            slot.emplace(QORN_SOURCE_ASSETS);
        watch = engine::FindObjectOfType<StartupWatch>();
        return *slot;
    }
};

} // namespace qorn::test
