#pragma once

#include "state/ItemData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qorn {

// Records of the world tables. Read-only once loaded; shared, never copied.

// Table "Stage": 0 id, 1 prefab_dayTime, 2 prefab_night.
struct StageData {
    int32_t id = 0;
    std::string prefab_dayTime;
    std::string prefab_night;
};

// Table "Field": 0 id, 1 conditionField, 2 enterLimit, 3 dungeonStartId, 4 dungeonEndId, then three
// (completeValue, item group) pairs at 5 / 6-9, 10 / 11-14, 15 / 16-19.
struct FieldData {
    int32_t id = 0;
    int32_t conditionField = 0; // the field whose clear opens this one; open from the start when none has it
    int32_t enterLimit = 0;
    int32_t dungeonStartId = 0;
    int32_t dungeonEndId = 0;
    std::array<int32_t, 3> completeValues{}; // stars needed for each field reward
    std::array<ItemDataConstPtr, 3> items;

    // completeValues[index] for 0 to 2, else 0.
    int32_t GetCompleteStarCount(int index) const;
};

// Table "Dungeon": 0 id, 1 enterRoomId, 2 enterAdvancedRoomId, 3 enterCost, 4 prefab, 5 nextId,
// 6 rewardExp, 7 rewardGold, 8 requireLevel, 9 treasureCount.
struct DungeonData {
    int32_t id = 0;
    int32_t enterRoomId = 0;
    int32_t enterAdvancedRoomId = 0;
    int32_t enterCost = 0;
    std::string prefab; // "Background/" + cell
    int32_t nextId = 0;
    int32_t rewardExp = 0;
    int32_t rewardGold = 0;
    int32_t requireLevel = 0;
    int32_t treasureCount = 0;

    int32_t GetEnterRoomId(bool isAdvanced) const { return isAdvanced ? enterAdvancedRoomId : enterRoomId; }
};

// Tables "DungeonRoom" (0 id, 1 prefab, 2 monsterId, 3-5 portals, 6 rewardId, 7 hintKey),
// "AdvanceDungeonRoom" (cells 0-6 only) and "InfiniteBattle" (0 id, 1 prefab, 2 monsterId, 3 rewardId).
struct DungeonRoomData {
    int32_t id = 0;
    std::string prefab;
    int32_t monsterId = 0;            // 0 or less: no monster
    std::array<int32_t, 3> portals{}; // the room each portal leads to; 0 or less: closed
    int32_t rewardId = 0;
    std::string hintKey;
};

using StageDataPtr = std::shared_ptr<const StageData>;
using FieldDataPtr = std::shared_ptr<const FieldData>;
using DungeonDataPtr = std::shared_ptr<const DungeonData>;
using DungeonRoomDataPtr = std::shared_ptr<const DungeonRoomData>;

} // namespace qorn
