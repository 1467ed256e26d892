#include "engine/platform/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

float ParticleEffect::progress() const {
    if (duration <= 0.0f)
        return 1.0f;
    if (loop)
        return std::fmod(age_, duration) / duration;
    return std::clamp(age_ / duration, 0.0f, 1.0f);
}

float ParticleEffect::size() const {
    return startSize + (endSize - startSize) * progress();
}

float ParticleEffect::alpha() const {
    const float t = progress();
    // A loop breathes between full and half strength; a one-shot fades out as it grows.
    const float strength = loop ? 0.75f + 0.25f * std::cos(t * 6.2831853f) : 1.0f - t;
    return std::clamp(color.a * strength, 0.0f, 1.0f);
}

void ParticleEffect::Simulate(float seconds) {
    // A loop's age wraps at a whole pulse, so a long glow keeps its float precision.
    age_ += seconds;
    if (loop && duration > 0.0f && age_ >= duration)
        age_ = std::fmod(age_, duration);
}

bool ParticleEffect::isPlaying() const {
    return enabled() && gameObject().activeInHierarchy() && (loop || age_ < duration);
}

void ParticleEffect::Update() {
    if (autoAdvance)
        Simulate(Time::deltaTime());
}

} // namespace engine
