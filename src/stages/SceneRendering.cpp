/*
 * Applies scene-wide drawing state while components are enabled, and animates lights and materials
 * frame by frame. The lightmap, render-settings and shader-globals controllers write to shared
 * engine state in their enable hooks. Each keeps a static record (a saved list, a stack, an owner
 * handle) from which its disable hook decides what to put back, so enables and disables must come
 * in pairs. The remaining components keep their own clocks and push a new value to their light or
 * material in Update. The registration function at the end binds the serialized field names to the
 * members and rejects values it cannot read.
 */
#include "stages/SceneRendering.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace qorn {

// ---- lightmaps ----

void LightmapSettingsController::Awake() {
    // Both lists must be filled before the scene's lightmaps are replaced. Otherwise lightmapDatas
    // keeps what it held, and when that is empty, OnEnable only places the renderers.
    if (rendererInfos.empty() || lightmaps.empty())
        return;
    lightmapDatas.clear();
    // The order of the textures is kept, so the entry at position 2 of lightmaps is also entry 2
    // of the scene's list.
    for (const auto& texture : lightmaps)
        lightmapDatas.push_back({texture, nullptr});
}

// Relies on Awake having built lightmapDatas. Renderers whose handle no longer resolves are
// skipped, and the rest still get their index and scale offset.
void LightmapSettingsController::OnEnable() {
    for (const RendererInfo& info : rendererInfos)
        if (engine::Renderer* renderer = info.renderer.Get()) {
            renderer->lightmapIndex = info.lightmapIndex;
            renderer->lightmapScaleOffset = info.lightmapOffsetScale;
        }
    if (lightmapDatas.empty())
        return;
    engine::LightmapSettings& scene = engine::LightmapSettings::current();
    // The copy has to be taken before the next line overwrites the scene's list. Because save is
    // optional, a saved list that was empty still differs from having saved nothing.
    save = scene.lightmaps;
    scene.lightmaps = lightmapDatas;
}

void LightmapSettingsController::OnDisable() {
    if (!save)
        return;
    engine::LightmapSettings::current().lightmaps = std::move(*save);
    // Moving the list out leaves the optional engaged, so it is reset explicitly; a later disable
    // then finds nothing to restore.
    save.reset();
}

// ---- render settings ----

void RenderSettingsController::Apply() const {
    engine::RenderSettings& s = engine::RenderSettings::current();
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogMode = fogMode;
    s.fogDensity = fogDensity;
    s.fogStartDistance = linearFogStart;
    s.fogEndDistance = linearFogEnd;
    s.ambientLight = ambientLight;
    s.skybox = skyboxMaterial;
    s.haloStrength = haloStrength;
    s.flareStrength = flareStrength;
}

// The push and the pop in OnDisable must stay balanced. With A enabled and then B, the stack is A,
// B and B's settings are active; the next disable leaves A on top and applies it again.
void RenderSettingsController::OnEnable() {
    save.emplace_back(this);
    Apply();
}

void RenderSettingsController::OnDisable() {
    // The top goes, whichever controller it is: rooms enable and disable their controllers in nested
    // order, and the stack only has to bring the enclosing room's settings back.
    if (save.empty())
        return;
    save.pop_back();
    // When the stack runs empty, nothing is applied and the last settings written stay in force.
    if (!save.empty())
        if (const RenderSettingsController* top = save.back().Get())
            top->Apply();
}

// ---- shader globals ----

void ShaderSettingsController::Apply() const {
    // The angles rotate the engine's forward vector, so angles of zero give forward itself and the
    // result keeps that vector's length.
    const glm::vec3 d = engine::Euler(lightDirection) * engine::kForward;
    engine::Shader::SetGlobalVector("_LightDir", glm::vec4(d, 1.0f));
    engine::Shader::SetGlobalVector("_ShadowColor", shadowColor);
    engine::Shader::SetGlobalFloat("_ShadowHeight", 0.0f);
}

// Ownership is taken only when nobody holds it, but the values are applied either way. A second
// controller therefore shows its own values until it is disabled and the owner applies again.
void ShaderSettingsController::OnEnable() {
    if (!fieldController)
        fieldController = this;
    Apply();
}

