/*
 * Adds mission rows, loads them at a fixed local time, reports progress by kind and compares the
 * values, the claim flags and the queue of completions. Progress arrives in two ways:
 * IncreaseValue adds to a counter, while UpdateValue raises it to a level reached. Update is
 * handed the time, so days and weeks pass without waiting. One test reports through the real game
 * actions and the battle hook instead of calling the system directly.
 */
#include "meta/MissionSystem.h"
#include "MetaFixture.h"
#include "battle/BattleHooks.h"
#include "meta/ActionManager.h"
#include "meta/Rechargeable.h"
#include "state/CreateSystem.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using test::At;

class MissionSystemTest : public test::MetaTest {
protected:
    // Refers to the one shared system, which the base fixture clears around each test.
    MissionSystem& missions = MissionSystem::Instance();
};

TEST_F(MissionSystemTest, WeeklyResetFollowsTheMondayOfTheWeek) {
    // 2026-12-27 is a Sunday.
    struct Case {
        const char* last;
        const char* now;
        bool weekly;
    };
    // The distance in days does not decide, the Monday does. Sunday the 27th belongs to the week
    // of the 21st and Tuesday the 29th to that of the 28th, so two days are enough for a reset,
    // while almost seven days inside one week give none.
    const Case cases[] = {
        {"2026-12-23 20:00:00", "2026-12-24 08:00:00", false}, // Wednesday to Thursday
        {"2026-12-26 20:00:00", "2026-12-28 08:00:00", true},  // Saturday to Monday
        {"2026-12-25 20:00:00", "2026-12-31 08:00:00", true},  // Friday to the Thursday after
        {"2026-12-27 20:00:00", "2026-12-29 08:00:00", true},  // Sunday to Tuesday
        {"2026-12-28 00:00:00", "2027-01-03 23:59:59", false}, // Monday to the Sunday of its week
        {"2026-12-22 10:00:00", "2026-12-31 10:00:00", true},  // more than six days after
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionSystem::IsWeeklyReset(At(c.last), At(c.now)), c.weekly) << c.last << " -> " << c.now;
    }
}

TEST_F(MissionSystemTest, NewDayResetsDailyAndOnANewWeekTheWeeklyMissions) {
    AddMission(1, MissionType::Daily, CompleteType::PVEClearCount, 3);
    AddMission(2, MissionType::Weekly, CompleteType::PVEClearCount, 30);
    LoadMissions(At("2026-12-23 20:00:00"));
    // One report feeds both missions of this kind: the daily one reaches its goal of 3, the weekly
    // one stands at 3 of 30.
    missions.IncreaseValue(CompleteType::PVEClearCount, 3);
    // Set by hand in place of a claim, to see that a new day clears the flag along with the value.
    Mission(1)->isReward = true;

    missions.Update(At("2026-12-23 23:59:59"));
    EXPECT_EQ(Mission(1)->value, 3);
    missions.Update(At("2026-12-24 00:00:00")); // Thursday: daily only
    EXPECT_EQ(Mission(1)->value, 0);
    EXPECT_FALSE(Mission(1)->isReward);
    EXPECT_EQ(Mission(2)->value, 3);
    EXPECT_EQ(missions.lastUpdateTime, At("2026-12-24 00:00:00"));
    // The 24th lies in the week of the 21st and the 28th starts the next one, so now the weekly
    // mission is emptied too.
    missions.Update(At("2026-12-28 09:00:00")); // Monday
    EXPECT_EQ(Mission(2)->value, 0);
}

