#pragma once

#include "data/Enums.h"
#include "state/ItemData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorn {

// Records of the store, mission and reward tables. Read-only once loaded; shared, never copied.

// Table "FreeReward": 0 phase (key), 1 time (float seconds), 2-5 item.
struct FreeRewardData {
    int32_t phase = 0;
    float time = 0.0f;
    ItemDataConstPtr item;
};

// Table "Product": 0 id (no key), 1 type, 2 period, 3 buyType, 4 price, 5 sortNo, 6 purchaselimit,
// 7 endTime, 8 cashType (trimmed; -1 when empty or unknown), 9 rewardID, 10-13 item.
struct ProductData {
    int32_t id = 0;
    ProductType type = ProductType::None;
    int32_t period = 0;
    BuyType buyType = BuyType::None;
    int32_t price = 0;
    int32_t sortNo = 0; // names the "Slot{0:D2}Count" mission counter its purchases raise
    int32_t purchaselimit = 0;
    std::string endTime;
    AcquireCashType cashType = AcquireCashType::None;
    int32_t rewardID = 0;
    ItemDataConstPtr item;
};

// Table "RepeatMission": 0 id, 1 missionType, 2 completeType, 3 completeValue, 4 minLevel, 5 maxLevel,
// 6 rewardExp, 7 supersedeGold, 8-11 and 12-15 rewardItems.
struct MissionData {
    int32_t id = 0;
    MissionType missionType = MissionType::None;
    CompleteType completeType = CompleteType::None;
    int32_t completeValue = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t rewardExp = 0;
    int32_t supersedeGold = 0; // shown in place of the exp reward at the maximum level
    std::array<ItemDataConstPtr, 2> rewardItems;
};

// Table "Achievements": 0 id, 1 completeType, 2 phase (as written), 3 completeValue, 4-7 and 8-11
// rewardItems. Rows of one id are its phases, counted by position.
struct AchievementData {
    int32_t id = 0;
    CompleteType completeType = CompleteType::None;
    int32_t phase = 0;
    int32_t completeValue = 0;
    std::array<ItemDataConstPtr, 2> rewardItems;
};

// Table "StaminaPrice": 0 staminaPurchaseCount, 1 staminaCubePrice.
struct StaminaPriceData {
    int32_t staminaPurchaseCount = 0;
    int32_t staminaCubePrice = 0;
};

// Table "Reward": 0 id (the list), 1 slot, 2-5 item, 6 ratio (weight within the slot).
struct RewardData {
    int32_t id = 0;
    int32_t slot = 0;
    ItemDataConstPtr item;
    int32_t ratio = 0;
};

// Table "Reborn": 0 grade (key; a repeated grade is dropped), 1 point, 2 buyType, 3 price, 4-15 three
// rewardItems.
struct RebornData {
    int32_t grade = 0;
    int32_t point = 0;
    BuyType buyType = BuyType::None;
    int32_t price = 0;
    std::array<ItemDataConstPtr, 3> rewardItems;
};

// Table "RankReward": 0 rankType, 1 grade, 2 textKey, 3 conditionType, 4 conditionValue, 5-8 and 9-12
// rewardItems.
struct RankRewardData {
    RankType rankType = RankType::Type1;
    int32_t grade = 0;
    std::string textKey;
    RankConditionType conditionType = RankConditionType::Ranking;
    int32_t conditionValue = 0; // the worst place, or the largest percentage, that still earns the grade
    std::array<ItemDataConstPtr, 2> rewardItems;
};

// Table "Decompose": 0 itemType, 1 id (together the key), 2 buyType, 3 price, 4-7 item.
struct DecomposeData {
    ItemType itemType = ItemType::None;
    int32_t id = 0;
    BuyType buyType = BuyType::None;
    int32_t price = 0;
    ItemDataConstPtr item;
};

using FreeRewardDataPtr = std::shared_ptr<const FreeRewardData>;
using ProductDataPtr = std::shared_ptr<const ProductData>;
using MissionDataPtr = std::shared_ptr<const MissionData>;
using AchievementDataPtr = std::shared_ptr<const AchievementData>;
using StaminaPriceDataPtr = std::shared_ptr<const StaminaPriceData>;
using RewardDataPtr = std::shared_ptr<const RewardData>;
using RebornDataPtr = std::shared_ptr<const RebornData>;
using RankRewardDataPtr = std::shared_ptr<const RankRewardData>;
using DecomposeDataPtr = std::shared_ptr<const DecomposeData>;

} // namespace qorn
