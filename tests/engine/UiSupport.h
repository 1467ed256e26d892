#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/UI.h"

namespace uitest {

// Writes down the touch notifications its object gets, as "<name>:press", "<name>:click", ...
class Recorder : public engine::Component, public engine::UIEventHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnPress(bool pressed) override { Write(pressed ? "press" : "release"); }
    void OnClick() override { Write("click"); }
    void OnDrag(glm::vec2 delta) override {
        Write("drag");
        dragged += delta;
    }
    void OnDragEnd() override { Write("dragend"); }
    glm::vec2 dragged{0.0f};

private:
    void Write(const char* what) {
        if (log != nullptr) {
            log->push_back(name() + ":" + what);
        }
    }
};

// A fresh engine on tests/fixtures/ui with a 1280 x 720 screen, a UI root of fixed height 720 (one UI
// unit per pixel, origin at the screen's centre) and a UI camera.
class UiTest : public ::testing::Test {
protected:
    UiTest()
        : engine(std::string(QORN_TEST_DATA) + "/ui") {
        engine::RegisterUIComponents();
        engine::Screen::Instance().SetSize(1280, 720);
        engine::Input::Instance().Reset();
        engine::UICamera::ResetTouches();
        engine::Time::SetTimeScale(1.0f);
        root = &engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        camera = &engine::GameObject::Create("UI Camera").AddComponent<engine::UICamera>();
    }
    ~UiTest() override {
        engine.Shutdown();
        engine::Input::Instance().Reset();
        engine::UICamera::ResetTouches();
        engine::Time::SetTimeScale(1.0f);
    }

    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr,
                               glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetParent(&(parent != nullptr ? *parent : *root).transform(), false);
        object.transform().SetLocalPosition(position);
        return object;
    }

    // A panel of the given depth directly under the root.
    engine::UIPanel& Panel(const std::string& name, int depth) {
        auto& panel = Object(name).AddComponent<engine::UIPanel>();
        panel.SetDepth(depth);
        return panel;
    }

    // A touchable widget: a sprite with a collider of its size and a recorder.
    Recorder& Touchable(const std::string& name, engine::GameObject& parent, glm::vec3 position, int depth,
                        int size = 100) {
        engine::GameObject& object = Object(name, &parent, position);
        auto& sprite = object.AddComponent<engine::UISprite>();
        sprite.SetDimensions(size, size);
        sprite.SetDepth(depth);
        object.AddComponent<engine::UIBoxCollider>().size =
            glm::vec3(static_cast<float>(size), static_cast<float>(size), 0.0f);
        auto& recorder = object.AddComponent<Recorder>();
        recorder.log = &log;
        return recorder;
    }

    // The screen pixel over a point given in the root's UI units.
    glm::vec2 Screen(glm::vec2 ui) const { return {640.0f + ui.x, 360.0f + ui.y}; }

    void Frame(float dt = 1.0f / 60.0f) {
        engine.Step(dt);
        engine::Input::Instance().BeginFrame();
    }
    void Down(int finger, glm::vec2 ui) {
        engine::Input::Instance().TouchDown(finger, Screen(ui));
        Frame();
    }
    void Move(int finger, glm::vec2 ui) {
        engine::Input::Instance().TouchMove(finger, Screen(ui));
        Frame();
    }
    void Up(int finger, glm::vec2 ui) {
        engine::Input::Instance().TouchUp(finger, Screen(ui));
        Frame();
    }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    engine::UICamera* camera = nullptr;
    std::vector<std::string> log;
};

} // namespace uitest
