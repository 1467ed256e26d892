/*
 * Keeps the lists of enabled UI cameras and box colliders, and turns the frame's touches and wheel
 * into calls on event handler components. The main camera's Update runs ProcessTouches and then
 * ProcessScroll; both look for a target with FindHit, which tries the cameras in list order and
 * ranks the colliders each one hits. A finger that goes down gets a Press record that lasts until
 * its end, so moves and the release go to the object pressed first, whatever lies under the finger
 * by then. Presses, selection and the current touch are shared by all cameras.
 */
#include "engine/ui/UICamera.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <climits>

#include "engine/input/Screen.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

std::vector<UICamera*>& Cameras() {
    // Never destroyed: an engine shut down at exit (the fallback engine) still unregisters its widgets.
    static auto* cameras = new std::vector<UICamera*>();
    return *cameras;
}

std::vector<UIBoxCollider*>& Colliders() {
    // Never destroyed: an engine shut down at exit (the fallback engine) still unregisters its widgets.
    static auto* colliders = new std::vector<UIBoxCollider*>();
    return *colliders;
}

// One finger that is down. The object and camera are kept as handles and looked up again at each
// event, because either may be gone before the finger lifts. `total` sums the movement since the
// press for the drag threshold, and `dragStarted` decides whether the release ends a drag or may
// click.
struct Press {
    int finger = 0;
    Handle<GameObject> pressed;
    Handle<UICamera> camera;
    glm::vec2 total{0.0f};
    bool dragStarted = false;
};

struct DispatchState {
    std::vector<Press> presses;
    Handle<GameObject> selection;
    // Snapshots of the receivers of one notification, one list per nesting level.
    std::vector<std::vector<Handle<Component>>> receivers;
    int nesting = 0;
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

// Calls `call` on the object's enabled event handlers in component order; a null or inactive
// object gets nothing. The receivers are gathered before the first call, so a handler added by one
// of them waits for the next event.
template <class F>
void Notify(GameObject* object, F&& call) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return;
    }
    DispatchState& state = State();
    if (static_cast<int>(state.receivers.size()) <= state.nesting) {
        state.receivers.emplace_back();
    }
    auto& list = state.receivers[static_cast<std::size_t>(state.nesting)];
    list.clear();
    for (const auto& component : object->components()) {
        if (dynamic_cast<UIEventHandler*>(component.get()) != nullptr) {
            list.emplace_back(component.get());
        }
    }
    ++state.nesting;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Looked up anew for each call, since an earlier handler may have destroyed or disabled
        // this component.
        Component* component = list[i].Get();
        if (component != nullptr && component->isActiveAndEnabled()) {
            call(*dynamic_cast<UIEventHandler*>(component));
        }
    }
    --state.nesting;
}

// An object's own widget decides its depth. A bare collider takes the highest depth among the
// widgets below it, so children of depth -3 and 5 give 5, and one without any widgets counts as 0.
int WidgetDepthOf(const GameObject& object) {
    if (const auto* widget = object.GetComponent<UIWidget>()) {
        return widget->depth();
    }
    // Kept between calls to reuse its storage, hence the clear before each use.
    static thread_local std::vector<UIWidget*> widgets;
    widgets.clear();
    object.GetComponentsInChildren(widgets);
    int best = INT_MIN;
    for (const UIWidget* widget : widgets) {
        best = std::max(best, widget->depth());
    }
    return best == INT_MIN ? 0 : best;
}

// Every clipping panel from the object up to the root must contain the point, so the part of a
// list item scrolled out of its view cannot be touched although its collider is still there.
bool InsideClipping(const Transform& transform, const glm::vec3& point) {
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        const auto* panel = t->gameObject().GetComponent<UIPanel>();
        if (panel != nullptr && panel->hasClipping() && !panel->IsVisible(point)) {
            return false;
        }
    }
    return true;
}

