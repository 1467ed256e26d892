/*
 * Keeps one upgrade status per ability row and answers whether anything can be upgraded.
 * Initialize builds the list from the game data, and UpdateAll fills in the flags from what the
 * player owns. The queries read those stored flags, so UpdateAll has to run again after gold,
 * items, levels or grades change.
 */
#include "state/AbilityTable.h"

#include "data/GameData.h"
#include "state/GameInfo.h"

#include <algorithm>
#include <cstdint>

namespace qorn {

namespace {
// Prices past the 32-bit range of the tables' numbers stop at its ends.
int32_t Clamp32(int64_t value) {
    // The sum is made in 64 bits and limited before the cast: 2,500,000,000 becomes 2,147,483,647
    // instead of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
} // namespace

void AbilityTable::Initialize() {
    // Every set-up starts from an empty list, also a second one in the same run (a new log-in).
    list.clear();
    for (const AbilityDataPtr& row : GameData::instance().GetAbilityDataList()) {
        auto status = std::make_shared<AbilityUpgradeStatus>();
        status->data = row;
        list.push_back(std::move(status));
    }
    UpdateAll();
}

void AbilityTable::UpdateAll() {
    // Each status is overwritten in place, so pointers given out by FindUpgradeStatus see the new
    // flags. Abilities not owned keep the reset values.
    for (const StatusPtr& status : list) {
        *status = AbilityUpgradeStatus{status->data};
        if (!status->data) {
            continue;
        }
        const AbilityData& row = *status->data;
        AbilityInfoPtr owned = GameInfo::GetAbilityInfo(row.id);
        if (!owned) {
            continue;
        }
        // Grade 2 allows upgrades up to level 10: level 9 passes, level 10 needs a higher grade
        // first.
        status->isUpgradeableLevel = owned->level < owned->grade * 5;
        status->isUpgradeableGrade = owned->grade < 5;
        status->isAbundanceGold =
            GameInfo::GetCurrencyCount(CurrencyType::Gold) >= GetPrice(row.id, owned->level);
        status->isAbundanceCombinableItem =
            GameInfo::GetCombinableCount(row.combinableId) >= row.combinableCount;
        status->isAbundanceAbilityItem =
            GameInfo::GetAbilityCount(row.id) >= GetAbilityPrice(row.id, owned->grade);
        status->isExist = true;
    }
}

AbilityTable::StatusPtr AbilityTable::FindUpgradeStatus(int32_t id) {
    for (const StatusPtr& status : list) {
        if (status->data && status->data->id == id) {
            return status;
        }
    }
    return nullptr;
}

// Linear in the current level: base 100 and step 20 give 160 at level 3. An unknown id costs 0.
int32_t AbilityTable::GetPrice(int32_t id, int32_t level) {
    AbilityDataPtr row = GameData::instance().GetAbilityData(id);
    return row ? Clamp32(static_cast<int64_t>(row->basePrice) +
                         static_cast<int64_t>(row->upgradePrice) * level)
               : 0;
}

int32_t AbilityTable::GetAbilityPrice(int32_t id, int32_t grade) {
    AbilityDataPtr row = GameData::instance().GetAbilityData(id);
    return row ? Clamp32(static_cast<int64_t>(row->gradeValue) +
                         static_cast<int64_t>(grade) * row->gradeUpValue)
               : 0;
}

bool AbilityTable::isUpgradeable() {
    for (const StatusPtr& status : list) {
        if (status->isUpgradeLevel() || status->isUpgradeGrade()) {
            return true;
        }
    }
    return false;
}

} // namespace qorn
