/*
 * Binds the JSON field names of scene files and templates to the members and setters of the
 * presentation components, and hooks the shared services into the engine's frame phases. Plain
 * members are bound by pointer, some with a permitted range, while values that need a setter, a
 * named enum or a loaded asset go through a lambda. These lambdas return false when the value has
 * the wrong shape; an asset that cannot be found is reported through the load context and the
 * lambda returns true. AttachPresentation registers the components first, then adds the listeners
 * that drive movies, physics, rendering and input.
 */
#include "engine/platform/Presentation.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MoviePlayer.h"
#include "engine/platform/ParticleEffect.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/render/SceneRenderSettings.h"

namespace engine {

namespace {

// Finds the text among the given names by exact, case-sensitive comparison. When the value is not
// a string or matches no name, it returns false and leaves `out` as it was, so callers may pass a
// live member directly.
template <class E>
bool ReadName(const Json& value, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& [name, item] : names) {
        if (text == name) {
            out = item;
            return true;
        }
    }
    return false;
}

// A layer mask: a number, or an array of layer names.
bool ReadMask(const Json& value, std::uint32_t& out) {
    if (value.is_number_unsigned() || value.is_number_integer()) {
        // Going through long long lets a file write -1 for a full mask: the cast wraps it to
        // 0xFFFFFFFF, all 32 bits set. A number with a fraction part, even 1.0, is not an integer
        // to the JSON library and ends up rejected below.
        out = static_cast<std::uint32_t>(value.get<long long>());
        return true;
    }
    if (!value.is_array()) {
        return false;
    }
    // Built in a local so that a bad name halfway leaves the caller's mask untouched. Names on
    // layers 0 and 8 give 1 | 256 = 257; an empty array gives 0, which selects no layer.
    std::uint32_t mask = 0;
    for (const Json& name : value) {
        // An entry that is not a string takes the same -1 path as an unknown layer name, and
        // either one rejects the whole array.
        int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            return false;
        }
        mask |= 1u << layer;
    }
    out = mask;
    return true;
}

// Most of these fields go through setters or loaders rather than member pointers, so each lambda
// checks the JSON type itself before calling value.get.
void RegisterAnimation() {
    // "clipSet": the path of a manifest text asset; "clips": the same clip list inline. Both add clips;
    // the switches given after them win.
    RegisterComponent<Animation>("Animation")
        .Field("clipSet",
               [](Animation& animation, const Json& value, LoadContext& ctx) {
                   if (!value.is_string()) {
                       return false;
                   }
                   auto set = LoadAnimationClipSet(value.get<std::string>());
                   // The value had the right type and the problem has been reported, so this
                   // returns true; false is kept for a value of the wrong shape.
                   if (set == nullptr) {
                       ctx.Report("no usable clip-set manifest '" + value.get<std::string>() + "'");
                       return true;
                   }
                   animation.LoadClipSet(*set);
                   return true;
               })
        .Field("clips",
               [](Animation& animation, const Json& value, LoadContext& ctx) {
                   if (!value.is_array()) {
                       return false;
                   }
                   // Wraps the bare list in the object form that ReadAnimationManifest takes,
                   // under the component's own name, so inline clips and manifests share one
                   // parser. The file and path passed along tell it where the list stands.
                   Json set = {{"name", animation.name()}, {"clips", value}};
                   try {
                       // Hold the set: a range over a member of the returned temporary would dangle.
                       const auto manifest = ReadAnimationManifest(set, ctx.file() + ctx.path());
                       for (const auto& clip : manifest->clips) {
                           animation.AddClip(clip);
                       }
                   } catch (const AnimationManifestError& error) {
                       // The manifest is read in full before the loop above starts, so a parse
                       // error adds none of the inline clips.
                       ctx.Report(error.what());
                   }
                   return true;
               })
        .Field("defaultClip",
               [](Animation& animation, const Json& value, LoadContext&) {
                   if (!value.is_string()) {
                       return false;
                   }
                   animation.SetDefaultClip(value.get<std::string>());
                   return true;
               })
        .Field("playAutomatically",
               [](Animation& animation, const Json& value, LoadContext&) {
                   if (!value.is_boolean()) {
                       return false;
                   }
                   animation.SetPlayAutomatically(value.get<bool>());
                   return true;
               })
        .Field("animatePhysics",
               [](Animation& animation, const Json& value, LoadContext&) {
                   if (!value.is_boolean()) {
                       return false;
                   }
                   animation.SetAnimatePhysics(value.get<bool>());
                   return true;
               })
        .Field("cullingType", [](Animation& animation, const Json& value, LoadContext&) {
            // The starting value is only a placeholder: SetCullingType runs after ReadName has
            // replaced it with a named one.
            AnimationCullingType type = AnimationCullingType::AlwaysAnimate;
            if (!ReadName(value, type,
                          {{"AlwaysAnimate", AnimationCullingType::AlwaysAnimate},
                           {"BasedOnRenderers", AnimationCullingType::BasedOnRenderers}})) {
                return false;
            }
            animation.SetCullingType(type);
            return true;
        });
}

