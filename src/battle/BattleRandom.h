#pragma once

#include "engine/base/Random.h"

#include <cstdint>

namespace qorn::Battle {

// The draws of one battle simulation. The default source is a stream of the engine's generator owned by
// the simulation, so one seed gives the same battle; tests put a scripted source in its place.
class BattleRandom {
public:
    virtual ~BattleRandom() = default;
    // An integer from minInclusive up to, not including, maxExclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A single-precision number between the two ends, both included.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

class EngineBattleRandom final : public BattleRandom {
public:
    explicit EngineBattleRandom(std::uint64_t seed)
        : random_(seed, kStream) {}
    void Seed(std::uint64_t seed) { random_.Seed(seed, kStream); }

    int Range(int minInclusive, int maxExclusive) override {
        return random_.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        return random_.Range(minInclusive, maxInclusive);
    }

private:
    // The simulation's own stream number, apart from the streams of the rest of the game.
    static constexpr std::uint64_t kStream = static_cast<std::uint64_t>(engine::RandomStream::Simulation) + 1;
    engine::Random random_;
};

} // namespace qorn::Battle
