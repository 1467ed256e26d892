/*
 * Eases menu cameras between placements and supplies the texture for blurred backgrounds. Requests
 * come over the global event bus and replace currentSetting; Update then closes the distance a
 * little each frame, and the immediate event also places the object at once. The blur texture is a
 * single static one, made on first demand and handed to the UI through a callback set at
 * registration.
 */
#include "stages/MenuCameras.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "flow/GameTime.h"
#include "ui/UIScreenWidgets.h"
#include "ui/UISystem.h"

namespace qorn {

// Placed at once, so the first frame does not ease in from wherever the object was put.
void ChangeCameraSetting::Awake() {
    currentSetting = initSetting;
    Place(currentSetting);
}

void ChangeCameraSetting::Place(const Setting& setting) {
    engine::Transform& tm = transform();
    if (pivotIsLocal) {
        tm.SetLocalPosition(setting.position);
        tm.SetLocalEulerAngles(setting.rotation);
    } else {
        tm.SetPosition(setting.position);
        tm.SetEulerAngles(setting.rotation);
    }
}

void ChangeCameraSetting::OnEnable() {
    engine::EventBus& bus = engine::EventBus::Global();
    listeners_.emplace_back(bus, bus.AddListener<Request>(kChange, [this](const Request& request) {
        // An empty request falls back to initSetting. Only the target changes here; Update does
        // the moving.
        currentSetting = request.value_or(initSetting);
    }));
    listeners_.emplace_back(bus, bus.AddListener<Request>(kChangeImmediate, [this](const Request& request) {
        currentSetting = request.value_or(initSetting);
        Place(currentSetting);
    }));
}

void ChangeCameraSetting::OnDisable() {
    listeners_.clear();
}

void ChangeCameraSetting::Update() {
    // A share of the remaining way, in unscaled time: smooth 2 and a 0.02 s frame give 0.04, so 4%
    // of what is left.
    const float f = GameTime::unscaledDeltaTime() * smooth;
    engine::Transform& tm = transform();
    const glm::quat target = engine::Euler(currentSetting.rotation);
    if (pivotIsLocal) {
        tm.SetLocalPosition(engine::Lerp(tm.localPosition(), currentSetting.position, f));
        tm.SetLocalRotation(engine::Lerp(tm.localRotation(), target, f));
    } else {
        tm.SetPosition(engine::Lerp(tm.position(), currentSetting.position, f));
        tm.SetRotation(engine::Lerp(tm.rotation(), target, f));
    }
}

std::shared_ptr<engine::RenderTexture> CameraBlur::SharedTexture() {
    if (!renderTexture) {
        UISystem* ui = UISystem::instance();
        const glm::vec2 size = ui ? ui->GetTotalSize() : glm::vec2(0.0f);
        const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
        // The cast drops fractions, so a size of 0.5 counts as 0. Nothing is stored in that case,
        // and a later call tries again.
        if (width <= 0 || height <= 0)
            return nullptr; // nothing to draw into
        renderTexture =
            std::make_shared<engine::RenderTexture>(width, height, 24, engine::RenderTextureFormat::ARGB32);
    }
    return renderTexture;
}

void CameraBlur::Awake() {
    // Without a texture the camera keeps the target it had.
    if (!SharedTexture())
        return;
    if (auto* camera = GetComponent<engine::Camera>())
        camera->targetTexture = renderTexture;
}

namespace {

// Keys left out keep their values. A bad rotation fails the read after the position has already
// been written.
bool ReadSetting(ChangeCameraSetting::Setting& out, const engine::Json& value, engine::LoadContext& ctx) {
    if (!value.is_object())
        return false;
    if (value.contains("position") && !engine::ReadField(value["position"], out.position, ctx))
        return false;
    if (value.contains("rotation") && !engine::ReadField(value["rotation"], out.rotation, ctx))
        return false;
    return true;
}

} // namespace

void RegisterMenuCameras() {
    engine::RegisterComponent<ChangeCameraSetting>("ChangeCameraSetting")
        .Field("pivotIsLocal", &ChangeCameraSetting::pivotIsLocal)
        .Field("smooth", &ChangeCameraSetting::smooth)
        .Field("initSetting",
               [](ChangeCameraSetting& c, const engine::Json& value, engine::LoadContext& ctx) {
                   return ReadSetting(c.initSetting, value, ctx);
               });
    engine::RegisterComponent<CameraBlur>("CameraBlur");
    UIBlurImage::blurTexture = [] {
        // Read at each call and not made here, so it is null until SharedTexture has built it.
        return CameraBlur::renderTexture;
    };
}

} // namespace qorn
