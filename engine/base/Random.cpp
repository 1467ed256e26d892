/*
 * Draws pseudo-random numbers from a 64-bit state stepped by multiply-and-add, and keeps the three
 * generators the program shares. Both ranges and the unit value go through NextUInt, so each draw
 * moves its stream on. The shared streams are made on first use from a system seed, and reseeding
 * later restarts them in place, so references already handed out stay good.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <array>
#include <random>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Must match the number of RandomStream values, which index the array unchecked.
constexpr int kStreamCount = 3;

std::uint64_t SystemSeed() {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

std::array<Random, kStreamCount>& Streams() {
    static std::array<Random, kStreamCount> streams = [] {
        std::array<Random, kStreamCount> made;
        std::uint64_t seed = SystemSeed();
        for (int i = 0; i < kStreamCount; ++i)
            made[i].Seed(seed, std::uint64_t(i));
        return made;
    }();
    return streams;
}

} // namespace

Random::Random(std::uint64_t seed, std::uint64_t stream) {
    Seed(seed, stream);
}

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    // The reference PCG32 seeding: the increment must be odd.
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    // This step from zero leaves the state equal to the increment; the step after the seed is
    // added mixes the seed in before the first draw.
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32 into 0 when the rotation is 0, as shifting by the full width is
    // undefined.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the stream does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Lemire's multiply-and-reject: no modulo bias, usually one draw.
    std::uint64_t product = std::uint64_t(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // For a span of 6 the threshold is 4: a draw of 2^31 gives a product of 3 * 2^32, whose
        // low half 0 is below 4, so it is drawn again.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(std::int64_t(minInclusive) + std::int64_t(product >> 32));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(double(NextUInt() >> 8) / double((1u << 24) - 1u));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    // Doubles keep the difference of two large floats from overflowing.
    const double value = double(minInclusive) + (double(maxInclusive) - double(minInclusive)) * t;
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

Random& GetRandom(RandomStream stream) {
    return Streams()[static_cast<int>(stream)];
}

void SeedRandomStreams(std::uint64_t seed) {
    for (int i = 0; i < kStreamCount; ++i)
        Streams()[i].Seed(seed, std::uint64_t(i));
}

} // namespace engine
