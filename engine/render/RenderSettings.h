#pragma once

// How the active scene is drawn as a whole: fog, ambient light, sky, halo and flare strength, and its
// lightmaps. Each scene carries its own; loading a scene as the single scene makes its settings the
// current ones, and room components change them while they are enabled.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace engine {

class Scene;

enum class FogMode : std::uint8_t {
    Linear,
    Exponential,
    ExponentialSquared,
};

struct LightmapData {
    std::shared_ptr<const Texture> lightmapColor;
    std::shared_ptr<const Texture> lightmapDir;
};

struct RenderSettings {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    std::shared_ptr<Material> skybox;
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;

    // The settings of the active scene, the ones the frame is drawn with (defaults for a scene that
    // set none; a fallback set when no scene is loaded).
    static RenderSettings& current();
    static RenderSettings& ForScene(const Scene& scene);
};

// The lightmaps renderers index into (Renderer::lightmapIndex).
struct LightmapSettings {
    std::vector<LightmapData> lightmaps;

    static LightmapSettings& current();
    static LightmapSettings& ForScene(const Scene& scene);
};

} // namespace engine
