// The result panels as the stages and actions show them: the victory's figures and advert bonus, the
// defeat's revival, the treasure and clear notices one after the other, and the tutorial's result.

#include "ModeScreenFixture.h"

#include "engine/base/EventBus.h"
#include "meta/ActionManager.h"
#include "meta/AdvertisementView.h"
#include "screens/ResultPanels.h"
#include "stages/Dungeon.h"
#include "state/CreateSystem.h"
#include "ui/Utility.h"

#include <any>
#include <set>

namespace qorn::test {
namespace {

// The fixture counts save requests and named events, and hands results to panels the way the game
// does, by sending "Setup" with the result wrapped in std::any. The tests either build a result
// themselves or let a stage, the mission system or the action manager open the panel. They then
// read labels and active flags, tap buttons, and check what reached the player's currencies, the
// event bus and the save hook.
class ResultPanelsTest : public ModeScreenTest {
protected:
    void SetUp() override {
        ModeScreenTest::SetUp();
        // The hook counts save requests, so a test can tell one save from none or from several.
        UISystem::hooks().saveAccount = [this] {
            ++saves;
        };
    }
    // Shown and set up by name, as the dungeon stage does.
    UIPanelDungeonVictory* ShowVictory(const DungeonVictoryResult& result) {
        engine::Transform* shown = ui->ShowPanel(UIPanelDungeonVictory::kName);
        EXPECT_NE(shown, nullptr);
        // std::any gives its value back only as the exact type that was stored, so the argument
        // must be a DungeonVictoryResult and not a type that converts to one.
        shown->gameObject().SendMessage("Setup", std::any(result));
        Frames(2);
        return shown->gameObject().GetComponent<UIPanelDungeonVictory>();
    }
    // Kept apart from SetUp because the first test needs the adverts unready for its first tap and
    // calls this afterwards.
    static void ReadyAdverts() {
        AdvertisementView& adverts = AdvertisementView::Instance();
        adverts.Init();
        adverts.Step(0);
        adverts.Step(1);
    }
    // A multiset keeps repeats, so this is the number of times the event came and not just whether
    // it did.
    int Heard(std::string_view event) const { return heard.count(std::string(event)); }
    void Listen(std::string_view event) {
        // The lambda owns a std::string copy of the name, because a string_view could outlive the
        // text it points to by the time the event arrives.
        subscriptions.emplace_back(engine::EventBus::Global(),
                                   engine::EventBus::Global().AddListener<>(
                                       event, [this, name = std::string(event)] { heard.insert(name); }));
    }
    // The flags keep the order of the objects, so a whole row, such as the stars, can be compared
    // in one line.
    static std::vector<bool> Shown(const std::vector<engine::Handle<engine::GameObject>>& objects) {
        std::vector<bool> out;
        for (const auto& o : objects)
            out.push_back(o->activeSelf());
        return out;
    }

    // Counts the active buttons among all the slots, since unused slots stay in the list and are
    // merely hidden.
    static int ShownSlots(const screens::ItemInfoSlots& slots) {
        int shown = 0;
        for (const auto& button : slots.buttons())
            shown += button->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }

