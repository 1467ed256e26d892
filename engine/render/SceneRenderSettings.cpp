/*
 * Copies the component's settings into its own scene's entry on waking, or into the current
 * settings when its object has no scene.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/GameObject.h"

namespace engine {

void SceneRenderSettings::Awake() {
    if (Scene* scene = gameObject().scene()) {
        RenderSettings::ForScene(*scene) = settings;
    } else {
        RenderSettings::current() = settings;
    }
}

} // namespace engine
