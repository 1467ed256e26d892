#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

// An orthographic camera that draws the UI layers in its culling mask and sends touches to the box
// colliders of the layers in its event mask. Once a frame the cameras, highest depth first, take the
// touches of engine::Input: a touch goes to the topmost collider under it of the first camera that has
// one, topmost meaning the highest panel depth, then the highest widget depth.
class UICamera : public Component {
public:
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::uint32_t eventReceiverMask = 0xFFFFFFFFu;
    float orthographicSize = 1.0f;
    float depth = 0.0f;
    bool useTouch = true;
    bool useMouse = true;
    bool useKeyboard = true;
    // Screen pixels a finger must move before the press becomes a drag (and no click follows).
    float touchDragThreshold = 40.0f;

    // Screen pixels (origin bottom-left) to world space and back, on the camera's near plane.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec2& viewport) const;
    glm::vec2 WorldToViewportPoint(const glm::vec3& world) const;

    // The enabled UI cameras, highest depth first.
    static const std::vector<UICamera*>& list();
    // The camera that draws the UI (the one of the highest depth), or null.
    static UICamera* mainCamera();
    // The camera whose culling mask holds the layer, or null.
    static UICamera* FindCameraForLayer(int layer);

    // The touch being delivered, or the last one: its finger, screen position and camera.
    static int currentTouchID;
    static glm::vec2 lastTouchPosition;
    static UICamera* currentCamera;
    // The object last pressed (the one that has the selection).
    static GameObject* selectedObject();
    // Whether a finger holds the object pressed now.
    static bool IsPressed(const GameObject& object);
    // The object under a screen point, or null.
    static GameObject* Raycast(const glm::vec2& screen);
    // Whether every panel that draws the object takes touches now (a hit on one that does not is
    // caught and goes nowhere).
    static bool TakesTouches(const GameObject& object);

    // Delivers the touches of one frame. The main camera's update runs it with engine::Input's.
    static void ProcessTouches(std::span<const Touch> touches);
    // Hands the frame's mouse wheel turn to the list under the pointer.
    static void ProcessScroll();
    // Forgets every press and the selection without telling anyone (a scene reset).
    static void ResetTouches();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

public:
    ~UICamera() override;
};

} // namespace engine
