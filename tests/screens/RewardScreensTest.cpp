// The daily reward calendar (also as the entry pop-up chain shows it) and the free reward button and
// list.

#include "MetaScreenFixture.h"

#include "engine/core/Sequence.h"
#include "meta/ActionManager.h"
#include "meta/DailyRewardSystem.h"
#include "meta/FreeRewardSystem.h"
#include "screens/ScreenItemSlots.h"
#include "screens/UIRewardScreens.h"
#include "screens/UIRewardWidgets.h"
#include "screens/UIStoreScreens.h"
#include "state/GameInfo.h"
#include "ui/UtilityLookup.h"

namespace qorn::test {
namespace {

using UtilityLookup::TextFormat;

// Runs a step sequence to its end.
class SequenceHost : public engine::Component {};

// The fixture fills the two reward systems by hand and moves time through screenNow, so countdowns
// and claims need no real waiting. The tests then follow a reward from its system to the widget
// that shows it, through the tap or the advert, and on to the player's currency. The systems are
// shared instances that outlive a test, which is why TearDown puts them back.
class RewardScreensTest : public MetaScreenTest {
protected:
    void TearDown() override {
        DailyRewardSystem::Instance().ResetInfo();
        FreeRewardSystem& free = FreeRewardSystem::Instance();
        free.ResetInfo();
        // SetupFree appends to this list, so a fresh one keeps the phases of one test from piling
        // up in the next.
        free.infoList = MakeRecordList<FreeRewardInfo>();
        free.endTime = kMinDateTime;
        MetaScreenTest::TearDown();
    }
    // Nine days of gold, 10 to 90; today's reward is ready and three days are already taken.
    static void SetupDaily() {
        DailyRewardSystem& daily = DailyRewardSystem::Instance();
        daily.itemDataList.clear();
        for (int i = 1; i <= 9; ++i)
            daily.itemDataList.push_back(
                std::make_shared<ItemData>(ItemType::Currency, kGoldItemId, 0, 10 * i));
        // The index counts from 0, so 3 means the fourth day, whose reward is 10 * 4 = 40 gold.
        // The days at 0, 1 and 2 are the ones already taken.
        daily.currentRewardIndex = 3;
        daily.nextResetTime = screenNow - std::chrono::hours(1);
    }
    // Three phases of 60 s each with 5, 6 and 7 cubes; the first runs from now.
    void SetupFree() {
        FreeRewardSystem& free = FreeRewardSystem::Instance();
        // Each phase needs both a template row and a progress record, and the two are matched by
        // the same phase number.
        for (int phase = 1; phase <= 3; ++phase) {
            auto row = std::make_shared<FreeRewardData>();
            row->phase = phase;
            row->time = 60.0f;
            row->item = std::make_shared<const ItemData>(ItemType::Currency, kCubeItemId, 0, 4 + phase);
            tables->freeRewardDatas.TryAdd(phase, row);
            auto info = std::make_shared<FreeRewardInfo>();
            info->phase = phase;
            free.infoList->push_back(info);
        }
        // The phase is chosen once all rows and records are in place, and then Update runs with
        // the test's clock so that the countdown starts from screenNow.
        free.currentPhase = 1;
        free.ChangeCurrent();
        free.Update(screenNow);
    }
};

TEST_F(RewardScreensTest, EntryChainWaitsForTheCalendarWhichClaimsTodayAndExitsOnce) {
    SetupDaily();
    GameInfo::showDailyRewardPopup = false;
    GameInfo::showCashPackage = true;
    bool chainDone = false;
    auto& host = engine::GameObject::Create("Chain").AddComponent<SequenceHost>();
    // The flag is passed as a parameter and not captured. The lambda object is a temporary that is
    // gone when the sequence resumes, and its captures would go with it, while parameters are kept
    // in the coroutine's own frame. The reference stays valid because chainDone lives until the
    // end of the test.
    host.StartCoroutine([](bool& done) -> engine::Sequence {
        co_await ActionManager::Instance().EntryPopupChain();
        done = true;
    }(chainDone));
    Frames(2);
    auto* panel = Panel<UIPanelDailyReward>(UIPanelDailyReward::kName);
    ASSERT_TRUE(panel && Active(UIPanelDailyReward::kName));
    ASSERT_EQ(panel->buttonList.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        UIButtonDailyReward* day = panel->buttonList[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(day->label_day_->text(), TextFormat("time_day", i + 1));
        // A closed mark belongs to the days before today's index, and the highlight to that index
        // alone.
        EXPECT_EQ(day->object_close_->activeSelf(), i < 3) << i;
        EXPECT_EQ(day->object_highlight_->activeSelf(), i == 3) << i;
    }
    EXPECT_EQ(ItemSlots::CountText(panel->buttonList[3]->button_item_), "40");
    EXPECT_TRUE(panel->buttonReward->activeSelf());
    EXPECT_FALSE(panel->buttonClose->activeSelf());

    int exits = 0;
    panel->onExit = [&] {
        ++exits;
    };
    Frames(20);
    Tap(*panel->buttonReward.Get());
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 40);
    EXPECT_TRUE(Active(UIPanelRewardPopup::kName));
    EXPECT_TRUE(Active(UIPanelDailyReward::kName)) << "the reward pop-up shows over the calendar";
    // The claim does not end the wait: the chain goes on after the calendar itself has closed.
    EXPECT_FALSE(chainDone);
    EXPECT_FALSE(panel->buttonReward->activeSelf()) << "claimed: the close button replaces it";
    EXPECT_TRUE(panel->buttonClose->activeSelf());
    for (const auto& day : panel->buttonList)
        EXPECT_FALSE(day->object_highlight_->activeSelf());

    // The back key closes the pop-up, then the calendar; the exit runs once and the chain goes on
    // past the special package, which has nothing to offer.
    ui->Escape();
    Frames(20);
    ui->Escape();
    Frames(20);
    EXPECT_FALSE(Active(UIPanelDailyReward::kName));
    EXPECT_EQ(exits, 1);
    Frames(5);
    EXPECT_TRUE(chainDone);
    // The reward button is hidden by now, so this presses it a second time to show that the claim
    // itself refuses, and the gold stays at 40.
    Click(panel->buttonReward.Get());
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 40) << "today's reward is taken";
}

TEST_F(RewardScreensTest, FreeRewardButtonCountsDownThenClaimsAfterTheVideo) {
    SetupFree();
    StartAdverts();
    ui->ShowPanel(UIPanelItemStore::kName);
    Frames(2);
    auto* button =
        Panel<UIPanelItemStore>(UIPanelItemStore::kName)->GetComponentInChildren<UIButtonFreeReward>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentPhase, 1);
    EXPECT_EQ(button->labelRemainTime->text(), Utility::ConvertTimeScore(60, true));
    EXPECT_TRUE(button->remainTimeObj->activeSelf());
    EXPECT_FALSE(button->buttonRewardObj->activeSelf());
    EXPECT_EQ(ItemSlots::CountText(button->buttonItem), "5");

