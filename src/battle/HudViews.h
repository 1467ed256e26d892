#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string_view>

// What the presented battle needs of the HUD and the stage camera. The battle sits below both, so it
// declares them here and the HUD (src/ui) and the stages implement them; a battle runs headless with
// none of them bound.

namespace qorn {
class ClientActor;
class ClientEffect;
} // namespace qorn

namespace qorn::Battle {

// The skill bar that battle scripts highlight and focus (the tutorial, for example). Indices are skill
// slots; one past the bar's buttons is ignored by the bar.
class SkillBarView : public engine::Component {
public:
    // The bar that last started; empty once it is destroyed. Callers skip their call without one.
    static inline engine::Handle<SkillBarView> current;

    virtual void Highlight(int index, float time) = 0;
    virtual void FocusOn(int index) = 0;
    virtual void FocusOff(int index) = 0;
};

// The stance selector: numbers are stances 1 (left) to 3 (right); ChangeUI takes the 0-based index.
class StanceSelectorView : public engine::Component {
public:
    // The selector that was last enabled; empty once it is disabled.
    static inline engine::Handle<StanceSelectorView> current;

    virtual void Highlight(int number, float time) = 0;
    virtual void FocusOn(int number) = 0;
    virtual void FocusOff(int number) = 0;
    virtual void ChangeUI(int index) = 0;
};

// An actor's status block (health bar and effect icons), bound as the actor's statusUI.
class ActorStatusView : public engine::Component {
public:
    virtual void UpdateHealth(const ClientActor& actor) = 0;
    virtual void AttachEffect(const std::shared_ptr<const ClientEffect>& effect) = 0;
    virtual void DetachEffect(const ClientEffect& effect) = 0;
    virtual void DetachEffectAll() = 0;
};

// The pooled HUD pieces that a presented actor spawns over its head: found on the spawned template.
class FloatingTextView : public engine::Component {
public:
    virtual void SetupText(engine::Transform& target, std::string_view text) = 0;
};

class AttackTimerView : public engine::Component {
public:
    virtual void Setup(float time) = 0;
};

class FollowPositionView : public engine::Component {
public:
    virtual void Follow(engine::Transform& target) = 0;
};

// The stage's follow camera as the battle scripts and the HUD's camera area drive it.
class CameraView : public engine::Component {
public:
    // The camera that was last enabled; empty once it is disabled.
    static inline engine::Handle<CameraView> current;

    virtual void PlayShake(int level, float time, float intensity) = 0;
    virtual void SetAddPosition(float x, float y, float z) = 0;
    virtual void SetAddAngle(float x, float y, float z) = 0;
    virtual void SetAddSmooth(float value) = 0;
    virtual void EnableLayer(std::string_view layerName) = 0;
    virtual void DisableLayer(std::string_view layerName) = 0;
    // The yaw (degrees) that the player's drag adds around the actor, and the swing to the back view.
    virtual float addYaw() const = 0;
    virtual void SetAddYaw(float degrees) = 0;
    virtual bool isBackRotation() const = 0;
    virtual void ChangeToBackView() = 0;
};

} // namespace qorn::Battle