    int saves = 0;
    std::multiset<std::string> heard;
    std::vector<engine::EventSubscription> subscriptions;
};

TEST_F(ResultPanelsTest, TheVictoryShowsTheRunAndItsAdvertRepeatsGoldAndTreasuresOnce) {
    const int32_t goldId = Utility::GetCurrencyIDFromType(CurrencyType::Gold);
    DungeonVictoryResult result;
    result.dungeonName = "Dungeon 1";
    // Equal values are the edge case for the record mark: a run that matches the best counts as
    // the best.
    result.score = result.bestScore = 120.0f;
    result.battleTime = 75.0f;
    result.gold = 1200;
    // Each bit stands for one star. 5 is binary 101, so the first and third stars light up and the
    // second stays dark.
    result.starFlag = 5;
    result.treasures = {CreateSystem::CreateCurrency(Utility::GetCurrencyIDFromType(CurrencyType::Cube), 3)};
    UIPanelDungeonVictory* victory = ShowVictory(result);
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->labelGold->text(), "1,200");
    EXPECT_EQ(victory->labelDungeonName->text(), "Dungeon 1");
    EXPECT_TRUE(victory->bestRecord->activeSelf()) << "the score equals the best";
    EXPECT_EQ(Shown(victory->stars), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(victory->rootReward->activeSelf()) << "no rewards: the section hides";
    EXPECT_TRUE(victory->rootTreasure->activeSelf());
    EXPECT_EQ(ShownSlots(victory->treasureButtonList), 1);
    EXPECT_FALSE(victory->adGrid->gameObject().activeSelf());

    // The adverts are not ready: the view fails, nothing changes and the button stays.
    const int32_t gold = GameInfo::GetCurrencyCount(goldId);
    Tap(victory->buttonAds.Get());
    Frames(2);
    EXPECT_TRUE(victory->buttonAds->activeSelf());
    EXPECT_EQ(GameInfo::GetCurrencyCount(goldId), gold);

    ReadyAdverts();
    // Listening starts after the failed view, so what is heard belongs to the bonus that follows.
    Listen("UpdateItem");
    Listen("UpdateAssetInfo");
    const int32_t cubes = GameInfo::GetCurrencyCount(CurrencyType::Cube);
    Tap(victory->buttonAds.Get());
    // Another advert's result comes first: the bonus still waits for its own.
    AdvertisementView::Instance().OnResultReceive(std::string(AdvertisementView::INTERSTITIAL_EVENT), true);
    // The wait gives the rewarded video time to deliver its own result, and the bonus is granted
    // on that one.
    Seconds(8);
    EXPECT_FALSE(victory->buttonAds->activeSelf());
    EXPECT_TRUE(victory->adGrid->gameObject().activeSelf());
    EXPECT_EQ(ShownSlots(victory->adRewardButtonList), 2) << "the gold and the treasure";
    // The advert repeats the run's 1,200 gold, and the next line checks the same for the
    // treasure's 3 cubes.
    EXPECT_EQ(GameInfo::GetCurrencyCount(goldId), gold + 1200);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), cubes + 3);
    EXPECT_GE(Heard("UpdateItem"), 1);
    EXPECT_GE(Heard("UpdateAssetInfo"), 1);
    // The count runs from the start of the test, so the failed first view asked for no save
    // either.
    EXPECT_EQ(saves, 1);
    // A second video result reaches no listener: granted once.
    AdvertisementView::Instance().OnResultReceive(std::string(AdvertisementView::REWARD_VIDEO), true);
    Frames(2);
    EXPECT_EQ(GameInfo::GetCurrencyCount(goldId), gold + 1200);
}

TEST_F(ResultPanelsTest, AVictoryWithNothingToRepeatOnlyHidesTheAdvertButtonAndShowsTenRewardsAtMost) {
    DungeonVictoryResult result;
    result.score = 10.0f;
    result.bestScore = 20.0f;
    // Twelve rewards are two more than the panel has slots for, which tests the cut at ten.
    for (int i = 0; i < 12; ++i)
        result.rewards.push_back(
            CreateSystem::CreateCurrency(Utility::GetCurrencyIDFromType(CurrencyType::Gold), 1));
    UIPanelDungeonVictory* victory = ShowVictory(result);
    EXPECT_EQ(ShownSlots(victory->rewardButtonList), 10) << "ten slots: the rest are not shown";
    EXPECT_FALSE(victory->bestRecord->activeSelf());
    // The result's gold was never set, and the label then stays blank and does not show a 0.
    EXPECT_EQ(victory->labelGold->text(), "");
    ReadyAdverts();
    const int32_t gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    Tap(victory->buttonAds.Get());
    Seconds(8);
    EXPECT_FALSE(victory->buttonAds->activeSelf());
    // The rewards hold twelve items of gold, yet the advert adds none: it repeats the run's gold
    // and treasures, not the reward list.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold);
}

TEST_F(ResultPanelsTest, TheDungeonStageHandsItsVictoryToThePanel) {
    engine::GameObject& object = engine::GameObject::Create("Dungeon");
    object.SetActive(false); // the stage's own start is not needed to report a result
    Dungeon& stage = object.AddComponent<Dungeon>();
    // The id 1001 picks the name text dungeon_name_1001, and 200 is the gold, which the panel both
    // shows and keeps in tempGold.
    stage.ResultVictory(1001, 80.0f, 200, 30, {}, {});
    Frames(2);
    auto* victory = ui->FindPanel<UIPanelDungeonVictory>(UIPanelDungeonVictory::kName);
    ASSERT_NE(victory, nullptr);
    EXPECT_TRUE(victory->gameObject().activeSelf());
    EXPECT_EQ(victory->labelDungeonName->text(), Text("dungeon_name_1001"));
    EXPECT_EQ(victory->labelGold->text(), "200");
    EXPECT_EQ(victory->tempGold, 200);
}

