#pragma once

// The animation component: clips by name, each with its own playback state, and the clock that plays
// them. Play starts a clip and stops the others; CrossFade blends to a clip over a time; the queued
// forms wait for the current clip to complete its pass. Named clip events call handlers bound by name.
//
//     auto& animation = object.AddComponent<engine::Animation>();
//     animation.AddClip(engine::AnimationClip::Make("run", 40, engine::WrapMode::Loop));
//     animation.SetEventHandler("OnFootstep", [this](const engine::AnimationEvent&) { Step(); });
//     animation.CrossFade("run", 0.2f);
//
// Playing allocates nothing; adding clips and handlers does.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"

namespace engine {

class Animation;

// The playback state of one clip on one component.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    const std::shared_ptr<const AnimationClip>& clipPtr() const { return clip_; }

    // Seconds since the clip started. A looping clip's time runs on past its length (the pass is
    // time / length); a clip played once stops at its end.
    float time() const { return time_; }
    // Moves the playhead; the events between the new time and the end of its pass are due again.
    void SetTime(float time);
    float normalizedTime() const { return length() > 0.0f ? time_ / length() : 0.0f; }
    float length() const { return clip_->length; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Playing (a clip fading out still plays until its weight reaches 0).
    bool enabled() const { return enabled_; }
    float weight() const { return weight_; }

private:
    friend class Animation;

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    std::size_t nameHash_ = 0;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second toward targetWeight_
    float passStart_ = 0.0f; // start time of the current pass of a looping clip
    std::size_t nextEvent_ = 0;
    std::uint32_t generation_ = 0; // bumped by every restart, so event dispatch notices one
    WrapMode wrapMode_ = WrapMode::Once;
    bool enabled_ = false;
};

class Animation : public Component {
public:
    using EventHandler = Function<void(const AnimationEvent&)>;

    // Clips. A name already held is replaced (its state starts over).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Every clip state, in the order the clips were added (mutable to set speeds and times).
    const std::vector<AnimationState>& states() const { return states_; }
    std::span<AnimationState> states() { return states_; }
    // The state of the clip of that name, or nullptr.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    // Adds every clip of `other` under its state name, in its order.
    void CopyClipsFrom(const Animation& other);
    // Adds the clips of a manifest and takes its default clip and switches.
    void LoadClipSet(const AnimationClipSet& set);

    // Playback. Each answers false, and changes nothing, for a name the component does not hold.
    // Play starts the clip from 0 at full weight and stops every other clip.
    bool Play(std::string_view name);
    // Plays the default clip.
    bool Play();
    // Blends to the clip over `fadeLength` seconds: it starts from 0 unless it is already playing, the
    // others fade out and stop.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Play or CrossFade once the current clip completes its pass: a clip played once at its end, a
    // looping clip at its next wrap; at once when nothing plays. Queued plays run in order.
    bool PlayQueued(std::string_view name);
    bool CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    // Stops every clip (rewinding them) and drops the queue.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip started last by a play or cross-fade, or nullptr.
    const AnimationState* current() const;
    int queuedCount() const { return static_cast<int>(queue_.size()); }

    // The clip played when the component starts with playAutomatically set.
    const std::string& defaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }
    AnimationCullingType cullingType() const { return cullingType_; }
    void SetCullingType(AnimationCullingType type) { cullingType_ = type; }
    bool animatePhysics() const { return animatePhysics_; }
    void SetAnimatePhysics(bool value) { animatePhysics_ = value; }

    // Clip events call the handler bound to their name; events without a handler are skipped.
    void SetEventHandler(std::string_view functionName, EventHandler handler);
    void RemoveEventHandler(std::string_view functionName);

    // Advances every playing clip by `deltaTime` seconds of game time: fades, events, wraps, ends
    // and the queue. The per-frame hook calls it with the frame's scaled time.
    void Step(float deltaTime);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Queued {
        std::size_t state;
        float fadeLength; // < 0: Play
    };
    struct Handler {
        std::string name;
        EventHandler handler;
    };

    std::size_t IndexOf(std::string_view name) const;
    void Begin(std::size_t index, float fadeLength);
    void StopState(AnimationState& state);
    enum class Advance { Moved, Completed, Aborted };
    // Moves a state's clock by delta, firing its events: Completed when it finished a pass, Aborted
    // when an event handler changed what is being stepped.
    Advance AdvanceState(std::size_t index, float delta);
    // Calls the event's handler; false when the handler changed what is being dispatched (played,
    // faded or stopped a clip, changed the clip list or destroyed the component), which ends the step.
    bool Fire(std::size_t index, const AnimationEvent& event);
    bool FireDue(std::size_t index, float position);

    std::vector<AnimationState> states_;
    std::vector<Queued> queue_;
    std::vector<Handler> handlers_;
    std::size_t current_ = kNone;
    std::uint32_t structureVersion_ = 0; // bumped when clips are added or removed
    std::uint32_t playVersion_ = 0;      // bumped by every play, cross-fade and stop
    std::string defaultClip_;
    AnimationCullingType cullingType_ = AnimationCullingType::AlwaysAnimate;
    bool playAutomatically_ = true;
    bool animatePhysics_ = false;
    bool startedOnce_ = false;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

} // namespace engine