GameObject* HitOf(const UICamera& camera, const glm::vec2& screen) {
    const glm::vec3 origin = camera.ScreenToWorldPoint(screen);
    const glm::vec3 direction = camera.transform().forward();
    GameObject* best = nullptr;
    int bestPanel = INT_MIN;
    int bestWidget = INT_MIN;
    float bestDistance = 0.0f;
    for (UIBoxCollider* collider : Colliders()) {
        GameObject& object = collider->gameObject();
        // Bit n of the mask stands for layer n: an object on layer 5 needs bit 5 set.
        if (((camera.eventReceiverMask >> object.layer()) & 1u) == 0 || !collider->isActiveAndEnabled()) {
            continue;
        }
        float distance = 0.0f;
        if (!collider->Raycast(origin, direction, distance)) {
            continue;
        }
        if (!InsideClipping(collider->transform(), origin + direction * distance)) {
            continue;
        }
        const UIPanel* panel = UIPanel::Find(collider->transform());
        const int panelDepth = panel != nullptr ? panel->depth() : 0;
        const int widgetDepth = WidgetDepthOf(object);
        // Compares panel depth, then widget depth, then distance, so panel 2 with widget 0 beats
        // panel 1 with widget 50. On a full tie `<=` lets the collider enabled later win.
        const bool better =
            best == nullptr || panelDepth > bestPanel ||
            (panelDepth == bestPanel &&
             (widgetDepth > bestWidget || (widgetDepth == bestWidget && distance <= bestDistance)));
        if (better) {
            best = &object;
            bestPanel = panelDepth;
            bestWidget = widgetDepth;
            bestDistance = distance;
        }
    }
    return best;
}

// The first camera with any hit ends the search, so depths are not compared between cameras.
// `camera` is set to null when nothing is hit.
GameObject* FindHit(const glm::vec2& screen, UICamera** camera) {
    for (UICamera* candidate : UICamera::list()) {
        if (!candidate->useTouch) {
            continue;
        }
        if (GameObject* hit = HitOf(*candidate, screen)) {
            *camera = candidate;
            return hit;
        }
    }
    *camera = nullptr;
    return nullptr;
}

void Select(GameObject* object) {
    DispatchState& state = State();
    GameObject* previous = state.selection.Get();
    if (previous == object) {
        return;
    }
    // Stored before anyone is told, so selectedObject() already returns the new object inside both
    // OnSelect calls.
    state.selection = Handle<GameObject>(object);
    Notify(previous, [](UIEventHandler& h) { h.OnSelect(false); });
    Notify(object, [](UIEventHandler& h) { h.OnSelect(true); });
}

void SetCurrent(const Touch& touch, UICamera* camera) {
    UICamera::currentTouchID = touch.fingerId;
    UICamera::lastTouchPosition = touch.position;
    // Without a hit camera the main one stands in, so handlers find null here only when no camera
    // is enabled.
    UICamera::currentCamera = camera != nullptr ? camera : UICamera::mainCamera();
}

} // namespace

int UICamera::currentTouchID = -100;
glm::vec2 UICamera::lastTouchPosition{0.0f};
UICamera* UICamera::currentCamera = nullptr;

UIEventListener& UIEventListener::Get(GameObject& object) {
    if (auto* listener = object.GetComponent<UIEventListener>()) {
        return *listener;
    }
    return object.AddComponent<UIEventListener>();
}

// Tests the collider as a flat rectangle: the ray is moved into local space, where rotation and
// scale drop out, and cut with the plane z = center.z; size.z plays no part. With a local origin
// at z -10, a direction z of 1 and the centre at 0, t is 10. The distance is negative when the
// plane lies behind the origin, and that still counts as a hit.
bool UIBoxCollider::Raycast(const glm::vec3& origin, const glm::vec3& direction, float& distance) const {
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    // The w of 0 keeps the translation out of a direction.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    // A ray parallel to the plane never meets it, and the division below needs a usable d.z.
    if (std::abs(d.z) < 1e-12f) {
        return false;
    }
    const float t = (center.z - o.z) / d.z;
    const glm::vec3 p = o + d * t;
    // The size is the full extent, so a width of 100 reaches 50 to either side of the centre, edge
    // included.
    if (std::abs(p.x - center.x) > size.x * 0.5f || std::abs(p.y - center.y) > size.y * 0.5f) {
        return false;
    }
    // The distance in world units along the (unit) world direction.
    const glm::vec3 world = glm::vec3(transform().localToWorldMatrix() * glm::vec4(p, 1.0f));
    // Measured in world space because t depends on the collider's own scale, and HitOf compares
    // distances between colliders.
    distance = glm::dot(world - origin, direction);
    return true;
}

const std::vector<UIBoxCollider*>& UIBoxCollider::list() {
    return Colliders();
}

void UIBoxCollider::OnEnable() {
    Colliders().push_back(this);
}

void UIBoxCollider::OnDisable() {
    std::erase(Colliders(), this);
}

// Covers destruction without a preceding OnDisable, which would leave a dangling pointer in the
// list; if it is already out, the erase finds nothing.
UIBoxCollider::~UIBoxCollider() {
    std::erase(Colliders(), this);
}

glm::vec3 UICamera::ScreenToWorldPoint(const glm::vec2& screen) const {
    const Screen& s = Screen::Instance();
    // The lower bound of 1 avoids a division by zero while the screen has no size.
    return ViewportToWorldPoint({screen.x / static_cast<float>(std::max(s.width(), 1)),
                                 screen.y / static_cast<float>(std::max(s.height(), 1))});
}

