/*
 * Small behaviours that scene and UI templates attach to objects: timed switching and removal,
 * motion, triggers and clicks, sound, and tween playback. Most find their targets in Awake or
 * OnEnable, keep them as handles that may empty later, and count time in Update. They don't call
 * one another; effects reach the rest of the program through the event bus, UISystem, PoolSystem
 * and SceneLoad. RegisterSceneBehaviourComponents binds their names, template fields and callable
 * messages, and has to run before templates that use them are loaded.
 */
#include "stages/SceneBehaviours.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/UITween.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "foundation/PoolSystem.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace qorn {

namespace {

// At a time scale of 0.5, a real frame of 0.02 seconds counts as 0.01 or, with the flag set, as
// 0.02. With the scale at 0, timers keep running only with the flag set.
float FrameTime(bool ignoreTimeScale) {
    return ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

} // namespace

// ---- timed activation and removal ----

void ActiveOnStart::Start() {
    for (const auto& object : gameObjects)
        if (engine::GameObject* o = object.Get())
            o->SetActive(true);
}

void TimedActivation::Awake() {
    // Update looks at one entry at a time, so the list must be in time order. The stable sort
    // keeps entries with equal times in the order the template gave them.
    std::stable_sort(list.begin(), list.end(),
                     [](const TimedObject& a, const TimedObject& b) { return a.time < b.time; });
    if (list.empty())
        SetEnabled(false);
}

void TimedActivation::OnEnable() {
    // Each object starts in the opposite of its final state: with `activates_` true it is switched
    // off here and on at its time. Resetting the index and clock makes the whole list run again on
    // every enable.
    for (const TimedObject& element : list)
        if (engine::GameObject* o = element.gameObject.Get())
            o->SetActive(!activates_);
    next_ = 0;
    elapsed_ = 0.0f;
}

void TimedActivation::Update() {
    if (next_ >= list.size())
        return;
    elapsed_ += FrameTime(ignoreTimeScale);
    // Times count from the enable, not from the previous entry. One entry at most is handled per
    // frame, so two entries at 1.0 are switched on consecutive frames.
    if (elapsed_ < list[next_].time)
        return;
    if (engine::GameObject* o = list[next_].gameObject.Get())
        o->SetActive(activates_);
    // Advances even if the object is gone, so a destroyed entry can't hold up those after it.
    ++next_;
}

void AutoDeactiveTime::Update() {
    // Uses scaled time directly, so this timer slows and stops with the game's time scale.
    count_ += engine::Time::deltaTime();
    if (time <= count_)
        gameObject().SetActive(false);
}

void DestroyPanelOnTime::Update() {
    count_ += FrameTime(ignoreTimeScale);
    if (count_ <= time)
        return;
    // A panel is removed through UISystem when there is one, so that it is dropped there too;
    // plain destruction is the fallback without a UI.
    if (UISystem* ui = UISystem::instance())
        ui->RemovePanel(&transform()); // destroys the panel's object
    else
        engine::Destroy(&gameObject());
}

void AutoDespawnTime::Update() {
    count_ += FrameTime(ignoreTimeScale);
    // The object goes back to the pool named by poolName, so the name has to match the pool it
    // came from.
    if (time <= count_)
        PoolSystem::DespawnPool(poolName, &gameObject());
}

void AutoDespawnSound::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    // Without a source there is nothing to wait for, so the component turns itself off and the
    // object is never despawned by it.
    if (!source_)
        SetEnabled(false);
}

void AutoDespawnSound::Update() {
    if (engine::AudioSource* source = source_.Get(); source && !source->isPlaying())
        PoolSystem::DespawnSound(&gameObject());
}

void AutoDespawnParticle::Awake() {
    effect_ = gameObject().GetComponentInChildren<engine::ParticleEffect>(true);
}

void AutoDespawnParticle::Update() {
    // A missing or destroyed effect counts as nothing to wait for, and the object then stays until
    // something else removes it.
    if (engine::ParticleEffect* effect = effect_.Get(); effect && !effect->isPlaying())
        PoolSystem::DespawnParticle(&gameObject());
}

void IgnoreTimeScaleParticle::Awake() {
    for (engine::ParticleEffect* effect :
         gameObject().GetComponentsInChildren<engine::ParticleEffect>(true)) {
        // Automatic advance is turned off because Update drives these effects by hand; with both
        // running, they would advance twice per frame. Effects added after Awake aren't in the
        // list and keep their own timing.
        effect->autoAdvance = false;
        effects_.emplace_back(effect);
    }
}

