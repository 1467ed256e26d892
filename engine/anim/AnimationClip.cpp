/*
 * Reads animation sets from JSON and builds the clips that the playback component runs.
 * LoadAnimationClipSet looks in the engine's asset cache first, otherwise loads the text and hands
 * it to ParseAnimationManifest, which passes the parsed document to ReadAnimationManifest; that
 * one checks the entries and builds clips through AnimationClip::Make. A broken manifest throws
 * AnimationManifestError, which the loader turns into a log entry and a null result. SamplePose
 * serves playback, giving the pose between two keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Builds the message from source, field and problem, for example "hero: clips[0].frames: must be
// above 0". Since it does not return, callers can use a value right after their check, and
// ParseWrap can end with it.
[[noreturn]] void Fail(std::string_view source, std::string_view field, std::string_view problem) {
    std::string message(source);
    message += ": ";
    message += field;
    message += ": ";
    message += problem;
    throw AnimationManifestError(message);
}

std::string RequireString(const json& object, const char* key, std::string_view source,
                          const std::string& field) {
    auto it = object.find(key);
    // The type test has to come before get_ref, which throws the JSON library's own error for a
    // value that isn't a string.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Fail(source, field + "." + key, "must be a non-empty text");
    }
    return it->get<std::string>();
}

int RequireFrame(const json& object, const char* key, std::string_view source, const std::string& field) {
    auto it = object.find(key);
    // Only numbers written as integers pass: 12.0 is parsed as floating point and refused. Range
    // checks are left to the callers.
    if (it == object.end() || !it->is_number_integer()) {
        Fail(source, field + "." + key, "must be a whole number of frames");
    }
    return it->get<int>();
}

bool OptionalBool(const json& object, const char* key, bool fallback, std::string_view source) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        Fail(source, key, "must be true or false");
    }
    return it->get<bool>();
}

WrapMode ParseWrap(const json& clip, std::string_view source, const std::string& field) {
    auto it = clip.find("wrap");
    if (it == clip.end()) {
        return WrapMode::Once;
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "Once") {
            return WrapMode::Once;
        }
        if (text == "Loop") {
            return WrapMode::Loop;
        }
        if (text == "ClampForever") {
            return WrapMode::ClampForever;
        }
    }
    // Reached by an unknown word, where case counts ("loop" fails), and by a value that isn't a
    // text.
    Fail(source, field + ".wrap", "must be \"Once\", \"Loop\" or \"ClampForever\"");
}

glm::vec3 RequireVector(const json& object, const char* key, std::string_view source,
                        const std::string& field) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 3 ||
        !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
        Fail(source, field + "." + key, "must be three numbers");
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Walks the array `key` of a clip: each entry an object whose "frame" lies within the clip.
template <typename Fn>
void ForEachFramed(const json& clip, const char* key, int frames, std::string_view source,
                   const std::string& field, Fn&& visit) {
    auto list = clip.find(key);
    if (list == clip.end()) {
        return;
    }
    const std::string listField = field + "." + key;
    if (!list->is_array()) {
        Fail(source, listField, "must be an array");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        const std::string itemField = listField + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            Fail(source, itemField, "must be an object");
        }
        const int frame = RequireFrame(item, "frame", source, itemField);
        // Both ends count: in a clip of 30 frames, frame 30 is its last moment, and an event there
        // fires as the pass ends.
        if (frame < 0 || frame > frames) {
            Fail(source, itemField + ".frame", "must lie within the clip (0 to its frames)");
        }
        visit(item, itemField, frame);
    }
}

} // namespace

// Length and event times are derived from frames, so a time already set in an event is
// overwritten: at 60 frames a second, 30 frames last 0.5 s. The frame count is taken as given; its
// range is checked by the manifest reader.
std::shared_ptr<const AnimationClip> AnimationClip::Make(std::string name, int frames, WrapMode wrapMode,
                                                         std::vector<AnimationEvent> events) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->frames = frames;
    clip->length = static_cast<float>(frames) / kAnimationFrameRate;
    clip->wrapMode = wrapMode;
    for (AnimationEvent& event : events) {
        event.time = static_cast<float>(event.frame) / kAnimationFrameRate;
    }
    // Playback walks the events with a single cursor and stops at the first one not yet due, so
    // they must be in time order. The stable sort keeps events on the same frame in the order
    // given.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.frame < b.frame; });
    clip->events = std::move(events);
    return clip;
}

std::optional<ClipPose> AnimationClip::SamplePose(float time) const {
    if (poses.empty()) {
        return std::nullopt;
    }
    const float frame = time * kAnimationFrameRate;
    // Looks for the first key after the playhead. With keys at 0 and 30, time 0.25 is frame 15,
    // which gives t = 15 / 30 = 0.5. Before the first key, and from the last one on, from and to
    // are the same key, the span is 0 and that key's pose holds.
    auto after = std::find_if(poses.begin(), poses.end(),
                              [frame](const PoseKey& key) { return static_cast<float>(key.frame) > frame; });
    const PoseKey& to = after == poses.end() ? poses.back() : *after;
    const PoseKey& from = after == poses.begin() ? to : *(after - 1);
    const float span = static_cast<float>(to.frame - from.frame);
    const float t = span > 0.0f ? (frame - static_cast<float>(from.frame)) / span : 0.0f;
    // Angles are blended axis by axis before the rotation is built, so going from 350 to 10
    // degrees passes through 180 rather than 0, and keys at 0 and 360 make a full turn.
    return ClipPose{Lerp(from.position, to.position, t), Euler(Lerp(from.rotation, to.rotation, t))};
}

const AnimationClip* AnimationClipSet::Find(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip->name == clipName) {
            return clip.get();
        }
    }
    return nullptr;
}

// Manifest format (one JSON object):
//   "name"              text, the set's name (required)
//   "clips"             array of clips, in the order the component lists them (required, may be empty)
//     "name"            text, unique within the set (required)
//     "frames"          whole number > 0, the length at 60 frames a second (required)
//     "wrap"            "Once" (default), "Loop" or "ClampForever"
//     "events"          array of { "frame": 0..frames, "name": handler name }
//     "poses"           array of { "frame", "position": [x,y,z], "rotation": [x,y,z] degrees },
//                       frames rising: the clip moves the object it plays on
//   "defaultClip"       text naming one of the clips (optional)
//   "playAutomatically" bool, start the default clip when the component starts (default false)
//   "animatePhysics"    bool (default false)
//   "cullingType"       "AlwaysAnimate" (default) or "BasedOnRenderers"
std::shared_ptr<const AnimationClipSet> ParseAnimationManifest(std::string_view text,
                                                               std::string_view source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        Fail(source, "document", error.what());
    }
    return ReadAnimationManifest(root, source);
}

// Takes a document that is already parsed. The first wrong field throws, so a set is returned
// complete or not at all; keys it doesn't know are ignored.
std::shared_ptr<const AnimationClipSet> ReadAnimationManifest(const nlohmann::json& root,
                                                              std::string_view source) {
    if (!root.is_object()) {
        Fail(source, "document", "must be a JSON object");
    }
    auto set = std::make_shared<AnimationClipSet>();
    set->name = RequireString(root, "name", source, "set");
    set->playAutomatically = OptionalBool(root, "playAutomatically", false, source);
    set->animatePhysics = OptionalBool(root, "animatePhysics", false, source);
    if (auto culling = root.find("cullingType"); culling != root.end()) {
        if (*culling == "AlwaysAnimate") {
            set->cullingType = AnimationCullingType::AlwaysAnimate;
        } else if (*culling == "BasedOnRenderers") {
            set->cullingType = AnimationCullingType::BasedOnRenderers;
        } else {
            Fail(source, "cullingType", "must be \"AlwaysAnimate\" or \"BasedOnRenderers\"");
        }
    }

    auto clips = root.find("clips");
    if (clips == root.end() || !clips->is_array()) {
        Fail(source, "clips", "must be an array");
    }
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const json& entry = (*clips)[i];
        std::string field = "clips[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            Fail(source, field, "must be an object");
        }
        std::string name = RequireString(entry, "name", source, field);
        // Playback finds clips by name, and adding a second clip of the same name there would
        // replace the first.
        if (set->Find(name) != nullptr) {
            Fail(source, field + ".name", "\"" + name + "\" is listed twice");
        }
        int frames = RequireFrame(entry, "frames", source, field);
        // This gives a clip from a manifest a length above 0, which looping needs to divide time
        // into passes.
        if (frames <= 0) {
            Fail(source, field + ".frames", "must be above 0");
        }
        WrapMode wrap = ParseWrap(entry, source, field);
        std::vector<AnimationEvent> events;
        ForEachFramed(entry, "events", frames, source, field,
                      [&](const json& item, const std::string& itemField, int frame) {
                          AnimationEvent event;
                          event.frame = frame;
                          event.functionName = RequireString(item, "name", source, itemField);
                          events.push_back(std::move(event));
                      });
        std::vector<PoseKey> poses;
        ForEachFramed(entry, "poses", frames, source, field,
                      [&](const json& item, const std::string& itemField, int frame) {
                          // Make sorts events but knows nothing of poses, so their order is
                          // enforced here; SamplePose relies on it to find the neighbouring keys.
                          // Two keys on one frame are refused too.
                          if (!poses.empty() && frame <= poses.back().frame) {
                              Fail(source, itemField + ".frame", "must come after the key before it");
                          }
                          poses.push_back({frame, RequireVector(item, "position", source, itemField),
                                           RequireVector(item, "rotation", source, itemField)});
                      });
        // Make returns a pointer to const, but the object itself was created non-const, so writing
        // through the cast is allowed. It happens before the clip joins the set, while nothing
        // else holds it.
        auto clip = std::const_pointer_cast<AnimationClip>(
            AnimationClip::Make(std::move(name), frames, wrap, std::move(events)));
        clip->poses = std::move(poses);
        set->clips.push_back(std::move(clip));
    }

    // Comes after the clips are read, since the name has to be found among them. An empty text is
    // accepted and leaves the set without a default.
    if (auto fallback = root.find("defaultClip"); fallback != root.end()) {
        if (!fallback->is_string()) {
            Fail(source, "defaultClip", "must be a text");
        }
        set->defaultClip = fallback->get<std::string>();
        if (!set->defaultClip.empty() && set->Find(set->defaultClip) == nullptr) {
            Fail(source, "defaultClip", "\"" + set->defaultClip + "\" is not one of the clips");
        }
    }
    return set;
}

namespace {

// Lets a clip set sit in the cache, which stores assets. The set is shared, so whoever holds it
// keeps it even if the cache entry goes.
class ClipSetAsset final : public Asset {
public:
    ClipSetAsset(std::string path, std::shared_ptr<const AnimationClipSet> set)
        : Asset(std::move(path))
        , set_(std::move(set)) {}
    const std::shared_ptr<const AnimationClipSet>& set() const { return set_; }

private:
    std::shared_ptr<const AnimationClipSet> set_;
};

} // namespace

std::shared_ptr<const AnimationClipSet> LoadAnimationClipSet(std::string_view path) {
    // The prefix keeps this entry apart from another kind of asset cached under the same path.
    std::string key = "AnimationClipSet:" + std::string(path);
    auto& cache = Engine::Current().assetCache();
    if (auto it = cache.find(key); it != cache.end()) {
        auto asset = std::dynamic_pointer_cast<const ClipSetAsset>(it->second);
        return asset ? asset->set() : nullptr;
    }
    std::shared_ptr<const TextAsset> text = Resources::LoadText(path);
    if (text == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const AnimationClipSet> set;
    try {
        set = ParseAnimationManifest(text->text(), text->path());
    } catch (const AnimationManifestError& error) {
        // The failure isn't cached, so a later call loads the text again and reports again.
        ContentLog::Report(text->path(), "", error.what());
        return nullptr;
    }
    cache[key] = std::make_shared<const ClipSetAsset>(std::string(path), set);
    return set;
}

// Gives the words ParseWrap accepts, so a mode written out can be read back; a value outside the
// enum comes out as "Once".
std::string_view ToString(WrapMode mode) {
    return mode == WrapMode::Loop ? "Loop" : mode == WrapMode::ClampForever ? "ClampForever" : "Once";
}

} // namespace engine
