/*
 * Builds an engine on the source assets for each test, loads the arena content into it and clears
 * the shared state again afterwards. A test shows a panel, taps its buttons and answers the
 * message box a payment brings up. Taps go through the engine's input and the UI camera, so a
 * hidden or covered button fails the test. The engine advances only when a helper steps it, so
 * results that take time need frames before they are read.
 */
#pragma once

// The shipped content and panel templates over a fresh engine and player state: screens are opened by
// name through the panel manager and driven by touches on their buttons.

#include "Game.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Presentation.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"
#include "flow/SceneLoad.h"
#include "foundation/GameHelper.h"
#include "stages/ArenaDuel.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"
#include "support/PlayerStateFixture.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qorn::test {

class ModeScreenTest : public ::testing::Test {
protected:
    ModeScreenTest()
        : engine(QORN_SOURCE_ASSETS) {
        engine::AttachPresentation(engine);
        RegisterGameComponents();
        engine::Screen::Instance().SetSize(1280, 720);
        // Input, touches and adverts live in singletons that outlast a test, so they are reset
        // here before anything is shown.
        engine::Input::Instance().Reset();
        engine::UICamera::ResetTouches();
        engine::ads::AdService::Instance().Reset();
    }
    ~ModeScreenTest() override {
        // The engine goes down first, while the field table, game data and texts are still in
        // place for whatever its objects read on the way out.
        engine.Shutdown();
        engine::ads::AdService::Instance().Reset();
        FieldTable::Clear();
        GameData::ReplaceInstance(nullptr);
        ResetPlayerState();
        engine::Localization::Main().Clear();
        UISystem::hooks() = savedHooks;
    }

    // GoogleTest skips the test body after a fatal failure here, so tests can use ui without
    // checking it for null.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadArenaContent(QORN_SOURCE_ASSETS, error)) << error;
        ResetPlayerState();
        FieldTable::Initialize();
        ui = UISystem::instance();
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 0.33 s is 19.8 frames, and adding 0.5 before the cast
    // makes it 20 instead of 19.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    template <class T>
    T* Show(std::string_view name) {
        T* panel = ui->ShowPanel<T>(name);
        Frames(2); // the show tween
        return panel;
    }

    // A descendant of the root by name, inactive ones included.
    static engine::GameObject* Child(engine::Component& root, std::string_view name) {
        return GameHelper::Search(&root.gameObject(), name);
    }

    // A touch down and up on the object's origin, through the UI camera.
    void Tap(engine::GameObject* object) {
        // A failed ASSERT returns from Tap alone; the calling test carries on without the touch.
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name() << " is hidden";
        const glm::vec2 at =
            engine::UICamera::mainCamera()->WorldToScreenPoint(object->transform().position());
        engine::GameObject* hit = engine::UICamera::Raycast(at);
        bool onObject = false;
        // Climbs from the object hit to its parents, so a touch that lands on a child of the
        // button, such as its label, counts as a touch on the button.
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t && !onObject; t = t->parent())
            onObject = &t->gameObject() == object;
        EXPECT_TRUE(onObject) << "the touch on " << object->name() << " lands on "
                              << (hit ? hit->name() : std::string("nothing"));
        engine::Input& input = engine::Input::Instance();
        // Press and release get a frame each, so the engine sees them as two separate states.
        input.TouchDown(0, at);
        Frames(1);
        input.TouchUp(0, at);
        Frames(1);
    }
    void Tap(engine::Component& root, std::string_view name) { Tap(Child(root, name)); }

    // The open message box, or null.
    UIPanelMessageBox* MessageBox() const {
        auto* box = ui->FindPanel<UIPanelMessageBox>(UISystem::kMessageBox);
        return box && box->gameObject().activeInHierarchy() ? box : nullptr;
    }
    // Empty both when no box is open and when the box has no message label.
    std::string MessageText() const {
        UIPanelMessageBox* box = MessageBox();
        return box && box->labelMessage ? box->labelMessage->text() : std::string();
    }
    // Answers the open message box with its Yes (or OK) button.
    void AnswerYes() {
        UIPanelMessageBox* box = MessageBox();
        ASSERT_NE(box, nullptr);
        // Takes Yes only when it is visible; a box that merely informs is answered with OK.
        Tap(box->buttonYes && box->buttonYes->activeInHierarchy() ? box->buttonYes.Get()
                                                                  : box->buttonOK.Get());
        Frames(10);
    }

    static std::string Text(std::string_view key) {
        return std::string(engine::Localization::Main().Get(key));
    }
    // The scene name held by SceneLoad, which shows what a button asked for without the scene
    // having to run.
    static const std::string& RequestedScene() { return SceneLoad::instance().sceneName(); }

    engine::Engine engine;
    UISystem* ui = nullptr;
    // Copied as the members are initialised, before the constructor body runs, so the destructor
    // puts back the hooks as they were before the test.
    UISystem::Hooks savedHooks = UISystem::hooks();
};

} // namespace qorn::test
