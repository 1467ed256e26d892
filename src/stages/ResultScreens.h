#pragma once

// What a stage hands the result panel it shows by name: the panel's "Setup" message carries one of
// these, so a stage needs no screen class (the screens sit above the stages).

#include "engine/base/Callback.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

struct DungeonVictoryResult {
    static constexpr std::string_view kPanel = "Panel Dungeon Victory";
    std::string dungeonName;
    float score = 0.0f;
    float bestScore = 0.0f;
    float battleTime = 0.0f;
    int32_t gold = 0;
    int32_t starFlag = 0;
    std::vector<ItemInfoPtr> rewards;
    std::vector<ItemInfoPtr> treasures;
};

// The end of an endless challenge: "Panel Challenge Clear".
struct ChallengeClearResult {
    int32_t depth = 0;
    int32_t score = 0;
    bool bestScore = false; // the run beat the score held before it
    std::vector<ItemInfoPtr> treasures;
};

// A won champion duel: "Panel ChampionMode Clear".
struct ChampionClearResult {
    int32_t currentPoint = 0;
    int32_t totalPoint = 0;
    std::vector<ItemInfoPtr> rewards;
};

// A lost battle: the defeat panel's figures and what its exit button runs.
struct DefeatResult {
    int32_t damage = 0;
    float battleTime = 0.0f;
    engine::Callback<> onExit;
};

} // namespace qorn
