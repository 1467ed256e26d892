#pragma once

#include <glm/vec2.hpp>

#include "engine/base/Callback.h"
#include "engine/core/Component.h"

namespace engine {

// The touch notifications of the UI. A component that derives from this (besides Component) hears the
// touches that hit a box collider on its own object:
//   OnPress(true)   the finger went down on it; OnPress(false) that finger went up or was taken away
//   OnClick()       the finger went up on it without having dragged
//   OnDrag(delta)   the finger moved, in screen pixels, after the press; it stays with the pressed
//                   object wherever the finger goes
//   OnDragStart(), OnDragEnd() around the drag events of one press
//   OnSelect(bool)  it became (or stopped being) the object last pressed (text inputs take the keyboard)
// UICamera::currentTouchID, lastTouchPosition and currentCamera describe the touch being delivered.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void OnPress(bool pressed) {}
    virtual void OnClick() {}
    virtual void OnDrag(glm::vec2 delta) {}
    virtual void OnDragStart() {}
    virtual void OnDragEnd() {}
    virtual void OnSelect(bool selected) {}
};

// Passes the notifications of its object to callbacks bound from code.
class UIEventListener : public Component, public UIEventHandler {
public:
    Callback<bool> onPress;
    Callback<> onClick;
    Callback<glm::vec2> onDrag;
    Callback<> onDragStart;
    Callback<> onDragEnd;
    Callback<bool> onSelect;

    // The listener of an object, added when it has none.
    static UIEventListener& Get(GameObject& object);

    void OnPress(bool pressed) override { onPress(pressed); }
    void OnClick() override { onClick(); }
    void OnDrag(glm::vec2 delta) override { onDrag(delta); }
    void OnDragStart() override { onDragStart(); }
    void OnDragEnd() override { onDragEnd(); }
    void OnSelect(bool selected) override { onSelect(selected); }
};

// A touch target: a box of `size` around `center` in the object's local space. Only enabled colliders
// on active objects are hit.
class UIBoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{100.0f, 100.0f, 0.0f};

    // Whether the world-space ray hits the box's face (the plane z = center.z), and where (the distance
    // along the ray).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float& distance) const;

    // Every enabled collider, in the order they were enabled.
    static const std::vector<UIBoxCollider*>& list();

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ~UIBoxCollider() override;
};

} // namespace engine
