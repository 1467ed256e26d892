/*
 * Checks the engine's random generator: its raw output for a known seed, the bounds of its ranges
 * and the separation of its streams. Generators are built with fixed seeds, and the shared streams
 * are reseeded before use, so the results repeat from run to run.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

TEST(BaseRandom, MatchesTheReferenceSequence) {
    // The PCG32 reference demo: seed 42, stream 54.
    engine::Random random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected)
        EXPECT_EQ(random.NextUInt(), value);
}

TEST(BaseRandom, RangesKeepTheirEnds) {
    engine::Random random(7);
    std::set<int> seen;
    // The upper end of an integer range is excluded. With five possible values, 2000 draws leave
    // practically no chance of missing one, so the set must hold exactly -2 to 2.
    for (int i = 0; i < 2000; ++i) {
        int n = random.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range answers its first argument, as the empty one above does.
    EXPECT_EQ(random.Range(5, 1), 5);
    // The full int range does not overflow.
    for (int i = 0; i < 100; ++i)
        (void)random.Range(INT32_MIN, INT32_MAX);

    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float f = random.Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        // Unlike the integer form, the float form may return its upper end.
        ASSERT_LE(f, 0.75f);
        low = std::min(low, f);
        high = std::max(high, f);
    }
    EXPECT_LT(low, 0.2501f);
    EXPECT_GT(high, 0.7499f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(BaseRandom, StreamsAreIndependent) {
    // Reseeds the streams, then mixes the given number of presentation draws in before each of ten
    // simulation draws. The simulation values must be the same with 0 and with 3 extra draws a
    // step.
    auto simulationDraws = [](int presentationDraws) {
        engine::SeedRandomStreams(1234);
        std::vector<int> draws;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < presentationDraws; ++j)
                engine::GetRandom(engine::RandomStream::Presentation).Range(0, 100);
            draws.push_back(engine::GetRandom(engine::RandomStream::Simulation).Range(0, 1000000));
        }
        return draws;
    };
    EXPECT_EQ(simulationDraws(0), simulationDraws(3));
    engine::SeedRandomStreams(1234);
    EXPECT_NE(engine::GetRandom(engine::RandomStream::Simulation).NextUInt(),
              engine::GetRandom(engine::RandomStream::Presentation).NextUInt());
}
