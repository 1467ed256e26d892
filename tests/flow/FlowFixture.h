#pragma once

// An engine on tests/fixtures/flow (a "Loading" scene and a few empty targets) with the flow's
// components registered, the flow's static state reset, and every scene load written down.

#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "flow/FlowRegistration.h"
#include "flow/GameEscape.h"
#include "flow/SceneLoad.h"
#include "foundation/CommandStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn::test {

class FlowTest : public ::testing::Test {
protected:
    explicit FlowTest(std::string root = std::string(QORN_TEST_DATA) + "/flow")
        : engine(std::move(root)) {
        RegisterFlowComponents();
        Loading::isLoading = false;
        GameEscape::inputControl = false;
        engine::Preferences::Main().DeleteAll();
        loadedId = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { loads.push_back(scene.name()); });
    }
    ~FlowTest() override {
        engine::SceneManager::RemoveSceneLoaded(loadedId);
        engine.Shutdown();
        CommandStack::Instance().Clear(false);
        Loading::isLoading = false;
        GameEscape::inputControl = false;
        engine::Preferences::Main().DeleteAll();
    }

    static constexpr float kStep = 1.0f / 60.0f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    // Steps until `done` holds, at most `limit` frames; answers the frames run.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            engine.Step(kStep);
            ++n;
        }
        return n;
    }

    engine::Engine engine;
    std::vector<std::string> loads;
    std::uint64_t loadedId = 0;
};

} // namespace qorn::test
