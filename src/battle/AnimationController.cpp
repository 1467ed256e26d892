/*
 * Starts clips on the engine's animation component and runs a clock of its own beside it, against
 * which event frames are fired. Play and CrossFade both go through StartClip, which for a new clip
 * resets the clock and drops the old event frames, so frames are set after the clip is started.
 * Step then fires the frames that are due and advances the clock. Handlers may start clips or
 * replace frames from inside Step, and changedEvent tells its loop that this happened.
 */
#include "battle/AnimationController.h"

#include "battle/ClientNames.h"
#include "data/EnumNames.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "foundation/ResourceSystem.h"

#include <algorithm>
#include <string>

namespace qorn {

void AnimationController::SetSpeed(float value) {
    animationSpeed = value;
    if (engine::Animation* animation = cachedAnimation.Get()) {
        for (engine::AnimationState& state : animation->states())
            state.SetSpeed(value);
    }
}

bool AnimationController::isPlaying() const {
    const engine::Animation* animation = cachedAnimation.Get();
    return animation && animation->isPlaying();
}

const engine::AnimationState* AnimationController::currentState() const {
    const engine::Animation* animation = cachedAnimation.Get();
    return hasCurrent_ && animation ? animation->GetState(currentName_) : nullptr;
}

// Looks the state up by name on each call instead of keeping a pointer, which would dangle once
// ChangeWeapon destroys the component.
engine::AnimationState* AnimationController::CurrentState() {
    engine::Animation* animation = cachedAnimation.Get();
    return hasCurrent_ && animation ? animation->GetState(currentName_) : nullptr;
}

float AnimationController::length() const {
    const engine::AnimationState* state = currentState();
    return state ? state->length() : 0.0f;
}

void AnimationController::SetupAnimation() {
    cachedAnimation =
        engine::Handle<engine::Animation>(gameObject().GetComponentInChildren<engine::Animation>(true));
}

bool AnimationController::StartClip(std::string_view name, float fadeLength) {
    engine::Animation* animation = cachedAnimation.Get();
    if (animation && animation->isPlaying() && hasCurrent_ && currentName_ == name)
        return false; // the clip runs on, with its clock and frames
    bool started = false;
    if (animation)
        started = fadeLength < 0.0f ? animation->Play(name) : animation->CrossFade(name, fadeLength);
    // A clip the component lacks leaves no current clip: the clock stands until a known one starts.
    hasCurrent_ = started;
    currentName_.assign(started ? name : std::string_view());
    animationTime = 0.0f;
    ClearAnimationEvent();
    return started;
}

void AnimationController::Play(std::string_view name) {
    StartClip(name, -1.0f);
}

void AnimationController::CrossFade(std::string_view name, float fadeLength) {
    // A negative length is StartClip's sign for Play, so it is raised to 0 here.
    StartClip(name, std::max(0.0f, fadeLength));
}

void AnimationController::Stop() {
    if (engine::Animation* animation = cachedAnimation.Get())
        animation->Stop();
}

// The raised flag ends the loop in Step, whose index would otherwise move past the first of the
// new frames.
void AnimationController::ClearAnimationEvent() {
    eventFrameList.clear();
    eventIndex = 0;
    changedEvent = true;
}

// The clock is left as it stands: set 10, 20 and 40 while it is at 0.5 seconds, which is frame 30,
// and the first two fire in the next Step. Sorting matters because Step stops at the first frame
// not yet due.
void AnimationController::SetAnimationEvent(std::span<const int> frames) {
    ClearAnimationEvent();
    eventFrameList.insert(eventFrameList.end(), frames.begin(), frames.end());
    std::sort(eventFrameList.begin(), eventFrameList.end());
}

void AnimationController::SetPlayAutomatically(bool value) {
    if (engine::Animation* animation = cachedAnimation.Get())
        animation->SetPlayAutomatically(value);
}

void AnimationController::ChangeWeapon(WeaponType weaponType, engine::GameObject* avatarModel) {
    if (!avatarModel)
        return;
    if (engine::Animation* old = cachedAnimation.Get())
        engine::DestroyImmediate(old);
    engine::Animation& added = avatarModel->AddComponent<engine::Animation>();
    cachedAnimation = engine::Handle<engine::Animation>(&added);
    // The new component may start playing by itself below; with the old name still current,
    // StartClip could take a request for that name as already running and skip it.
    hasCurrent_ = false;

    std::string path(ClientNames::kAnimationPrefix);
    path += EnumName(weaponType);
    auto original = ResourceSystem::Load<engine::Template>(path);
    // Without a template the model keeps the new component with no clips in it.
    if (!original)
        return;
    // The template is built once, read and dropped: its component holds the clips and switches.
    engine::GameObject* copy = engine::Instantiate(original);
    if (!copy)
        return;
    if (const engine::Animation* source = copy->GetComponentInChildren<engine::Animation>(true)) {
        added.CopyClipsFrom(*source);
        added.SetCullingType(source->cullingType());
        added.SetPlayAutomatically(source->playAutomatically());
        added.SetAnimatePhysics(source->animatePhysics());
        if (source->playAutomatically()) {
            added.SetDefaultClip(source->defaultClip());
            added.Play();
        }
    }
    engine::DestroyImmediate(copy);
}

void AnimationController::Update() {
    Step(engine::Time::deltaTime());
}

void AnimationController::Step(float deltaTime) {
    engine::AnimationState* state = CurrentState();
    if (!state)
        return;
    if (onAnimationEvent) {
        // A loop, since one long frame may pass several: a clock that went from 0.1 to 0.5 seconds
        // fires frames 10, 20 and 30 together.
        while (eventIndex < eventFrameList.size() &&
               animationTime * kFramesPerSecond >= static_cast<float>(eventFrameList[eventIndex])) {
            changedEvent = false;
            onAnimationEvent(eventFrameList[eventIndex]);
            if (changedEvent)
                break; // the handler replaced the clip or the frames
            ++eventIndex;
        }
        state = CurrentState(); // a handler may have started another clip
        if (!state)
            return;
    }
    animationTime += animationSpeed * deltaTime;
    // The clock takes over the engine's time at the wrap, which removes any drift between the two:
    // 1.05 in a clip of length 1 becomes 0.05 for both.
    if (state->wrapMode() == engine::WrapMode::Loop && state->time() > state->length()) {
        state->SetTime(state->time() - state->length());
        animationTime = state->time();
        eventIndex = 0;
    }
}

} // namespace qorn
