#pragma once

#include "data/CharacterData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qorn {

// One upgrade status per ability of the Ability table: owned, affordable and allowed for the next level
// and the next grade, with the two price formulas.
class AbilityTable {
public:
    AbilityTable() = delete;

    class AbilityUpgradeStatus {
    public:
        AbilityDataPtr data;
        bool isExist = false;
        bool isAbundanceGold = false;
        bool isAbundanceCombinableItem = false;
        bool isAbundanceAbilityItem = false;
        bool isUpgradeableLevel = false;
        bool isUpgradeableGrade = false;

        bool isUpgradeLevel() const {
            return isAbundanceGold && isAbundanceCombinableItem && isUpgradeableLevel;
        }
        bool isUpgradeGrade() const { return isAbundanceAbilityItem && isUpgradeableGrade; }
    };
    using StatusPtr = std::shared_ptr<AbilityUpgradeStatus>;

    static inline std::vector<StatusPtr> list;

    static void Initialize();
    static void Clear() { list.clear(); }
    static void UpdateAll();
    static StatusPtr FindUpgradeStatus(int32_t id);
    // Gold for the level raise from `level`: basePrice + upgradePrice x level; 0 without a row.
    static int32_t GetPrice(int32_t id, int32_t level);
    // Copies for the grade raise from `grade`: gradeValue + grade x gradeUpValue; 0 without a row.
    static int32_t GetAbilityPrice(int32_t id, int32_t grade);
    static bool isUpgradeable();
};

} // namespace qorn
