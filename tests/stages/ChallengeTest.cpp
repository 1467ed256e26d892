// The endless challenge played headless on the shipped pack: rooms in table order, the hero's walk
// along each room's path, the score, the end of the run and leaving it.

#include "ChallengeFixture.h"

#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "stages/Challenge.h"
#include "stages/ChampionMode.h"
#include "stages/Interactables.h"

namespace qorn::test {
namespace {

class RecordingChallenge final : public Challenge {
public:
    std::vector<DefeatResult> defeats;
    std::vector<ChallengeClearResult> clears;
    void ShowDefeat(const DefeatResult& setup) override { defeats.push_back(setup); }
    void ShowClear(const ChallengeClearResult& setup) override { clears.push_back(setup); }
};

class ChallengeTest : public ModeTest<RecordingChallenge> {
protected:
    void Start() {
        GameInfo::arenaDepth = 0; // as the entry action leaves it
        GameInfo::treasureList.clear();
        Begin("Challenge");
        run = mode;
    }
    int Depth() const { return GameInfo::arenaDepth; }
    std::string Room() const { return run->dungeonRoomData ? run->dungeonRoomData->prefab : ""; }

    RecordingChallenge* run = nullptr;
};

TEST_F(ChallengeTest, ScoreAndTimePenalty) {
    engine::GameObject& object = engine::GameObject::Create("Challenge");
    object.SetActive(false); // the rules alone, without a room
    Challenge& c = object.AddComponent<Challenge>();
    std::vector<int> broadcasts;
    engine::EventSubscription heard(
        bus, bus.AddListener<int>("UpdateArenaScore", [&](const int& s) { broadcasts.push_back(s); }));
    // The first step of a duel (second 0) costs the penalty, against a score of 0.
    c.UpdateBattleTime(0.016f);
    EXPECT_EQ(c.score, 0);
    EXPECT_EQ(broadcasts, std::vector<int>{0});
    c.IncreaseScore(120);
    EXPECT_EQ(c.score, 360);
    c.IncreaseScore(0);
    EXPECT_EQ(broadcasts.size(), 2u) << "no change, no broadcast";
    c.IncreaseScore(400); // 1560
    struct Step {
        float clock;
        int score;
    };
    const Step steps[] = {
        {0.9f, 1560},                                                         // still second 0: fired once
        {1.0f, 1560},                                                         // the window is left
        {29.99f, 1560}, {30.0f, 660}, {30.5f, 660}, {31.0f, 660}, {60.2f, 0}, // never below 0
    };
    for (const Step& s : steps) {
        c.UpdateBattleTime(s.clock);
        EXPECT_EQ(c.score, s.score) << "at " << s.clock;
    }
    // A duel that ended in second 60 leaves the flag set: the next duel's second 0 costs nothing.
    c.score = 900;
    c.UpdateBattleTime(0.0f);
    EXPECT_EQ(c.score, 900);
}

// Three rooms won in table order with the room's box opened on the way, then a duel lost with no
// revival left: the run reports depth 4 and its score, and keeps the best record.
TEST_F(ChallengeTest, ThreeRoomsThenTheRunEnds) {
    GameInfo::reviveCount = 0;
    StrongHero();
    Start();
    ASSERT_TRUE(run->clientPlayer && run->clientEnemy);
    EXPECT_EQ(Depth(), 1);
    EXPECT_EQ(Room(), "Arena_01");
    EXPECT_TRUE(hud->Has("SetupRoomProgress BATTLE 1"));
    EXPECT_TRUE(hud->Has("SetupArenaDepth 1")) << "the score counter shows the first battle's number";
    EXPECT_FALSE(hud->Has("SetupJoystick")) << "the hero walks by itself";
    EXPECT_TRUE(run->autoMovingCoroutine.running());
    // The walk: the path's samples after its start, the last on the path's end.
    const std::vector<glm::vec3> walk = run->PathPoints();
    ASSERT_EQ(walk.size(), 10u);
    EXPECT_LT(glm::distance(walk.back(), glm::vec3(0.0f)), 1e-3f);
    EXPECT_GT(glm::distance(walk.front(), run->dungeonRoom->GetPlayerSpawnPoint()), 0.1f);

    const std::vector<std::string> rooms = {"Arena_01", "Arena_02", "Arena_03"};
    engine::Handle<engine::GameObject> box;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        SCOPED_TRACE(rooms[i]);
        EXPECT_EQ(Room(), rooms[i]);
        EXPECT_EQ(Depth(), static_cast<int>(i) + 1);
        for (int f = 0; f < 120 && !ScreenFade::isVisible(); ++f)
            Step(1); // the box opens only once the room is shown
        if (!box)
            if (auto* found = engine::FindObjectOfType<TreasureBox>()) {
                box = &found->gameObject();
                found->OnTriggerEnter(*run->clientPlayer->GetComponent<engine::Collider>());
            }
        ASSERT_TRUE(Duel());
        ASSERT_GT(run->serverPlayer->hp(), 0) << "the hero is to win this duel";
        Step(200); // the slow motion and the room change
        EXPECT_EQ(GameInfo::dungeonResultInfo->monsterKill, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(Depth(), 4);
    EXPECT_EQ(Room(), "Arena_04");
    EXPECT_TRUE(hud->Has("SetupCheckpointAlarm BATTLE 4"));
    EXPECT_TRUE(hud->Has("SetupArenaDepth 4"));
    EXPECT_FALSE(box) << "the box went with its room";
    EXPECT_EQ(GameInfo::treasureList.size(), 1u);
    // Damage the hero takes earns nothing.
    const int before = run->score;
    run->localGame->onTakeDamage(run->clientPlayer->remoteId, DamageType::Physics, 50);
    EXPECT_EQ(run->score, before);
    EXPECT_GT(run->score, 0);

    fight = false; // the hero stands in the fourth duel and falls
    ASSERT_TRUE(Duel());
    Step(200);
    EXPECT_TRUE(run->defeats.empty()) << "no revival left: the run reports at once";
    ASSERT_EQ(run->clears.size(), 1u);
    EXPECT_EQ(run->clears[0].depth, 4) << "the lost room counts";
    EXPECT_EQ(run->clears[0].score, run->score);
    EXPECT_TRUE(run->clears[0].bestScore);
    EXPECT_EQ(run->clears[0].treasures.size(), 1u);
    EXPECT_EQ(GameInfo::challengeClearInfo->score, run->score);
    EXPECT_TRUE(hud->Has("Deactive"));
}

TEST_F(ChallengeTest, DefeatWithARevivalLeftOffersItAndItsExitEndsTheRun) {
    GameInfo::reviveCount = 1;
    fight = false;
    Start();
    ASSERT_TRUE(Duel());
    Step(200);
    ASSERT_EQ(run->defeats.size(), 1u);
    EXPECT_TRUE(run->clears.empty());
    run->defeats[0].onExit();
    ASSERT_EQ(run->clears.size(), 1u);
    EXPECT_EQ(run->clears[0].depth, 1);
}

TEST_F(ChallengeTest, GivingUpRecordsNothing) {
    GameInfo::challengeClearInfo->score = 0;
    Start();
    run->IncreaseScore(500);
    bool left = false;
    run->ExitDungeon(true, [&] { left = true; });
    EXPECT_TRUE(left);
    EXPECT_TRUE(run->clears.empty());
    EXPECT_EQ(GameInfo::challengeClearInfo->score, 0);
}

// The mode scenes carry their stages: switched to as the entry actions do, each builds its arena.
TEST_F(StageTest, ModeScenesBuildTheirArenas) {
    GameInfo::championID = 19001;
    struct Case {
        const char* scene;
        engine::Function<GameStage*()> find;
    };
    const Case cases[] = {
        {Scenes::kChallenge,
         [] {
             return static_cast<GameStage*>(engine::FindObjectOfType<Challenge>());
         }},
        {Scenes::kChampionMode,
         [] {
             return static_cast<GameStage*>(engine::FindObjectOfType<ChampionMode>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneLoad::instance().MoveScene(c.scene, 0.1f, 0.1f, Scenes::kSpawnDefault);
        for (int i = 0; i < 600 && SceneLoad::instance().busy(); ++i)
            Frames(1);
        Frames(1);
        for (int i = 0; i < 600 && Loading::isLoading; ++i)
            Frames(1);
        GameStage* stage = c.find();
        ASSERT_TRUE(stage);
        EXPECT_TRUE(stage->isInBattle());
        EXPECT_TRUE(stage->dungeonRoom);
        EXPECT_TRUE(stage->clientEnemy);
    }
}

} // namespace
} // namespace qorn::test
