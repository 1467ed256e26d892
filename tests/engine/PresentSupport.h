/*
 * Gives each test a fresh engine, resets the shared input and diverts content issues into a list
 * the test can inspect. Tests derive from the fixture and move time on in fixed steps of 1/60
 * second.
 */
#pragma once

// Shared by the presentation-service tests: an engine on tests/fixtures/present with the presentation
// components registered and content problems collected.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Presentation.h"

namespace presenttest {

class PresentTest : public ::testing::Test {
protected:
    PresentTest()
        : engine(std::string(QORN_TEST_DATA) + "/present") {
        engine::AttachPresentation(engine);
        engine::Input::Instance().Reset();
        previousSink = engine::ContentLog::SetSink(
            [this](const engine::ContentIssue& issue) { issues.push_back(issue); });
    }
    ~PresentTest() override {
        // The sink captures this fixture, so shutdown runs while the list still exists, and the
        // earlier sink returns before the members are destroyed.
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(1.0f / 60.0f);
        }
    }

    engine::Engine engine;
    std::vector<engine::ContentIssue> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

} // namespace presenttest