void ShaderSettingsController::OnDisable() {
    ShaderSettingsController* owner = fieldController.Get();
    if (!owner)
        return;
    if (owner == this)
        fieldController.Reset(); // the globals keep their values
    else
        owner->Apply();
}

// ---- light fade ----

engine::Light* LightIntensityFade::light() const {
    return gameObject().GetComponent<engine::Light>();
}

// The starting intensity is read once, before Update has changed it, so enabling the object again
// later fades from the original brightness and not from where the last fade ended.
void LightIntensityFade::Start() {
    if (engine::Light* l = light())
        baseIntensity_ = l->intensity;
    started_ = true;
}

void LightIntensityFade::OnEnable() {
    lifetime_ = 0.0f;
    delay_ = delay;
    // With a delay the light stays dark until Update has counted it down; without one it is lit at
    // once.
    if (engine::Light* l = light())
        l->SetEnabled(delay <= 0.0f);
}

void LightIntensityFade::Update() {
    engine::Light* l = light();
    if (!l || !started_)
        return;
    const float dt = engine::Time::deltaTime();
    // Tested before the division below, so a duration of 0 never divides by zero; it switches the
    // light off on the first Update, even if a delay is set.
    if (lifetime_ >= duration) {
        l->SetEnabled(false);
        return;
    }
    if (delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ <= 0.0f)
            l->SetEnabled(true);
        // The frame that ends the delay only lights the light; the fade starts on the next Update.
        return;
    }
    // Linear blend: from 2 to 0 over 1 second, a lifetime of 0.25 gives 1.5. The lifetime advances
    // afterwards, so the first fade frame shows the full base intensity.
    l->intensity = baseIntensity_ + (finalIntensity - baseIntensity_) * (lifetime_ / duration);
    lifetime_ += dt;
}

// ---- rim strength ----

void TransRimShaderInOut::OnEnable() {
    elapsedTime = 0.0f;
    currentStr = 0.0f;
}

void TransRimShaderInOut::Start() {
    if (engine::Renderer* renderer = gameObject().GetComponent<engine::Renderer>())
        cachedMaterial = renderer->material();
    // Writes the starting strength before the first Update, so the material doesn't show its
    // stored value.
    if (cachedMaterial)
        cachedMaterial->SetFloat("_AllPower", currentStr);
}

void TransRimShaderInOut::Update() {
    if (!cachedMaterial)
        return;
    elapsedTime += engine::Time::deltaTime();
    const float a = fadeIn + stay;
    // With str 2 and fadeIn 0.5, a time of 0.25 gives 1. A fadeIn of 0 never gets into this
    // branch, so it cannot divide by zero.
    if (elapsedTime < fadeIn)
        currentStr = str * elapsedTime / fadeIn;
    else if (elapsedTime > fadeIn && elapsedTime < a)
        currentStr = str;
    else if (elapsedTime > a)
        currentStr = str - (elapsedTime - a) / fadeOut;
    // A time exactly on a boundary between phases matches no branch and writes the previous
    // strength again.
    cachedMaterial->SetFloat("_AllPower", currentStr);
}

// ---- bump scroll ----

void UVScrollerBump::Awake() {
    cachedRenderer_ = gameObject().GetComponent<engine::Renderer>();
}

void UVScrollerBump::Update() {
    const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // The speeds are texture offset per second: 0.5 for 3 seconds adds 1.5. The offsets keep
    // growing even while the renderer or slot is unavailable.
    timeWentX += speedX * dt;
    timeWentY += speedY * dt;
    engine::Renderer* renderer = cachedRenderer_.Get();
    // Checked each frame because the slot is a public setting and the renderer is held only by
    // handle.
    if (!renderer || targetMaterialSlot < 0 || targetMaterialSlot >= renderer->materialCount())
        return;
    if (const std::shared_ptr<engine::Material> material = renderer->material(targetMaterialSlot))
        material->SetTextureOffset("_BumpMap", {timeWentX, timeWentY});
}

// ---- sprite sheet ----

