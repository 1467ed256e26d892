#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <cstdint>

namespace qorn {

// The one owner of the engine's time scale: pause and resume, the slow motion at the end of a battle
// and time-scale fades. Stages advance on `deltaTime`; cameras, audio fades and a few UI pieces on
// `unscaledDeltaTime`, which stands still while paused. Every scene load ends every state (scale 1).
//
// A component on a persistent object "_GameTime", found or made on first use; every operation is
// static and reaches it itself.
class GameTime : public engine::Component {
public:
    // The slow motion's scale and length in unscaled seconds.
    static constexpr float kFinishTimeScale = 0.3f;
    static constexpr float kFinishSeconds = 2.5f;

    float lastTimeScale = 1.0f;   // restored on resume
    float targetTimeScale = 1.0f; // of a fade
    float amount = 1.0f;          // scale units per unscaled second of a fade
    bool isPause = false;
    bool isFading = false;
    bool isFinish = false; // the battle-end slow motion runs

    static GameTime& instance();

    static float deltaTime();
    // 0 while paused, else the engine's unscaled frame time.
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);

    static void Pause();
    static void Resume();
    static bool paused();
    // The battle-end slow motion: the caller runs it (StartCoroutine(GameTime::FinishBattle())).
    static engine::Sequence FinishBattle();
    static void FadeTimeScale(float targetTimeScale, float amount);
    // Scale 1 and any fade stopped, unless paused or inside the slow motion.
    static void ResetTimeScale();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();

    std::uint64_t loadedListener_ = 0;
    static inline engine::Handle<GameTime> _instance;
};

} // namespace qorn