glm::vec2 UICamera::WorldToScreenPoint(const glm::vec3& world) const {
    const Screen& s = Screen::Instance();
    const glm::vec2 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(s.width()), viewport.y * static_cast<float>(s.height())};
}

// Viewport coordinates run from 0 to 1, and orthographicSize is half the visible height. On a 1920
// by 1080 screen with size 1, the point (1, 0.5) becomes the local offset (1.78, 0). Only the
// camera's position and rotation are applied, not its scale.
glm::vec3 UICamera::ViewportToWorldPoint(const glm::vec2& viewport) const {
    const Screen& s = Screen::Instance();
    const float aspect = static_cast<float>(s.width()) / static_cast<float>(std::max(s.height(), 1));
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * orthographicSize * aspect,
                          (viewport.y * 2.0f - 1.0f) * orthographicSize, 0.0f);
    return transform().position() + transform().rotation() * local;
}

// Undoes ViewportToWorldPoint; the depth along the view is dropped, as an orthographic view does
// not need it.
glm::vec2 UICamera::WorldToViewportPoint(const glm::vec3& world) const {
    const Screen& s = Screen::Instance();
    const float aspect = static_cast<float>(s.width()) / static_cast<float>(std::max(s.height(), 1));
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float size = std::max(orthographicSize, 1e-6f);
    return {(local.x / (size * aspect) + 1.0f) * 0.5f, (local.y / size + 1.0f) * 0.5f};
}

const std::vector<UICamera*>& UICamera::list() {
    return Cameras();
}

UICamera* UICamera::mainCamera() {
    return Cameras().empty() ? nullptr : Cameras().front();
}

UICamera* UICamera::FindCameraForLayer(int layer) {
    // The mask has 32 bits, and shifting it by a negative amount or by 32 and more is undefined.
    if (layer < 0 || layer >= 32) {
        return nullptr;
    }
    for (UICamera* camera : Cameras()) {
        if ((camera->cullingMask >> layer) & 1u) {
            return camera;
        }
    }
    return nullptr;
}

GameObject* UICamera::selectedObject() {
    return State().selection.Get();
}

bool UICamera::IsPressed(const GameObject& object) {
    for (const Press& press : State().presses) {
        if (press.pressed.Get() == &object) {
            return true;
        }
    }
    return false;
}

bool UICamera::TakesTouches(const GameObject& object) {
    // A single refusing panel anywhere above the object is enough to block it.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto* panel = t->gameObject().GetComponent<UIPanel>();
        if (panel != nullptr && !panel->takesTouches) {
            return false;
        }
    }
    return true;
}

GameObject* UICamera::Raycast(const glm::vec2& screen) {
    UICamera* camera = nullptr;
    return FindHit(screen, &camera);
}

