#pragma once

#include <cstdint>

namespace qorn {

// A dungeon record packed into one ranking score: score x 10000 + dungeon id. Held in 64 bits, since a
// sum of scores past 214748 would wrap a 32-bit value.
inline constexpr int64_t kRankScoreIdRange = 10000;

// 0 (no record) for a dungeon id outside 0..9999, which would run into the score's digits, and for a
// negative score.
constexpr int64_t PackRankScore(int32_t dungeonId, int32_t dungeonScore) {
    if (dungeonId < 0 || dungeonId >= kRankScoreIdRange || dungeonScore < 0) {
        return 0;
    }
    return static_cast<int64_t>(dungeonScore) * kRankScoreIdRange + dungeonId;
}

struct UnpackedRankScore {
    int32_t dungeonId = 0;
    int64_t dungeonScore = 0;
};

constexpr UnpackedRankScore UnpackRankScore(int64_t rankScore) {
    return {static_cast<int32_t>(rankScore % kRankScoreIdRange), rankScore / kRankScoreIdRange};
}

} // namespace qorn
