/*
 * Plays named clips on an object and calls handlers as the playhead passes their events. Play,
 * CrossFade and the queue all start a clip through Begin, which sets weights and fade rates; Step
 * then moves those, runs the clocks through AdvanceState and starts the next queued clip. Clips
 * are referred to by their index in one list, so removing one has to shift the current index and
 * the queue. Handlers may call back into the component, so two version counters tell the stepping
 * code when to stop.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Time.h"

namespace engine {

namespace {

std::size_t HashName(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

// A looping clip crossing more passes than this in one step (a huge time step, a tiny clip) skips
// the events of the passes in between rather than firing them all.
constexpr int kMaxPassesPerStep = 4;

} // namespace

void AnimationState::SetTime(float time) {
    time_ = std::max(0.0f, time);
    float length = clip_->length;
    // Start of the pass the playhead is in: with a length of 0.5, time 1.2 gives floor(2.4) * 0.5
    // = 1.0, so the position within the pass is 0.2. Clips that don't loop, and loops of no
    // length, have a single pass from 0.
    passStart_ = (wrapMode_ == WrapMode::Loop && length > 0.0f) ? std::floor(time_ / length) * length : 0.0f;
    float position = time_ - passStart_;
    const auto& events = clip_->events;
    // At the very start every event is due; elsewhere the ones at or before the playhead count as passed.
    nextEvent_ = 0;
    if (position > 0.0f) {
        while (nextEvent_ < events.size() && events[nextEvent_].time <= position) {
            ++nextEvent_;
        }
    }
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip == nullptr) {
        return;
    }
    std::string name = clip->name;
    AddClip(std::move(clip), std::move(name));
}

// A known name keeps its slot, so queued plays of it stay valid and will start the new clip. The
// fresh state drops the old speed, time and weight, and if this was the current clip the component
// has none until the next play.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (clip == nullptr) {
        return;
    }
    ++structureVersion_;
    std::size_t index = IndexOf(name);
    if (index == kNone) {
        index = states_.size();
        states_.emplace_back();
    } else if (current_ == index) {
        current_ = kNone;
    }
    AnimationState& state = states_[index];
    state = AnimationState{};
    state.nameHash_ = HashName(name);
    state.name_ = std::move(name);
    state.wrapMode_ = clip->wrapMode;
    state.clip_ = std::move(clip);
}

// Erasing shifts the later states down by one, so the indexes held elsewhere must follow: removing
// slot 1 turns a current index of 2 into 1.
void Animation::RemoveClip(std::string_view name) {
    std::size_t index = IndexOf(name);
    if (index == kNone) {
        return;
    }
    ++structureVersion_;
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(index));
    if (current_ == index) {
        current_ = kNone;
    } else if (current_ != kNone && current_ > index) {
        --current_;
    }
    // Entries for the removed clip go before the shift; done the other way round, an entry for
    // slot index + 1 would move onto index and be dropped too.
    std::erase_if(queue_, [index](const Queued& queued) { return queued.state == index; });
    for (Queued& queued : queue_) {
        if (queued.state > index) {
            --queued.state;
        }
    }
}

std::size_t Animation::IndexOf(std::string_view name) const {
    std::size_t hash = HashName(name);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].nameHash_ == hash && states_[i].name_ == name) {
            return i;
        }
    }
    return kNone;
}

AnimationState* Animation::GetState(std::string_view name) {
    std::size_t index = IndexOf(name);
    return index == kNone ? nullptr : &states_[index];
}

const AnimationState* Animation::GetState(std::string_view name) const {
    std::size_t index = IndexOf(name);
    return index == kNone ? nullptr : &states_[index];
}

// Only clips and names are taken: speeds, changed wrap modes and the playback of `other` stay
// behind.
void Animation::CopyClipsFrom(const Animation& other) {
    if (&other == this) {
        return;
    }
    for (const AnimationState& state : other.states_) {
        AddClip(state.clip_, state.name_);
    }
}

void Animation::LoadClipSet(const AnimationClipSet& set) {
    for (const auto& clip : set.clips) {
        AddClip(clip);
    }
    defaultClip_ = set.defaultClip;
    playAutomatically_ = set.playAutomatically;
    animatePhysics_ = set.animatePhysics;
    cullingType_ = set.cullingType;
}

// Speed and wrap mode survive, and current_ is left alone, so current() can return a clip that no
// longer plays; its users check enabled_ too.
void Animation::StopState(AnimationState& state) {
    state.enabled_ = false;
    state.weight_ = 0.0f;
    state.targetWeight_ = 0.0f;
    state.fadeRate_ = 0.0f;
    state.time_ = 0.0f;
    state.passStart_ = 0.0f;
    state.nextEvent_ = 0;
}

// fadeLength picks the mode: below 0 is Play, which restarts the clip; 0 switches at once but lets
// a clip already playing run on; above 0 blends over that many seconds.
void Animation::Begin(std::size_t index, float fadeLength) {
    ++playVersion_;
    AnimationState& target = states_[index];
    bool restart = fadeLength < 0.0f || !target.enabled_;
    if (restart) {
        target.time_ = 0.0f;
        target.passStart_ = 0.0f;
        target.nextEvent_ = 0;
        ++target.generation_;
    }
    target.enabled_ = true;
    if (fadeLength <= 0.0f) {
        for (std::size_t i = 0; i < states_.size(); ++i) {
            if (i != index) {
                StopState(states_[i]);
            }
        }
        target.weight_ = 1.0f;
        target.targetWeight_ = 1.0f;
        target.fadeRate_ = 0.0f;
    } else {
        if (restart) {
            target.weight_ = 0.0f;
        }
        target.targetWeight_ = 1.0f;
        // The rates make both sides arrive together: from weight 0.4 over 0.3 s the target gains
        // 0.6 / 0.3 = 2 per second, while a clip at weight 1 loses about 3.3 per second.
        target.fadeRate_ = (1.0f - target.weight_) / fadeLength;
        for (std::size_t i = 0; i < states_.size(); ++i) {
            AnimationState& other = states_[i];
            if (i != index && other.enabled_) {
                other.targetWeight_ = 0.0f;
                other.fadeRate_ = other.weight_ / fadeLength;
            }
        }
    }
    current_ = index;
}

bool Animation::Play(std::string_view name) {
    std::size_t index = IndexOf(name);
    if (index == kNone) {
        return false;
    }
    queue_.clear();
    Begin(index, -1.0f);
    return true;
}

bool Animation::Play() {
    return Play(defaultClip_);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    std::size_t index = IndexOf(name);
    if (index == kNone) {
        return false;
    }
    queue_.clear();
    // The clamp matters because Begin takes a negative length as Play.
    Begin(index, std::max(0.0f, fadeLength));
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    std::size_t index = IndexOf(name);
    if (index == kNone) {
        return false;
    }
    // The last clip may have ended while the queue still waits for the next Step, so a new play
    // then joins behind the others and keeps the order.
    if (!isPlaying() && queue_.empty()) {
        Begin(index, -1.0f);
    } else {
        queue_.push_back(Queued{index, -1.0f});
    }
    return true;
}

bool Animation::CrossFadeQueued(std::string_view name, float fadeLength) {
    std::size_t index = IndexOf(name);
    if (index == kNone) {
        return false;
    }
    fadeLength = std::max(0.0f, fadeLength);
    if (!isPlaying() && queue_.empty()) {
        Begin(index, fadeLength);
    } else {
        queue_.push_back(Queued{index, fadeLength});
    }
    return true;
}

void Animation::Stop() {
    ++playVersion_;
    queue_.clear();
    for (AnimationState& state : states_) {
        StopState(state);
    }
}

// The queue is kept, so stopping the current clip lets the next queued one start on the following
// Step.
void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        ++playVersion_;
        StopState(*state);
    }
}

void Animation::Rewind() {
    for (AnimationState& state : states_) {
        if (state.enabled_) {
            state.SetTime(0.0f);
        }
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state != nullptr && state->enabled_;
}

const AnimationState* Animation::current() const {
    return current_ == kNone ? nullptr : &states_[current_];
}

void Animation::SetEventHandler(std::string_view functionName, EventHandler handler) {
    for (Handler& entry : handlers_) {
        if (entry.name == functionName) {
            entry.handler = std::move(handler);
            return;
        }
    }
    handlers_.push_back(Handler{std::string(functionName), std::move(handler)});
}

void Animation::RemoveEventHandler(std::string_view functionName) {
    std::erase_if(handlers_, [functionName](const Handler& entry) { return entry.name == functionName; });
}

bool Animation::Fire(std::size_t index, const AnimationEvent& event) {
    const Handler* found = nullptr;
    for (const Handler& entry : handlers_) {
        if (entry.name == event.functionName) {
            found = &entry;
            break;
        }
    }
    if (found == nullptr || !found->handler) {
        return true;
    }
    // The handler may rebind handlers, change the clips or destroy this component: call a copy, and
    // look at what is left afterwards through a handle.
    EventHandler handler = found->handler;
    Handle<Animation> self(this);
    // Taken before the call: a handler that plays, stops, adds or removes a clip raises one of the
    // two, and the mismatch answers false. The handle is tested first, as the counters are gone
    // once the component is.
    std::uint32_t structure = structureVersion_;
    std::uint32_t plays = playVersion_;
    AnimationEvent copy = event;
    handler(copy);
    // Once destroyed, nothing of this component may be touched: answer and unwind.
    return self && structure == structureVersion_ && plays == playVersion_;
}

bool Animation::FireDue(std::size_t index, float position) {
    // Events of clips fading out stay silent: the clip blending in has taken over.
    if (states_[index].targetWeight_ <= 0.0f) {
        return true;
    }
    // Holding the clip here keeps its events alive even if a handler removes it from the
    // component.
    std::shared_ptr<const AnimationClip> clip = states_[index].clip_;
    const auto& events = clip->events;
    while (states_[index].nextEvent_ < events.size() && events[states_[index].nextEvent_].time <= position) {
        const AnimationEvent& event = events[states_[index].nextEvent_];
        ++states_[index].nextEvent_;
        if (!Fire(index, event)) {
            return false;
        }
    }
    return true;
}

Animation::Advance Animation::AdvanceState(std::size_t index, float delta) {
    AnimationState& state = states_[index];
    float length = state.clip_->length;
    // Running backwards only moves the playhead: no event fires, no pass completes, and SetTime
    // stops it at 0.
    if (delta < 0.0f) {
        state.SetTime(state.time_ + delta);
        return Advance::Moved;
    }
    float target = state.time_ + delta;
    // With a length of 0.5, time 0.9 and delta 0.3, target is 1.2: the pass that began at 0.5
    // fires its events up to its end, the next begins at 1.0 and fires up to 0.2. A loop of no
    // length can't be divided into passes and ends below like a clip played once.
    if (state.wrapMode_ == WrapMode::Loop && length > 0.0f) {
        bool completed = false;
        int passes = 0;
        while (target >= states_[index].passStart_ + length) {
            AnimationState& looping = states_[index];
            looping.time_ = looping.passStart_ + length;
            if (!FireDue(index, length)) {
                return Advance::Aborted;
            }
            AnimationState& wrapped = states_[index];
            wrapped.passStart_ += length;
            wrapped.nextEvent_ = 0;
            completed = true;
            if (++passes >= kMaxPassesPerStep) {
                // A far jump lands directly in the pass that holds target: going from 0 to 4.2 at
                // length 0.5, four passes fire in full, then the start moves from 2.0 to
                // floor(8.4) * 0.5 = 4.0.
                wrapped.passStart_ = std::floor(target / length) * length;
                break;
            }
        }
        AnimationState& moved = states_[index];
        moved.time_ = target;
        if (!FireDue(index, target - moved.passStart_)) {
            return Advance::Aborted;
        }
        return completed ? Advance::Completed : Advance::Moved;
    }
    if (target >= length) {
        const bool held = state.wrapMode_ == WrapMode::ClampForever;
        // Completed is reported once, on arrival; the steps spent holding must not count as
        // further ends.
        if (held && state.time_ >= length) {
            return Advance::Moved; // already holding its last frame
        }
        state.time_ = length;
        if (!FireDue(index, length)) {
            return Advance::Aborted;
        }
        if (!held) {
            // Stopping before FireDue would zero the target weight, and the last events would then
            // stay silent.
            StopState(states_[index]);
        }
        return Advance::Completed;
    }
    state.time_ = target;
    return FireDue(index, target) ? Advance::Moved : Advance::Aborted;
}

void Animation::Step(float deltaTime) {
    bool currentCompleted = false;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& state = states_[i];
        if (!state.enabled_) {
            continue;
        }
        // Fades run on plain deltaTime, without the clip's speed. The min and max keep a long step
        // from overshooting the target weight.
        if (state.weight_ != state.targetWeight_) {
            float change = state.fadeRate_ * deltaTime;
            state.weight_ = state.weight_ < state.targetWeight_
                                ? std::min(state.targetWeight_, state.weight_ + change)
                                : std::max(state.targetWeight_, state.weight_ - change);
        }
        if (state.targetWeight_ <= 0.0f && state.weight_ <= 0.0f) {
            StopState(state);
            continue;
        }
        Advance advance = AdvanceState(i, deltaTime * state.speed_);
        if (advance == Advance::Aborted) {
            // A handler played or stopped a clip, changed the clip list or destroyed the component:
            // what this loop holds is stale. The rest runs next frame.
            return;
        }
        // A loop stays enabled past its wrap, so its finished pass has to be noted here for the
        // queue.
        if (i == current_ && advance == Advance::Completed) {
            currentCompleted = true;
        }
    }
    if (queue_.empty()) {
        return;
    }
    const AnimationState* playing = current();
    // A held clip at its end has finished its play: what was queued after it starts.
    const bool holding = playing != nullptr && playing->wrapMode_ == WrapMode::ClampForever &&
                         playing->time_ >= playing->clip_->length;
    if (playing == nullptr || !playing->enabled_ || currentCompleted || holding) {
        Queued next = queue_.front();
        queue_.erase(queue_.begin());
        // Begin leaves the rest of the queue in place, where Play would clear it; at most one
        // queued clip starts per Step.
        Begin(next.state, next.fadeLength);
    }
}

void Animation::Start() {
    startedOnce_ = true;
    if (playAutomatically_ && !defaultClip_.empty()) {
        Play(defaultClip_);
    }
}

void Animation::OnEnable() {
    // The first enabling waits for Start, when the clips of a freshly built object are in place.
    if (startedOnce_ && playAutomatically_ && !defaultClip_.empty()) {
        Play(defaultClip_);
    }
}

void Animation::Update() {
    Step(Time::deltaTime());
    // A clip with pose keys moves its object; figures' clips carry none and leave it to the drawing.
    if (const AnimationState* playing = current(); playing != nullptr && playing->enabled_) {
        float time = playing->time();
        // A loop's time runs on over its passes, but pose keys count from the start of a pass: 1.2
        // at length 0.5 samples 0.2.
        if (playing->wrapMode() == WrapMode::Loop && playing->length() > 0.0f) {
            time = std::fmod(time, playing->length());
        }
        // Only the current clip sets the pose, whatever its weight; a cross-fade does not blend
        // positions.
        if (std::optional<ClipPose> pose = playing->clip().SamplePose(time)) {
            transform().SetLocalPosition(pose->position);
            transform().SetLocalRotation(pose->rotation);
        }
    }
}

} // namespace engine
