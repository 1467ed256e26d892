#pragma once

// The game screens over the shipped templates, on a design-table store of the test's own and the
// process-wide player state: an engine on the content pack with every game component registered, the
// panel manager made, and taps delivered through the UI camera as a finger would.

#include "Game.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICamera.h"
#include "foundation/CommandStack.h"
#include "support/PlayerStateFixture.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn::test {

class ScreenTest : public PlayerStateTest {
protected:
    ScreenTest()
        : engine(QORN_SOURCE_ASSETS) {
        RegisterGameComponents();
        engine::Screen::Instance().SetSize(1280, 720);
        engine::Input::Instance().Reset();
        engine::UICamera::ResetTouches();
        previousSink = engine::ContentLog::SetSink(
            [this](const engine::ContentIssue& issue) { issues.push_back(issue); });
    }
    ~ScreenTest() override {
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
        engine::Input::Instance().Reset();
        CommandStack::Instance().Clear(false);
    }
    void SetUp() override {
        PlayerStateTest::SetUp();
        ui = UISystem::instance();
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }

    std::string Issues() const {
        std::string out;
        for (const auto& issue : issues) {
            out += issue.file + ": " + issue.path + ": " + issue.message + "; ";
        }
        return out;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step(engine::HeadlessDriver::kStep);
        }
    }

    // An object on the UI layer under the panel manager, to hang widgets of a test on.
    engine::Transform* UIParent(const char* name = "Test Parent") {
        engine::GameObject& parent = engine::GameObject::Create(name);
        parent.SetLayer("UI");
        parent.transform().SetParent(ui->cachedTransform, false);
        return &parent.transform();
    }

    // A finger down and up on the object's origin, a frame each.
    void Tap(const engine::GameObject& object) {
        ASSERT_TRUE(object.activeInHierarchy()) << object.name() << " is hidden";
        const glm::vec2 at =
            engine::UICamera::mainCamera()->WorldToScreenPoint(object.transform().position());
        engine::Input& input = engine::Input::Instance();
        input.TouchDown(0, at);
        Frames(1);
        input.TouchUp(0, at);
        Frames(1);
    }

    engine::Engine engine;
    UISystem* ui = nullptr;
    std::vector<engine::ContentIssue> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

} // namespace qorn::test
