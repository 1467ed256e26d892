#pragma once

// Keyframe clips as the game sees them: a name, a length in frames at 60 a second, a wrap mode and
// named events on frames. Poses are the renderer's business; the clock, the wrap and the events are
// what game rules read.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Clips are authored at this rate; event frames and lengths count in its frames.
inline constexpr float kAnimationFrameRate = 60.0f;

enum class WrapMode : std::uint8_t {
    Once,         // plays to its end and stops
    Loop,         // starts over at its end
    ClampForever, // plays to its end and holds its last frame until another clip replaces it (a fall stays
                  // down)
};

enum class AnimationCullingType : std::uint8_t {
    AlwaysAnimate,
    BasedOnRenderers,
};

// A named event on a frame of a clip; it calls the handler of that name on the animation component.
struct AnimationEvent {
    int frame = 0;
    float time = 0.0f; // frame / 60
    std::string functionName;
};

// Where a clip that moves its object puts it on a frame: local position and Euler degrees.
struct PoseKey {
    int frame = 0;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
};

// A sampled pose: the object's local position and rotation.
struct ClipPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct AnimationClip {
    std::string name;
    int frames = 0;
    float length = 0.0f; // frames / 60
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events; // ascending by frame
    // Keys of a clip that moves the object it plays on (a camera move); empty for a figure's clip,
    // whose pose only the drawing reads.
    std::vector<PoseKey> poses; // ascending by frame

    // The pose at a time of one pass, eased linearly between the keys around it (held before the
    // first and after the last); none without keys.
    std::optional<ClipPose> SamplePose(float time) const;

    static std::shared_ptr<const AnimationClip> Make(std::string name, int frames, WrapMode wrapMode,
                                                     std::vector<AnimationEvent> events = {});
};

// The clip set of one manifest under assets/Animation/, in manifest order.
struct AnimationClipSet {
    std::string name;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::string defaultClip;
    bool playAutomatically = false;
    bool animatePhysics = false;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

    const AnimationClip* Find(std::string_view clipName) const;
};

// A manifest that cannot be used; the message names the source, the field and what is wrong.
class AnimationManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a clip-set manifest (JSON text, or a parsed object). `source` names it in error messages.
std::shared_ptr<const AnimationClipSet> ParseAnimationManifest(std::string_view text,
                                                               std::string_view source);
std::shared_ptr<const AnimationClipSet> ReadAnimationManifest(const nlohmann::json& root,
                                                              std::string_view source);

// The clip set of the manifest text asset at a resource path ("Animation/Clips/Sword"), parsed once
// and cached; nullptr when there is none or it cannot be read (the problem goes to the content log).
std::shared_ptr<const AnimationClipSet> LoadAnimationClipSet(std::string_view path);

std::string_view ToString(WrapMode mode);

} // namespace engine
