/*
 * Checks the daily, free, timed, mission and achievement rewards by the gold they leave in the
 * player's wallet. Each test puts its own rows into the tables, loads the system from them, then
 * moves the time by hand and claims. Some calls take the time as an argument while others read the
 * local clock, which the fixture points at one variable, so a test may have to set both. A free
 * reward takes a longer path than the others: the claim asks for a rewarded video, and the gold
 * comes once a successful result has been delivered.
 */
#include "MetaFixture.h"
#include "meta/ActionManager.h"
#include "meta/AdvertisementView.h"
#include "meta/DailyRewardSystem.h"
#include "meta/FreeRewardSystem.h"
#include "meta/PushSystem.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using std::chrono::minutes;
using test::At;

// The time the local clock returns during these tests. It lives outside the fixture so that the
// clock callback needs no capture, and it keeps its value from one test to the next until it is
// assigned.
DateTime clockNow;

class RewardSystemsTest : public test::MetaTest {
protected:
    // The base fixture runs first because the clock and the resets build on the state it prepares.
    void SetUp() override {
        MetaTest::SetUp();
        SetLocalClock([] { return clockNow; });
        daily.ResetInfo();
        free.ResetInfo();
    }
    // The reward singletons and the advert view outlive the test, so they are reset here before
    // the base fixture takes its own state down.
    void TearDown() override {
        daily.ResetInfo();
        free.ResetInfo();
        AdvertisementView::Instance().ResetInfo();
        MetaTest::TearDown();
    }
    // Slots count from 1 while the saved index counts from 0. Each day pays 100 times its slot, so
    // the amount granted tells which day was taken.
    void AddDays(int32_t count) {
        for (int32_t slot = 1; slot <= count; ++slot) {
            AddReward(DailyRewardSystem::kRewardListId, slot, 1,
                      ItemData(ItemType::Currency, kGoldItemId, 0, 100 * slot));
        }
    }
    // The duration is in seconds: 600 makes a phase that ends ten minutes after it starts. The
    // phase number is also the key of the row.
    void AddPhase(int32_t phase, float seconds, int32_t gold) {
        auto row = std::make_shared<FreeRewardData>();
        row->phase = phase;
        row->time = seconds;
        row->item = std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, gold);
        tables->freeRewardDatas.TryAdd(phase, row);
    }
    // Reports the video's result and then runs one update of the advert view, so a test can check
    // the outcome straight after this call.
    static void Deliver(bool success) {
        AdvertisementView& adverts = AdvertisementView::Instance();
        adverts.OnResultReceive(std::string(AdvertisementView::REWARD_VIDEO), success);
        adverts.Update();
    }

    DailyRewardSystem& daily = DailyRewardSystem::Instance();
    FreeRewardSystem& free = FreeRewardSystem::Instance();
};

TEST_F(RewardSystemsTest, DailyRewardFollowsTheCalendar) {
    AddDays(7);
    // Index 6 is the seventh and last day, which lets one claim check both the payment and the
    // wrap back to the start.
    Common::AccountData::Instance().rewardInventory.currentRewardIndex = 6;
    daily.LoadFromAccountData();
    daily.LoadFromAccountData(); // a second load rolls the days anew, not on top
    ASSERT_EQ(daily.GetCountOfItemDataList(), 7);

    clockNow = At("2026-12-23 23:59:00");
    EXPECT_TRUE(daily.isRewardable()); // a fresh account is ready at once
    int granted = 0;
    // The two callbacks share one counter. The second would count even an empty answer, so a total
    // of 1 shows that a refused claim does not call back at all.
    daily.DailyReward([&](const ItemInfoPtr& item) { granted += item ? 1 : 0; });
    daily.DailyReward([&](const ItemInfoPtr&) { ++granted; }); // not ready again until midnight
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(daily.currentIndex(), 0); // after day 7 the list starts over
    // The reset follows the calendar day, not 24 hours from the claim: claimed at 23:59, the next
    // reward is ready one minute later.
    EXPECT_EQ(daily.nextResetTime, At("2026-12-24 00:00:00"));
    // Index 6 pays slot 7, so 7 x 100 = 700.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 700);
    clockNow = At("2026-12-24 00:00:00");
    EXPECT_TRUE(daily.isRewardable());

    // A saved index past a list that became shorter starts again at day 1.
    Common::AccountData::Instance().rewardInventory.currentRewardIndex = 9;
    daily.LoadFromAccountData();
    EXPECT_EQ(daily.currentIndex(), 0);
}

