// The missions screen's tabs and rows and their claims.

#include "MetaScreenFixture.h"

#include "meta/MissionSystem.h"
#include "screens/ScreenItemSlots.h"
#include "screens/UIMissionScreens.h"
#include "state/GameInfo.h"
#include "ui/UtilityLookup.h"

namespace qorn::test {
namespace {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

// Each test seeds its own missions, opens the panel and reads back the rows it shows. A mission
// has two halves that meet by id: the design row in tables, with goal and rewards, and the
// player's progress in the lists of MissionSystem. Both halves are needed for a full row; the
// achievement test leaves the design half out for id 8 to see what the panel does then. Seeding
// comes before Open, and a later change to the progress needs a broadcast to reach the panel.
class MissionScreensTest : public MetaScreenTest {
protected:
    // Files the same row under its id and under its complete type. The experience of 20 and the
    // substitute gold of 70 are fixed, so a test can tell from the number which of the two a row
    // shows.
    std::shared_ptr<MissionData> AddMissionRow(int32_t id, MissionType type, CompleteType kind, int32_t goal,
                                               int32_t gold = 0) {
        auto row = std::make_shared<MissionData>();
        row->id = id;
        row->missionType = type;
        row->completeType = kind;
        row->completeValue = goal;
        row->rewardExp = 20;
        row->supersedeGold = 70;
        // With gold at 0 the first reward item stays null and the mission offers experience alone.
        if (gold > 0)
            row->rewardItems[0] = std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, gold);
        tables->missionDatas.TryAdd(id, row);
        tables->missionDatasByType.GetOrAdd(kind).push_back(row);
        return row;
    }
    // The returned pointer shares the entry held by MissionSystem, so writing to it changes the
    // live progress.
    std::shared_ptr<MissionInfo> AddMission(int32_t id, MissionType type, int32_t value) {
        auto info = std::make_shared<MissionInfo>();
        info->id = id;
        info->missionType = type;
        info->value = value;
        MissionSystem::Instance().missionList->push_back(info);
        return info;
    }
    // Numbers the phases from 1 in the order of the goals: {1005, 1010} gives phase 1 the goal
    // 1005 and phase 2 the goal 1010. Each phase pays 5 cubes, and both tables share the one
    // vector of phases.
    void AddAchievementRows(int32_t id, CompleteType kind, std::initializer_list<int32_t> goals) {
        auto phases = std::make_shared<std::vector<AchievementDataPtr>>();
        int32_t phase = 1;
        for (int32_t goal : goals) {
            auto row = std::make_shared<AchievementData>();
            row->id = id;
            row->completeType = kind;
            row->phase = phase++;
            row->completeValue = goal;
            row->rewardItems[0] = std::make_shared<const ItemData>(ItemType::Currency, kCubeItemId, 0, 5);
            phases->push_back(row);
        }
        tables->achievementDatas.TryAdd(id, phases);
        tables->achievementDatasByType.TryAdd(kind, phases);
    }
    // Hands back the entry that sits in the achievement list, which lets a test raise the value or
    // read the phase while the panel is open.
    std::shared_ptr<AchievementInfo> AddAchievement(int32_t id, CompleteType kind, int32_t value,
                                                    int32_t phase = 1) {
        auto info = std::make_shared<AchievementInfo>();
        info->id = id;
        info->completeType = kind;
        info->value = value;
        info->phase = phase;
        MissionSystem::Instance().achievementList->push_back(info);
        return info;
    }
    // Steps two frames after showing, so the rows are read only once the panel has been through
    // them.
    UIPanelMission* Open() {
        ui->ShowPanel(UIPanelMission::kName);
        Frames(2);
        return Panel<UIPanelMission>(UIPanelMission::kName);
    }
    template <class Row>
    static std::vector<Row*> ShownRows(const std::vector<engine::Handle<Row>>& rows) {
        // Keeps the order of the list and skips dead handles and switched-off rows. The list
        // itself can be longer than the result, because rows left over from a fuller tab stay in
        // it inactive.
        std::vector<Row*> shown;
        for (const auto& row : rows) {
            if (row && row->gameObject().activeSelf())
                shown.push_back(row.Get());
        }
        return shown;
    }
};

// One daily mission is past its goal (5 of 3), one is short of it (4 of 10), and a weekly one must
// stay off the daily tab.
TEST_F(MissionScreensTest, DailyTabShowsProgressAndAClaimPaysOnceAndRebuildsTheTab) {
    AddMissionRow(1001, MissionType::Daily, CompleteType::PVEClearCount, 3, 400);
    AddMissionRow(1002, MissionType::Daily, CompleteType::MonsterKillCount, 10);
    AddMissionRow(2001, MissionType::Weekly, CompleteType::MonsterKillCount, 10);
    AddMission(1001, MissionType::Daily, 5);
    AddMission(1002, MissionType::Daily, 4);
    AddMission(2001, MissionType::Weekly, 0);

    UIPanelMission* panel = Open();
    std::vector<UIButtonMission*> rows = ShownRows(panel->buttonMissionList);
    ASSERT_EQ(rows.size(), 2u) << "the daily tab is on at first";
    EXPECT_EQ(rows[0]->title->text(), Text("repeatmission_1001"));
    EXPECT_EQ(rows[0]->labelProgress->text(), TextFormat("gagebar", 3, 3))
        << "the goal, not the value past it";
    EXPECT_FLOAT_EQ(rows[0]->progress->value(), 1.0f);
    EXPECT_TRUE(Shown(rows[0]->rewardButton.Get()));
    EXPECT_EQ(rows[1]->labelProgress->text(), TextFormat("gagebar", 4, 10));
    EXPECT_FALSE(Shown(rows[1]->rewardButton.Get()));
    // Slot 0 holds the experience, so the reward items start at slot 1: the 400 gold is
    // rewardItems[0] but is read from rewards[1].
    EXPECT_EQ(ItemSlots::IconName(rows[0]->rewards[0]), "icon_exp_point");
    EXPECT_EQ(ItemSlots::CountText(rows[0]->rewards[1]), "400");
    EXPECT_FALSE(rows[0]->rewards[2]->activeSelf()) << "one reward item only";
    // The mark of the daily tab is lit by the claimable mission 1001; the weekly tab has only 0 of
    // 10 and stays dark.
    EXPECT_TRUE(Shown(panel->spriteUps[0].Get()));
    EXPECT_FALSE(Shown(panel->spriteUps[1].Get()));

    Tap(*Child(rows[0], "Button Reward"));
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 400);
    EXPECT_TRUE(Shown(rows[0]->clear.Get())) << "the tab was rebuilt after the claim";
    EXPECT_FALSE(Shown(rows[0]->rewardButton.Get()));
    EXPECT_FALSE(Shown(panel->spriteUps[0].Get()));
    // Click calls the button's handler directly and Child finds inactive objects too, so this
    // second claim is sent although the button is hidden by now. The gold has to stay at 400 even
    // then.
    Click(Child(rows[0], "Button Reward"));
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 400) << "claimed once";

    Click(Child(panel, "Tab Weekly"));
    // One weekly row is on show, while the list still holds the two rows made for the daily tab.
    ASSERT_EQ(ShownRows(panel->buttonMissionList).size(), 1u);
    EXPECT_EQ(panel->buttonMissionList.size(), 2u) << "rows are reused across tabs";
}

