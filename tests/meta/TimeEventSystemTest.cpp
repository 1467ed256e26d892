#include "meta/TimeEventSystem.h"
#include "MetaFixture.h"
#include "meta/PurchaseManager.h"
#include "meta/Rechargeable.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using test::At;

class TimeEventSystemTest : public test::MetaTest {
protected:
    void TearDown() override {
        timers.ResetInfo();
        MetaTest::TearDown();
    }
    TimeEventSystem& timers = TimeEventSystem::Instance();
    MissionSystem& missions = MissionSystem::Instance();
    PurchaseManager& store = PurchaseManager::Instance();
};

TEST_F(TimeEventSystemTest, FlatPassMissionIsRaisedAgainAfterEachDailyReset) {
    AddMission(9, MissionType::Daily, CompleteType::BuyWeeklyFlat, 1);
    AddMission(10, MissionType::Daily, CompleteType::BuyMonthFlat, 1);
    LoadMissions(At("2026-12-23 10:00:00"));
    store.weeklyFlatEndTime = At("2026-12-30 10:00:00");
    store.monthFlatEndTime = At("2026-12-23 09:00:00"); // ended while the app was closed

    timers.Tick(At("2026-12-23 10:00:01"));
    EXPECT_EQ(Mission(9)->value, 1);
    EXPECT_EQ(Mission(10)->value, 0);
    EXPECT_EQ(store.monthFlatEndTime, kMinDateTime);
    Mission(9)->isReward = true;
    timers.Tick(At("2026-12-23 12:00:00"));
    EXPECT_TRUE(Mission(9)->isReward);
    // The day changes: the reset comes first, then the pass raises its mission in the same frame.
    timers.Tick(At("2026-12-24 00:00:01"));
    EXPECT_FALSE(Mission(9)->isReward);
    EXPECT_EQ(Mission(9)->value, 1);
    store.ResetInfo();
}

TEST_F(TimeEventSystemTest, RunsOnlyOnceStartedAndSoftRestartResetsEverySystem) {
    Rechargeable& stamina = Rechargeable::Instance();
    stamina.LoadFromAccountData();
    stamina.defaultCount = 10;
    stamina.maxChargeTime = At("2026-12-23 09:00:00");
    SetLocalClock([] { return At("2026-12-23 10:00:00"); });
    timers.Update(); // not started: nothing recharges
    EXPECT_EQ(stamina.defaultCount, 10);
    timers.Init();
    timers.Init();
    timers.Update();
    EXPECT_EQ(stamina.defaultCount, 50);

    // A restart before the timers ever started still drops every loaded state.
    timers.UnInit();
    LoadMissions(At("2026-12-23 10:00:00"));
    timers.ResetInfo();
    EXPECT_FALSE(stamina.isLoadFromAccountData());
    EXPECT_FALSE(missions.isLoadFromAccountData());
    EXPECT_EQ(stamina.defaultCount, 0);
    EXPECT_FALSE(timers.isInit());
}

} // namespace
} // namespace qorn