TEST_F(MissionSystemTest, CountingQueuesACompletionOnce) {
    AddMission(1, MissionType::Daily, CompleteType::MonsterKillCount, 10);
    AddMission(2, MissionType::Daily, CompleteType::CharacterLevel, 5);
    // Before the load no kind is marked, so nothing counts.
    missions.IncreaseValue(CompleteType::MonsterKillCount, 8);
    LoadMissions(At("2026-12-23 10:00:00"));
    EXPECT_EQ(Mission(1)->value, 0);

    // The value runs 8, 8, 13, 18. The goal of 10 is crossed once, at 13, and that step queues the
    // mission; counting goes on beyond the goal without a second record.
    missions.IncreaseValue(CompleteType::MonsterKillCount, 8);
    missions.IncreaseValue(CompleteType::MonsterKillCount, -3); // never subtracts
    missions.IncreaseValue(CompleteType::MonsterKillCount, 5);
    missions.IncreaseValue(CompleteType::MonsterKillCount, 5);
    EXPECT_EQ(Mission(1)->value, 18);
    ASSERT_EQ(missions.clearQueue.size(), 1u);
    EXPECT_EQ(missions.clearQueue[0].mission, Mission(1));
    EXPECT_TRUE(missions.isRewardDailyMission());
    EXPECT_TRUE(missions.IsCompleteMission(CompleteType::MonsterKillCount));

    // Here the number is the level itself, not a step: 4 and then 2 leave 4.
    missions.UpdateValue(CompleteType::CharacterLevel, 4);
    missions.UpdateValue(CompleteType::CharacterLevel, 2); // a smaller raise changes nothing
    EXPECT_EQ(Mission(2)->value, 4);
    Mission(2)->isReward = true; // a claimed mission counts on but is not queued again
    missions.UpdateValue(CompleteType::CharacterLevel, 6);
    EXPECT_EQ(Mission(2)->value, 6);
    EXPECT_EQ(missions.clearQueue.size(), 1u);

    // Adding 5 would overflow a 32-bit value, so the counter stops at its maximum instead of
    // turning negative.
    Mission(1)->value = INT32_MAX - 1;
    missions.IncreaseValue(CompleteType::MonsterKillCount, 5);
    EXPECT_EQ(Mission(1)->value, INT32_MAX);
}

TEST_F(MissionSystemTest, AchievementPhasesKeepTheirCounter) {
    AddAchievement(70, CompleteType::RebornCount, {2, 5});
    LoadMissions(At("2026-12-23 10:00:00"));
    ASSERT_TRUE(Achievement(70));
    EXPECT_EQ(Achievement(70)->phase, 1);
    // Six passes both goals, 2 and 5, but only phase 1 is in force, so one record is queued.
    missions.IncreaseValue(CompleteType::RebornCount, 6);
    ASSERT_EQ(missions.clearQueue.size(), 1u);
    EXPECT_EQ(missions.clearQueue[0].achievement, Achievement(70));
    // Past the phase-2 goal already when phase 1 is claimed: claimable, not queued again.
    Achievement(70)->phase = 2;
    // From 6 to 7 no goal is crossed, as 5 was already behind, so nothing is queued although the
    // reward can be claimed.
    missions.IncreaseValue(CompleteType::RebornCount, 1);
    EXPECT_EQ(Achievement(70)->value, 7);
    EXPECT_EQ(missions.clearQueue.size(), 1u);
    EXPECT_TRUE(missions.isRewardAchievement());
    EXPECT_EQ(missions.GetAchievementCount(CompleteType::RebornCount), 7);
    // No achievement of this kind is loaded; -1 tells that apart from a counter at zero.
    EXPECT_EQ(missions.GetAchievementCount(CompleteType::LevelUp), -1);
}

TEST_F(MissionSystemTest, StageClearAchievementNeedsAClearedField) {
    AddFieldOfTen(1, 0, 1001, 0);
    AddAchievement(71, CompleteType::StageClear, {1});
    FieldTable::Initialize();
    LoadMissions(At("2026-12-23 10:00:00"));
    // The report alone is not enough: while the field is not marked as cleared, the value stays at
    // zero.
    missions.UpdateValue(CompleteType::StageClear, 1);
    EXPECT_EQ(Achievement(71)->value, 0);
    FieldTable::FindFieldInfo(1)->clear = true;
    missions.UpdateValue(CompleteType::StageClear, 1);
    EXPECT_EQ(Achievement(71)->value, 1);
}

