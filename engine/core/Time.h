#pragma once

namespace engine {

// The frame clock of the running engine. Scaled values follow the time scale (0 pauses game time);
// unscaled ones follow the driver's clock (real time on a device, the fixed step headless).
class Time {
public:
    static float deltaTime(); // scaled seconds of this frame (the fixed step inside FixedUpdate)
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale); // negative values are taken as 0
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double time();         // scaled seconds since start
    static double unscaledTime(); // unscaled seconds since start
    static double realtimeSinceStartup() { return unscaledTime(); }
    static long frameCount(); // frames completed before this one
};

} // namespace engine