void particleSpriteAni::Start() {
    playFlag = true;
    // An fps of 0 or less gives an interval of 0, which steps one frame on every Update.
    fireRate = fps > 0.0f ? 1.0f / fps : 0.0f;
    currentFrame = totalFrames < 1 ? totalFrames : 1;
    // From here on the frame count is that of the grid, whatever was loaded: 4 columns by 4 rows
    // give 16.
    totalFrames = colCount * rowCount;
}

void particleSpriteAni::Update() {
    const double now = engine::Time::time();
    if (now < nextFire)
        return;
    // The next step is timed from now and not from the missed deadline, so a long frame delays the
    // animation instead of skipping cells. The timer also runs on while playback is stopped.
    nextFire = now + fireRate;
    if (!playFlag)
        return;
    // Wraps to 1, since frames are 1-based: with 16 frames, 16 is followed by 1.
    currentFrame = currentFrame + 1 > totalFrames ? 1 : currentFrame + 1;
    ShowFrame(currentFrame);
}

void particleSpriteAni::ShowFrame(int f) {
    if (colCount <= 0 || rowCount <= 0)
        return;
    engine::Renderer* renderer = gameObject().GetComponent<engine::Renderer>();
    if (!renderer || materialIndex < 0 || materialIndex >= renderer->materialCount())
        return;
    const std::shared_ptr<engine::Material> material = renderer->material(materialIndex);
    if (!material)
        return;
    const glm::vec2 cell(1.0f / static_cast<float>(colCount), 1.0f / static_cast<float>(rowCount));
    // Zero-based cell number. In a 4 x 4 sheet frame 6 gives c = 5, so column 1 and row 1, and the
    // offset is (0.25, 0.5). The vertical offset counts down from 1 because the top row has the
    // highest one.
    const int c = f - 1;
    material->SetTextureScale(textureName, cell);
    material->SetTextureOffset(textureName, {cell.x * static_cast<float>(c % colCount),
                                             1.0f - cell.y - cell.y * static_cast<float>(c / colCount)});
}

void particleSpriteAni::gotoAndPlay(int frameNum) {
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires a range that isn't
    // reversed.
    currentFrame = std::clamp(frameNum, 1, std::max(totalFrames, 1));
    playFlag = true;
}

void particleSpriteAni::gotoAndStop(int frameNum) {
    playFlag = false;
    currentFrame = std::clamp(frameNum, 1, std::max(totalFrames, 1));
    // Drawn here because Update stops drawing once playFlag is false.
    ShowFrame(currentFrame);
}

// ---- registration ----

namespace {

// Reads a path and loads the texture. A texture that fails to load counts as a failed field,
// though out has then already been set to null.
bool ReadTexture(std::shared_ptr<const engine::Texture>& out, const engine::Json& value,
                 engine::LoadContext& ctx) {
    std::string path;
    if (!engine::ReadField(value, path, ctx))
        return false;
    out = engine::Resources::LoadTexture(path);
    return out != nullptr;
}

// Accepts the three exact, case-sensitive names; anything else returns false and leaves out at its
// former value.
bool ReadFogMode(engine::FogMode& out, const engine::Json& value) {
    if (!value.is_string())
        return false;
    const std::string name = value.get<std::string>();
    if (name == "Linear")
        out = engine::FogMode::Linear;
    else if (name == "Exponential")
        out = engine::FogMode::Exponential;
    else if (name == "ExponentialSquared")
        out = engine::FogMode::ExponentialSquared;
    else
        return false;
    return true;
}

} // namespace