    // 61 seconds go one second past the phase's 60, so the countdown is over and the claim button
    // takes its place.
    screenNow += std::chrono::seconds(61);
    FreeRewardSystem::Instance().Update(screenNow);
    Frames();
    EXPECT_FALSE(button->remainTimeObj->activeSelf()) << "switched within one frame";
    EXPECT_TRUE(button->buttonRewardObj->activeSelf());

    Click(button->buttonRewardObj.Get());
    // The advert view is stepped by hand to bring the video to its result before the cubes are
    // read.
    AdvertisementView::Instance().Step(10);
    AdvertisementView::Instance().Step(0);
    Frames();
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 5);
    EXPECT_TRUE(Active(UIPanelRewardPopup::kName));
    // The button moves on to the second phase after this further update, and then shows that
    // phase's 4 + 2 = 6 cubes.
    FreeRewardSystem::Instance().Update(screenNow);
    Frames();
    EXPECT_EQ(button->currentPhase, 2) << "the next phase runs";
    EXPECT_EQ(ItemSlots::CountText(button->buttonItem), "6");
    ui->HidePanel(UIPanelRewardPopup::kName, true);
    // This clicks the widget's own object and not the claim button inside it, which leads to the
    // list of phases.
    Click(&button->gameObject());
    EXPECT_TRUE(Active(UIPanelFreeReward::kName)) << "the button opens the list of phases";
}

TEST_F(RewardScreensTest, FreeRewardListShowsTimeAndClaimOnlyOnTheCurrentPhase) {
    SetupFree();
    FreeRewardSystem& free = FreeRewardSystem::Instance();
    // The state is set by hand: the first phase is finished and claimed and the second is running.
    // current and currentPhase must agree, so record 1 goes with phase 2.
    free.infoList->at(0)->isClear = free.infoList->at(0)->isReward = true;
    free.current = free.infoList->at(1);
    free.currentPhase = 2;
    ui->ShowPanel(UIPanelFreeReward::kName);
    Frames();
    auto* panel = Panel<UIPanelFreeReward>(UIPanelFreeReward::kName);
    ASSERT_EQ(panel->buttonList.size(), 3u);
    struct Case {
        bool lock, remain, claim;
    };
    // In order: the claimed phase is locked, the running one shows its time, and the coming one
    // shows none of the three. No row offers a claim while the time still runs.
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        UIButtonFreeRewardState* row = panel->buttonList[i].Get();
        EXPECT_EQ(row->labelTitle->text(), TextFormat("free_reward_sequence", static_cast<int>(i) + 1));
        EXPECT_EQ(row->lockObj->activeSelf(), cases[i].lock) << i;
        EXPECT_EQ(row->remainTimeObj->activeSelf(), cases[i].remain) << i;
        EXPECT_EQ(row->buttonRewardObj->activeSelf(), cases[i].claim) << i;
    }
    screenNow += std::chrono::seconds(15);
    free.Update(screenNow);
    Frames();
    // The bar fills with the time that has passed, 15 of 60 seconds, so it reads 0.25 and not the
    // 0.75 that remain.
    EXPECT_FLOAT_EQ(panel->buttonList[1]->progressRemainTime->value(), 0.25f);
}

} // namespace
} // namespace qorn::test
