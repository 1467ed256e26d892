#pragma once

#include <cstdint>

namespace engine {

// The platform's random generator: a PCG32 stream (64-bit state, 32-bit output), so a seed gives the
// same draws on every machine and library. Ranges are mapped without bias.
class Random {
public:
    // Streams made with the same seed but a different stream number are independent sequences.
    explicit Random(std::uint64_t seed = 0, std::uint64_t stream = 0);

    void Seed(std::uint64_t seed, std::uint64_t stream = 0);

    std::uint32_t NextUInt();

    // An integer from minInclusive up to, not including, maxExclusive; minInclusive when the range is
    // empty.
    int Range(int minInclusive, int maxExclusive);

    // A single-precision number between the two ends, both included (in either order).
    float Range(float minInclusive, float maxInclusive);

    // A number from 0 to 1, both included.
    float Value();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

// The game's separate streams: the battle simulation draws from its own, so what the presentation draws
// (particles, idle variations) never changes a fight.
enum class RandomStream : std::uint8_t { Simulation, Presentation, General };

Random& GetRandom(RandomStream stream);

// Seeds every stream from one number (each stream still gets its own sequence). Until this is called,
// the streams start from a seed taken from the system.
void SeedRandomStreams(std::uint64_t seed);

} // namespace engine
