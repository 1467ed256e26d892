/*
 * Caches, for the weapon, the avatar and eight armor slots, whether the worn piece can be raised
 * and whether the player owns pieces to choose from. UpdateAll fills these records from GameInfo
 * and the design tables; UpdateAllPossibility and IsEmpty then just read them, so UpdateAll has to
 * run after a change in equipment or materials. IsEquipped stands apart and compares directly with
 * what GameInfo holds as worn.
 */
#include "state/EquipmentTable.h"

#include "data/GameData.h"
#include "state/GameInfo.h"
#include "state/MaterialCheck.h"

namespace qorn {

EquipmentTable::EquipmentTableInfo EquipmentTable::weapon;
EquipmentTable::EquipmentTableInfo EquipmentTable::avatar;
// The entries stay null until UpdateAll first creates them, so readers have to test for that.
std::array<std::unique_ptr<EquipmentTable::EquipmentTableInfo>, 8> EquipmentTable::armors;

namespace {

// Rows missing from the tables mean the step cannot be taken.
bool CanRaise(const EquipmentData* step, const EquipmentGradeData* grade, int32_t limit) {
    // The limit is exclusive: with a maximum of 20, a row of value 19 can be raised and one of
    // value 20 cannot.
    return step && grade && step->value < limit;
}

// The level and enhance steps have separate rows and materials, but both take their ceiling from
// the grade row, so a higher grade can open them again. The limit is guarded with a conditional
// because arguments are evaluated before CanRaise can test the grade row for null.
void UpdateUpgrades(const EquipmentGradeData* gradeRow, const EquipmentLevelData* levelRow,
                    const EquipmentEnhanceData* enhanceRow, EquipmentTable::EquipmentTableInfo& info) {
    info.upgradeLevel = levelRow &&
                        CombinableCheck(ItemType::Combinable, levelRow->upgradeRequirement.ids,
                                        levelRow->upgradeRequirement.counts) &&
                        CanRaise(levelRow, gradeRow, gradeRow ? gradeRow->maxLevel : 0);
    info.upgradeEnhance = enhanceRow &&
                          CombinableCheck(ItemType::Combinable, enhanceRow->upgradeRequirement.ids,
                                          enhanceRow->upgradeRequirement.counts) &&
                          CanRaise(enhanceRow, gradeRow, gradeRow ? gradeRow->maxEnhance : 0);
}

bool UpgradeGrade(ItemType kind, int32_t id, const EquipmentGradeData* gradeRow) {
    if (!gradeRow) {
        return false;
    }
    // The piece's own id is the sole material, so a grade is paid for in copies of the same item.
    const int32_t ids[] = {id};
    // The grade row's value must be below 10: 9 can still be raised, 10 cannot.
    return CombinableCheck(kind, ids, gradeRow->upgradeRequirement.counts) && gradeRow->value < 10;
}

} // namespace

void EquipmentTable::UpdateAll() {
    UpdateWeapon(GameInfo::equipWeapon.get(), weapon);
    UpdateAvatar(GameInfo::equipAvatar.get(), avatar);
    for (std::size_t slot = 0; slot < armors.size(); ++slot) {
        if (!armors[slot]) {
            armors[slot] = std::make_unique<EquipmentTableInfo>();
        }
        // The slot number serves as the ArmorType value and as the index into both arrays, so the
        // enum order and the slot order must stay the same.
        UpdateArmor(static_cast<ArmorType>(slot), GameInfo::equippedArmors[slot].get(), *armors[slot]);
    }
}

void EquipmentTable::UpdateWeapon(const WeaponInfo* currentWeapon, EquipmentTableInfo& equipmentInfo) {
    if (currentWeapon) {
        const GameData& data = GameData::instance();
        auto gradeRow = data.GetWeaponGradeData(currentWeapon->type, currentWeapon->grade);
        auto levelRow = data.GetWeaponLevelData(currentWeapon->type, currentWeapon->level);
        auto enhanceRow = data.GetWeaponEnhanceData(currentWeapon->type, currentWeapon->enhance);
        UpdateUpgrades(gradeRow.get(), levelRow.get(), enhanceRow.get(), equipmentInfo);
        equipmentInfo.upgradeGrade = UpgradeGrade(ItemType::Weapon, currentWeapon->id, gradeRow.get());
    } else {
        // With no weapon worn there is nothing to raise, so flags from an earlier one are reset.
        equipmentInfo.upgradeGrade = equipmentInfo.upgradeLevel = equipmentInfo.upgradeEnhance = false;
    }
    // Despite its name, isEmpty is true when the list holds more than one weapon. The list must
    // exist even when no weapon is worn.
    equipmentInfo.isEmpty = GameInfo::weaponList->size() > 1;
}

void EquipmentTable::UpdateAvatar(const AvatarInfo* currentAvatar, EquipmentTableInfo& equipmentInfo) {
    if (currentAvatar) {
        const GameData& data = GameData::instance();
        auto gradeRow = data.GetAvatarGradeData(currentAvatar->grade);
        auto levelRow = data.GetAvatarLevelData(currentAvatar->level);
        auto enhanceRow = data.GetAvatarEnhanceData(currentAvatar->enhance);
        UpdateUpgrades(gradeRow.get(), levelRow.get(), enhanceRow.get(), equipmentInfo);
        equipmentInfo.upgradeGrade = UpgradeGrade(ItemType::Avatar, currentAvatar->id, gradeRow.get());
    } else {
        equipmentInfo.upgradeGrade = equipmentInfo.upgradeLevel = equipmentInfo.upgradeEnhance = false;
    }
    // Follows the weapon's rule: two or more owned avatars set it.
    equipmentInfo.isEmpty = GameInfo::avatarList->size() > 1;
}

void EquipmentTable::UpdateArmor(ArmorType armorType, const ArmorInfo* armor,
                                 EquipmentTableInfo& equipmentInfo) {
    if (armor) {
        const GameData& data = GameData::instance();
        auto gradeRow = data.GetArmorGradeData(armor->type, armor->grade);
        auto levelRow = data.GetArmorLevelData(armor->type, armor->level);
        auto enhanceRow = data.GetArmorEnhanceData(armor->type, armor->enhance);
        UpdateUpgrades(gradeRow.get(), levelRow.get(), enhanceRow.get(), equipmentInfo);
        // Armor is never offered a grade raise, unlike weapons and avatars.
        equipmentInfo.upgradeGrade = false;
    }
    // An empty slot keeps its upgrade flags.
    std::size_t owned = 0;
    for (const ArmorInfoPtr& piece : *GameInfo::armorList) {
        if (piece && piece->type == armorType) {
            ++owned;
        }
    }
    // A filled slot needs two pieces of its type in the list, an empty slot just one.
    equipmentInfo.isEmpty = armor ? owned > 1 : owned > 0;
}

// Answers whether anything is worth pointing out to the player: an upgrade flag on any record, or
// a slot with nothing worn whose isEmpty is set. Spare pieces for a filled slot do not count here.
bool EquipmentTable::UpdateAllPossibility() {
    if ((!GameInfo::equipWeapon && weapon.isEmpty) || weapon.upgradeEnhance || weapon.upgradeGrade ||
        weapon.upgradeLevel) {
        return true;
    }
    for (std::size_t slot = 0; slot < armors.size(); ++slot) {
        const EquipmentTableInfo* info = armors[slot].get();
        if (!info) {
            continue;
        }
        if ((!GameInfo::equippedArmors[slot] && info->isEmpty) || info->upgradeEnhance ||
            info->upgradeGrade || info->upgradeLevel) {
            return true;
        }
    }
    return (!GameInfo::equipAvatar && avatar.isEmpty) || avatar.upgradeEnhance || avatar.upgradeGrade ||
           avatar.upgradeLevel;
}

// Unlike UpdateAllPossibility, this counts spare pieces for filled slots too, and it leaves the
// avatar out.
bool EquipmentTable::IsEmpty() {
    if (weapon.isEmpty) {
        return true;
    }
    for (const auto& info : armors) {
        if (info && info->isEmpty) {
            return true;
        }
    }
    return false;
}

// Pieces are compared by uid and not by id, so a second copy of the worn design is not taken for
// the worn one.
bool EquipmentTable::IsEquipped(const ItemInfo* item) {
    if (!item) {
        return false;
    }
    switch (item->GetItemType()) {
    case ItemType::Avatar:
        return GameInfo::equipAvatar &&
               GameInfo::equipAvatar->uid == static_cast<const AvatarInfo*>(item)->uid;
    case ItemType::Armor: {
        const auto* armor = static_cast<const ArmorInfo*>(item);
        auto slot = static_cast<std::size_t>(armor->type);
        // The bounds check comes first because an armor's type may name no slot.
        return slot < GameInfo::equippedArmors.size() && GameInfo::equippedArmors[slot] &&
               GameInfo::equippedArmors[slot]->uid == armor->uid;
    }
    case ItemType::Weapon:
        return GameInfo::equipWeapon &&
               GameInfo::equipWeapon->uid == static_cast<const WeaponInfo*>(item)->uid;
    default:
        return false;
    }
}

// Armor records are reset in place and stay allocated, so pointers to them remain valid.
void EquipmentTable::Clear() {
    weapon.Clear();
    avatar.Clear();
    for (auto& info : armors) {
        if (info) {
            info->Clear();
        }
    }
}

} // namespace qorn