TEST_F(ResultPanelsTest, TheDefeatOffersWhatTheRevivalAllows) {
    struct Case {
        int32_t revives, cubes;
        bool cube, advert;
    };
    // The cases sit on the edges of two conditions. Without a revival left, 100 cubes help nothing
    // and both buttons hide. With one left the advert is offered either way, while the cube button
    // needs 50: 49 hides it and 50 shows it.
    for (const Case& c : {Case{0, 100, false, false}, Case{1, 49, false, true}, Case{1, 50, true, true}}) {
        GameInfo::reviveCount = c.revives;
        // Taking away the whole balance first makes c.cubes the exact amount, whatever the pass
        // before has left.
        GameInfo::DecreaseCurrency(CurrencyType::Cube, GameInfo::GetCurrencyCount(CurrencyType::Cube));
        GameInfo::IncreaseCurrency(CurrencyType::Cube, c.cubes);
        auto* defeat = Show<UIPanelDungeonDefeat>(UIPanelDungeonDefeat::kName);
        ASSERT_NE(defeat, nullptr);
        int exits = 0;
        // The callback refers to this pass's local counter, so it must not be called once the pass
        // has ended. The tap on the exit button happens while the counter still exists.
        DefeatResult result{12345, 65.0f, [&exits] {
                                ++exits;
                            }};
        defeat->gameObject().SendMessage("Setup", std::any(result));
        EXPECT_EQ(defeat->buttonReviveCube->activeSelf(), c.cube) << c.revives << " " << c.cubes;
        EXPECT_EQ(defeat->buttonReviveAD->activeSelf(), c.advert) << c.revives << " " << c.cubes;
        EXPECT_EQ(defeat->explantion->activeSelf(), c.revives > 0);
        EXPECT_EQ(defeat->labelDamage->text(), "12,345");
        // 65 seconds are written as minutes and seconds with two digits each.
        EXPECT_EQ(defeat->labelBattleTime->text(), "01:05");
        Tap(*defeat, "Button Exit");
        EXPECT_EQ(exits, 1);
        // The panel is hidden at once so that the next pass shows it afresh with its own result.
        ui->HidePanel(defeat->transform().gameObject().name(), true);
        Frames(1);
    }

    // The revival for cubes: paid, counted, asked of the stage, and the panel goes.
    auto* defeat = Show<UIPanelDungeonDefeat>(UIPanelDungeonDefeat::kName);
    // The last case left one revival and 50 cubes, exactly what this revival uses up, so both are
    // expected at 0 below. The exit callback is empty because this part does not leave through the
    // exit.
    defeat->gameObject().SendMessage("Setup", std::any(DefeatResult{1, 1.0f, {}}));
    bool revived = false;
    // The subscription is declared after revived and so is destroyed before it, which keeps the
    // captured reference valid for as long as the subscription exists.
    engine::EventSubscription revival(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<bool>("RequestRevival", [&](const bool&) { revived = true; }));
    Tap(defeat->buttonReviveCube.Get());
    Frames(20);
    EXPECT_TRUE(revived);
    EXPECT_EQ(GameInfo::reviveCount, 0);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 0);
    EXPECT_FALSE(defeat->gameObject().activeSelf());
}

TEST_F(ResultPanelsTest, TheClearsShowTheirPointsAndLeadBackToTheirModes) {
    engine::Transform* shown = ui->ShowPanel(UIPanelChallengeClear::kName);
    ASSERT_NE(shown, nullptr);
    // The empty list at the end means no treasures, which hides that section, while the true flag
    // lights the best mark.
    shown->gameObject().SendMessage("Setup", std::any(ChallengeClearResult{4, 12500, true, {}}));
    auto* challenge = shown->gameObject().GetComponent<UIPanelChallengeClear>();
    EXPECT_EQ(challenge->labelScore->text(), "12,500");
    EXPECT_TRUE(challenge->bestMark->activeSelf());
    EXPECT_FALSE(challenge->rootTreasure->activeSelf()) << "no treasures: the section hides";

    shown = ui->ShowPanel(UIPanelChampionModeClear::kName);
    ASSERT_NE(shown, nullptr);
    const ItemInfoPtr reward =
        CreateSystem::CreateCurrency(Utility::GetCurrencyIDFromType(CurrencyType::Gold), 5);
    // A current point of 0 is chosen on purpose: a format that drops zeros would leave the label
    // blank.
    shown->gameObject().SendMessage("Setup", std::any(ChampionClearResult{0, 1200, {reward}}));
    auto* champion = shown->gameObject().GetComponent<UIPanelChampionModeClear>();
    EXPECT_EQ(champion->labelCurrentPoint->text(), "0") << "a result shows 0, where \"#,###\" writes nothing";
    EXPECT_EQ(champion->labelTotalPoint->text(), "1,200");
    EXPECT_EQ(ShownSlots(champion->treasureButtonList), 1);
}

