// A champion fight played headless on the shipped pack: the countdown before the duel, the weighted
// score, the clear report with its rewards, the defeat and leaving the fight.

#include "ChallengeFixture.h"

#include "meta/ActionManager.h"
#include "screens/ResultPanels.h"
#include "stages/Challenge.h"
#include "stages/ChampionMode.h"
#include "stages/PlayerCamera.h"
#include "state/ChampionModeInfo.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

class RecordingChampion final : public ChampionMode {
public:
    std::vector<DefeatResult> defeats;
    std::vector<ChampionClearResult> clears;
    void ShowDefeat(const DefeatResult& setup) override { defeats.push_back(setup); }
    void ShowClear(const ChampionClearResult& setup) override { clears.push_back(setup); }
};

class ChampionModeTest : public ModeTest<RecordingChampion> {
protected:
    static constexpr int kChampion = 19001;

    void Start() {
        GameInfo::championID = kChampion; // as the entry action leaves it
        auto entry = std::make_shared<ChampionInfo>();
        entry->monsterID = kChampion;
        GameInfo::championModeInfo->championList = {entry};
        Begin("ChampionMode");
        fightStage = mode;
    }

    RecordingChampion* fightStage = nullptr;
};

TEST_F(ChampionModeTest, ScoreIsWeightedByTheChampion) {
    struct Case {
        double revision;
        int hit, afterHit, afterPenalty;
    };
    const Case cases[] = {
        {1.5, 101, 151, 0}, // the penalty of 375 against 151
        {0.4, 2, 0, 0},     // a hit too small to count
        {2.0, 1000, 2000, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        engine::GameObject& object = engine::GameObject::Create("ChampionMode");
        object.SetActive(false); // the rules alone, without an arena
        ChampionMode& m = object.AddComponent<ChampionMode>();
        auto row = std::make_shared<ChampionMonsterData>();
        row->pointRevision = c.revision;
        m.championData = row;
        int broadcasts = 0;
        engine::EventSubscription heard(
            bus, bus.AddListener<int>("UpdateArenaScore", [&](const int&) { ++broadcasts; }));
        m.UpdateBattleTime(0.5f); // the first step costs the penalty, against a score of 0
        EXPECT_EQ(m.score, 0);
        m.IncreaseScore(c.hit);
        EXPECT_EQ(m.score, c.afterHit);
        EXPECT_EQ(broadcasts, 2) << "every non-zero change is broadcast";
        m.UpdateBattleTime(9.9f);
        m.UpdateBattleTime(10.2f); // every 10 s
        EXPECT_EQ(m.score, c.afterPenalty);
    }
}

// The countdown first, then the duel; a win reports the clear with the score and grants the rewards.
TEST_F(ChampionModeTest, FightWonAfterTheCountdown) {
    GameInfo::championModeInfo->score = 100;
    StrongHero();
    // What the last dungeon entry spent: the champion fight uses none of it.
    GameInfo::usedConsumableList = {GameData::instance().GetConsumableId(ConsumableType::Attack)};
    Start();
    ASSERT_TRUE(fightStage->clientPlayer && fightStage->clientEnemy && fightStage->serverPlayer);
    EXPECT_FLOAT_EQ(fightStage->serverPlayer->consumableFactorAttack(), 1.0f) << "no attack boost";
    EXPECT_TRUE(fightStage->isInBattle());
    // Face to face: the hero stands at both radii plus 1 from the champion.
    const float gap = glm::distance(fightStage->clientPlayer->transform().position(),
                                    fightStage->clientEnemy->transform().position());
    EXPECT_NEAR(
        gap, fightStage->clientPlayer->collisionRadius() + fightStage->clientEnemy->collisionRadius() + 1.0f,
        0.05f);
    // No approach here: the battle view is placed at once, and stands still while nobody moves.
    ASSERT_TRUE(fightStage->playerCamera);
    EXPECT_EQ(fightStage->playerCamera->viewType, CameraViewType::Battle);
    const glm::vec3 placed = fightStage->playerCamera->transform().position();
    Step(1);
    EXPECT_NEAR(glm::distance(fightStage->playerCamera->transform().position(), placed), 0.0f, 1e-4f);

    Step(150); // 2.5 s of the countdown
    EXPECT_FALSE(fightStage->localGame->serverSimulator->isPlayBattle) << "no duel before the countdown ends";
    EXPECT_EQ(fightStage->score, 0);
    int frames = 0;
    while (!fightStage->localGame->serverSimulator->isPlayBattle && frames++ < 600)
        Step(1);
    ASSERT_TRUE(fightStage->localGame->serverSimulator->isPlayBattle);
    ASSERT_TRUE(Duel());
    ASSERT_GT(fightStage->serverPlayer->hp(), 0);
    Step(200);
    ASSERT_EQ(fightStage->clears.size(), 1u);
    EXPECT_TRUE(fightStage->defeats.empty());
    EXPECT_GT(fightStage->score, 0);
    EXPECT_EQ(fightStage->clears[0].currentPoint, fightStage->score);
    EXPECT_EQ(fightStage->clears[0].totalPoint, 100 + fightStage->score);
    EXPECT_FALSE(fightStage->clears[0].rewards.empty());
    EXPECT_TRUE(hud->Has("Deactive"));
}

TEST_F(ChampionModeTest, LostFightRecordsNothingAndItsExitLeaves) {
    GameInfo::championModeInfo->score = 100;
    fight = false;
    Start();
    ASSERT_TRUE(Duel());
    ASSERT_LE(fightStage->serverPlayer->hp(), 0);
    Step(200);
    EXPECT_TRUE(fightStage->clears.empty());
    ASSERT_EQ(fightStage->defeats.size(), 1u);
    EXPECT_EQ(fightStage->defeats[0].damage, 0);
    EXPECT_EQ(GameInfo::championModeInfo->score, 100);
    EXPECT_TRUE(hud->Has("Deactive"));
}

// The modes' result panels by name take the stage's forms: the clear shows the score, the defeat's exit
// runs what the stage handed it.
TEST_F(StageTest, ResultFormsReachTheModePanels) {
    engine::GameObject& object = engine::GameObject::Create("Modes");
    object.SetActive(false);
    Challenge& challenge = object.AddComponent<Challenge>();
    ChampionMode& champion = object.AddComponent<ChampionMode>();
    UISystem& ui = *UISystem::instance();

    challenge.ShowClear({4, 12345, true, {}});
    auto* clear = ui.FindPanel<UIPanelChallengeClear>(Challenge::kClearPanel);
    ASSERT_TRUE(clear && clear->labelScore);
    EXPECT_EQ(clear->labelScore->text(), "12,345");
    champion.ShowClear({300, 900, {}});
    EXPECT_TRUE(ui.IsActivePanel(ChampionMode::kClearPanel));

    for (ArenaModeStage* mode :
         {static_cast<ArenaModeStage*>(&challenge), static_cast<ArenaModeStage*>(&champion)}) {
        int exits = 0;
        mode->ShowDefeat({120, 30.0f, [&] {
                              ++exits;
                          }});
        EXPECT_EQ(exits, 0) << "the panel offers the revival first";
        const char* name = mode == &challenge ? Challenge::kDefeatPanel : ChampionMode::kDefeatPanel;
        auto* defeat = ui.FindPanel<UIPanelDefeatBase>(name);
        ASSERT_TRUE(defeat) << name;
        defeat->Exit();
        EXPECT_EQ(exits, 1) << name;
    }
}

} // namespace
} // namespace qorn::test
