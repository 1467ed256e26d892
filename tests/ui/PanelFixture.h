#pragma once

#include "engine/base/Preferences.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"
#include "ui/UIComponents.h"
#include "ui/UIPanelBase.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn::test {

// A panel that writes its show and hide notices into a shared log as "<name>:active" / ":deactive".
class RecordingPanel : public UIPanelBase {
public:
    static inline std::vector<std::string>* log = nullptr;
    void OnActive() override {
        UIPanelBase::OnActive();
        Write("active");
    }
    void OnDeactive() override {
        UIPanelBase::OnDeactive();
        Write("deactive");
    }
    void RemoveOnSceneLoad() override { Write("scene"); }

private:
    void Write(const char* what) {
        if (log != nullptr) {
            log->push_back(name() + ":" + what);
        }
    }
};

// A fresh engine on a content root with a 1280 x 720 screen and the framework's components registered;
// content reports are collected so a test can require a clean load.
class PanelTest : public ::testing::Test {
protected:
    explicit PanelTest(const std::string& root)
        : engine(root) {
        RegisterUIFrameworkComponents();
        engine::RegisterComponent<RecordingPanel>("RecordingPanel").Inherits<UIPanelBase>();
        RecordingPanel::log = &log;
        engine::Screen::Instance().SetSize(1280, 720);
        engine::Input::Instance().Reset();
        engine::UICamera::ResetTouches();
        previousSink = engine::ContentLog::SetSink(
            [this](const engine::ContentIssue& issue) { issues.push_back(issue); });
    }
    ~PanelTest() override {
        engine.Shutdown();
        RecordingPanel::log = nullptr;
        engine::ContentLog::SetSink(std::move(previousSink));
        engine::Localization::Main().Clear();
        UISystem::hooks() = savedHooks;
    }

    // The content problems reported so far, as text.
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

    engine::Engine engine;
    std::vector<std::string> log;
    std::vector<engine::ContentIssue> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
    UISystem::Hooks savedHooks = UISystem::hooks();
};

} // namespace qorn::test
