/*
 * Scrolls by moving the panel and shifting its clip offset the other way, so content slides under
 * a window that stays put. UIDragScrollView passes presses, drags and wheel turns to the view,
 * which converts them to the parent's space and applies them through MoveRelative. Drag needs a
 * Press first and gathers momentum, which LateUpdate spends as a glide after release. Content past
 * its limit is put back at once or by UISpringPanel, which moves the view through MoveRelative
 * too. UIGrid works apart from this and lays out its children in lines.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {
namespace {

// One axis of the constraint: the move that brings [min, max] inside [viewMin, viewMax]. Content
// larger than the view must cover it; content that fits sits at the view's start (startAtMin: the
// low end, else the high end).
float ConstrainAxis(float min, float max, float viewMin, float viewMax, bool startAtMin) {
    // Take a view from 0 to 300. Content from 20 to 420 has a gap at the low end and moves by -20;
    // content from -200 to 200 moves by 100; content from -50 to 350 covers the view and stays.
    // The 0.001 keeps rounding from making content of equal size count as larger.
    if (max - min > viewMax - viewMin + 0.001f) {
        if (min > viewMin) {
            return viewMin - min;
        }
        if (max < viewMax) {
            return viewMax - max;
        }
        return 0.0f;
    }
    // Content from 50 to 250 in a view from 0 to 300 moves by -50 to sit at the low end, or by 50
    // to sit at the high end.
    return startAtMin ? viewMin - min : viewMax - max;
}

} // namespace

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

UIBounds UIScrollView::bounds() const {
    return UIWidget::CalculateRelativeWidgetBounds(transform(), transform());
}

// False without a panel or without widgets, so an empty view counts as fitting. Without clipping
// the content is measured against the screen's size.
bool UIScrollView::shouldMoveHorizontally() const {
    const UIPanel* p = panel();
    const UIBounds b = bounds();
    return p != nullptr && !b.empty && b.size().x > p->GetViewSize().x + 0.001f;
}

bool UIScrollView::shouldMoveVertically() const {
    const UIPanel* p = panel();
    const UIBounds b = bounds();
    return p != nullptr && !b.empty && b.size().y > p->GetViewSize().y + 0.001f;
}

// Gives the correction in the panel's own space, where both the widget bounds and the clip region
// are measured. It is zero without clipping, as there is then no window to stay inside, and zero
// on an axis the view may not move along.
glm::vec3 UIScrollView::CalculateConstrainOffset() const {
    const UIPanel* p = panel();
    const UIBounds b = bounds();
    if (p == nullptr || b.empty || !p->hasClipping()) {
        return glm::vec3(0.0f);
    }
    const glm::vec4 clip = p->finalClipRegion();
    const float viewMinX = clip.x - clip.z * 0.5f;
    const float viewMaxX = clip.x + clip.z * 0.5f;
    const float viewMinY = clip.y - clip.w * 0.5f;
    const float viewMaxY = clip.y + clip.w * 0.5f;
    const glm::vec2 start = PivotOffset(contentPivot);
    glm::vec3 offset(0.0f);
    if (canMoveHorizontally()) {
        offset.x = ConstrainAxis(b.min.x, b.max.x, viewMinX, viewMaxX, start.x < 0.5f);
    }
    if (canMoveVertically()) {
        offset.y = ConstrainAxis(b.min.y, b.max.y, viewMinY, viewMaxY, start.y < 0.5f);
    }
    return offset;
}

// Returns whether a correction was needed, even if the spring has yet to carry it out.
bool UIScrollView::RestrictWithinBounds(bool instant) {
    const glm::vec3 offset = CalculateConstrainOffset();
    if (glm::length(offset) < 0.001f) {
        return false;
    }
    // The offset is in the panel's own space; its position lives in the parent's.
    const glm::vec3 parentDelta = transform().localRotation() * (offset * transform().localScale());
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        // Stopped before the move; a spring still running would pull the content back towards its
        // old target on its next update.
        DisableSpring();
        MoveRelative(parentDelta);
    } else {
        // Cleared so that the glide in LateUpdate does not push against the spring.
        momentum_ = glm::vec3(0.0f);
        UISpringPanel::Begin(gameObject(), transform().localPosition() + parentDelta, 13.0f);
    }
    return true;
}

// Takes a delta in the parent's space, and is how dragging, gliding, wheel and spring move the
// view. Setting the position directly would carry the clip window along with the content.
void UIScrollView::MoveRelative(const glm::vec3& delta) {
    if (delta == glm::vec3(0.0f)) {
        return;
    }
    transform().SetLocalPosition(transform().localPosition() + delta);
    if (UIPanel* p = panel()) {
        // The clip window is in the panel's own space: undo the move there.
        const glm::vec3 own = glm::inverse(transform().localRotation()) * delta / transform().localScale();
        // Unrotated and at scale 1, a move of 40 up lowers the clip offset by 40, so the window
        // stays where it was. The division above needs a scale that is not zero on x and y.
        p->SetClipOffset(p->clipOffset() - glm::vec2(own.x, own.y));
    }
}

void UIScrollView::DisableSpring() {
    if (auto* spring = GetComponent<UISpringPanel>()) {
        spring->SetEnabled(false);
    }
    momentum_ = glm::vec3(0.0f);
}

// Lines up the pivot point of the content with the same point of the window, on the axes the view
// may move along.
void UIScrollView::ResetPosition() {
    DisableSpring();
    const UIPanel* p = panel();
    const UIBounds b = bounds();
    if (p == nullptr || b.empty) {
        return;
    }
    const glm::vec4 clip = p->finalClipRegion();
    const glm::vec2 pivot = PivotOffset(contentPivot);
    glm::vec3 offset(0.0f);
    if (canMoveHorizontally()) {
        // A window centred on 0 and 300 wide has this point at -150 for a pivot x of 0, and at 150
        // for 1. Content starting at 0 then moves by -150 in the first case.
        const float view = clip.x - clip.z * 0.5f + clip.z * pivot.x;
        const float content = b.min.x + (b.max.x - b.min.x) * pivot.x;
        offset.x = view - content;
    }
    if (canMoveVertically()) {
        const float view = clip.y - clip.w * 0.5f + clip.w * pivot.y;
        const float content = b.min.y + (b.max.y - b.min.y) * pivot.y;
        offset.y = view - content;
    }
    MoveRelative(transform().localRotation() * (offset * transform().localScale()));
}

// The locked axes are cleared after the conversion, because a rotated parent can turn a purely
// vertical drag into movement on both.
glm::vec3 UIScrollView::AxisDeltaToLocal(glm::vec2 screenDelta) const {
    glm::vec3 delta = ScreenDeltaToLocal(screenDelta);
    if (!canMoveHorizontally()) {
        delta.x = 0.0f;
    }
    if (!canMoveVertically()) {
        delta.y = 0.0f;
    }
    delta.z = 0.0f;
    return delta;
}

glm::vec3 UIScrollView::ScreenDeltaToLocal(glm::vec2 screenDelta) const {
    const UICamera* camera =
        UICamera::currentCamera != nullptr ? UICamera::currentCamera : UICamera::mainCamera();
    glm::vec3 world;
    if (camera != nullptr) {
        const glm::vec2 at = UICamera::lastTouchPosition;
        // The drag is the difference between two converted points, its end and its start, so the
        // camera's own position cancels out.
        world = camera->ScreenToWorldPoint(at) - camera->ScreenToWorldPoint(at - screenDelta);
    } else {
        const float adjustment = UIRoot::GetPixelSizeAdjustment(gameObject());
        // Without a camera, pixels are only scaled to UI units; the parent's transform is not
        // applied.
        return glm::vec3(screenDelta * adjustment, 0.0f);
    }
    const Transform* parent = transform().parent();
    // The fourth component is 0 because this is a direction: the parent's position must not be
    // added to it.
    return parent != nullptr ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(world, 0.0f)) : world;
}

void UIScrollView::Press(bool isPressed) {
    if (isPressed) {
        DisableSpring();
        pressed_ = true;
        return;
    }
    pressed_ = false;
    // With Momentum the correction waits until the glide in LateUpdate has run out. With None it
    // happens at once, otherwise by spring.
    if (restrictWithinPanel && dragEffect != DragEffect::Momentum) {
        RestrictWithinBounds(dragEffect == DragEffect::None);
    }
    if (dragging_) {
        // Cleared before the callback, so a handler that calls Scroll is not turned away as if the
        // drag were still going on.
        dragging_ = false;
        onDragFinished();
    }
}

void UIScrollView::Drag(glm::vec2 screenDelta) {
    if (!pressed_ || !isActiveAndEnabled()) {
        return;
    }
    if (disableDragIfFits && !shouldMoveHorizontally() && !shouldMoveVertically()) {
        return;
    }
    glm::vec3 delta = AxisDeltaToLocal(screenDelta);
    delta.x *= dragAmount.x;
    delta.y *= dragAmount.y;
    // The start is announced on the first accepted drag rather than on the press, so a plain tap
    // fires neither onDragStarted nor onDragFinished.
    if (!dragging_) {
        dragging_ = true;
        onDragStarted();
    }
    MoveRelative(delta);
    // A running average: half the old momentum plus half the new share. With momentumAmount 35 and
    // steady drags of 10 it goes 1.75, 2.625 and on towards 3.5.
    momentum_ = momentum_ * 0.5f + delta * (0.5f * momentumAmount * 0.01f);
    if (restrictWithinPanel && dragEffect == DragEffect::None) {
        RestrictWithinBounds(true);
    }
}

void UIScrollView::Scroll(float notches) {
    if (notches == 0.0f || !isActiveAndEnabled() || dragging_) {
        return;
    }
    if (disableDragIfFits && !shouldMoveHorizontally() && !shouldMoveVertically()) {
        return;
    }
    // Turned away from the user: the content goes down (what lies above comes into view), or right
    // in a list that only moves across.
    const float pixels = notches * kWheelStep;
    const glm::vec2 screenDelta = canMoveVertically() ? glm::vec2(0.0f, -pixels) : glm::vec2(pixels, 0.0f);
    // A wheel step is a move of its own, so any glide left from an earlier drag ends here.
    momentum_ = glm::vec3(0.0f);
    MoveRelative(AxisDeltaToLocal(screenDelta));
    if (restrictWithinPanel) {
        RestrictWithinBounds(true);
    }
}

void UIScrollView::LateUpdate() {
    if (pressed_ || dragEffect == DragEffect::None || glm::length(momentum_) < 0.01f) {
        // Kept while pressed, as Drag is still building it up for the release; otherwise a
        // remainder too small to see is dropped.
        momentum_ = pressed_ ? momentum_ : glm::vec3(0.0f);
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    MoveRelative(momentum_);
    // Decays by time, not by frame: a factor of 0.9 at 60 frames a second and 0.81 at 30. From 3.5
    // it falls below 0.01 after 56 frames at 60.
    momentum_ *= std::pow(0.9f, dt * 60.0f);
    const bool past = glm::length(CalculateConstrainOffset()) > 0.001f;
    // With the spring effect the glide ends as soon as the content is past its limit, and the
    // spring takes over from there. With Momentum it runs out first and is then corrected in one
    // step.
    if (glm::length(momentum_) < 0.01f || (past && dragEffect == DragEffect::MomentumAndSpring)) {
        momentum_ = glm::vec3(0.0f);
        if (restrictWithinPanel) {
            RestrictWithinBounds(false);
        }
    }
}

void UIDragScrollView::Start() {
    Resolve();
}

// A view set beforehand is used as it is. Otherwise the search starts at the parent object and is
// repeated on later calls while nothing is found, so callers must expect null.
UIScrollView* UIDragScrollView::Resolve() {
    if (!scrollView) {
        const Transform* parent = transform().parent();
        if (parent != nullptr) {
            scrollView = Handle<UIScrollView>(parent->gameObject().GetComponentInParent<UIScrollView>());
        }
    }
    return scrollView.Get();
}

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* view = Resolve(); view != nullptr && view->isActiveAndEnabled()) {
        view->Press(pressed);
    }
}

void UIDragScrollView::Scroll(float notches) {
    // No enabled check as in OnPress and OnDrag, because the view's Scroll makes it itself.
    if (UIScrollView* view = Resolve(); view != nullptr) {
        view->Scroll(notches);
    }
}

void UIDragScrollView::OnDrag(glm::vec2 delta) {
    if (UIScrollView* view = Resolve(); view != nullptr && view->isActiveAndEnabled()) {
        view->Drag(delta);
    }
}

// Reuses the object's spring if it has one, so a second call redirects the motion instead of
// adding another.
UISpringPanel& UISpringPanel::Begin(GameObject& object, const glm::vec3& position, float strength) {
    auto* spring = object.GetComponent<UISpringPanel>();
    if (spring == nullptr) {
        spring = &object.AddComponent<UISpringPanel>();
    }
    spring->target = position;
    spring->strength = strength;
    // Drops the callback of an earlier run. A caller that wants one must set it on the returned
    // spring after this call.
    spring->onFinished = nullptr;
    spring->SetEnabled(true);
    return *spring;
}

void UISpringPanel::Update() {
    const glm::vec3 before = transform().localPosition();
    // Covers a share of the remaining distance that depends on elapsed time: at strength 13 and 60
    // frames a second about 19.5% per frame. Unscaled time keeps it moving when the game's time is
    // slowed or stopped.
    const float t = 1.0f - std::exp(-strength * Time::unscaledDeltaTime());
    glm::vec3 after = before + (target - before) * t;
    const bool arrived = glm::length(target - after) < 0.01f;
    if (arrived) {
        // The steps shrink without ever quite reaching the target, so the last 0.01 is jumped.
        after = target;
    }
    if (auto* view = GetComponent<UIScrollView>()) {
        view->MoveRelative(after - before);
    } else {
        transform().SetLocalPosition(after);
    }
    if (arrived) {
        SetEnabled(false);
        // Called through a copy, and after disabling: the handler may call Begin again, which
        // clears onFinished and enables the spring for a new run.
        auto finished = onFinished;
        finished();
    }
}

// The sorts are stable, so children that compare equal keep their order in the hierarchy. Vertical
// puts the highest y first, from top to bottom.
std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> children;
    for (Transform* child : transform().children()) {
        if (!hideInactive || child->gameObject().activeSelf()) {
            children.push_back(child);
        }
    }
    switch (sorting) {
    case Sorting::None:
        break;
    case Sorting::Alphabetic:
        std::stable_sort(children.begin(), children.end(), [](Transform* a, Transform* b) {
            return a->gameObject().name() < b->gameObject().name();
        });
        break;
    case Sorting::Horizontal:
        std::stable_sort(children.begin(), children.end(), [](Transform* a, Transform* b) {
            return a->localPosition().x < b->localPosition().x;
        });
        break;
    case Sorting::Vertical:
        std::stable_sort(children.begin(), children.end(), [](Transform* a, Transform* b) {
            return a->localPosition().y > b->localPosition().y;
        });
        break;
    }
    return children;
}

void UIGrid::Reposition() {
    // Cleared first, so a request made by an onReposition handler survives until the next Update.
    repositionNow = false;
    const std::vector<Transform*> children = GetChildList();
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    // Here x counts along a line and y counts lines, whichever way the grid runs. With maxPerLine
    // 2, four children get (0,0), (1,0), (0,1) and (1,1).
    for (Transform* child : children) {
        const float depth = child->localPosition().z;
        const glm::vec3 position =
            arrangement == Arrangement::Horizontal
                ? glm::vec3(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth)
                : glm::vec3(cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth);
        child->SetLocalPosition(position);
        // Recorded before the counters advance, so a full last line does not count as an extra
        // empty one.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot != UIPivot::TopLeft) {
        const glm::vec2 po = PivotOffset(pivot);
        const float columns = static_cast<float>(arrangement == Arrangement::Horizontal ? maxX : maxY);
        const float rows = static_cast<float>(arrangement == Arrangement::Horizontal ? maxY : maxX);
        // Three columns 100 wide span 200 between the first and last cell; a pivot x of 0.5 shifts
        // them by 100, from 0, 100, 200 to -100, 0, 100. Rows run downwards, hence the minus sign
        // and the 1 - po.y below.
        const float fx = columns * cellWidth * po.x;
        const float fy = -rows * cellHeight * (1.0f - po.y);
        for (Transform* child : children) {
            child->SetLocalPosition(child->localPosition() - glm::vec3(fx, fy, 0.0f));
        }
    }
    onReposition();
}

void UIGrid::Start() {
    Reposition();
}

void UIGrid::Update() {
    if (repositionNow) {
        Reposition();
    }
}

} // namespace engine
