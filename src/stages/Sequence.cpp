/*
 * Plays a component's elements from a coroutine in order of time and puts them back to rest.
 * Enabling the component resets every element and starts Run, which plays the current element once
 * its time has passed and then moves to the next; disabling stops the run. Elements look up their
 * animation or tweens on first use and keep handles to them. SequenceProcessor is separate and
 * driven by its steps, which call back into it to advance. The readers at the end fill the list
 * from scene data before it is sorted in Awake.
 */
#include "stages/Sequence.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "flow/GameTime.h"
#include "foundation/PoolSystem.h"

#include <algorithm>

namespace qorn {

// ---- elements ----

void SequenceElement::CheckComponent() {
    engine::GameObject* target = targetObject.Get();
    if (!target)
        return;
    // The lookup runs only while nothing is cached, so a tween added to the target after the first
    // hit is not picked up. The same holds for the animation below, unless its handle has gone
    // dead.
    if (type == SequenceType::Tween && targetTweens.empty())
        for (engine::UITweener* tween : target->GetComponents<engine::UITweener>())
            targetTweens.emplace_back(tween);
    if (type == SequenceType::Aniamtion && !targetAnimation)
        targetAnimation = target->GetComponent<engine::Animation>();
}

// Looks up the components first, because an element can be played before anything has cached them.
// Objects and components are held by handle, so one destroyed in the meantime is skipped.
void SequenceElement::Play(const engine::Component& owner) {
    CheckComponent();
    engine::GameObject* target = targetObject.Get();
    switch (type) {
    case SequenceType::ActiveObject:
    case SequenceType::DeactiveObject:
        if (target)
            target->SetActive(type == SequenceType::ActiveObject);
        break;
    case SequenceType::Aniamtion:
        if (engine::Animation* animation = targetAnimation.Get()) {
            switch (animationType) {
            case AnimationType::Play:
                // Stopping first makes this mode start its clip at once, where the other three
                // queue or blend it with what is already playing.
                animation->Stop();
                animation->Play(animationName);
                break;
            case AnimationType::PlayQueued:
                animation->PlayQueued(animationName);
                break;
            case AnimationType::CrossFade:
                animation->CrossFade(animationName, crossfadeTime);
                break;
            case AnimationType::CrossFadeQueued:
                animation->CrossFadeQueued(animationName, crossfadeTime);
                break;
            }
        }
        break;
    case SequenceType::Tween:
        for (const auto& handle : targetTweens)
            if (engine::UITweener* tween = handle.Get()) {
                // Reset leaves the tweens disabled, so they have to be enabled again before they
                // can run.
                tween->SetEnabled(true);
                tween->Play(isForward);
            }
        break;
    case SequenceType::Callback:
        engine::UIEventDelegate::Execute(callbackList, owner);
        break;
    case SequenceType::Transform:
        if (!target)
            break;
        // isLocal selects the space for position and rotation only; the scale is local in both
        // cases.
        if (isLocal) {
            target->transform().SetLocalPosition(postion);
            target->transform().SetLocalEulerAngles(rotation);
        } else {
            target->transform().SetPosition(postion);
            target->transform().SetEulerAngles(rotation);
        }
        target->transform().SetLocalScale(scale);
        break;
    case SequenceType::Particle:
    case SequenceType::Sound: {
        if (!target)
            break;
        // With an empty resource and a target named "Spark", the pool is asked for "Spark".
        const std::string& name = resource.empty() ? target->name() : resource;
        engine::GameObject* spawned =
            type == SequenceType::Particle ? PoolSystem::SpawnParticle(name) : PoolSystem::SpawnSound(name);
        if (spawned) {
            spawned->transform().SetPosition(target->transform().position());
            spawned->transform().SetRotation(target->transform().rotation());
        }
        // Kept so that Reset can give the instance back to the pool; a failed spawn stores null
        // and leaves Reset nothing to return.
        spawnTransform = spawned;
        break;
    }
    }
}

// Puts the target into the state it should have before this element plays, which is not
// necessarily the state it had in the scene: an ActiveObject target is switched off and a
// DeactiveObject target is switched on.
void SequenceElement::Reset() {
    CheckComponent();
    engine::GameObject* target = targetObject.Get();
    switch (type) {
    case SequenceType::ActiveObject:
    case SequenceType::DeactiveObject:
        if (target)
            target->SetActive(type == SequenceType::DeactiveObject);
        break;
    case SequenceType::Aniamtion:
        if (engine::Animation* animation = targetAnimation.Get())
            if (!animation->defaultClip().empty())
                animation->CrossFade(animation->defaultClip(), crossfadeTime);
        break;
    case SequenceType::Tween:
        // Each tween comes to rest where this element's play starts it from.
        for (const auto& handle : targetTweens)
            if (engine::UITweener* tween = handle.Get()) {
                // A forward element rests at factor 0 and a backward one at factor 1. Disabling
                // comes last, so the tween holds that position until Play enables it.
                tween->SetTweenFactor(isForward ? 0.0f : 1.0f);
                tween->Play(!isForward);
                tween->SetEnabled(false);
            }
        break;
    case SequenceType::Particle:
    case SequenceType::Sound:
        if (engine::GameObject* spawned = spawnTransform.Get()) {
            if (type == SequenceType::Particle)
                PoolSystem::DespawnParticle(spawned);
            else
                PoolSystem::DespawnSound(spawned);
        }
        // Reset can run twice in a row, once when the component is disabled and again when it is
        // enabled; clearing the handle keeps the instance from being despawned a second time.
        spawnTransform.Reset();
        break;
    // Nothing is undone for these two: a moved target stays where the element put it.
    case SequenceType::Callback:
    case SequenceType::Transform:
        break;
    }
}

// ---- the sequence ----

void Sequence::Awake() {
    finishedCallDelay = std::max(0.0f, finishedCallDelay);
    // Run waits on one element at a time, so an early element behind a later one would be held up
    // without this sort. The stable sort keeps the listed order for equal times: 1, 0, 1 becomes
    // 0, first 1, second 1.
    std::stable_sort(list.begin(), list.end(),
                     [](const SequenceElement& a, const SequenceElement& b) { return a.time < b.time; });
}

void Sequence::OnEnable() {
    Reset();
    Play();
}

void Sequence::OnDisable() {
    // The run ends with the component (a deactivated object stops it already).
    if (run_.running())
        StopCoroutine(run_);
    // A run stopped halfway never reaches its own isPlay = false, and with the flag left set Play
    // would refuse the next enabling.
    run_ = {};
    isPlay = false;
    // With autoDisableReset off, the elements keep the state the run left until the next enabling
    // resets them.
    if (autoDisableReset)
        Reset();
}

void Sequence::Play() {
    // A run asked for earlier in this frame has not set isPlay yet: it counts as in progress.
    if (isPlay || run_.running())
        return;
    run_ = StartCoroutine(Run());
}

// Touches the elements only: a run in progress keeps its index and elapsed time and goes on.
void Sequence::Reset() {
    for (SequenceElement& element : list)
        element.Reset();
}

// The pointers lead into the list itself, so they hold only until the list is resized or
// reordered.
std::vector<SequenceElement*> Sequence::FindList(SequenceType type) {
    std::vector<SequenceElement*> found;
    for (SequenceElement& element : list)
        if (element.type == type)
            found.push_back(&element);
    return found;
}

// Gives null outside the list, which is how Run ends: with three elements, Find(3) is null and the
// loop stops.
SequenceElement* Sequence::Find(int at) {
    return at >= 0 && at < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(at)] : nullptr;
}