TEST_F(ResultPanelsTest, NoticesShowOneAfterTheOtherAndClosingDropsTheRest) {
    auto* popup = Show<UIPanelTreasurePopup>(UIPanelTreasurePopup::kName);
    ASSERT_NE(popup, nullptr);
    // Three notices arrive in a row. The first shows at once and two wait, a tap ends it and
    // leaves one waiting, and hiding the panel must drop that last one too, or it would turn up at
    // the next showing.
    for (int count : {1, 2, 3})
        popup->Setup(CreateSystem::CreateCurrency(Utility::GetCurrencyIDFromType(CurrencyType::Gold), count));
    EXPECT_TRUE(popup->popup_->activeSelf());
    EXPECT_EQ(popup->reward_queue_.size(), 2u);
    Tap(popup->popup_.Get()); // the end of the first
    EXPECT_EQ(popup->reward_queue_.size(), 1u);
    ui->HidePanel(popup->transform().gameObject().name(), true);
    EXPECT_TRUE(popup->reward_queue_.empty());
    EXPECT_FALSE(popup->isPlaying);

    auto mission = std::make_shared<MissionInfo>();
    mission->id = 7;
    mission->missionType = MissionType::Daily;
    auto achievement = std::make_shared<AchievementInfo>();
    achievement->id = 3;
    achievement->phase = 2;
    // The key is built from the achievement's id and phase, here 3 and 2. Loading a real text for
    // it lets the later check tell the text from its key.
    ASSERT_TRUE(engine::Localization::Main().Load("KEY,English\nachievements_name_3_2,Win 30 duels\n"));
    MissionSystem& missions = MissionSystem::Instance();
    missions.isNotifyEnable = true;
    // Each entry fills one side of the pair and leaves the other null, so the panel has to choose
    // its title by the side that is set.
    missions.clearQueue = {{mission, nullptr}, {nullptr, achievement}};
    missions.UpdateClearNotify();
    Frames(2);
    auto* clear = ui->FindPanel<UIPanelClearPopup>(UIPanelClearPopup::kName);
    ASSERT_NE(clear, nullptr);
    EXPECT_NE(clear->audioSource.Get(), nullptr) << "its sound source is found when it is made";
    EXPECT_EQ(clear->labelTitle->text(), Text("daily_mission_complete"));
    // The mission left the queue when it was shown, so the achievement alone still waits.
    EXPECT_EQ(clear->clearQueue.size(), 1u);
    Tap(clear->popupObj.Get());
    EXPECT_EQ(clear->labelTitle->text(), Text("achievements_complete"));
    EXPECT_EQ(clear->labelMessage->text(), "Win 30 duels") << "the phase's text, not its key";
    // Nothing waits any more, so this tap closes the panel, where the tap before moved on to the
    // next notice.
    Tap(clear->popupObj.Get());
    Frames(20);
    EXPECT_FALSE(clear->gameObject().activeSelf());
}

TEST_F(ResultPanelsTest, TheTutorialResultShowsTheGrantAndLeadsToTheCheckpoint) {
    // The action manager opens the panel itself. The test does not show it, which covers the path
    // from the cleared tutorial to the result.
    ActionManager::instance().OnTutorialClear(ClearType::Clear, true);
    Frames(2);
    auto* result = ui->FindPanel<UIPanelTutorialResult>(UIPanelTutorialResult::kName);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->gameObject().activeSelf());
    // The grant shows on the reward list's owned-item slots.
    ASSERT_TRUE(result->itemList);
    const auto& granted = ActionManager::instance().tutorialRewardList;
    // Without this check an empty grant would pass the comparison below, as no slot shown equals
    // no item granted.
    ASSERT_FALSE(granted.empty());
    int shown = 0;
    for (engine::GameObject* slot : result->itemList->buttonInfos)
        shown += slot->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(granted.size()));
    Tap(*result, "Button OK");
    EXPECT_EQ(RequestedScene(), Scenes::kCheckpoint);
}

} // namespace
} // namespace qorn::test
