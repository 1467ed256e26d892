/*
 * Turns touches into stance changes and camera yaw. A press in the selector becomes either a tap,
 * decided on release, or a stick drag, which chooses while it moves; both end in ChangeIdle, which
 * asks the actor for the stance. The button mark is not set there: it follows when the simulation
 * calls the changeStanceSelector hook, which leads to ChangeUI. Direction indexes start at 0 while
 * stance and button numbers start at 1, hence the added ones. The camera rotation is independent
 * and works only on the CameraView's added yaw.
 */
#include "ui/UIChangeState.h"

#include "battle/BattleHooks.h"
#include "battle/ServerActor.h"
#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace qorn {

namespace {

engine::GameObject* Live(const engine::Handle<engine::GameObject>& handle) {
    return handle.Get();
}

} // namespace

// ---- stance button ----

void UIButtonChangeState::Show(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
    for (const engine::Handle<engine::GameObject>& object : objects)
        if (engine::GameObject* target = object.Get())
            target->SetActive(shown);
}

void UIButtonChangeState::Initialize() {
    FocusOff();
    // Shows the highlight with no time left, so the next Update hides it again.
    Highlight(0.0f);
    SetActive(false);
}

void UIButtonChangeState::Highlight(float time) {
    Show(highlight_objects_, true);
    // Replaces the time left and does not add to it, so a repeated call restarts the highlight.
    highlight_time_ = time;
}

void UIButtonChangeState::SetActive(bool active) {
    if (engine::GameObject* mark = Live(event_sequence_))
        mark->SetActive(active);
}

bool UIButtonChangeState::isMarked() const {
    engine::GameObject* mark = Live(event_sequence_);
    return mark && mark->activeSelf();
}

bool UIButtonChangeState::isHighlighted() const {
    for (const engine::Handle<engine::GameObject>& object : highlight_objects_)
        if (object && object->activeSelf())
            return true;
    return false;
}

bool UIButtonChangeState::isFocused() const {
    for (const engine::Handle<engine::GameObject>& object : focus_objects_)
        if (object && object->activeSelf())
            return true;
    return false;
}

void UIButtonChangeState::Update() {
    if (!isHighlighted())
        return;
    highlight_time_ -= engine::Time::deltaTime();
    if (highlight_time_ <= 0.0f)
        Show(highlight_objects_, false);
}

// ---- selector ----

void UIChangeState::Awake() {
    for (const engine::Handle<UIButtonChangeState>& button : buttons_)
        if (button)
            button->Initialize();
}

void UIChangeState::OnEnable() {
    current = this;
    // The simulation marks the player's new stance through this hook.
    Battle::Hooks::changeStanceSelector = [](int index) {
        // Goes through current and not a captured this, so a call made after the selector is gone
        // finds nothing and does no harm.
        if (Battle::StanceSelectorView* selector = current.Get())
            selector->ChangeUI(index);
    };
    ResetStick();
}

void UIChangeState::OnDisable() {
    // Another selector may have been enabled since; current and the hook then belong to it and
    // must stay.
    if (current.Get() != this)
        return;
    current.Reset();
    Battle::Hooks::changeStanceSelector = nullptr;
}

void UIChangeState::ChangeIdle(int index) {
    std::shared_ptr<ServerActor> actor = owner_.lock();
    if (index < 0 || !actor)
        return;
    // Drops a request for the stance the actor already has, since a held stick asks again on every
    // drag event. force_change_ lets one request through regardless: index 1 is sent as stance 2
    // even if the actor is in stance 2.
    if (!force_change_ && static_cast<int>(actor->GetNumber("stance")) == index + 1)
        return;
    force_change_ = false;
    actor->ChangeStance(index + 1);
}

void UIChangeState::ChangeUI(int index) {
    // Recorded even when no button matches the index.
    current_index_ = index;
    if (UIButtonChangeState* marked = button_current_.Get())
        marked->SetActive(false);
    button_current_.Reset();
    // An index past the buttons marks none.
    if (UIButtonChangeState* next = Button(index + 1)) {
        next->SetActive(true);
        button_current_ = next;
    }
}

UIButtonChangeState* UIChangeState::Button(int number) const {
    if (number < 1 || number > static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[static_cast<std::size_t>(number - 1)].Get();
}

void UIChangeState::Highlight(int number, float time) {
    if (UIButtonChangeState* button = Button(number))
        button->Highlight(time);
}

void UIChangeState::FocusOn(int number) {
    if (UIButtonChangeState* button = Button(number))
        button->FocusOn();
}

void UIChangeState::FocusOff(int number) {
    if (UIButtonChangeState* button = Button(number))
        button->FocusOff();
}

// Compares the point's angle with left, up and right, and takes the first within half of
// threshold_angle_. With 90 the limit is 45 degrees: (0.3, 0.4) lies about 37 degrees from up and
// gives 1, while a point straight down is at least 90 degrees from all three and gives -1. An
// inactive selector picks nothing.
int UIChangeState::PickDirection(const glm::vec3& localPoint) const {
    if (!is_active_)
        return -1;
    const float deadZone = sprite_ignore_area_ ? sprite_ignore_area_->width() * 0.5f : 0.0f;
    const glm::vec2 point(localPoint.x, localPoint.y);
    const float distance = glm::length(point);
    // The dead zone reaches half the ignore sprite's width. The second test also rejects the exact
    // centre when there is no sprite, which would otherwise divide by zero below.
    if (distance <= deadZone || distance <= 0.0f)
        return -1;
    static constexpr std::array<glm::vec2, 3> kDirections = {glm::vec2(-1, 0), glm::vec2(0, 1),
                                                             glm::vec2(1, 0)};
    const float limit = static_cast<float>(threshold_angle_) * 0.5f;
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        const float cosine = glm::dot(point / distance, kDirections[i]);
        // Rounding can push the cosine slightly past 1, where acos returns NaN, so it is clamped
        // first. The factor converts radians to degrees.
        const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.29578f;
        if (angle <= limit)
            return static_cast<int>(i);
    }
    return -1;
}

