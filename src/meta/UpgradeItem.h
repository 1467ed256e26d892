#pragma once

#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "data/EquipmentData.h"
#include "engine/base/Callback.h"
#include "state/EquipmentTable.h"
#include "state/ItemInfo.h"

#include <optional>
#include <string>

namespace qorn {

// A preview of one grade, level or enhance step of one piece of equipment: its cost, whether it can be
// taken, the stats before and after, and the notice text. It changes nothing in the player state. One
// class serves the three kinds (weapon, armour, avatar); the kind decides where rows and stats come from
// and which material a grade step takes.
class UpgradeItem {
public:
    virtual ~UpgradeItem() = default;

    virtual void Setup(UpgradeType type, const ItemInfoPtr& info,
                       const EquipmentTable::EquipmentTableInfo& table);
    virtual void Resetup() { Setup(upgradeType, item, equipmentInfo); }
    virtual void UpdateStatusInfo() {}
    // Duplicates (Weapon, Avatar) for a weapon or avatar grade step; materials (Combinable) otherwise.
    virtual ItemType GetCombinableType() const;

    void SetupInfo(UpgradeType type, const ItemInfoPtr& info) {
        upgradeType = type;
        item = info;
    }
    void UpdateAsset();
    // The extra enhance chance earned by failures, in percent (the base chance not included).
    float GetEnhancePercent() const;
    bool isUpgradeable() const {
        return (!IsAbundanceCombinable || IsAbundanceCombinable()) && isAbundanceAsset &&
               isRequrieDungeonClear;
    }

    UpgradeType GetUpgradeType() const { return upgradeType; }
    const UpgradeRequirement& GetRequirement() const { return requirement; }
    const CharacterStats& GetCurrentStats() const { return currentStats; }
    const std::optional<CharacterStats>& GetNextStats() const { return nextStats; }
    const std::string& GetNotice() const { return textNotice; }
    const std::string& GetIconName() const { return iconName; }
    int32_t GetLevel() const { return level; }
    int32_t GetEnhance() const { return enhance; }
    int32_t GetGrade() const { return grade; }
    std::string GetTitle() const;
    // The display name of the item's part ("weapon_type_sword_tier_2", "chest"...), and its tier (0 for
    // armour, which has none).
    std::string GetPartsName() const;
    int32_t GetTier() const;

    ItemInfoPtr item;
    EquipmentTable::EquipmentTableInfo equipmentInfo;
    UpgradeType upgradeType = UpgradeType::None;
    UpgradeRequirement requirement;
    CharacterStats currentStats;
    std::optional<CharacterStats> nextStats; // none at the cap
    std::string textNotice;
    std::string iconName;
    int32_t level = 0;
    int32_t enhance = 0;
    int32_t grade = 0;
    bool isWeapon = false;
    bool isAbundanceAsset = false;
    bool isMaxium = false;
    bool isRequrieDungeonClear = false;
    engine::CallbackResult<bool> IsAbundanceCombinable;

private:
    CharacterStats StatsAt(const EquipmentInfo& equipment, int32_t atLevel, int32_t atGrade,
                           int32_t atEnhance) const;
};

class UpgradeItemWeapon : public UpgradeItem {};
class UpgradeItemAvatar : public UpgradeItem {};
class UpgradeItemArmor : public UpgradeItem {
public:
    void Setup(UpgradeType type, const ItemInfoPtr& info,
               const EquipmentTable::EquipmentTableInfo& table) override;
    PartsType partsType = PartsType::Headgear;
};

} // namespace qorn