// What sizes and angles make sense in a scene: a length of 0 up to ten kilometres, an angle of a turn at
// most.
constexpr FieldRange kLength{0.0, 10000.0};
// Used for the character's slope limit alone: 0 is level ground and 90 an upright wall.
constexpr FieldRange kSlope{0.0, 90.0};

// All of these are plain public members, so pointers to them are enough. Radii, heights, the step
// offset and the skin width carry a range; centres, the box's size and the capsule's direction are
// bound without one.
void RegisterPhysics() {
    RegisterComponent<SphereCollider>("SphereCollider")
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius, kLength);
    RegisterComponent<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius, kLength)
        .Field("height", &CapsuleCollider::height, kLength)
        .Field("direction", &CapsuleCollider::direction);
    RegisterComponent<CharacterController>("CharacterController")
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius, kLength)
        .Field("height", &CharacterController::height, kLength)
        .Field("slopeLimit", &CharacterController::slopeLimit, kSlope)
        .Field("stepOffset", &CharacterController::stepOffset, kLength)
        .Field("skinWidth", &CharacterController::skinWidth, kLength);
}

// Volume, pitch and channel go through the source's setters, while loop, playOnAwake and mute are
// written straight to their members. The number test accepts whole numbers as well, so a volume of
// 1 and one of 1.0 both load.
void RegisterAudio() {
    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip",
               [](AudioSource& source, const Json& value, LoadContext& ctx) {
                   if (!value.is_string()) {
                       return false;
                   }
                   auto clip = AudioClip::Load(value.get<std::string>());
                   if (clip == nullptr) {
                       ctx.Report("no audio clip '" + value.get<std::string>() + "'");
                   }
                   // SetClip runs even when the load failed, so a missing clip passes null on
                   // instead of leaving an earlier clip in place.
                   source.SetClip(std::move(clip));
                   return true;
               })
        .Field("volume",
               [](AudioSource& source, const Json& value, LoadContext&) {
                   if (!value.is_number()) {
                       return false;
                   }
                   source.SetVolume(value.get<float>());
                   return true;
               })
        .Field("pitch",
               [](AudioSource& source, const Json& value, LoadContext&) {
                   if (!value.is_number()) {
                       return false;
                   }
                   source.SetPitch(value.get<float>());
                   return true;
               })
        .Field("channel",
               [](AudioSource& source, const Json& value, LoadContext&) {
                   // Fx here is only a starting value; an unknown channel name returns false
                   // before SetChannel is reached.
                   AudioChannel channel = AudioChannel::Fx;
                   if (!ReadName(value, channel,
                                 {{"Master", AudioChannel::Master},
                                  {"Music", AudioChannel::Music},
                                  {"Fx", AudioChannel::Fx}})) {
                       return false;
                   }
                   source.SetChannel(channel);
                   return true;
               })
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute);
}