bool UIChangeState::TouchWorld(glm::vec3& world) const {
    engine::UICamera* camera = engine::UICamera::mainCamera();
    if (!camera)
        return false;
    world = camera->ScreenToWorldPoint(engine::UICamera::lastTouchPosition);
    return true;
}

bool UIChangeState::InsideRoot(const glm::vec3& localPoint) const {
    engine::GameObject* base = Live(root_);
    if (!base)
        return false;
    const engine::UIBounds bounds =
        engine::UIWidget::CalculateRelativeWidgetBounds(base->transform(), base->transform());
    return bounds.Contains(glm::vec2(localPoint.x, localPoint.y));
}

void UIChangeState::MoveKnob(const glm::vec3& world) {
    engine::GameObject* knob = Live(stick_);
    engine::GameObject* base = Live(root_);
    if (!knob || !base)
        return;
    knob->transform().SetPosition(world);
    const glm::vec3 offset = world - base->transform().position();
    const float length = glm::length(offset);
    // Keeps the knob within threshold of the base, in world units. With 0.2, an offset of (0.3,
    // 0.4) has length 0.5 and is pulled back to (0.12, 0.16).
    if (length > 0.01f && length > threshold)
        knob->transform().SetPosition(base->transform().position() + offset / length * threshold);
}

void UIChangeState::OnPress(bool pressed) {
    glm::vec3 world;
    const bool touched = TouchWorld(world);
    // The zero fallback is never used as a position: each use of local is guarded by touched.
    const glm::vec3 local = touched ? transform().InverseTransformPoint(world) : glm::vec3(0.0f);
    if (pressed) {
        // A new press may request the current stance once more.
        force_change_ = true;
        if (touched && InsideRoot(local)) {
            select_index_ = PickDirection(local);
            // A press on a direction waits for the release. Returning here leaves is_pressed_
            // unset, so drags do not move the stick during a tap.
            if (select_index_ >= 0) {
                is_clicked_ = true;
                return;
            }
            MoveKnob(world);
        } else if (touched) {
            // A press outside the base brings the base to the finger, and the stick floats from
            // there.
            engine::UICamera* camera = engine::UICamera::currentCamera ? engine::UICamera::currentCamera
                                                                       : engine::UICamera::mainCamera();
            if (engine::GameObject* base = Live(root_); base && camera)
                base->transform().SetPosition(
                    camera->ScreenToWorldPoint(engine::UICamera::lastTouchPosition));
        }
        is_pressed_ = true;
        return;
    }
    if (is_clicked_ && touched && InsideRoot(local)) {
        const int released = PickDirection(local);
        // Counts as a tap only if the finger lifts over the direction it pressed; sliding to
        // another one cancels the choice.
        if (released >= 0 && released == select_index_)
            ChangeIdle(released);
    }
    is_clicked_ = false;
    select_index_ = -1;
    ResetStick();
}

void UIChangeState::OnDrag(glm::vec2) {
    if (!is_pressed_)
        return;
    glm::vec3 world;
    if (!TouchWorld(world))
        return;
    MoveKnob(world);
    if (is_clicked_)
        return;
    if (engine::GameObject* knob = Live(stick_)) {
        // Reads the knob after MoveKnob has limited it, not the finger, so the choice matches what
        // the player sees.
        const int picked = PickDirection(transform().InverseTransformPoint(knob->transform().position()));
        if (picked >= 0)
            ChangeIdle(picked);
    }
}

void UIChangeState::ResetStick() {
    for (const engine::Handle<engine::GameObject>* part : {&root_, &stick_})
        if (engine::GameObject* object = part->Get())
            object->transform().SetLocalPosition(glm::vec3(0.0f));
    if (engine::UISprite* area = sprite_ignore_area_.Get())
        area->transform().SetLocalPosition(glm::vec3(0.0f));
    // Set again so that the first choice after a reset reaches the actor even if the stance is
    // unchanged.
    force_change_ = true;
    is_pressed_ = false;
}

// ---- camera rotation ----

void UICameraRotation::Setup(Battle::CameraView& target) {
    player_camera_ = &target;
    // Starts the new camera without any yaw left from earlier dragging.
    target.SetAddYaw(0.0f);
}

void UICameraRotation::Release() {
    if (Battle::CameraView* camera = player_camera_.Get())
        camera->SetAddYaw(0.0f);
}

void UICameraRotation::OnPress(bool pressed) {
    Battle::CameraView* camera = player_camera_.Get();
    if (camera && camera->isBackRotation())
        return;
    // Letting go drops the added yaw to 0, so the turn lasts only while the area is held.
    is_press_ = pressed;
    if (!pressed)
        Release();
}

void UICameraRotation::OnDrag(glm::vec2 delta) {
    Battle::CameraView* camera = player_camera_.Get();
    if (!camera || camera->isBackRotation() || !is_press_)
        return;
    // Only horizontal movement counts. At speed 10, a delta of 6 over a 0.02 s frame lowers the
    // yaw by 1.2.
    camera->SetAddYaw(camera->addYaw() - rotation_speed_ * delta.x * engine::Time::deltaTime());
}

void UICameraRotation::OnBack() {
    if (Battle::CameraView* camera = player_camera_.Get()) {
        // Adds half a turn to whatever the drag has built up, so 30 becomes 210 before the view
        // changes.
        camera->SetAddYaw(camera->addYaw() + 180.0f);
        camera->ChangeToBackView();
    }
}

} // namespace qorn