TEST_F(MissionSystemTest, ConnectWindowsCompleteWithinTheirHours) {
    AddMission(5, MissionType::Daily, CompleteType::ConnectTime, 1214);
    struct Case {
        const char* start;
        int32_t value;
    };
    for (const Case& c : {Case{"2026-12-23 13:30:00", 1214}, Case{"2026-12-23 14:20:00", 0}}) {
        SCOPED_TRACE(c.start);
        // The list lives in the account, so a mission completed in the first case would still be
        // complete in the second.
        Common::AccountData::Instance().missionInventory.missionList->clear();
        LoadMissions(At(c.start));
        ASSERT_EQ(missions.connectList.size(), 1u); // rebuilt at every load
        missions.Update(At(c.start));
        // Being online inside the window sets the value to the goal at once: 13:30 lies within it,
        // 14:20 is too late.
        EXPECT_EQ(Mission(5)->value, c.value);
    }
    // The next day every window is valid again.
    missions.Update(At("2026-12-24 00:00:05"));
    EXPECT_TRUE(missions.connectList[0].isValid);
    // Noon is already inside the window, so the mission reset after midnight completes again.
    missions.Update(At("2026-12-24 12:00:00"));
    EXPECT_EQ(Mission(5)->value, 1214);
}

TEST_F(MissionSystemTest, RealActionsAndTheBattleFeedTheirKinds) {
    AddLevel(1, 0);
    AddFieldOfTen(1, 0, 1001, 0);
    FieldTable::Initialize();
    AddMission(1, MissionType::Daily, CompleteType::PVEClearCount, 1);
    AddMission(2, MissionType::Daily, CompleteType::MonsterKillCount, 10);
    AddMission(3, MissionType::Daily, CompleteType::TreasureBoxCount, 2);
    AddMission(4, MissionType::Daily, CompleteType::PVEPlayCount, 1);
    AddMission(6, MissionType::Daily, CompleteType::DefenceCount, 1);
    // Loaded before the actions run, since reports made earlier count for nothing.
    LoadMissions(At("2026-12-23 10:00:00"));
    Rechargeable::Instance().UpdateValue(50);

    ActionManager& actions = ActionManager::Instance();
    actions.PVEGameEnter(1001, false, {}, nullptr);
    // Treasures count by number and not by content: entries of 1 and 2 gold make 2, not 3.
    GameInfo::treasureList = {CreateSystem::CreateCurrency(kGoldItemId, 1),
                              CreateSystem::CreateCurrency(kGoldItemId, 2)};
    actions.PVEGameWin(1001, 50, 10, 1.0f, nullptr);
    EXPECT_EQ(Mission(1)->value, 1);
    EXPECT_EQ(Mission(2)->value, 10);
    EXPECT_EQ(Mission(3)->value, 2);
    EXPECT_EQ(Mission(4)->value, 1);

    // A guard entered from the idle reaches the missions through the battle's hook.
    Battle::Hooks::increaseMissionValue(CompleteType::DefenceCount, 1);
    EXPECT_EQ(Mission(6)->value, 1);
    // Each of the five missions reached its goal once, whichever way the report came in.
    EXPECT_EQ(missions.clearQueue.size(), 5u);
}

TEST_F(MissionSystemTest, ClearPopupWaitsForNotificationsAndAPanel) {
    AddMission(1, MissionType::Daily, CompleteType::PVEClearCount, 1);
    LoadMissions(At("2026-12-23 10:00:00"));
    missions.IncreaseValue(CompleteType::PVEClearCount, 1);
    // The first call runs with notifications off, the second with them on but no panel; had either
    // dropped the record, the queue would be empty.
    missions.UpdateClearNotify();
    missions.isNotifyEnable = true;
    missions.UpdateClearNotify(); // no panel can be shown here: the record stays queued
    EXPECT_EQ(missions.clearQueue.size(), 1u);
}

} // namespace
} // namespace qorn
