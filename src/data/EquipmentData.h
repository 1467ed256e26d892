#pragma once

#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "state/ItemData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qorn {

// Records of the equipment tables. Read-only once loaded; shared, never copied.

// Table "Avatar": 0 id, 1 resourceName, 2 tier, 3-10 addWeightStats, 11-18 multipleWeightStats,
// 19 abillityId.
struct AvatarData {
    int32_t id = 0;
    std::string resourceName; // actor template under "Character/"
    int32_t tier = 0;
    CharacterStats addWeightStats;      // added before weighting
    CharacterStats multipleWeightStats; // per-stat weights in percent
    int32_t abillityId = 0;
};

// Table "ArmorItem": 0 id, 1 type (a row naming no type is skipped), 2 resourceNumber.
struct ArmorData {
    int32_t id = 0;
    ArmorType type = ArmorType::Headgear;
    int32_t resourceNumber = 0; // picks the piece's name and description texts
};

// Table "WeaponItem": 0 id, 1 type (a row naming no type is skipped), 2 resourceName, 3 tier,
// 4-11 addWeightStats, 12-19 multipleWeightStats, 20 abillityId.
struct WeaponData {
    int32_t id = 0;
    WeaponType type = WeaponType::None;
    std::string resourceName; // models "Weapon/{0}_L" and "Weapon/{0}_R"
    int32_t tier = 0;
    CharacterStats addWeightStats;
    CharacterStats multipleWeightStats;
    int32_t abillityId = 0;
};

// Table "Combinable": 0 id, 1-3 dungeons.
struct CombinableData {
    int32_t id = 0;
    std::array<int32_t, 3> dungeons{};
};

// Table "Consumable": 0 id, 1 type (second key), 2 priceType, 3 price.
struct ConsumableData {
    int32_t id = 0;
    ConsumableType type = ConsumableType::None;
    CurrencyType priceType = CurrencyType::None;
    int32_t price = 0;
};

// The price of raising an item from one step to the next: a currency item and four (id, count) materials.
struct UpgradeRequirement {
    ItemDataConstPtr item = std::make_shared<const ItemData>(); // the currency price
    std::array<int32_t, 4> ids{};
    std::array<int32_t, 4> counts{};
};

// The base of the grade, level and enhance rows: the step the row describes (its key), what an item adds
// at that step, and the price of the next step.
struct EquipmentData {
    int32_t value = 0;
    CharacterStats stats;
    UpgradeRequirement upgradeRequirement;

    virtual ~EquipmentData() = default;
};

// Grade rows: 0 value, 1-8 stats, 9 Gold price, 10-17 materials, 18 maxLevel, 19 maxEnhance.
struct EquipmentGradeData : EquipmentData {
    int32_t maxLevel = 0;
    int32_t maxEnhance = 0;
};

// Level rows: 0 value, 1-8 stats, 9 requireDungeonClearId, 10 Gold price, 11-18 materials.
struct EquipmentLevelData : EquipmentData {
    int32_t requireDungeonClearId = 0;
};

// Enhance rows: 0 value, 1-8 stats, an optional BuyType cell naming the price currency (Cube when absent),
// the price, four material pairs, enhanceChance.
struct EquipmentEnhanceData : EquipmentData {
    int32_t enhanceChance = 0; // in thousandths
};

// No table fills it.
struct GemLevelData {
    int32_t level = 0;
    CharacterStats stats;
    UpgradeRequirement upgradeRequirement;
};

using AvatarDataPtr = std::shared_ptr<const AvatarData>;
using ArmorDataPtr = std::shared_ptr<const ArmorData>;
using WeaponDataPtr = std::shared_ptr<const WeaponData>;
using CombinableDataPtr = std::shared_ptr<const CombinableData>;
using ConsumableDataPtr = std::shared_ptr<const ConsumableData>;
using EquipmentDataPtr = std::shared_ptr<const EquipmentData>;
using EquipmentGradeDataPtr = std::shared_ptr<const EquipmentGradeData>;
using EquipmentLevelDataPtr = std::shared_ptr<const EquipmentLevelData>;
using EquipmentEnhanceDataPtr = std::shared_ptr<const EquipmentEnhanceData>;

} // namespace qorn
