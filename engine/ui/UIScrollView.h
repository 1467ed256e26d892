#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Callback.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIPanel;

// Scrolls the content of the clipped panel on its own object: drags move the panel (and its clip
// offset the other way, so the window stays), releases keep the content within the window.
class UIScrollView : public Component, public UIEventHandler {
public:
    enum class Movement : std::uint8_t { Horizontal, Vertical, Unrestricted };
    enum class DragEffect : std::uint8_t { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    // Content that fits the window does not move.
    bool disableDragIfFits = false;
    // How much of the drag speed carries on after the release (0 stops at once).
    float momentumAmount = 35.0f;
    // The share of a drag the content follows, along x and y.
    glm::vec2 dragAmount{1.0f, 1.0f};
    // The corner of the content that ResetPosition puts on the same corner of the window.
    UIPivot contentPivot = UIPivot::TopLeft;
    Callback<> onDragStarted;
    Callback<> onDragFinished;

    UIPanel* panel() const;
    // The content's bounds in the panel's local space, computed from the widgets as they are now.
    UIBounds bounds() const;
    bool canMoveHorizontally() const { return movement != Movement::Vertical; }
    bool canMoveVertically() const { return movement != Movement::Horizontal; }
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return dragging_; }
    const glm::vec3& currentMomentum() const { return momentum_; }

    // Puts the content's contentPivot corner on the window's (the start of the list).
    void ResetPosition();
    // Moves the content back inside the window: at once, or by a spring with a spring drag effect.
    // Answers whether it had to move.
    bool RestrictWithinBounds(bool instant);
    // The move that would bring the content inside the window (zero when it is inside).
    glm::vec3 CalculateConstrainOffset() const;
    // Moves the content by a delta in the panel's parent space (the clip window stays in place).
    void MoveRelative(const glm::vec3& delta);
    // Stops the spring and the momentum.
    void DisableSpring();

    // A press on the view or on an item forwarding to it: true starts, false ends the drag.
    void Press(bool pressed);
    // A drag of the current touch, in screen pixels.
    void Drag(glm::vec2 screenDelta);
    // A mouse wheel's turn over the list: each notch moves the content kWheelStep screen pixels along
    // the list's axis (away from the user shows what lies above, or to the left), kept within bounds.
    static constexpr float kWheelStep = 60.0f;
    void Scroll(float notches);

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(glm::vec2 delta) override { Drag(delta); }

protected:
    void LateUpdate() override;

private:
    glm::vec3 ScreenDeltaToLocal(glm::vec2 screenDelta) const;
    // The same along the axes the list moves on only (the others and depth 0).
    glm::vec3 AxisDeltaToLocal(glm::vec2 screenDelta) const;

    glm::vec3 momentum_{0.0f};
    bool pressed_ = false;
    bool dragging_ = false;
};

// Forwards the presses and drags of an item to the scroll view that shows it (the nearest one above
// when none is set), so dragging an item scrolls its list.
class UIDragScrollView : public Component, public UIEventHandler {
public:
    Handle<UIScrollView> scrollView;

    void OnPress(bool pressed) override;
    void OnDrag(glm::vec2 delta) override;
    void Scroll(float notches);

protected:
    void Start() override;

private:
    UIScrollView* Resolve();
};

// Moves its object towards a target local position, fast at first and slowing down (strength: how
// quickly), on unscaled time. A scroll view on the object moves through MoveRelative.
class UISpringPanel : public Component {
public:
    glm::vec3 target{0.0f};
    float strength = 10.0f;
    Callback<> onFinished;

    static UISpringPanel& Begin(GameObject& object, const glm::vec3& position, float strength);

protected:
    void Update() override;
};

// Lays its children out in cells of cellWidth x cellHeight, maxPerLine to a row (or a column for a
// vertical arrangement; 0: one line), from its origin rightwards and downwards, the block placed by
// pivot. Children are taken in child order, or sorted by name or by position.
class UIGrid : public Component {
public:
    enum class Arrangement : std::uint8_t { Horizontal, Vertical };
    enum class Sorting : std::uint8_t { None, Alphabetic, Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    // Inactive children take no cell.
    bool hideInactive = false;
    Callback<> onReposition;

    // Places the children now (and again at the next frame when repositionNow is set).
    void Reposition();
    bool repositionNow = false;
    // The children that take cells, in cell order.
    std::vector<Transform*> GetChildList() const;

protected:
    void Start() override;
    void Update() override;
};

} // namespace engine
