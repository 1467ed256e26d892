// The mode selection, the champion list and the champion entry over the shipped champions: offline
// ranks, the paid redraw and hints, and the fight's entry.

#include "ModeScreenFixture.h"

#include "screens/DungeonEntry.h"
#include "screens/ModeSelect.h"
#include "screens/UIRewardWidgets.h"
#include "ui/UIColorSetting.h"

namespace qorn::test {
namespace {

// Works on the champions drawn from the shipped content. Tests take the ids from championModeInfo
// instead of naming them, so they do not depend on which champions were drawn.
class ModeSelectTest : public ModeScreenTest {
protected:
    void SetUp() override {
        ModeScreenTest::SetUp();
        // Fills the champion list that the tests index into. It comes after the base SetUp, which
        // loads the content and resets the player state.
        GameInfo::championModeInfo->Verificate(UIPanelSelectChampion::kChampionCount);
    }
    // A copy of the ids, so a snapshot taken before a redraw keeps its values.
    static std::vector<int32_t> ChampionIds() {
        std::vector<int32_t> ids;
        for (const auto& info : GameInfo::championModeInfo->championList)
            ids.push_back(info->monsterID);
        return ids;
    }
    // Goes through the list and a touch on its widget, so the entry panel gets its champion from
    // the list's own handler and not from the test. The null check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    UIPanelChampionModeEnter* OpenChampion(int index) {
        auto* list = Show<UIPanelSelectChampion>(UIPanelSelectChampion::kName);
        EXPECT_NE(list, nullptr);
        Tap(&list->champion_list_[static_cast<std::size_t>(index)]->gameObject());
        Frames(2);
        return ui->FindPanel<UIPanelChampionModeEnter>(UIPanelChampionModeEnter::kName);
    }
};

TEST_F(ModeSelectTest, BothModesShowTheirOfflineRankAndBestScoreAndLeadToTheirScreens) {
    // Two different scores, set before the panel is shown, tell the modes apart: 4200 has to
    // appear on the first and 17 on the second.
    GameInfo::challengeClearInfo->score = 4200;
    GameInfo::championModeInfo->score = 17;
    auto* modes = Show<UIPanelSelectMode>(UIPanelSelectMode::kName);
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->mode_info_list_.size(), 2u);
    UIChallengeModeInfo& infinite = *modes->mode_info_list_[0];
    UIChallengeModeInfo& champion = *modes->mode_info_list_[1];
    EXPECT_EQ(infinite.label_title_->text(), "Infinite Arena");
    EXPECT_EQ(champion.label_title_->text(), "Champion Challenge");
    EXPECT_EQ(infinite.label_score_->text(), "4200");
    EXPECT_EQ(champion.label_score_->text(), "17");
    EXPECT_EQ(infinite.label_ranking_->text(), "0");
    EXPECT_EQ(infinite.userCount, 0);
    // Offline no grade is earned: both grade marks stay hidden.
    for (UIChallengeModeInfo* mode : {&infinite, &champion}) {
        ASSERT_TRUE(mode->ranking_grade_);
        EXPECT_FALSE(mode->ranking_grade_->label_grade_->gameObject().activeSelf());
        EXPECT_FALSE(mode->ranking_grade_->sprite_line_->gameObject().activeSelf());
    }

    Tap(&infinite.gameObject());
    EXPECT_TRUE(ui->IsActivePanel(UIPanelChallengeEnter::kName));
    // Hidden at once, without waiting for a tween, so that the next Tap finds the champion mode
    // under its raycast and not the panel just opened.
    ui->HidePanel(UIPanelChallengeEnter::kName, true);
    Frames(1);
    Tap(&champion.gameObject());
    EXPECT_TRUE(ui->IsActivePanel(UIPanelSelectChampion::kName));
}

