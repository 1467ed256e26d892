#pragma once

// Timed scene sequences: a list of elements placed on a scene object or template that play one after
// another at their times once the object is enabled (objects switched on or off, animations, tweens,
// call lists, transforms, pooled particles and sounds), then a finishing call list after a delay.
// SequenceProcessor is the plain chain runner of the same family: each step says when the chain goes on.

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UIEventDelegate.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animation;
class UITweener;
} // namespace engine

namespace qorn {

enum class SequenceType : std::uint8_t {
    ActiveObject,
    DeactiveObject,
    Aniamtion,
    Tween,
    Callback,
    Transform,
    Particle,
    Sound
};

class SequenceElement {
public:
    enum class AnimationType : std::uint8_t { Play, PlayQueued, CrossFade, CrossFadeQueued };

    SequenceType type = SequenceType::ActiveObject;
    float time = 0.0f; // seconds after the start of the run
    engine::Handle<engine::GameObject> targetObject;
    AnimationType animationType = AnimationType::CrossFade;
    std::string animationName;
    float crossfadeTime = 0.0f;
    engine::Handle<engine::Animation> targetAnimation;
    bool isForward = true;
    std::vector<engine::Handle<engine::UITweener>> targetTweens;
    std::vector<engine::UIEventDelegate> callbackList;
    bool isLocal = true;
    glm::vec3 postion{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec3 scale{1.0f};
    // Particle and Sound: the template spawned from the pool ("Particle/" or "Sound/" + name); the
    // target's name when empty. The instance stands where the target stands.
    std::string resource;
    engine::Handle<engine::GameObject> spawnTransform;

    // Kept with the stored data; nothing here reads them.
    bool folder = false, callbackFolder = false, startCallbackFolder = false, endCallbackFolder = false;
    int dialogueId = 0, startSequence = 0, endSequence = 0;
    bool showDialog = true, showMonologue = true;
    float autoDeactiveTime = 1.0f;

    // `owner` is the sequence whose list holds the element (call lists run on its behalf). An element
    // without the target its type needs does nothing.
    void Play(const engine::Component& owner);
    void Reset();
    void CheckComponent();
};

class Sequence : public engine::Component {
public:
    bool isPlay = false;
    float finishedCallDelay = 0.0f;
    bool autoDisableReset = true;
    int index = 0;
    float elapsedTime = 0.0f;
    SequenceElement* current = nullptr;
    std::vector<SequenceElement> list;
    std::vector<engine::UIEventDelegate> onFinished;

    // Starts a run unless one is in progress (or already asked for in this frame).
    void Play();
    void Reset();
    std::vector<SequenceElement*> FindList(SequenceType type);
    SequenceElement* Find(int at);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Run();
    engine::SequenceHandle run_;
};

class SequenceProcessor {
public:
    std::vector<engine::Callback<>> sequnceList;
    engine::Callback<bool> finishCallback;
    int index = 0;

    int Count() const { return static_cast<int>(sequnceList.size()); }
    void Add(engine::Callback<> step) { sequnceList.push_back(std::move(step)); }
    void Clear();
    // Each step ends by calling NextProcess or FailProcess, at once or later.
    void Start(engine::Callback<bool> finish);
    void NextProcess();
    void FailProcess();
};

void RegisterSequenceComponents();

} // namespace qorn