TEST_F(RewardSystemsTest, FreeRewardChainClaimsThroughTheRewardedVideo) {
    AddPhase(1, 600, 10);
    AddPhase(2, 60, 20);
    clockNow = At("2026-12-23 10:00:00");
    free.LoadFromAccountData();
    ASSERT_EQ(free.GetListCount(), 2);
    EXPECT_EQ(free.endTime, At("2026-12-23 10:10:00"));
    ActionManager& actions = ActionManager::Instance();
    int granted = 0;
    // The phase is read at the moment of the call, so the same helper claims whichever phase is
    // current by then.
    auto claim = [&] {
        actions.OnFreeReward(free.current->phase, [&](const ItemInfoPtr&) { ++granted; });
    };

    claim(); // not clear yet: no advert is asked for
    Deliver(true);
    EXPECT_EQ(granted, 0);

    // The phase becomes clear at its end time exactly. Clear means it may be claimed; being
    // rewarded is a separate flag.
    free.Update(At("2026-12-23 10:10:00"));
    EXPECT_TRUE(free.Find(1)->isClear);
    claim();
    claim(); // a second tap while the video runs
    // A failed video grants nothing and leaves the phase claimable, so the player can try again
    // below.
    Deliver(false);
    EXPECT_EQ(granted, 0);
    claim();
    claim();
    // Two taps but one video result: the grant must happen once, or a quick double tap would pay
    // twice.
    Deliver(true);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 10);

    // Claimed at 10:30: the next phase's timer starts then.
    clockNow = At("2026-12-23 10:30:00");
    // Phase 2 lasts 60 seconds from this frame, giving 10:31. Counting from the end of phase 1 at
    // 10:10 would have made it clear already.
    free.Update(clockNow);
    EXPECT_EQ(free.current->phase, 2);
    EXPECT_EQ(free.endTime, At("2026-12-23 10:31:00"));

    // The last phase claimed: the chain starts over with every flag cleared.
    free.Update(At("2026-12-23 10:31:00"));
    claim();
    Deliver(true);
    clockNow = At("2026-12-23 11:00:00");
    free.Update(clockNow);
    // Phase 1 runs again for its 600 seconds from 11:00, hence the end at 11:10.
    EXPECT_EQ(free.current->phase, 1);
    EXPECT_FALSE(free.Find(1)->isReward);
    EXPECT_FALSE(free.Find(2)->isClear);
    EXPECT_EQ(free.endTime, At("2026-12-23 11:10:00"));
}

TEST_F(RewardSystemsTest, TimeWindowsGrantOncePerDayOfTheMonth) {
    AddReward(PushSystem::kRewardListId, 1, 1, ItemData(ItemType::Currency, kGoldItemId, 0, 5));
    PushSystem& push = PushSystem::Instance();
    // The list of given rewards lives in a singleton, so it is emptied first; otherwise the count
    // of three below could include entries from elsewhere.
    push.rewardList.clear();
    push.LoadFromAccountData();
    EXPECT_EQ(push.pushRewardInfo1->conditionMin, 12);
    EXPECT_EQ(push.pushRewardInfo1->conditionMax, 14);
    EXPECT_EQ(push.pushRewardInfo2->itemData->count, 5);

    struct Case {
        const char* now;
        int32_t gold; // total after the frame
    };
    // The rows run in order on one state, so each total includes the earlier gifts. The noon
    // window includes 12:00 and excludes 14:00, and the evening window keeps its own record. The
    // repeat check compares the day of the month: April 5 gives nothing because the last noon gift
    // fell on March 5, while April 6 pays again.
    const Case cases[] = {
        {"2026-03-05 11:50:00", 0},  {"2026-03-05 12:00:00", 5},  {"2026-03-05 13:30:00", 5},
        {"2026-03-05 19:00:00", 10}, {"2026-03-06 14:00:00", 10}, {"2026-04-05 12:30:00", 10},
        {"2026-04-06 12:30:00", 15},
    };
    for (const Case& c : cases) {
        push.Update(At(c.now));
        EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), c.gold) << c.now;
    }
    EXPECT_EQ(push.rewardList.size(), 3u);
    push.rewardList.clear();
    // Before the window opens the next time is today's opening; once inside it, tomorrow's.
    EXPECT_EQ(push.pushRewardInfo1->GetNextTime(At("2026-04-06 11:00:00")), At("2026-04-06 12:00:00"));
    EXPECT_EQ(push.pushRewardInfo1->GetNextTime(At("2026-04-06 12:30:00")), At("2026-04-07 12:00:00"));
    // A gift never given blocks no day: the "never" date falls on a 1st, yet a first gift on the 1st
    // of a month is given.
    push.pushRewardInfo1->lastRewardTime = kMinDateTime;
    push.Update(At("2026-05-01 12:10:00"));
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 20);
}

TEST_F(RewardSystemsTest, MissionAndAchievementClaimsGrantOnce) {
    AddMission(1, MissionType::Daily, CompleteType::PVEClearCount, 2);
    // The tables hand out read-only rows. The test removes the const to add a reward, and does so
    // before the missions are loaded from these rows.
    auto row = std::const_pointer_cast<MissionData>(tables->GetMissionData(1));
    row->rewardItems[0] = std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, 50);
    AddAchievement(70, CompleteType::RebornCount, {1, 2, 3});
    for (const auto& phase : *tables->GetAchievementDataList(70)) {
        std::const_pointer_cast<AchievementData>(phase)->rewardItems[0] =
            std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, 1);
    }
    LoadMissions(At("2026-12-23 10:00:00"));
    ActionManager& actions = ActionManager::Instance();
    MissionSystem& missions = MissionSystem::Instance();
    int answered = 0;

    actions.RewardMission(Mission(1), [&] { ++answered; }); // not complete yet
    missions.IncreaseValue(CompleteType::PVEClearCount, 2);
    actions.RewardMission(Mission(1), [&] { ++answered; });
    actions.RewardMission(Mission(1), [&] { ++answered; });
    // All three calls answer, including the early claim and the repeated one. The callback
    // therefore means the request was handled, not that something was paid; the gold below shows
    // the single payment.
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 50);
    EXPECT_EQ(missions.GetReportedValue(CompleteType::DailyMissionClearCount), 1);

    // Four claims against three phases of 1 gold each. The last finds the achievement finished and
    // adds nothing, so the total is 50 + 3 = 53. The claim also accepts an empty callback.
    for (int claim = 0; claim < 4; ++claim) {
        actions.RewardAchievement(Achievement(70), nullptr);
    }
    EXPECT_EQ(Achievement(70)->phase, 3);
    EXPECT_TRUE(Achievement(70)->isReward);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 53);
}

} // namespace
} // namespace qorn