TEST_F(ModeSelectTest, AChampionWithoutMonsterRecordHidesOnlyItsWidget) {
    ASSERT_EQ(GameInfo::championModeInfo->championList.size(), 5u);
    // An id without a monster record in the third slot. Only that widget may be hidden; 0, 1, 3
    // and 4 stay up and keep their places.
    GameInfo::championModeInfo->championList[2]->monsterID = 424242;
    auto* list = Show<UIPanelSelectChampion>(UIPanelSelectChampion::kName);
    ASSERT_EQ(list->champion_list_.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->champion_list_[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i != 2) << i;

    // The champion entry refuses an id without records.
    auto* enter = Show<UIPanelChampionModeEnter>(UIPanelChampionModeEnter::kName);
    enter->Setup(424242);
    Frames(20);
    // The refused entry ends with id 0 and the panel closed; the frames before give it time to
    // hide.
    EXPECT_EQ(enter->id_, 0);
    EXPECT_FALSE(enter->gameObject().activeSelf());
}

// Starts with 7 cubes, pays 5 and keeps 2. The win mark set on the first champion has to be gone
// after the redraw, in the player state as well as on the widget.
TEST_F(ModeSelectTest, TheListIsRedrawnForFiveCubes) {
    const std::vector<int32_t> before = ChampionIds();
    GameInfo::championModeInfo->championList[0]->isWin = true;
    auto* list = Show<UIPanelSelectChampion>(UIPanelSelectChampion::kName);
    EXPECT_TRUE(list->champion_list_[0]->object_win_->activeSelf());
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 7);
    // Tells the displays to read the currency again. After the redraw the test sends nothing
    // itself, so the payment has to bring the display to 2.
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    // Beside the button, the cubes held, in the lack colour once they no longer pay for a redraw.
    auto* held = Child(*list, "Held Cube")->GetComponent<UICurrencyDisplay>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->mark->spriteName(), "icon_cube");
    EXPECT_EQ(held->currency->text(), "7");
    // 7 cubes still cover the price of 5; the 2 left afterwards do not, which turns the colour to
    // lackCube.
    EXPECT_EQ(held->currency->color(), ui->GetColorSetting()->abundanceCube);
    Tap(*list, "Button Reset");
    AnswerYes();
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 2);
    EXPECT_EQ(held->currency->text(), "2");
    EXPECT_EQ(held->currency->color(), ui->GetColorSetting()->lackCube);
    EXPECT_FALSE(GameInfo::championModeInfo->championList[0]->isWin);
    EXPECT_FALSE(list->champion_list_[0]->object_win_->activeSelf());
    // Compares the count alone: the redraw must fill as many places as before, but the ids are not
    // required to differ.
    EXPECT_EQ(ChampionIds().size(), before.size());
}

// Approaches the price of 1000 from both sides: 999 gold is refused and left untouched, and one
// more buys the hint and leaves 0.
TEST_F(ModeSelectTest, AHintIsBoughtForGoldAndTheChampionIsFoughtForATicket) {
    UIPanelChampionModeEnter* enter = OpenChampion(0);
    ASSERT_NE(enter, nullptr);
    const int32_t id = ChampionIds()[0];
    EXPECT_EQ(enter->id_, id);
    ASSERT_EQ(enter->hint_list_.size(), 2u);
    // The second hint, index 1, which has to match GetHintByIndex(1) and hintKeys[1] further down.
    UIHint& hint = *enter->hint_list_[1];
    EXPECT_TRUE(hint.object_buy_button_->activeSelf());
    EXPECT_FALSE(hint.label_hint_->gameObject().activeSelf());

    // Too little gold: the payment's own refusal, nothing bought; the gold held shows in the lack colour.
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 999);
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    auto* held = Child(*enter, "Held Gold")->GetComponent<UICurrencyDisplay>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->currency->text(), "999");
    EXPECT_EQ(held->currency->color(), ui->GetColorSetting()->lackGold);
    Tap(hint.object_buy_button_.Get());
    AnswerYes();
    EXPECT_FALSE(GameInfo::championModeInfo->GetChampionInfoByID(id)->GetHintByIndex(1));
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 999);
    // Clears the box left by the refusal, which would otherwise be in the way of the next touch on
    // the buy button.
    ui->HidePanel(UISystem::kMessageBox, true);
    Frames(1);

    GameInfo::IncreaseCurrency(CurrencyType::Gold, 1);
    Tap(hint.object_buy_button_.Get());
    AnswerYes();
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 0);
    EXPECT_TRUE(GameInfo::championModeInfo->GetChampionInfoByID(id)->GetHintByIndex(1));
    // Buying swaps the two halves of the widget: the button goes and the label with the hint's
    // text appears.
    EXPECT_FALSE(hint.object_buy_button_->activeSelf());
    EXPECT_TRUE(hint.label_hint_->gameObject().activeSelf());
    EXPECT_EQ(hint.label_hint_->text(), Text(GameData::instance().GetChampionMonsterData(id)->hintKeys[1]));

    // A single ticket, so the balance of 0 shows that the fight took exactly one. The champion's
    // id is left in GameInfo and the scene is only requested.
    GameInfo::IncreaseCurrency(CurrencyType::AdvancedTicket, 1);
    Tap(*enter, "Button Fight");
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::AdvancedTicket), 0);
    EXPECT_EQ(GameInfo::championID, id);
    EXPECT_EQ(RequestedScene(), Scenes::kChampionMode);
}

} // namespace
} // namespace qorn::test
