#pragma once

// Components that room templates and effects carry to change how the scene is drawn: the room's
// lightmaps and render settings while it is enabled, the global light direction and shadow colour of
// the game's shaders, and material animations (light fade, rim strength, scrolling bump map, sprite
// sheet frames). None is made by code.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Light;
class Material;
class Renderer;
} // namespace engine

namespace qorn {

// Gives its renderers their lightmap places and, with textures of its own, makes them the scene's
// lightmaps while it is enabled; the scene's own come back when it is disabled.
class LightmapSettingsController : public engine::Component {
public:
    struct RendererInfo {
        engine::Handle<engine::Renderer> renderer;
        int lightmapIndex = -1;
        glm::vec4 lightmapOffsetScale{1.0f, 1.0f, 0.0f, 0.0f};
    };
    std::vector<RendererInfo> rendererInfos;
    std::vector<std::shared_ptr<const engine::Texture>> lightmaps;
    std::vector<engine::LightmapData> lightmapDatas;
    // The scene's lightmaps while a controller's replace them (one owner at a time).
    static inline std::optional<std::vector<engine::LightmapData>> save;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The room's fog, ambient light, sky, halo and flare while it is enabled. Enabled controllers stack;
// disabling one removes the top of the stack and puts the new top's settings back.
class RenderSettingsController : public engine::Component {
public:
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float linearFogStart = 0.0f;
    float linearFogEnd = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    std::shared_ptr<engine::Material> skyboxMaterial;
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;

    static inline std::vector<engine::Handle<RenderSettingsController>> save;

    void Apply() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The global "_LightDir", "_ShadowColor" and "_ShadowHeight" of the game's shaders. The first enabled
// controller owns them; disabling another one puts the owner's values back.
class ShaderSettingsController : public engine::Component {
public:
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f}; // Euler degrees turning world forward
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    static inline engine::Handle<ShaderSettingsController> fieldController;

    void Apply() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades its light from its intensity to `finalIntensity` over `duration` after `delay` (scaled time),
// then switches it off.
class LightIntensityFade : public engine::Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    float finalIntensity = 0.0f;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Light* light() const;
    float lifetime_ = 0.0f, delay_ = 0.0f, baseIntensity_ = 1.0f;
    bool started_ = false;
};

// The rim strength "_AllPower" of its renderer's own material: up over `fadeIn`, held for `stay`, then
// down by 1 per `fadeOut` seconds without a lower limit (scaled time).
class TransRimShaderInOut : public engine::Component {
public:
    float str = 1.0f;
    float fadeIn = 1.0f, stay = 1.0f, fadeOut = 1.0f;
    float elapsedTime = 0.0f, currentStr = 0.0f;
    std::shared_ptr<engine::Material> cachedMaterial;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

// Scrolls the "_BumpMap" of one material slot of its renderer; the offsets grow without wrapping.
class UVScrollerBump : public engine::Component {
public:
    bool ignoreTimeScale = true;
    int targetMaterialSlot = 0;
    float speedX = 0.0f, speedY = 0.5f;
    float timeWentX = 0.0f, timeWentY = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::Renderer> cachedRenderer_;
};

// Steps through a sprite sheet of colCount x rowCount cells (left to right, top row first) at `fps`.
class particleSpriteAni : public engine::Component {
public:
    int colCount = 4, rowCount = 4, totalFrames = 16;
    float fps = 10.0f;
    std::string textureName = "_MainTex";
    int materialIndex = 0;
    bool playFlag = false;
    int currentFrame = 1;
    double nextFire = 0.0;
    float fireRate = 0.1f;

    void gotoAndPlay(int frameNum);
    void gotoAndStop(int frameNum);
    void stopPlay() { playFlag = false; }
    // Shows frame f (1-based) on the material.
    void ShowFrame(int f);

protected:
    void Start() override;
    void Update() override;
};

void RegisterSceneRenderingComponents();

} // namespace qorn
