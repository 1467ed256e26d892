#include "stages/PlayerCamera.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace qorn {

void PlayerCamera::PlayShake(int level, float time, float intensity) {
    if (level < shakeLevel)
        return;
    if (time <= 0.0f) {
        // A shake without a duration has nothing to show: it ends at once.
        shakeLevel = 0;
        shakeIntensity = 0.0f;
        shakeDecay = 0.0f;
        return;
    }
    shakeLevel = level;
    shakeIntensity = intensity;
    shakeDecay = intensity / time;
}

void PlayerCamera::Update() {
    if (shakeIntensity <= 0.0f)
        return;
    shakeIntensity = std::max(0.0f, shakeIntensity - shakeDecay * engine::Time::deltaTime());
    if (shakeIntensity == 0.0f)
        shakeLevel = 0;
}

void PlayerCamera::EnableLayer(std::string_view layerName) {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->EnableLayer(layerName);
}

void PlayerCamera::DisableLayer(std::string_view layerName) {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->DisableLayer(layerName);
}

bool PlayerCamera::Draws(std::string_view layerName) const {
    auto* camera = GetComponent<engine::Camera>();
    return camera && camera->Sees(engine::Layers::NameToLayer(layerName));
}

} // namespace qorn
