#pragma once

// The render pass and the backend that draws it. Each frame, after the late hooks, the pass walks
// the enabled cameras in ascending depth and hands the backend one view per camera: the renderers on
// the layers the camera sees, the enabled lights and the scene's render settings. Headless the null
// backend only counts; the desktop backend draws. The pass allocates nothing once its lists have grown.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Renderer;
class Light;

struct RenderView {
    const Camera* camera = nullptr;
    std::span<const Renderer* const> renderers;
    std::span<const Light* const> lights;
    const RenderSettings* settings = nullptr;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawView(const RenderView& view) = 0;
    virtual void EndFrame() = 0;
    // The last frame's pixels, RGB 8-bit, top row first; false for a backend that keeps none.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgb, int& width, int& height) const { return false; }
    // Whether the frames drawn reach a screen (the null backend draws nowhere).
    virtual bool presents() const { return false; }
};

class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame(int width, int height) override { ++frames; }
    void DrawView(const RenderView& view) override;
    void EndFrame() override {}

    std::uint64_t frames = 0;
    std::uint64_t views = 0;
    std::uint64_t renderersDrawn = 0; // summed over every view
    std::size_t lastViewRenderers = 0;
};

class Rendering {
public:
    static Rendering& Instance();

    RenderBackend& backend() { return *backend_; }
    // Replaces the backend; nullptr puts the null backend back.
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Draws one frame through the backend.
    void RenderFrame();

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class Camera;
    friend class Renderer;
    friend class Light;
    Rendering();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> sortedCameras_;
    std::vector<const Renderer*> visible_;
    std::vector<const Light*> visibleLights_;
};

} // namespace engine