void RegisterSceneRenderingComponents() {
    // Makes repeated calls harmless, so each component is registered once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using engine::Json;
    using engine::LoadContext;
    engine::RegisterComponent<LightmapSettingsController>("LightmapSettingsController")
        .Field("rendererInfos",
               [](LightmapSettingsController& c, const Json& v, LoadContext& ctx) {
                   if (!v.is_array())
                       return false;
                   // The list is replaced, not extended. Keys absent from an entry keep the
                   // RendererInfo defaults, such as a lightmapIndex of -1, while a bad entry fails
                   // the field and leaves the earlier ones in the list.
                   c.rendererInfos.clear();
                   for (const Json& entry : v) {
                       LightmapSettingsController::RendererInfo info;
                       if (!entry.is_object())
                           return false;
                       if (auto r = entry.find("renderer"); r != entry.end())
                           if (!engine::ReadField(*r, info.renderer, ctx))
                               return false;
                       if (auto i = entry.find("lightmapIndex"); i != entry.end())
                           if (!engine::ReadField(*i, info.lightmapIndex, ctx))
                               return false;
                       if (auto o = entry.find("lightmapOffsetScale"); o != entry.end())
                           if (!engine::ReadField(*o, info.lightmapOffsetScale, ctx))
                               return false;
                       c.rendererInfos.push_back(info);
                   }
                   return true;
               })
        .Field("lightmaps", [](LightmapSettingsController& c, const Json& v, LoadContext& ctx) {
            if (!v.is_array())
                return false;
            c.lightmaps.clear();
            for (const Json& entry : v) {
                std::shared_ptr<const engine::Texture> texture;
                // One unreadable texture fails the whole field, since skipping it would shift the
                // positions of those after it.
                if (!ReadTexture(texture, entry, ctx))
                    return false;
                c.lightmaps.push_back(std::move(texture));
            }
            return true;
        });
    engine::RegisterComponent<RenderSettingsController>("RenderSettingsController")
        .Field("fog", &RenderSettingsController::fog)
        .Field("fogColor", &RenderSettingsController::fogColor)
        .Field("fogMode", [](RenderSettingsController& c, const Json& v,
                             LoadContext&) { return ReadFogMode(c.fogMode, v); })
        .Field("fogDensity", &RenderSettingsController::fogDensity)
        .Field("linearFogStart", &RenderSettingsController::linearFogStart)
        .Field("linearFogEnd", &RenderSettingsController::linearFogEnd)
        .Field("ambientLight", &RenderSettingsController::ambientLight)
        .Field("skyboxMaterial",
               [](RenderSettingsController& c, const Json& v, LoadContext& ctx) {
                   std::string path;
                   if (!engine::ReadField(v, path, ctx))
                       return false;
                   c.skyboxMaterial = engine::Material::Load(path);
                   return c.skyboxMaterial != nullptr;
               })
        .Field("haloStrength", &RenderSettingsController::haloStrength)
        .Field("flareStrength", &RenderSettingsController::flareStrength);
    engine::RegisterComponent<ShaderSettingsController>("ShaderSettingsController")
        .Field("lightDirection", &ShaderSettingsController::lightDirection)
        .Field("shadowColor", &ShaderSettingsController::shadowColor);
    engine::RegisterComponent<LightIntensityFade>("LightIntensityFade")
        .Field("duration", &LightIntensityFade::duration)
        .Field("delay", &LightIntensityFade::delay)
        .Field("finalIntensity", &LightIntensityFade::finalIntensity);
    engine::RegisterComponent<TransRimShaderInOut>("TransRimShaderInOut")
        .Field("str", &TransRimShaderInOut::str)
        .Field("fadeIn", &TransRimShaderInOut::fadeIn)
        .Field("stay", &TransRimShaderInOut::stay)
        .Field("fadeOut", &TransRimShaderInOut::fadeOut);
    engine::RegisterComponent<UVScrollerBump>("UVScrollerBump")
        .Field("ignoreTimeScale", &UVScrollerBump::ignoreTimeScale)
        .Field("targetMaterialSlot", &UVScrollerBump::targetMaterialSlot)
        .Field("speedX", &UVScrollerBump::speedX)
        .Field("speedY", &UVScrollerBump::speedY);
    engine::RegisterComponent<particleSpriteAni>("particleSpriteAni")
        .Field("colCount", &particleSpriteAni::colCount)
        .Field("rowCount", &particleSpriteAni::rowCount)
        .Field("totalFrames", &particleSpriteAni::totalFrames)
        .Field("fps", &particleSpriteAni::fps)
        .Field("textureName", &particleSpriteAni::textureName)
        .Field("materialIndex", &particleSpriteAni::materialIndex)
        .Message("gotoAndPlay", &particleSpriteAni::gotoAndPlay)
        .Message("gotoAndStop", &particleSpriteAni::gotoAndStop)
        .Message("stopPlay", &particleSpriteAni::stopPlay);
}

} // namespace qorn
