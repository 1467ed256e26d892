#pragma once

#include "data/Enums.h"
#include "engine/anim/Animation.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// Plays a presented actor's clips through the engine's animation component and keeps the
// presentation side's own animation clock (seconds since the clip started, times the speed). Event
// frames (at 60 a second) are tested against the clock as it stood at the end of the previous frame,
// so each fires one frame after the clock passes it; a looped clip fires them again on every pass.
class AnimationController : public engine::Component {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    // Room for a clip's event frames from the start, so that setting them never allocates mid-battle.
    AnimationController() { eventFrameList.reserve(16); }

    engine::Handle<engine::Animation> cachedAnimation;
    float animationSpeed = 1.0f;
    float animationTime = 0.0f;
    std::vector<int> eventFrameList; // ascending
    std::size_t eventIndex = 0;
    bool changedEvent = false;
    engine::Callback<int> onAnimationEvent;

    float speed() const { return animationSpeed; }
    void SetSpeed(float value);
    bool isPlaying() const;
    float time() const { return animationTime; }
    float frame() const { return animationTime * kFramesPerSecond; }
    float length() const;
    // The clip started last by Play or CrossFade, or null (also when the component no longer has it).
    const engine::AnimationState* currentState() const;
    const std::string& currentName() const { return currentName_; }

    void SetupAnimation();
    void Play(std::string_view name);
    void CrossFade(std::string_view name, float fadeLength);
    // Stops every clip; the clock and the event frames run on.
    void Stop();
    void ClearAnimationEvent();
    void SetAnimationEvent(std::span<const int> frames);
    void SetAnimationEvent(std::initializer_list<int> frames) {
        SetAnimationEvent(std::span<const int>(frames.begin(), frames.size()));
    }
    void SetPlayAutomatically(bool value);
    // Rebuilds the model's clip set from the template "Animation/" + the weapon type's name.
    void ChangeWeapon(WeaponType weaponType, engine::GameObject* avatarModel);

    // One frame of the clock and its event frames; the engine hook calls it with the frame's game time.
    void Step(float deltaTime);

protected:
    void Update() override;

private:
    bool StartClip(std::string_view name, float fadeLength); // fadeLength < 0: Play
    engine::AnimationState* CurrentState();

    std::string currentName_;
    bool hasCurrent_ = false;
};

} // namespace qorn