// Runs each touch through its phase. Moves and ends of a finger without a Press record are
// ignored, which covers fingers that were already down at a ResetTouches.
void UICamera::ProcessTouches(std::span<const Touch> touches) {
    DispatchState& state = State();
    auto& presses = state.presses;
    for (const Touch& touch : touches) {
        auto it = std::find_if(presses.begin(), presses.end(),
                               [&](const Press& p) { return p.finger == touch.fingerId; });
        switch (touch.phase) {
        case TouchPhase::Began: {
            if (it != presses.end()) {
                presses.erase(it); // a finger that went down again without an end: forget the old press
            }
            UICamera* camera = nullptr;
            GameObject* hit = FindHit(touch.position, &camera);
            if (hit != nullptr && !TakesTouches(*hit)) {
                // Caught by a panel that takes no touches now: pressed on nothing, the selection kept.
                Press refused;
                // With both handles left empty, later moves of this finger stop at the null check,
                // and its end notifies nobody and cannot click.
                refused.finger = touch.fingerId;
                presses.push_back(refused);
                SetCurrent(touch, camera);
                break;
            }
            Press press;
            press.finger = touch.fingerId;
            press.pressed = Handle<GameObject>(hit);
            press.camera = Handle<UICamera>(camera);
            // Recorded before the handlers run, so IsPressed is already true inside OnSelect and
            // OnPress.
            presses.push_back(press);
            SetCurrent(touch, camera);
            // A press on empty space passes null here and so clears the selection.
            Select(hit);
            Notify(hit, [](UIEventHandler& h) { h.OnPress(true); });
            break;
        }
        case TouchPhase::Moved: {
            if (it == presses.end()) {
                break;
            }
            UICamera* camera = it->camera.Get();
            GameObject* pressed = it->pressed.Get();
            if (pressed == nullptr || camera == nullptr || !camera->useTouch) {
                break;
            }
            SetCurrent(touch, camera);
            it->total += touch.deltaPosition;
            if (!it->dragStarted) {
                // `total` is a vector sum, so moves back and forth cancel out. With a threshold of
                // 40, steps of 25 and 20 pixels the same way make 45 and start the drag.
                if (glm::length(it->total) <= camera->touchDragThreshold) {
                    break;
                }
                it->dragStarted = true;
                // The first OnDrag carries the whole way since the press, 45 in that case, so the
                // content catches up with the finger. It is copied because a handler may call
                // ResetTouches, which invalidates `it`.
                const glm::vec2 total = it->total;
                Notify(pressed, [](UIEventHandler& h) { h.OnDragStart(); });
                Notify(pressed, [total](UIEventHandler& h) { h.OnDrag(total); });
            } else {
                const glm::vec2 delta = touch.deltaPosition;
                Notify(pressed, [delta](UIEventHandler& h) { h.OnDrag(delta); });
            }
            break;
        }
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (it == presses.end()) {
                break;
            }
            // Copied and erased before any handler runs, so IsPressed no longer counts this finger
            // during OnPress(false) and changes to the list cannot disturb the rest.
            const Press press = *it;
            presses.erase(it);
            GameObject* pressed = press.pressed.Get();
            UICamera* camera = press.camera.Get();
            SetCurrent(touch, camera);
            // The release always reaches the pressed object, even with input switched off meanwhile, so
            // nothing stays pressed; the click needs input on and the finger still over it.
            Notify(pressed, [](UIEventHandler& h) { h.OnPress(false); });
            // A drag ends in OnDragEnd and never in a click; a canceled touch that did not drag
            // gets neither.
            if (press.dragStarted) {
                Notify(pressed, [](UIEventHandler& h) { h.OnDragEnd(); });
            } else if (touch.phase == TouchPhase::Ended && pressed != nullptr && camera != nullptr &&
                       camera->useTouch && TakesTouches(*pressed)) {
                UICamera* releaseCamera = nullptr;
                // The object must still be the topmost hit: something that has opened over it
                // since the press stops the click.
                if (FindHit(touch.position, &releaseCamera) == pressed) {
                    Notify(pressed, [](UIEventHandler& h) { h.OnClick(); });
                }
            }
            break;
        }
        }
    }
}

void UICamera::ProcessScroll() {
    const Input& input = Input::Instance();
    if (input.scrollDelta() == 0.0f) {
        return;
    }
    UICamera* camera = nullptr;
    GameObject* hit = FindHit(input.scrollPosition(), &camera);
    if (hit == nullptr || camera == nullptr || !camera->useTouch || !TakesTouches(*hit)) {
        return;
    }
    // The wheel turns the nearest list at or above what the pointer is over.
    for (Transform* at = &hit->transform(); at != nullptr; at = at->parent()) {
        // Checked before the view, so an object carrying both scrolls through its
        // UIDragScrollView, and only one receiver gets the turn.
        if (auto* item = at->gameObject().GetComponent<UIDragScrollView>()) {
            item->Scroll(input.scrollDelta());
            return;
        }
        if (auto* view = at->gameObject().GetComponent<UIScrollView>()) {
            view->Scroll(input.scrollDelta());
            return;
        }
    }
}

// lastTouchPosition keeps its value. Since no handler hears of it, an object that was pressed gets
// no OnPress(false) for that press.
void UICamera::ResetTouches() {
    DispatchState& state = State();
    state.presses.clear();
    state.selection.Reset();
    currentTouchID = -100;
    currentCamera = nullptr;
}

void UICamera::OnEnable() {
    auto& cameras = Cameras();
    cameras.push_back(this);
    // Sorted only when a camera is enabled, so a later change of `depth` has no effect on the
    // order until the next one is. Cameras of equal depth stay in the order they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const UICamera* a, const UICamera* b) { return a->depth > b->depth; });
}

void UICamera::OnDisable() {
    std::erase(Cameras(), this);
    // currentCamera is a plain pointer and would outlive the camera.
    if (currentCamera == this) {
        currentCamera = nullptr;
    }
}

UICamera::~UICamera() {
    std::erase(Cameras(), this);
    if (currentCamera == this) {
        currentCamera = nullptr;
    }
}

void UICamera::Update() {
    // The main camera delivers the frame's touches for all of them.
    if (this == mainCamera()) {
        ProcessTouches(Input::Instance().touches());
        ProcessScroll();
    }
}

} // namespace engine
