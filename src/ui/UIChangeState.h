#pragma once

#include "battle/HudViews.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace qorn {

class ServerActor;

// One stance button of the selector: a mark shown while it is the current stance, highlight and focus
// objects.
class UIButtonChangeState : public engine::Component {
public:
    engine::Handle<engine::GameObject> event_sequence_; // shown while this is the current stance
    std::vector<engine::Handle<engine::GameObject>> highlight_objects_;
    std::vector<engine::Handle<engine::GameObject>> focus_objects_;
    float highlight_time_ = 0.0f;

    void Initialize();
    void Highlight(float time);
    void FocusOn() { Show(focus_objects_, true); }
    void FocusOff() { Show(focus_objects_, false); }
    void SetActive(bool active);
    bool isMarked() const;
    bool isHighlighted() const;
    bool isFocused() const;

protected:
    void Update() override;

private:
    static void Show(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown);
};

// The stance selector: a tap on one of three direction buttons, or a press that turns the touch area
// into a floating stick dragged towards a direction. Its choice goes straight to the simulated player.
class UIChangeState : public Battle::StanceSelectorView, public engine::UIEventHandler {
public:
    engine::Handle<engine::GameObject> root_;  // stick base
    engine::Handle<engine::GameObject> stick_; // stick knob
    engine::Handle<engine::UISprite> sprite_ignore_area_;
    std::vector<engine::Handle<UIButtonChangeState>> buttons_; // left, up, right
    int threshold_angle_ = 90;
    float threshold = 0.2f;

    bool is_clicked_ = false;
    bool is_pressed_ = false;
    bool is_active_ = false;
    bool force_change_ = false;
    int current_index_ = -1;
    int select_index_ = -1;
    engine::Handle<UIButtonChangeState> button_current_;

    void Setup(const std::shared_ptr<ServerActor>& actor) { owner_ = actor; }
    void SetActive(bool active) { is_active_ = active; }
    ServerActor* owner() const { return owner_.lock().get(); }

    void ChangeIdle(int index);
    void StateIdleLeft() { ChangeIdle(0); }
    void StateIdle() { ChangeIdle(1); }
    void StateIdleRight() { ChangeIdle(2); }

    void ChangeUI(int index) override;
    void Highlight(int number, float time) override;
    void FocusOn(int number) override;
    void FocusOff(int number) override;

    // The direction of a point in the selector's local space: 0 left, 1 up, 2 right, -1 none.
    int PickDirection(const glm::vec3& localPoint) const;

    void OnPress(bool pressed) override;
    void OnDrag(glm::vec2 delta) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override { ChangeIdle(1); }
    void OnDisable() override;

private:
    UIButtonChangeState* Button(int number) const; // by stance number 1..3
    bool TouchWorld(glm::vec3& world) const;
    bool InsideRoot(const glm::vec3& localPoint) const;
    void MoveKnob(const glm::vec3& world);
    void ResetStick();

    std::weak_ptr<ServerActor> owner_;
};

// The touch area whose horizontal drag turns the stage camera around the player; its back button
// swings the camera to the view from behind.
class UICameraRotation : public engine::Component, public engine::UIEventHandler {
public:
    static inline engine::Handle<UICameraRotation> current;

    float rotation_speed_ = 10.0f;
    bool is_press_ = false;

    void Setup(Battle::CameraView& target);
    void Release();
    void OnPress(bool pressed) override;
    void OnDrag(glm::vec2 delta) override;
    void OnBack();

protected:
    void OnEnable() override { current = this; }
    void OnDisable() override {
        if (current.Get() == this)
            current.Reset();
    }

private:
    engine::Handle<Battle::CameraView> player_camera_;
};

} // namespace qorn
