// The ranking panel offline: summaries with no rank, empty ranked lists, and the season reward tables
// from the design data; and the season result panel.

#include "MetaScreenFixture.h"

#include "screens/ScreenItemSlots.h"
#include "screens/UIRankingScreens.h"
#include "ui/UtilityLookup.h"

namespace qorn::test {
namespace {

using UtilityLookup::Text;

// Fills the reward tables by rank type and reads the rows the panel makes of them. The tests work
// without a server, so ranks appear only where a test passes them in itself.
class RankingScreensTest : public MetaScreenTest {
protected:
    // Each row pays gold as its first reward and as many cubes as its grade as its second, so the
    // cube count tells which grade a widget shows. Rows keep the order in which they are added.
    void AddRankReward(RankType type, int32_t grade, int32_t condition, int32_t gold) {
        auto row = std::make_shared<RankRewardData>();
        row->rankType = type;
        row->grade = grade;
        row->textKey = "rank_grade_" + std::to_string(grade);
        row->conditionType = RankConditionType::Ranking;
        row->conditionValue = condition;
        row->rewardItems[0] = std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, gold);
        row->rewardItems[1] = std::make_shared<const ItemData>(ItemType::Currency, kCubeItemId, 0, grade);
        tables->rankRewardDatas.GetOrAdd(type).push_back(row);
    }
    // The filled rows of a list on show, in order.
    template <class Row>
    static std::vector<Row*> Rows(UIWrapContentExtension* wrap) {
        std::vector<Row*> rows;
        // A list that is missing or hidden by a parent gives no rows, so a closed list and an
        // empty one look the same to the caller.
        if (!wrap || !wrap->gameObject().activeInHierarchy())
            return rows;
        for (engine::Transform* child : wrap->transform().children()) {
            // Spare children that the list has switched off are left out. The active ones must
            // carry a Row component, since the sort below reads their positions.
            if (child->gameObject().activeSelf())
                rows.push_back(child->gameObject().GetComponent<Row>());
        }
        // Sorts by height, highest first, because the order of the children need not be the order
        // on screen.
        std::sort(rows.begin(), rows.end(), [](Row* a, Row* b) {
            return a->transform().localPosition().y > b->transform().localPosition().y;
        });
        return rows;
    }
};

TEST_F(RankingScreensTest, OfflineThePanelShowsNoRanksAndTheAreaRewardTable) {
    // Two rows for Type1 and one for Type2, so the number of rows on show already tells which
    // table was chosen.
    AddRankReward(RankType::Type1, 1, 1, 1000);
    AddRankReward(RankType::Type1, 2, 10, 500);
    AddRankReward(RankType::Type2, 1, 1, 300);
    ui->ShowPanel(UIPanelRankingStatus::kName);
    Frames(3);
    auto* panel = Panel<UIPanelRankingStatus>(UIPanelRankingStatus::kName);
    ASSERT_NE(panel, nullptr);
    for (const auto& info : panel->ranking_infos_) {
        // With no server data each summary reads as rank 0 with percent 0, has an empty score and
        // shows no grade.
        EXPECT_EQ(info->label_rank_->text(), Utility::GetRankAndPercentText(0, 0));
        EXPECT_TRUE(info->label_score_->text().empty());
        EXPECT_FALSE(Shown(&info->ranking_grade_->label_grade_->gameObject()));
    }
    EXPECT_EQ(panel->ranking_infos_[1]->label_title_->text(), Text("type2_ranking"));
    EXPECT_FALSE(Shown(&panel->label_season_remain_time_->gameObject()));
    EXPECT_FALSE(Shown(panel->button_prev_season_info_.Get()));

    // The first showing chose the area record's reward table.
    EXPECT_FALSE(panel->isRanking);
    std::vector<UIButtonRankReward*> rows = Rows<UIButtonRankReward>(panel->wrap_content_reward_.Get());
    ASSERT_EQ(rows.size(), 2u);
    // The top row is grade 1 with the condition value 1 and 1000 gold; the second row's other slot
    // holds the 2 cubes of grade 2.
    EXPECT_EQ(rows[0]->label_rank_->text(), Utility::GetRankConditionName(RankConditionType::Ranking, 1));
    EXPECT_EQ(rows[0]->ranking_grade_->label_grade_->text(), Text("rank_grade_1"));
    EXPECT_EQ(ItemSlots::CountText(rows[0]->buttonList[0]), "1000");
    EXPECT_EQ(ItemSlots::CountText(rows[1]->buttonList[1]), "2");

    Click(Child(panel, "Tab Ranking Challenge"));
    // The ranking tab hides the reward list, and with nobody ranked its own list stays hidden as
    // well, so neither scroll view is visible.
    EXPECT_FALSE(Shown(&panel->scroll_view_ranking_->gameObject())) << "no ranked list offline";
    EXPECT_FALSE(Shown(&panel->scroll_view_reward_->gameObject()));
    Click(Child(panel, "Tab Reward Challenge"));
    Frames(2);
    EXPECT_EQ(panel->current_rank_type_, RankType::Type2);
    // One row is left after two before, so the list was rebuilt from the Type2 table and the extra
    // row switched off.
    EXPECT_EQ(Rows<UIButtonRankReward>(panel->wrap_content_reward_.Get()).size(), 1u);

    // Shown again, it keeps the list it had.
    ui->HidePanel(UIPanelRankingStatus::kName, true);
    ui->ShowPanel(UIPanelRankingStatus::kName);
    Frames(2);
    EXPECT_EQ(panel->current_rank_type_, RankType::Type2);
    EXPECT_FALSE(panel->isRanking);
}

TEST_F(RankingScreensTest, SeasonResultShowsTheStandingsAndHidesItsRewardWithoutOne) {
    // A single grade that reaches down to place 10, so the rank of 3 used below falls into it.
    AddRankReward(RankType::Type1, 1, 10, 100);
    ui->ShowPanel(UIPanelSeasonResult::kName);
    auto* panel = Panel<UIPanelSeasonResult>(UIPanelSeasonResult::kName);
    ASSERT_NE(panel, nullptr);
    // Checked before Setup, while the panel has no reward to hand out.
    EXPECT_FALSE(Shown(panel->button_reward_.Get()));
    // The first entry has a rank, the second has none. The summaries follow the types, so
    // ranking_infos_[0] shows rank 3 with 40 and takes grade 1 from the reward row, as 3 is within
    // 10.
    const std::vector<RankData> standings = {{RankType::Type1, 3, 40, 0}, {RankType::Type2, 0, 0, 0}};
    panel->Setup(&standings);
    EXPECT_EQ(panel->ranking_infos_[0]->label_rank_->text(), Utility::GetRankAndPercentText(3, 40));
    EXPECT_EQ(panel->ranking_infos_[0]->ranking_grade_->label_grade_->text(), Text("rank_grade_1"));
    Click(Child(panel, "Button Back"));
    // Closing by the button takes time, unlike HidePanel with true, so the panel is checked only
    // after 20 frames.
    Frames(20);
    EXPECT_FALSE(Active(UIPanelSeasonResult::kName));
}

} // namespace
} // namespace qorn::test
