#pragma once

// The game screens over the shipped templates, on a design-table store of the test's own and the
// process-wide player state: an engine on the content pack with every game component registered, the
// panel manager made, and taps delivered through the UI camera as a finger would.

#include "Game.h"
#include "engine/base/Preferences.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICamera.h"
#include "foundation/CommandStack.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "state/CreateSystem.h"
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

    // The first object of that name in the panel (or any object), which must be shown.
    engine::GameObject& Child(engine::GameObject* root, std::string_view name) {
        engine::GameObject* found = GameHelper::Search(root, name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : *root;
    }
    engine::GameObject* PanelObject(std::string_view name) const {
        engine::Transform* tm = ui->FindPanel(name);
        return tm != nullptr ? &tm->gameObject() : nullptr;
    }
    // Taps the object of that name inside the panel.
    void TapIn(std::string_view panel, std::string_view name) {
        engine::GameObject* root = PanelObject(panel);
        ASSERT_NE(root, nullptr) << panel;
        Tap(Child(root, name));
    }

    engine::Engine engine;
    UISystem* ui = nullptr;
    std::vector<engine::ContentIssue> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

// The same over the shipped design tables, with a hero made as the creation screen makes one (the
// weapon, the avatar and the first armour of every part, all worn).
class PackScreenTest : public ScreenTest {
protected:
    static constexpr int32_t kWeapon = 11001;
    static constexpr int32_t kAvatar = 21001;

    void SetUp() override {
        ScreenTest::SetUp();
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr); // read again from the content pack on first use
        ResetPlayerState();
        ActionManager::instance().OnCreateCharacter("Tess", kWeapon, kAvatar, [] {});
        ASSERT_TRUE(GameInfo::equipWeapon);
        ASSERT_TRUE(GameInfo::equipAvatar);
    }
    void TearDown() override {
        ActionManager::rollEnhance = {};
        ScreenTest::TearDown();
        engine::Preferences::Main().DeleteAll();
    }
    static void Grant(const ItemInfoPtr& item) {
        GameInfo::IncreaseItem(item);
        GameInfo::UpdateItemBroadCast();
    }
};

} // namespace qorn::test
