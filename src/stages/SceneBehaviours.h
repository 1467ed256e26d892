#pragma once

// Small components that scenes and templates carry to get timed activation, self-removal of pooled
// objects, simple motion, trigger and click hooks, sound playback and tween playback without a
// behaviour of their own. No code makes them; each acts on its own object or on the objects its
// settings name. Timed lists run on the real frame time when `ignoreTimeScale` is set, else on the
// scaled one; the fades run on the game clock's real time (0 while the game is paused).

#include "engine/audio/AudioClip.h"
#include "engine/base/EventBus.h"
#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/UIEventDelegate.h"
#include "stages/GameSettings.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class ParticleEffect;
class Transform;
class UITweener;
class UITypewriterEffect;
} // namespace engine

namespace qorn {

// The draws of the components that place or pick at random.
inline engine::Random& SceneBehaviourRandom() {
    static engine::Random random{0x5ce9e};
    return random;
}

class ActiveOnStart : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> gameObjects;

protected:
    void Start() override;
};

struct TimedObject {
    float time = 0.0f; // seconds after the enabling
    engine::Handle<engine::GameObject> gameObject;
};

// A list sorted by time on creation (switched off when empty): every listed object is set to the
// opposite of `activates` when enabled, then each gets `activates` once its time has passed, at most
// one per frame.
class TimedActivation : public engine::Component {
public:
    bool ignoreTimeScale = true;
    std::vector<TimedObject> list;

protected:
    explicit TimedActivation(bool activates)
        : activates_(activates) {}
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool activates_;
    std::size_t next_ = 0;
    float elapsed_ = 0.0f;
};

class ActiveOnTime : public TimedActivation {
public:
    ActiveOnTime()
        : TimedActivation(true) {}
};

class DeactiveOnTime : public TimedActivation {
public:
    DeactiveOnTime()
        : TimedActivation(false) {}
};

// Deactivates its object `time` scaled seconds after each enabling.
class AutoDeactiveTime : public engine::Component {
public:
    float time = 0.0f;

protected:
    void OnEnable() override { count_ = 0.0f; }
    void Update() override;

private:
    float count_ = 0.0f;
};

// Removes its panel from the panel manager and destroys it once more than `time` seconds have passed.
class DestroyPanelOnTime : public engine::Component {
public:
    float time = 0.0f;
    bool ignoreTimeScale = true;

protected:
    void Update() override;

private:
    float count_ = 0.0f;
};

// Goes back to its pool `time` seconds after each spawn.
class AutoDespawnTime : public engine::Component, public engine::PoolListener {
public:
    std::string poolName;
    float time = 0.0f;
    bool ignoreTimeScale = true;

    void OnSpawned(engine::SpawnPool&) override { count_ = 0.0f; }

protected:
    void Update() override;

private:
    float count_ = 0.0f;
};

// Goes back to the pool "Sound" once its audio source has stopped playing.
class AutoDespawnSound : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::AudioSource> source_;
};

// Goes back to the pool "Particle" once the first particle effect under it has played out.
class AutoDespawnParticle : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::ParticleEffect> effect_;
};

// Plays its particle effects (its own and its children's) on the game clock's real time: through the
// slow motion at full speed, and not at all while the game is paused.
class IgnoreTimeScaleParticle : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Handle<engine::ParticleEffect>> effects_;
};

// Scales its mesh's bounds about their centre, and with them the shape drawn.
class ScaleMeshBound : public engine::Component {
public:
    float scale = 1.0f;

protected:
    void Awake() override;
};

// The appearance show's two signals, for a template's buttons: end the show, or show its text.
class AppearanceController : public engine::Component {
public:
    static void Skip();
    static void ShowText();
};

class MoveForward : public engine::Component {
public:
    float speed = 1.0f;

protected:
    void FixedUpdate() override;
};

// Adds a uniform draw in [min, max] per axis to its local position each time it is enabled.
class RandomPositionAdd : public engine::Component {
public:
    glm::vec3 min{0.0f}, max{0.0f};

protected:
    void OnEnable() override;
};

// Switches to the scene `levelName` at "Spawn Default" when the player walks in.
class LoadLevelOnTriggerEnter : public engine::Component, public engine::TriggerListener {
public:
    std::string levelName;
    float fadeTime = 1.5f; // kept for the templates; the switch uses its own fades

    void OnTriggerEnter(engine::Collider& other) override;
};

class ClickControl : public engine::Component {
public:
    void OnClick();
};

class BroadcastMessageOnClick : public engine::Component {
public:
    std::string message;
    void OnClick();
};

// Shows the panel `panelName` when enabled (every time with LoopActive, else once in its life) or, with
// clickActive, on a click; with autoDeactive hides it again when disabled.
class ActiveUI : public engine::Component {
public:
    bool clickActive = false;
    bool LoopActive = false;
    bool autoDeactive = false;
    std::string panelName;
    bool onceShowPanel = false;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::GameObject> shown_;
};

// Plays its clips in turn (or at random) on its audio source.
class PlaySound : public engine::Component {
public:
    bool isRandom = true;
    bool playOnEnable = false;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    int index = 0;

    void Play();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Handle<engine::AudioSource> source_;
};

// Fades the volume of every audio source below it in (on creation) or out over `time` seconds of the
// game clock's real time.
class AudioFade : public engine::Component {
public:
    float time = 2.0f;
    float volume = 0.0f;

    void StartFadeIn();
    void StartFadeOut();

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyVolume();
    enum class Fade { None, In, Out };
    Fade fade_ = Fade::None;
    std::vector<engine::Handle<engine::AudioSource>> sources_;
};

// Keeps the volume of the audio sources on its object at the settings' volume of its kind times the
// master volume, while enabled (again on every "UpdateSound").
class SoundController : public engine::Component {
public:
    SoundType type = SoundType::Master;

    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<engine::AudioSource>> sources_;
    engine::EventSubscription update_;
};

// Plays the tweens of its target forward when enabled; with autoDeactive it waits for them, plays them
// back after `reverseDelay` scaled seconds when `reverse` is set, then deactivates its object and runs
// `onDeactiveFinish`.
class PlayTweenOnEnable : public engine::Component {
public:
    engine::Handle<engine::GameObject> target; // its own object when unset
    bool autoDeactive = false;
    bool reverse = false;
    bool includeChildren = true;
    float reverseDelay = 0.0f;
    int tweenGroup = -1;
    std::vector<engine::UIEventDelegate> onDeactiveFinish;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool AllAt(float factor) const;
    void Finish();
    enum class Step { Idle, Forward, Delay, Backward };
    Step step_ = Step::Idle;
    float waited_ = 0.0f;
    std::vector<engine::Handle<engine::UITweener>> tweens_;
};

// Runs its object's typewriter from the beginning each time it is enabled and shows the whole text
// when it is disabled.
class PlayWriterEffectOnEnable : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::UITypewriterEffect> writer_;
};

void RegisterSceneBehaviourComponents();

} // namespace qorn
