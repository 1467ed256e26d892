/*
 * Keeps pause, the battle-end slow motion and fades from fighting over the engine's one time
 * scale. The static calls reach the shared object through instance() and set flags on it; Update
 * then moves a fade along frame by frame and stands back while isPause or isFinish is set. A
 * loaded scene clears the flags, so leaving a stage while paused does not freeze the next one.
 */
#include "flow/GameTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/SingletonSceneObject.h"

namespace qorn {

GameTime& GameTime::instance() {
    return FindOrCreateSceneService(_instance);
}

float GameTime::deltaTime() {
    return engine::Time::deltaTime();
}

float GameTime::unscaledDeltaTime() {
    return instance().isPause ? 0.0f : engine::Time::unscaledDeltaTime();
}

float GameTime::timeScale() {
    return engine::Time::timeScale();
}

void GameTime::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

void GameTime::Pause() {
    GameTime& self = instance();
    // A second Pause must change nothing: it would store the 0 already set as lastTimeScale, and
    // Resume would leave the game frozen.
    if (self.isPause)
        return;
    self.lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    self.isPause = true;
}

void GameTime::Resume() {
    GameTime& self = instance();
    if (!self.isPause)
        return;
    engine::Time::SetTimeScale(self.lastTimeScale);
    self.isPause = false;
}

bool GameTime::paused() {
    return instance().isPause;
}

engine::Sequence GameTime::FinishBattle() {
    {
        // The reference stays inside this block so that none is held across the waits below.
        GameTime& self = instance();
        engine::Time::SetTimeScale(kFinishTimeScale);
        self.isFading = false;
        self.isFinish = true;
    }
    float elapsed = 0.0f;
    for (;;) {
        // This clock stands still while paused, so a pause does not use up the slow motion.
        elapsed += unscaledDeltaTime();
        if (elapsed >= kFinishSeconds)
            break;
        co_await engine::NextFrame();
    }
    engine::Time::SetTimeScale(1.0f);
    instance().isFinish = false;
}

void GameTime::FadeTimeScale(float target, float rate) {
    GameTime& self = instance();
    self.targetTimeScale = target;
    self.amount = rate;
    self.isFading = true;
}

void GameTime::ResetTimeScale() {
    GameTime& self = instance();
    if (self.isPause || self.isFinish)
        return;
    engine::Time::SetTimeScale(1.0f);
    self.isFading = false;
}

void GameTime::Awake() {
    loadedListener_ = engine::SceneManager::AddSceneLoaded(
        [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void GameTime::OnDestroy() {
    engine::SceneManager::RemoveSceneLoaded(loadedListener_);
}

void GameTime::OnSceneLoaded() {
    isPause = false;
    isFading = false;
    isFinish = false;
    engine::Time::SetTimeScale(1.0f);
}

void GameTime::Update() {
    if (isPause || isFinish || !isFading)
        return;
    // Unscaled, or a fade up from scale 0 would never move.
    const float dt = engine::Time::unscaledDeltaTime();
    const float scale = engine::Time::timeScale();
    // From scale 1 to target 0.5 at 2 per second, frames of 0.1 s give 0.8, 0.6, then 0.4, which
    // is past the target and becomes 0.5. A scale equal to the target takes the lower branch and
    // ends there.
    if (targetTimeScale > scale) {
        const float next = scale + amount * dt;
        if (next > targetTimeScale) {
            engine::Time::SetTimeScale(targetTimeScale);
            isFading = false;
        } else {
            engine::Time::SetTimeScale(next);
        }
    } else {
        const float next = scale - amount * dt;
        if (next < targetTimeScale) {
            engine::Time::SetTimeScale(targetTimeScale);
            isFading = false;
        } else {
            engine::Time::SetTimeScale(next);
        }
    }
}

} // namespace qorn
