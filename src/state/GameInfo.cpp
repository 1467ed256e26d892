/*
 * Prepares and resets the player's state and keeps stats, exp and level in step. The values form a
 * chain: level and equipment give the stats, the stats give exp, and exp gives the level.
 * UpdateStats therefore has to run before UpdateLevel whenever equipment changes, as Setup does.
 */
#include "state/GameInfo.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "meta/MissionSystem.h"
#include "state/AbilityTable.h"
#include "state/EquipmentTable.h"
#include "state/FieldTable.h"

#include <algorithm>
#include <cstdint>

namespace qorn {

void GameInfo::Setup() {
    showDailyRewardPopup = false;
    SetupSkill();
    SetupDungeon();
    SetupChampionMode();
    UpdateStats();
    UpdateLevel();
}

void GameInfo::ResetInfo() {
    rewardItemList.clear();
    tutorialClear = false;
    userName.clear();
    level = 0;
    exp = 0;
    serialNumberCount = 0;
    equipWeapon = nullptr;
    equipAvatar = nullptr;
    equippedArmors = {};
    // The lists are emptied in place before the table drops them, so a holder of a list pointer
    // sees it empty too.
    for (auto& [type, list] : skillListTable) {
        if (list) {
            list->clear();
        }
    }
    skillListTable.clear();
    currentStats->Clear();
    AbilityTable::Clear();
    FieldTable::Clear();
    EquipmentTable::Clear();
    // A load that fails after this must not hand a new hero the previous player's items: the owned
    // lists start empty. New list objects, so the account's sections keep what they hold.
    weaponList = std::make_shared<WeaponList>();
    armorList = std::make_shared<ArmorList>();
    avatarList = std::make_shared<AvatarList>();
    combinableList = std::make_shared<CombinableList>();
    consumableList = std::make_shared<ConsumableList>();
    abilityList = std::make_shared<AbilityList>();
    currencyList.clear();
}

void GameInfo::UpdateStats() {
    // A new object replaces the old one, so a pointer kept from before still shows the earlier
    // stats.
    currentStats = std::make_shared<CharacterStats>(
        GameData::instance().CalculateStats(level, equipWeapon.get(), equipAvatar.get(), equippedArmors));
}

void GameInfo::UpdateLevel() {
    const CharacterStats& stats = *currentStats;
    // The sum is built in 64 bits and then clamped: a total of 4,000,000,000 becomes 2,147,483,647
    // instead of wrapping negative.
    int64_t sum = static_cast<int64_t>(stats.penetration) + stats.critical + stats.accuracy + stats.defence +
                  stats.criticalDefence + stats.evasion;
    exp = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    level = GameData::instance().CalculateLevel(exp);
    MissionSystem::Instance().UpdateValue(CompleteType::CharacterLevel, level);
}

int32_t GameInfo::UpdateLevelUp() {
    int32_t oldExp = exp;
    int32_t oldLevel = level;
    UpdateLevel();
    // Only a rise counts, by its size: from level 3 to 5 adds 2. The two events below go out even
    // when nothing changed, and "ChangeExp" carries the exp from before the update.
    if (level > oldLevel) {
        MissionSystem::Instance().IncreaseValue(CompleteType::LevelUp, level - oldLevel);
    }
    engine::EventBus::Global().Broadcast<>("UpdateExp");
    engine::EventBus::Global().Broadcast<int>("ChangeExp", oldExp);
    return oldLevel;
}

} // namespace qorn