void IgnoreTimeScaleParticle::Update() {
    // Real time keeps the effects moving while the game is slowed or paused.
    const float dt = GameTime::unscaledDeltaTime();
    for (const auto& handle : effects_)
        if (engine::ParticleEffect* effect = handle.Get(); effect && effect->enabled())
            effect->Simulate(dt);
}

void ScaleMeshBound::Awake() {
    if (engine::Renderer* renderer = gameObject().GetComponent<engine::Renderer>();
        renderer && !renderer->mesh.empty())
        renderer->boundsSize *= scale;
}

void AppearanceController::Skip() {
    engine::EventBus::Global().Broadcast<>("SkipAppearance");
}

void AppearanceController::ShowText() {
    engine::EventBus::Global().Broadcast<>("SkipAppearanceText");
}

// ---- motion ----

void MoveForward::FixedUpdate() {
    engine::Transform& tm = transform();
    // Forward is read again on every physics step, so an object that turns follows a curve. Speed
    // is in units per second: 3 with a fixed step of 0.02 moves it 0.06.
    tm.SetPosition(tm.position() + tm.forward() * (speed * engine::Time::fixedDeltaTime()));
}

void RandomPositionAdd::OnEnable() {
    engine::Random& random = SceneBehaviourRandom();
    // Every axis is drawn on its own between its min and max, and the result is added to the
    // current local position, so the spread follows the parent's axes.
    const glm::vec3 add(random.Range(min.x, max.x), random.Range(min.y, max.y), random.Range(min.z, max.z));
    transform().SetLocalPosition(transform().localPosition() + add);
}

// ---- triggers and clicks ----

void LoadLevelOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player"))
        SceneLoad::instance().MoveScene(levelName, "Spawn Default");
}

void ClickControl::OnClick() {
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(false);
}

void BroadcastMessageOnClick::OnClick() {
    if (!message.empty())
        engine::EventBus::Global().Broadcast<>(message);
}

void ActiveUI::OnEnable() {
    // In click mode, enabling does nothing. Otherwise LoopActive shows the panel on every enable,
    // and without it just the first enable counts.
    if (clickActive || (!LoopActive && onceShowPanel))
        return;
    onceShowPanel = true;
    if (UISystem* ui = UISystem::instance())
        if (engine::Transform* panel = ui->ShowPanel(panelName))
            shown_ = &panel->gameObject();
}

void ActiveUI::OnDisable() {
    // Hiding needs autoDeactive and a panel opened through OnEnable; panels opened by a click are
    // left alone.
    if (clickActive || !autoDeactive || !shown_)
        return;
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(panelName);
}

void ActiveUI::OnClick() {
    if (!clickActive)
        return;
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(panelName);
}

// ---- sound ----

void PlaySound::Awake() {
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source)
        source = &gameObject().AddComponent<engine::AudioSource>();
    // Applies to a source already on the object as well, so playback is started by Play rather
    // than by the source itself.
    source->playOnAwake = false;
    source_ = source;
}

void PlaySound::OnEnable() {
    if (playOnEnable)
        Play();
}

void PlaySound::Play() {
    const int count = static_cast<int>(clips.size());
    if (count == 0)
        return; // nothing to play, and no next index to pick
    // An index outside the list plays nothing, but the step below still moves it on: -1 becomes 0,
    // so the next call plays the first clip.
    if (index >= 0 && index < count)
        if (engine::AudioSource* source = source_.Get()) {
            source->SetClip(clips[static_cast<std::size_t>(index)]);
            if (source->clip())
                source->Play();
        }
    // The next clip is chosen after playing, so the current index decides what is heard first. In
    // sequence, three clips wrap from index 2 to (2 + 1) % 3 = 0. Random mode may pick the same
    // clip again.
    index = isRandom ? SceneBehaviourRandom().Range(0, count) : (index + 1) % count;
}