void RegisterRender() {
    // The field of view stops short of 0 and 180 because a perspective projection divides by the
    // tangent of half the angle, which is zero at 0 and unbounded at 180. The near plane stays
    // above zero for a similar reason: perspective depth breaks down at a near distance of 0.
    RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView, FieldRange{1.0, 179.0})
        .Field("nearClipPlane", &Camera::nearClipPlane, FieldRange{1e-4, 1e6})
        .Field("farClipPlane", &Camera::farClipPlane, FieldRange{1e-4, 1e6})
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize, kLength)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", [](Camera& camera, const Json& value,
                                 LoadContext&) { return ReadMask(value, camera.cullingMask); })
        .Field("rect", [](Camera& camera, const Json& value, LoadContext& ctx) {
            // The camera holds a ViewRect, not a vector, so the four numbers are read into a vec4
            // and copied over in the same order. The camera's rect changes only if the whole read
            // succeeds.
            glm::vec4 rect(0.0f);
            if (!ReadField(value, rect, ctx)) {
                return false;
            }
            camera.rect = ViewRect{rect.x, rect.y, rect.z, rect.w};
            return true;
        });
    // "materials": an array of material paths ("Material/x") or inline material descriptions.
    RegisterComponent<Renderer>("Renderer")
        .Field("kind",
               [](Renderer& renderer, const Json& value, LoadContext&) {
                   return ReadName(value, renderer.kind,
                                   {{"Mesh", RendererKind::Mesh},
                                    {"SkinnedMesh", RendererKind::SkinnedMesh},
                                    {"Particle", RendererKind::Particle},
                                    {"Sprite", RendererKind::Sprite}});
               })
        .Field("mesh", &Renderer::mesh)
        .Field("lightmapIndex", &Renderer::lightmapIndex)
        .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
        .Field("materials", [](Renderer& renderer, const Json& value, LoadContext& ctx) {
            if (!value.is_array()) {
                return false;
            }
            // Collected in a local list and handed over in one call, so the renderer gets the
            // complete set in place of piecemeal additions. An empty array hands over an empty
            // list.
            std::vector<std::shared_ptr<Material>> materials;
            for (const Json& entry : value) {
                std::shared_ptr<Material> material;
                if (entry.is_string()) {
                    material = Material::Load(entry.get<std::string>());
                    if (material == nullptr) {
                        // The null is still pushed below, because position in the list matters:
                        // with three paths of which the second is missing, the third stays at
                        // index 2 instead of sliding to 1.
                        ctx.Report("no material '" + entry.get<std::string>() + "'");
                    }
                } else {
                    // Every entry that is not a string comes here as an inline description; the
                    // file name goes with it.
                    material = Material::FromJson(entry, ctx.file());
                }
                materials.push_back(std::move(material));
            }
            renderer.SetSharedMaterials(std::move(materials));
            return true;
        });
    // The file's key is "lightType" although the member is called `type`; renaming one does not
    // rename the other.
    RegisterComponent<Light>("Light")
        .Field("lightType",
               [](Light& light, const Json& value, LoadContext&) {
                   return ReadName(value, light.type,
                                   {{"Directional", LightType::Directional},
                                    {"Point", LightType::Point},
                                    {"Spot", LightType::Spot}});
               })
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    // The values live inside the nested `settings` struct, and a C++ pointer to member cannot name
    // a member of a member, so each field needs a small lambda that forwards to ReadField.
    RegisterComponent<SceneRenderSettings>("SceneRenderSettings")
        .Field("fog", [](SceneRenderSettings& s, const Json& v,
                         LoadContext& c) { return ReadField(v, s.settings.fog, c); })
        .Field("fogColor", [](SceneRenderSettings& s, const Json& v,
                              LoadContext& c) { return ReadField(v, s.settings.fogColor, c); })
        .Field("fogMode",
               [](SceneRenderSettings& s, const Json& v, LoadContext&) {
                   return ReadName(v, s.settings.fogMode,
                                   {{"Linear", FogMode::Linear},
                                    {"Exponential", FogMode::Exponential},
                                    {"ExponentialSquared", FogMode::ExponentialSquared}});
               })
        .Field("fogDensity", [](SceneRenderSettings& s, const Json& v,
                                LoadContext& c) { return ReadField(v, s.settings.fogDensity, c); })
        .Field("fogStartDistance",
               [](SceneRenderSettings& s, const Json& v, LoadContext& c) {
                   return ReadField(v, s.settings.fogStartDistance, c);
               })
        .Field("fogEndDistance", [](SceneRenderSettings& s, const Json& v,
                                    LoadContext& c) { return ReadField(v, s.settings.fogEndDistance, c); })
        .Field("ambientLight", [](SceneRenderSettings& s, const Json& v,
                                  LoadContext& c) { return ReadField(v, s.settings.ambientLight, c); })
        .Field("skybox",
               [](SceneRenderSettings& s, const Json& v, LoadContext& c) {
                   if (!v.is_string()) {
                       return false;
                   }
                   // Assigned before the check, so a path that cannot be loaded clears any skybox
                   // set earlier and leaves null there, with a report.
                   s.settings.skybox = Material::Load(v.get<std::string>());
                   if (s.settings.skybox == nullptr) {
                       c.Report("no material '" + v.get<std::string>() + "'");
                   }
                   return true;
               })
        .Field("haloStrength", [](SceneRenderSettings& s, const Json& v,
                                  LoadContext& c) { return ReadField(v, s.settings.haloStrength, c); })
        .Field("flareStrength", [](SceneRenderSettings& s, const Json& v, LoadContext& c) {
            return ReadField(v, s.settings.flareStrength, c);
        });
}

} // namespace

