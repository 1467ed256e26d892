/*
 * Runs the render pass: opens a frame on the backend, sorts the enabled cameras, gives the backend
 * one view per camera and closes the frame. The camera, renderer and light lists are filled by the
 * components as they are enabled; the pass only reads them and works on scratch lists of its own.
 */
#include "engine/render/Rendering.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderBackend::DrawView(const RenderView& view) {
    ++views;
    renderersDrawn += view.renderers.size();
    lastViewRenderers = view.renderers.size();
}

Rendering::Rendering()
    : backend_(std::make_unique<NullRenderBackend>()) {}

Rendering& Rendering::Instance() {
    static Rendering rendering;
    return rendering;
}

void Rendering::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The pass calls the backend without a null check, so there has to be one at all times.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void Rendering::RenderFrame() {
    const Screen& screen = Screen::Instance();
    backend_->BeginFrame(screen.width(), screen.height());
    // Cameras draw in ascending depth, equal depths in the order they were enabled. An insertion
    // sort: there are a handful, and a stable library sort would allocate a buffer every frame.
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    for (std::size_t i = 1; i < sortedCameras_.size(); ++i) {
        Camera* camera = sortedCameras_[i];
        std::size_t j = i;
        // The strict comparison stops at an equal depth, which keeps cameras of the same depth in
        // the order they were enabled.
        for (; j > 0 && sortedCameras_[j - 1]->depth > camera->depth; --j) {
            sortedCameras_[j] = sortedCameras_[j - 1];
        }
        sortedCameras_[j] = camera;
    }
    visibleLights_.assign(lights_.begin(), lights_.end());
    const RenderSettings& settings = RenderSettings::current();
    for (Camera* camera : sortedCameras_) {
        // Clearing keeps the capacity, so the list is reused from camera to camera without a new
        // allocation.
        visible_.clear();
        for (const Renderer* renderer : renderers_) {
            if (camera->Sees(renderer->gameObject().layer())) {
                visible_.push_back(renderer);
            }
        }
        RenderView view;
        view.camera = camera;
        // The view only borrows this list, which the next camera refills; a backend must not keep
        // the span after DrawView returns.
        view.renderers = visible_;
        view.lights = visibleLights_;
        view.settings = &settings;
        backend_->DrawView(view);
        if (camera->targetTexture != nullptr) {
            camera->targetTexture->MarkDrawn();
        }
    }
    backend_->EndFrame();
}

} // namespace engine
