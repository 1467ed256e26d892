/*
 * Checks that the alarm flags are worked out anew from the player state by a direct update or by a
 * watched event on the global bus, and that they keep their old values in between. The flags and
 * the listener are static, so the teardown puts them back for the next test, which expects to
 * start from zero.
 */
#include "meta/AlarmSystem.h"
#include "MetaFixture.h"
#include "meta/DailyRewardSystem.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using Alarm = AlarmSystem::AlaramType;

class AlarmSystemTest : public test::MetaTest {
protected:
    void TearDown() override {
        AlarmSystem::RemoveListener();
        AlarmSystem::alarmFalg = 0;
        DailyRewardSystem::Instance().ResetInfo();
        MetaTest::TearDown();
    }
};

TEST_F(AlarmSystemTest, FlagsFollowThePlayerStateOnTheWatchedEvents) {
    EXPECT_EQ(AlarmSystem::alarmFalg, 0u);
    DailyRewardSystem::Instance().nextResetTime = LocalNow() + std::chrono::hours{1};
    GameInfo::newWeapon = true;
    AlarmSystem::Update();
    EXPECT_TRUE(AlarmSystem::GetAlarm(Alarm::GetNewWeapon));
    EXPECT_FALSE(AlarmSystem::GetAlarm(Alarm::DailyReward));
    EXPECT_FALSE(AlarmSystem::GetAlarm(Alarm::RewardMission | Alarm::RewardField));
    // A combined mask asks for any of its bits: the mission bit is unset, as the line above shows,
    // so the weapon bit alone answers.
    EXPECT_TRUE(AlarmSystem::GetAlarm(Alarm::RewardMission | Alarm::GetNewWeapon));

    // Ready now, but nothing changed yet: the flag waits for the next watched event.
    DailyRewardSystem::Instance().nextResetTime = kMinDateTime;
    GameInfo::newWeapon = false;
    EXPECT_FALSE(AlarmSystem::GetAlarm(Alarm::DailyReward));
    AlarmSystem::AddListener();
    AlarmSystem::AddListener();
    int alarms = 0;
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    auto id = engine::EventBus::Global().AddListener<>("UpdateAlarm", [&] { ++alarms; });
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    EXPECT_EQ(alarms, 1); // listening once, however often it was asked
    EXPECT_TRUE(AlarmSystem::GetAlarm(Alarm::DailyReward));
    EXPECT_FALSE(AlarmSystem::GetAlarm(Alarm::GetNewWeapon));
    AlarmSystem::RemoveListener();
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    EXPECT_EQ(alarms, 1);
    engine::EventBus::Global().RemoveListener(id);
}

} // namespace
} // namespace qorn