// The flag is a plain static without a lock, so calls belong on one thread. It is set before the
// work starts, and later calls return at once.
void RegisterPresentationComponents() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterAnimation();
    RegisterPhysics();
    // Keeps a flag of its own, so the pool component may also have been registered separately
    // beforehand.
    RegisterPoolComponents();
    // autoAdvance has no field here: a loaded effect keeps the default of true until code turns it
    // off.
    RegisterComponent<ParticleEffect>("ParticleEffect")
        .Field("duration", &ParticleEffect::duration)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("loop", &ParticleEffect::loop)
        .Field("color", &ParticleEffect::color);
    RegisterAudio();
    RegisterRender();
}

} // namespace engine

namespace engine {

// The component registration happens once per process, but the listeners are added on each call.
// Attaching the same engine twice would therefore step physics twice per fixed step and render
// twice per frame. The listeners capture nothing and reach shared instances, so several engines
// drive the same movie player, physics world, renderer and input.
void AttachPresentation(Engine& engine) {
    RegisterPresentationComponents();
    // Unscaled time keeps a movie running to its end while the game's time scale is 0. At this
    // phase the touch list still holds what arrived since the last FrameEnd, which is how a tap
    // reaches the player.
    engine.AddPhaseListener(FramePhase::FrameStart,
                            [] { MoviePlayer::Instance().Update(Time::unscaledDeltaTime()); });
    engine.AddPhaseListener(FramePhase::AfterFixedStep, [] { PhysicsWorld::Instance().Step(); });
    // Placed after the late hooks so that a camera or object moved in them is drawn at its new
    // place in the same frame.
    engine.AddPhaseListener(FramePhase::AfterLateUpdate, [] { Rendering::Instance().RenderFrame(); });
    // Events fed between two frames belong to the next one: its input starts when this one ends.
    engine.AddPhaseListener(FramePhase::FrameEnd, [] { Input::Instance().BeginFrame(); });
}

} // namespace engine
