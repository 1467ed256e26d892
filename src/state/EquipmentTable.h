#pragma once

#include "data/Enums.h"
#include "state/ItemInfo.h"

#include <array>
#include <memory>

namespace qorn {

// For each equipment part the hero wears: whether spare items exist for it and whether the worn item can
// be raised by grade, level or enhance with what the player owns now. The alarm service recomputes it.
class EquipmentTable {
public:
    EquipmentTable() = delete;

    struct EquipmentTableInfo {
        bool isEmpty = false; // spare items exist for this part
        bool upgradeGrade = false;
        bool upgradeLevel = false;
        bool upgradeEnhance = false;

        void Clear() { isEmpty = upgradeGrade = upgradeLevel = upgradeEnhance = false; }
    };

    static EquipmentTableInfo weapon;
    static EquipmentTableInfo avatar;
    // By ArmorType; made on the slot's first update.
    static std::array<std::unique_ptr<EquipmentTableInfo>, 8> armors;

    static void UpdateAll();
    static void UpdateWeapon(const WeaponInfo* currentWeapon, EquipmentTableInfo& equipmentInfo);
    static void UpdateAvatar(const AvatarInfo* currentAvatar, EquipmentTableInfo& equipmentInfo);
    static void UpdateArmor(ArmorType armorType, const ArmorInfo* armor, EquipmentTableInfo& equipmentInfo);
    // Whether the equipment marker is lit; reads the flags only.
    static bool UpdateAllPossibility();
    static bool IsEmpty();
    static bool IsEquipped(const ItemInfo* item);
    static void Clear();
};

} // namespace qorn
