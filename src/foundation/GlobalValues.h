/*
 * Holds tuning numbers as compile-time constants, plus a single variable that can change while the
 * game runs. The constants need no object and no source file, but changing one means rebuilding
 * the code that includes this header. The variable is a plain float without a lock or atomic, and
 * a write to it is seen by all later readers in the process.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace qorn {

// The game's shared tuning constants, and the one process-wide rage recovery rate.
struct GlobalValues {
    static constexpr int32_t fixedAttendListCount = 28;
    // From far to near the four distances are 10, 6, 5.5 and 1. They are separate literals, so
    // changing one leaves the others where they are.
    static constexpr float battleSpawnDistance = 6.0f;
    static constexpr float alertDistance = 10.0f;
    static constexpr float battleStartDistance = 5.5f;
    static constexpr float battleDistance = 1.0f;
    static constexpr int32_t revivalCost = 50;
    static constexpr int32_t staminaChargeIntervalMinute = 6;
    static constexpr int32_t staminaDefaultMaxCount = 50;
    // The name is spelled so; a search for "challenge" does not find it.
    static constexpr float challegneScoreVariable = 3.0f;
    // Amount over interval comes to 300 / 30 = 10 a second here, and to 250 / 10 = 25 a second for
    // the champion mode pair below.
    static constexpr int32_t challengeScoreDecreaseAmount = 300;
    static constexpr int32_t challengeScoreIntervalSecond = 30;
    static constexpr int32_t challengeGradeStatusRevision = 5;
    static constexpr int32_t championModeScoreDecreaseAmount = 250;
    static constexpr int32_t championModeScoreIntervalSecond = 10;
    static constexpr int32_t championModeGradeStatusRevision = 3;
    static constexpr int32_t championModeEnterCost = 1;
    static constexpr int32_t championModeHintCost = 1000;
    static constexpr int32_t championModeResetCost = 5;
    static constexpr int32_t championModeMonsterCount = 5;
    static constexpr int32_t arenaEnterCost = 1;
    // Written as 0.75, not 75, although the name says percent.
    static constexpr float dungeonClearhpPercent = 0.75f;
    static constexpr int32_t dungeonClearTimeLimit = 90;
    static constexpr float usedConsumableExpValue = 2.0f;
    static constexpr float autoRegameTime = 5.0f;
    static constexpr float autoMovingPathMinValue = 5.0f;
    static constexpr float autoMovingPathMaxValue = 11.0f;
    static constexpr float majorStatsDecreaseAmount = 0.0f;
    static constexpr float majorStatsDecreasePercent = 0.0f;
    static constexpr float minorStatsDecreaseAmount = 200.0f;
    static constexpr float minorStatsDecreasePercent = 0.0f;
    static constexpr int32_t standardScoreValue = 180;
    static constexpr int32_t scoreWeightValue = 10;
    static constexpr int32_t advancedScoreWeightValue = 300;
    static constexpr int32_t characterMaxLevel = 999;
    static constexpr int32_t rageEnableLevel = 1;
    // Equal to rageDefaultAmount but not tied to it. At the starting recovery rate of 2000 a
    // second, 8000 takes four seconds.
    static constexpr float rageMax = 8000.0f;
    static constexpr float stanceTransStamina = -1.0f;
    static constexpr float rageDefaultAmount = 8000.0f;
    static constexpr float rebornCharacterRevision = 0.0f;
    static constexpr float rebornEquipCombinableRevision = 13.3f;
    static constexpr float rebornAbilityCombinableRevision = 13.3f;
    static constexpr float rebornGoldRevision = 0.1f;
    static constexpr int32_t possibleRebornLevel = 5;
    static constexpr float enhanceFailAdvantagePercent = 0.1f;
    static constexpr int32_t maxGradeUpValue = 10;
    static constexpr int32_t AbilityLevelUplimitValue = 5;
    static constexpr int32_t maxAbilityValueGrade = 5;
    static constexpr float advertisementViewCoolTime = 3600.0f;
    static constexpr int32_t playAdviewChance = 3;
    static constexpr int32_t productWeeklyFlatID = 95001;
    static constexpr int32_t productMonthFlatID = 95002;
    // The name is spelled so.
    static constexpr int32_t viewCashPacakgeChance = 3;
    static constexpr int32_t tutorialClearRewardId = 7;
    // This interval and the next are doubles, unlike the float times above, so arithmetic that
    // mixes them with floats is done in double.
    static constexpr double pauseSaveIntervalTime = 10.0;
    static constexpr double rankingUpdateIntervalTime = 1.0;
    // Four digits held as text, so it must be parsed before it can be compared as a number.
    static constexpr std::string_view pushRewardConditionTime1 = "1214";
    static constexpr std::string_view pushRewardConditionTime2 = "1921";
    // Both push rewards hold the same id, 8, as separate literals; changing one does not change
    // the other.
    static constexpr int32_t pushRewardID1 = 8;
    static constexpr int32_t pushRewardID2 = 8;
    static constexpr int32_t dailyRewardID = 9;

    // Rage gained per second of idling in battle, shared by every actor; a player holding passive 500
    // raises it when a battle starts, and nothing sets it back.
    static inline float rageRecoveryAmount = 2000.0f;
};

} // namespace qorn
