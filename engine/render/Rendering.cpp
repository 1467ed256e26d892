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
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void Rendering::RenderFrame() {
    const Screen& screen = Screen::Instance();
    backend_->BeginFrame(screen.width(), screen.height());
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    visibleLights_.assign(lights_.begin(), lights_.end());
    const RenderSettings& settings = RenderSettings::current();
    for (Camera* camera : sortedCameras_) {
        visible_.clear();
        for (const Renderer* renderer : renderers_) {
            if (camera->Sees(renderer->gameObject().layer())) {
                visible_.push_back(renderer);
            }
        }
        RenderView view;
        view.camera = camera;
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
