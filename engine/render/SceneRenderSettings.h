#pragma once

// Carries a scene's render settings in its scene file: when it wakes it makes its values the
// settings of the scene it lies in.

#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings : public Component {
public:
    RenderSettings settings;

protected:
    void Awake() override;
};

} // namespace engine