engine::Sequence Sequence::Run() {
    co_await engine::NextFrame{};
    isPlay = true;
    if (!list.empty()) {
        index = 0;
        elapsedTime = 0.0f;
        // This points into the list, so the list must not be resized during a run.
        current = &list.front();
        while (current) {
            elapsedTime += GameTime::deltaTime();
            // At most one element plays per frame, so three elements at time 0 need three frames.
            // The clock keeps running meanwhile, and late elements follow on successive frames.
            if (elapsedTime >= current->time) {
                current->Play(*this);
                ++index;
                current = Find(index);
            }
            co_await engine::NextFrame{};
        }
    }
    // An empty list also gets here, so the finishing calls run after the delay even when nothing
    // was played.
    co_await engine::WaitForSeconds(finishedCallDelay);
    engine::UIEventDelegate::Execute(onFinished, *this);
    // Cleared after the finishing calls, so a Play made from one of them is ignored.
    isPlay = false;
}

// ---- the chain runner ----

void SequenceProcessor::Clear() {
    sequnceList.clear();
    index = 0;
}

// Runs the first step before returning; with no steps, finish receives true at once.
void SequenceProcessor::Start(engine::Callback<bool> finish) {
    finishCallback = std::move(finish);
    index = 0;
    NextProcess();
}