TEST_F(MissionScreensTest, PassMissionCountsItsDaysAndTopLevelShowsGoldForExperience) {
    AddMissionRow(3001, MissionType::Daily, CompleteType::BuyWeeklyFlat, 1);
    AddMission(3001, MissionType::Daily, 0);
    // The end lies 77 hours past the fixture's fixed clock. The title is formatted with 3, so the
    // 5 hours over the three full days do not count as another day.
    PurchaseManager::Instance().weeklyFlatEndTime = screenNow + std::chrono::hours(3 * 24 + 5);
    // Set before the panel opens, as the row picks its first reward from the level: here the gold
    // icon with the 70 from supersedeGold instead of the 20 experience.
    GameInfo::level = 999;
    UIPanelMission* panel = Open();
    // at() throws when no row is on show, which ends the test here instead of reading past the
    // end.
    UIButtonMission* row = ShownRows(panel->buttonMissionList).at(0);
    EXPECT_EQ(row->title->text(), TextFormat("repeatmission_3001_1", 3));
    EXPECT_TRUE(Shown(row->storeButton.Get())) << "not yet collected today";
    EXPECT_TRUE(Shown(row->waitforReward.Get()));
    EXPECT_EQ(row->labelProgress->text(), TextFormat("gagebar", 0, 1));
    EXPECT_EQ(ItemSlots::IconName(row->rewards[0]), Utility::GetCurrencyIcon(CurrencyType::Gold));
    EXPECT_EQ(ItemSlots::CountText(row->rewards[0]), "70");
}

TEST_F(MissionScreensTest, AchievementRowsClaimPhasesAndSurviveAMissingRow) {
    AddAchievementRows(7, CompleteType::StageClear, {1005, 1010});
    // For a stage goal the value is compared as a whole: 1003 against 1005 reads as 0 of 1, not as
    // 1003 of 1005.
    auto stage = AddAchievement(7, CompleteType::StageClear, 1003);
    AddAchievement(8, CompleteType::MonsterKillCount, 4); // no design rows
    // A phase reads by its own text, not by its key.
    ASSERT_TRUE(engine::Localization::Main().Load(
        "KEY,English\nachievements_name_8_1,Defeat monsters\nachievements_name_7_2,Clear dungeon 1010\n"));
    UIPanelMission* panel = Open();
    Click(Child(panel, "Tab Achievement"));
    std::vector<UIButtonAchievement*> rows = ShownRows(panel->buttonAchievementList);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->labelProgress->text(), TextFormat("gagebar", 0, 1)) << "a stage is cleared or not";
    EXPECT_FALSE(Shown(rows[0]->rewardButton.Get()));
    // Without design rows the title still resolves from id and phase (achievements_name_8_1),
    // while the reward button and its progress stay hidden.
    EXPECT_EQ(rows[1]->title->text(), "Defeat monsters");
    EXPECT_FALSE(Shown(rows[1]->rewardButton.Get()));
    EXPECT_FALSE(Shown(rows[1]->rewardProgress.Get()));

    // Reaches the goal of phase 1 through the shared entry. The broadcast makes the open panel
    // read it again, and the checks follow without a frame in between.
    stage->value = 1005;
    engine::EventBus::Global().Broadcast<>("UpdateMissionPanel");
    EXPECT_TRUE(Shown(rows[0]->rewardButton.Get()));
    Click(Child(rows[0], "Button Reward"));
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 5);
    // The claim moves the entry on to phase 2, whose goal of 1010 is above the value of 1005, so
    // the title changes and the button goes away again.
    EXPECT_EQ(stage->phase, 2);
    EXPECT_EQ(rows[0]->title->text(), "Clear dungeon 1010");
    EXPECT_FALSE(Shown(rows[0]->rewardButton.Get())) << "the next phase is not reached yet";
}

} // namespace
} // namespace qorn::test