void AudioFade::Awake() {
    for (engine::AudioSource* source : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
        sources_.emplace_back(source);
    // Every source under the object, inactive ones included, shares one volume. With none found,
    // the component switches itself off before any fade starts.
    if (sources_.empty()) {
        SetEnabled(false);
        return;
    }
    StartFadeIn();
}

void AudioFade::ApplyVolume() {
    for (const auto& handle : sources_)
        if (engine::AudioSource* source = handle.Get())
            source->SetVolume(volume);
}

// Both starts jump to the end they fade from, whatever the volume was, and replace a fade still in
// progress.
void AudioFade::StartFadeIn() {
    volume = 0.0f;
    ApplyVolume();
    fade_ = Fade::In;
}

void AudioFade::StartFadeOut() {
    volume = 1.0f;
    ApplyVolume();
    fade_ = Fade::Out;
}

void AudioFade::Update() {
    if (fade_ == Fade::None)
        return;
    // With a time of 2 seconds, a frame of 0.5 adds 0.25, so a fade takes four such frames. A time
    // of 0 or less gives a step of 1, which finishes in one update and avoids dividing by zero.
    const float step = time > 0.0f ? GameTime::unscaledDeltaTime() / time : 1.0f;
    volume += fade_ == Fade::In ? step : -step;
    ApplyVolume();
    if ((fade_ == Fade::In && volume >= 1.0f) || (fade_ == Fade::Out && volume <= 0.0f))
        fade_ = Fade::None;
}

void SoundController::Awake() {
    std::vector<engine::AudioSource*> found;
    // Covers the sources on this object itself, not those on its children.
    gameObject().GetComponents(found);
    for (engine::AudioSource* source : found)
        sources_.emplace_back(source);
}

void SoundController::OnEnable() {
    engine::EventBus& bus = engine::EventBus::Global();
    update_ = engine::EventSubscription(bus, bus.AddListener<>("UpdateSound", [this] { Apply(); }));
    // Applied at once as well, because changes broadcast while the component was disabled were
    // missed.
    Apply();
}

void SoundController::OnDisable() {
    // The listener captures `this`, so the subscription must end when the component is switched
    // off.
    update_.Reset();
}

void SoundController::Apply() {
    const GameSettings& settings = GameSettings::instance();
    // The kind's volume is scaled by the master volume: 0.5 and 0.8 give 0.4.
    const float volume = settings.GetVolume(type) * settings.GetVolume(SoundType::Master);
    for (const auto& handle : sources_)
        if (engine::AudioSource* source = handle.Get())
            source->SetVolume(volume);
}

// ---- tweens ----

void PlayTweenOnEnable::OnEnable() {
    // The tweens are collected anew on every enable, so changes to the target or its children are
    // picked up. With includeChildren, a group above 0 narrows the search to that group; without
    // it, one tween on the root is used, the first of all or the first of the group.
    engine::GameObject& root = target ? *target.Get() : gameObject();
    tweens_.clear();
    if (includeChildren) {
        const std::vector<engine::UITweener*> found =
            tweenGroup > 0 ? engine::UITweener::FindGroup(root, tweenGroup)
                           : root.GetComponentsInChildren<engine::UITweener>(true);
        for (engine::UITweener* tween : found)
            tweens_.emplace_back(tween);
    } else if (tweenGroup <= 0) {
        if (engine::UITweener* tween = root.GetComponent<engine::UITweener>())
            tweens_.emplace_back(tween);
    } else {
        std::vector<engine::UITweener*> found;
        root.GetComponents(found);
        for (engine::UITweener* tween : found)
            if (tween->tweenGroup == tweenGroup) {
                tweens_.emplace_back(tween);
                break;
            }
    }
    if (tweens_.empty()) {
        step_ = Step::Idle;
        SetEnabled(false);
        return;
    }
    for (const auto& handle : tweens_) {
        // The direction is set before the rewind, since an earlier run may have left these tweens
        // playing in reverse.
        handle->PlayForward();
        handle->ResetToBeginning();
    }
    // Without autoDeactive the work ends here, and Update has nothing to follow.
    step_ = autoDeactive ? Step::Forward : Step::Idle;
}

bool PlayTweenOnEnable::AllAt(float factor) const {
    return std::all_of(tweens_.begin(), tweens_.end(), [factor](const auto& handle) {
        const engine::UITweener* tween = handle.Get();
        // A destroyed tween counts as arrived, so it can't block the others. The callers pass just
        // the two ends, 1 and 0.
        return !tween || (factor >= 1.0f ? tween->tweenFactor() >= 1.0f : tween->tweenFactor() <= 0.0f);
    });
}

// Runs Forward, then Finish, or with `reverse` set Forward, Delay, Backward and Finish. With a
// reverseDelay of 0.5, the tweens reach their end, rest for half a second of scaled time, play
// back, and then the object is switched off.
void PlayTweenOnEnable::Update() {
    switch (step_) {
    case Step::Idle:
        return;
    case Step::Forward:
        if (!AllAt(1.0f))
            return;
        if (!reverse) {
            Finish();
            return;
        }
        waited_ = 0.0f;
        step_ = Step::Delay;
        return;
    case Step::Delay:
        waited_ += engine::Time::deltaTime();
        if (waited_ < reverseDelay)
            return;
        for (const auto& handle : tweens_)
            if (engine::UITweener* tween = handle.Get()) {
                // Placed exactly at the end before turning round, so that all tweens start back
                // from the same point.
                tween->SetTweenFactor(1.0f);
                tween->PlayReverse();
            }
        step_ = Step::Backward;
        return;
    case Step::Backward:
        if (AllAt(0.0f))
            Finish();
        return;
    }
}

void PlayTweenOnEnable::Finish() {
    // Set to Idle before the delegates run: if one of them activates this object again, OnEnable
    // sets the step for the new run, and a later reset would wipe it out. The delegates also find
    // the object already inactive.
    step_ = Step::Idle;
    gameObject().SetActive(false);
    engine::UIEventDelegate::Execute(onDeactiveFinish, *this);
}

void PlayWriterEffectOnEnable::Awake() {
    writer_ = gameObject().GetComponent<engine::UITypewriterEffect>();
    // Held off here so that typing begins in OnEnable, which also restarts the text on each later
    // activation.
    if (engine::UITypewriterEffect* writer = writer_.Get())
        writer->SetEnabled(false);
}

void PlayWriterEffectOnEnable::OnEnable() {
    if (engine::UITypewriterEffect* writer = writer_.Get()) {
        writer->SetEnabled(true);
        writer->ResetToBeginning();
    }
}

void PlayWriterEffectOnEnable::OnDisable() {
    if (engine::UITypewriterEffect* writer = writer_.Get()) {
        // Finish is called while the effect is still enabled, so the text isn't left half typed.
        writer->Finish();
        writer->SetEnabled(false);
    }
}

// ---- registration ----

namespace {

bool ReadTimedList(std::vector<TimedObject>& out, const engine::Json& value, engine::LoadContext& ctx) {
    if (!value.is_array())
        return false;
    // A bad entry makes the whole read fail, though entries read before it remain in the list.
    // Missing keys keep TimedObject's defaults, and the order in the template doesn't matter, as
    // Awake sorts.
    out.clear();
    for (const engine::Json& entry : value) {
        TimedObject element;
        if (!entry.is_object())
            return false;
        if (auto t = entry.find("time"); t != entry.end() && !engine::ReadField(*t, element.time, ctx))
            return false;
        if (auto g = entry.find("gameObject");
            g != entry.end() && !engine::ReadField(*g, element.gameObject, ctx))
            return false;
        out.push_back(std::move(element));
    }
    return true;
}

// Shared by the two timed components, whose template fields are the same.
template <class T>
void RegisterTimed(const char* name) {
    engine::RegisterComponent<T>(name)
        .Field("ignoreTimeScale", &T::ignoreTimeScale)
        .Field("list", [](T& c, const engine::Json& v, engine::LoadContext& ctx) {
            return ReadTimedList(c.list, v, ctx);
        });
}

} // namespace

void RegisterSceneBehaviourComponents() {
    // Makes repeated calls harmless: the second and later ones return without registering anything
    // twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using engine::Json;
    using engine::LoadContext;
    engine::RegisterComponent<ActiveOnStart>("ActiveOnStart")
        .Field("gameObjects", &ActiveOnStart::gameObjects);
    RegisterTimed<ActiveOnTime>("ActiveOnTime");
    RegisterTimed<DeactiveOnTime>("DeactiveOnTime");
    engine::RegisterComponent<AutoDeactiveTime>("AutoDeactiveTime").Field("time", &AutoDeactiveTime::time);
    engine::RegisterComponent<DestroyPanelOnTime>("DestroyPanelOnTime")
        .Field("time", &DestroyPanelOnTime::time)
        .Field("ignoreTimeScale", &DestroyPanelOnTime::ignoreTimeScale);
    engine::RegisterComponent<AutoDespawnTime>("AutoDespawnTime")
        .Field("poolName", &AutoDespawnTime::poolName)
        .Field("time", &AutoDespawnTime::time)
        .Field("ignoreTimeScale", &AutoDespawnTime::ignoreTimeScale);
    engine::RegisterComponent<AutoDespawnSound>("AutoDespawnSound");
    engine::RegisterComponent<AutoDespawnParticle>("AutoDespawnParticle");
    engine::RegisterComponent<IgnoreTimeScaleParticle>("IgnoreTimeScaleParticle");
    engine::RegisterComponent<ScaleMeshBound>("ScaleMeshBound").Field("scale", &ScaleMeshBound::scale);
    engine::RegisterComponent<AppearanceController>("AppearanceController");
    engine::RegisterComponent<MoveForward>("MoveForward").Field("speed", &MoveForward::speed);
    engine::RegisterComponent<RandomPositionAdd>("RandomPositionAdd")
        .Field("min", &RandomPositionAdd::min)
        .Field("max", &RandomPositionAdd::max);
    engine::RegisterComponent<LoadLevelOnTriggerEnter>("LoadLevelOnTriggerEnter")
        .Field("levelName", &LoadLevelOnTriggerEnter::levelName)
        .Field("fadeTime", &LoadLevelOnTriggerEnter::fadeTime);
    // Message exposes a method by name, which is how clicks reach OnClick; the same goes for Play
    // and the two fade starts below.
    engine::RegisterComponent<ClickControl>("ClickControl").Message("OnClick", &ClickControl::OnClick);
    engine::RegisterComponent<BroadcastMessageOnClick>("BroadcastMessageOnClick")
        .Field("message", &BroadcastMessageOnClick::message)
        .Message("OnClick", &BroadcastMessageOnClick::OnClick);
    engine::RegisterComponent<ActiveUI>("ActiveUI")
        .Field("clickActive", &ActiveUI::clickActive)
        .Field("LoopActive", &ActiveUI::LoopActive)
        .Field("autoDeactive", &ActiveUI::autoDeactive)
        .Field("panelName", &ActiveUI::panelName)
        .Message("OnClick", &ActiveUI::OnClick);
    engine::RegisterComponent<PlaySound>("PlaySound")
        .Field("isRandom", &PlaySound::isRandom)
        .Field("playOnEnable", &PlaySound::playOnEnable)
        .Field("clips",
               [](PlaySound& c, const Json& v, LoadContext& ctx) {
                   std::vector<std::string> paths;
                   // The paths are read in full before the old clips are cleared, so a failed read
                   // leaves the component's clips as they were.
                   if (!engine::ReadField(v, paths, ctx))
                       return false;
                   c.clips.clear();
                   for (const std::string& path : paths)
                       c.clips.push_back(engine::AudioClip::Load(path)); // a missing clip plays nothing
                   return true;
               })
        .Message("Play", &PlaySound::Play);
    engine::RegisterComponent<AudioFade>("AudioFade")
        .Field("time", &AudioFade::time)
        .Message("StartFadeIn", &AudioFade::StartFadeIn)
        .Message("StartFadeOut", &AudioFade::StartFadeOut);
    engine::RegisterComponent<SoundController>("SoundController")
        // "type" names the component in a template: the setting goes by "soundType".
        .Field("soundType", [](SoundController& c, const Json& v, LoadContext& ctx) {
            int type = 0;
            // The range is checked before the cast, so the number always names a real kind; Max
            // itself is refused.
            if (!engine::ReadField(v, type, ctx) || type < 0 || type >= static_cast<int>(SoundType::Max))
                return false;
            c.type = static_cast<SoundType>(type);
            return true;
        });
    engine::RegisterComponent<PlayWriterEffectOnEnable>("PlayWriterEffectOnEnable");
    engine::RegisterComponent<PlayTweenOnEnable>("PlayTweenOnEnable")
        .Field("target", &PlayTweenOnEnable::target)
        .Field("autoDeactive", &PlayTweenOnEnable::autoDeactive)
        .Field("reverse", &PlayTweenOnEnable::reverse)
        .Field("includeChildren", &PlayTweenOnEnable::includeChildren)
        .Field("reverseDelay", &PlayTweenOnEnable::reverseDelay)
        .Field("tweenGroup", &PlayTweenOnEnable::tweenGroup)
        .Field("onDeactiveFinish", [](PlayTweenOnEnable& c, const Json& v, LoadContext& ctx) {
            return engine::ReadUIDelegates(v, c.onDeactiveFinish, ctx);
        });
}

} // namespace qorn