void SequenceProcessor::NextProcess() {
    if (index < Count()) {
        // The index moves on before the step runs, because a step may call NextProcess directly
        // and would otherwise start itself again.
        const auto at = static_cast<std::size_t>(index++);
        // A copy: the step may clear or add to the list while it runs.
        const engine::Callback<> step = sequnceList[at];
        if (step)
            step();
        return;
    }
    if (finishCallback)
        finishCallback(true);
}

// The index stays where it is and the remaining steps are not started; the finish callback just
// receives false.
void SequenceProcessor::FailProcess() {
    if (finishCallback)
        finishCallback(false);
}

// ---- scene data ----

namespace {

// A missing key counts as success and keeps the member's default; only a value that is present but
// unreadable fails.
template <class T>
bool ReadOptional(const engine::Json& entry, const char* key, T& out, engine::LoadContext& ctx) {
    return !entry.contains(key) || engine::ReadField(entry[key], out, ctx);
}

bool ReadElements(Sequence& sequence, const engine::Json& value, engine::LoadContext& ctx) {
    if (!value.is_array())
        return false;
    // Read in place: object references are filled in later, into the elements that stay here.
    sequence.list.clear();
    // Clearing first gives every element its defaults again, so keys absent from the new data
    // don't keep old values.
    sequence.list.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const engine::Json& e = value[i];
        if (!e.is_object())
            return false;
        SequenceElement& element = sequence.list[i];
        if (e.contains("callbackList") &&
            !engine::ReadUIDelegates(e["callbackList"], element.callbackList, ctx))
            return false;
        // Reading stops at the first field that fails, and the list is then reported as failed
        // with the elements read so far still in it.
        const bool ok = ReadOptional(e, "type", element.type, ctx) &&
                        ReadOptional(e, "time", element.time, ctx) &&
                        ReadOptional(e, "targetObject", element.targetObject, ctx) &&
                        ReadOptional(e, "animationType", element.animationType, ctx) &&
                        ReadOptional(e, "animationName", element.animationName, ctx) &&
                        ReadOptional(e, "crossfadeTime", element.crossfadeTime, ctx) &&
                        ReadOptional(e, "isForward", element.isForward, ctx) &&
                        ReadOptional(e, "isLocal", element.isLocal, ctx) &&
                        ReadOptional(e, "postion", element.postion, ctx) &&
                        ReadOptional(e, "rotation", element.rotation, ctx) &&
                        ReadOptional(e, "scale", element.scale, ctx) &&
                        ReadOptional(e, "resource", element.resource, ctx) &&
                        ReadOptional(e, "dialogueId", element.dialogueId, ctx) &&
                        ReadOptional(e, "startSequence", element.startSequence, ctx) &&
                        ReadOptional(e, "endSequence", element.endSequence, ctx) &&
                        ReadOptional(e, "showDialog", element.showDialog, ctx) &&
                        ReadOptional(e, "showMonologue", element.showMonologue, ctx) &&
                        ReadOptional(e, "autoDeactiveTime", element.autoDeactiveTime, ctx);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void RegisterSequenceComponents() {
    engine::RegisterComponent<Sequence>("Sequence")
        .Field("finishedCallDelay", &Sequence::finishedCallDelay)
        .Field("autoDisableReset", &Sequence::autoDisableReset)
        .Field("list", &ReadElements)
        .Field("onFinished",
               [](Sequence& s, const engine::Json& v, engine::LoadContext& ctx) {
                   return engine::ReadUIDelegates(v, s.onFinished, ctx);
               })
        .Message("Play", &Sequence::Play)
        .Message("Reset", &Sequence::Reset);
}

} // namespace qorn
