/*
 * Converts points between world, viewport and screen space for one camera, and keeps the list of
 * enabled cameras from which main() picks. The conversions meet in viewport space: the screen side
 * goes through pixelRect(), the world side through the transform and the view's half extents, and
 * the remaining ones chain the two. Nothing is cached, so a changed target, rect or field of view
 * shows in the next call. The list itself lives in Rendering and is changed here by OnEnable and
 * OnDisable.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/Screen.h"
#include "engine/render/Rendering.h"

namespace engine {

namespace {

// Keeps a perspective division finite for points on the camera's plane.
float NonZero(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::abs(z) >= kTiny) {
        return z;
    }
    // The sign is kept so a point just behind the plane does not swap sides: -1e-9 becomes -1e-6,
    // while exactly 0 counts as in front and becomes 1e-6.
    return z < 0.0f ? -kTiny : kTiny;
}

} // namespace

void Camera::EnableLayer(std::string_view layerName) {
    int layer = Layers::NameToLayer(layerName);
    // A negative index has no bit in the mask, and shifting by it would be undefined.
    if (layer >= 0) {
        cullingMask |= 1u << layer;
    }
}

void Camera::DisableLayer(std::string_view layerName) {
    int layer = Layers::NameToLayer(layerName);
    if (layer >= 0) {
        cullingMask &= ~(1u << layer);
    }
}

bool Camera::Sees(int layer) const {
    // The range is tested before the shift, because shifting a 32-bit mask by 32 or more is
    // undefined.
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

ViewRect Camera::pixelRect() const {
    float width = 0.0f;
    float height = 0.0f;
    if (targetTexture != nullptr) {
        width = static_cast<float>(targetTexture->width());
        height = static_cast<float>(targetTexture->height());
    } else {
        width = static_cast<float>(Screen::Instance().width());
        height = static_cast<float>(Screen::Instance().height());
    }
    // The rectangle is clipped to the target, as drawing clips it.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edge is clamped, not the width, so a rect hanging over the left side loses its
    // hidden part: x -0.25 with width 1 gives edges 0 and 0.75, which is 600 pixels of an 800
    // pixel target.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return ViewRect{x0 * width, y0 * height, (x1 - x0) * width, (y1 - y0) * height};
}

float Camera::aspect() const {
    ViewRect pixels = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    // The conjugate undoes the rotation only while the quaternion has unit length.
    glm::vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
    float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    float halfWidth = halfHeight * aspect();
    float x = local.x;
    float y = local.y;
    if (!orthographic) {
        float z = NonZero(local.z);
        x /= z;
        y /= z;
    }
    // With a 60 degree view halfHeight is about 0.577, so a point 10 ahead and 5.77 up lands at y
    // = 1, the top edge. The true depth is returned, not the one adjusted for the division.
    return glm::vec3(0.5f + 0.5f * x / halfWidth, 0.5f + 0.5f * y / halfHeight, local.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    float halfWidth = halfHeight * aspect();
    float x = (viewport.x * 2.0f - 1.0f) * halfWidth;
    float y = (viewport.y * 2.0f - 1.0f) * halfHeight;
    // Undoes the perspective division of WorldToViewportPoint, so viewport.z must be the depth in
    // front of the camera; at z = 0 every viewport point falls on the camera's position.
    if (!orthographic) {
        x *= viewport.z;
        y *= viewport.z;
    }
    return transform().position() + transform().rotation() * glm::vec3(x, y, viewport.z);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    ViewRect pixels = pixelRect();
    // A rectangle without width or height gives 0 on that axis instead of dividing by zero.
    float x = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    float y = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return glm::vec3(x, y, screen.z);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    ViewRect pixels = pixelRect();
    return glm::vec3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    glm::vec3 viewport = ScreenToViewportPoint(screen);
    Ray ray;
    if (orthographic) {
        ray.origin = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane));
        ray.direction = transform().forward();
    } else {
        ray.origin = transform().position();
        // Any positive depth gives the same direction, so 1 serves. The direction is taken from
        // the camera's position, which is why the origin moves forward only afterwards.
        ray.direction =
            glm::normalize(ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, 1.0f)) - ray.origin);
        ray.origin = ray.GetPoint(nearClipPlane);
    }
    return ray;
}

Camera* Camera::main() {
    // Cameras draw in ascending depth, equal depths in the order they were enabled: the last tagged one
    // in that order is the picture on top. A scene loaded under another (the loading scene under a
    // stage) keeps its own tagged camera, which the player no longer sees.
    Camera* top = nullptr;
    for (Camera* camera : Rendering::Instance().cameras_) {
        if (camera->CompareTag("MainCamera") && (top == nullptr || camera->depth >= top->depth)) {
            top = camera;
        }
    }
    return top;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return Rendering::Instance().cameras_;
}

void Camera::OnEnable() {
    // The flag keeps a repeated call from listing the camera twice.
    if (!registered_) {
        Rendering::Instance().cameras_.push_back(this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (registered_) {
        // The list holds raw pointers, so a camera must leave it before it is destroyed. Erasing
        // keeps the others in order, on which main() relies for equal depths.
        std::erase(Rendering::Instance().cameras_, this);
        registered_ = false;
    }
}

} // namespace engine
