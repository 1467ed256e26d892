#pragma once

// A camera: what it sees (field of view or orthographic size, clip planes, the layers of its culling
// mask), where it draws (a viewport rectangle of the screen, or a render texture), and the
// conversions between world, viewport and screen points through it.
//
// Screen points are pixels of the camera's target, origin bottom-left; their z is the distance in
// front of the camera. Viewport points run 0..1 over the camera's rectangle.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct ViewRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The blur a camera lays over its own picture once drawn (the fading blur behind a menu): the
// picture is halved `downsample` times, and once more for each iteration past the first (at least
// once, at most four times), then stretched back over itself. A `size` of 0 or no iterations draw
// nothing. Off by default, so a camera costs no extra pass unless a blur is asked of it.
struct CameraBlurEffect {
    int downsample = 0;
    int iterations = 0;
    float size = 0.0f;
    bool enabled = false;
    bool active() const { return enabled && iterations > 0 && size > 0.0f; }
    bool operator==(const CameraBlurEffect&) const = default;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    float depth = 0.0f;            // cameras draw in ascending depth
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    ViewRect rect; // normalised viewport on the target
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Draws into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;
    CameraBlurEffect blur;

    // Culling by layer name ("Player", "Camera Collision"); an unknown name is made (see Layers).
    void EnableLayer(std::string_view layerName);
    void DisableLayer(std::string_view layerName);
    bool Sees(int layer) const;

    // The camera's rectangle in pixels of its target, and its width over its height.
    ViewRect pixelRect() const;
    float aspect() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // The ray from the camera through a screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // The enabled camera tagged "MainCamera" that draws last (the highest depth, of equal depths the
    // last enabled), whose picture the player sees; nullptr when none is.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

} // namespace engine
