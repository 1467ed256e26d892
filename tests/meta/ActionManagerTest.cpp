/*
 * Checks how ActionManager runs dungeon, challenge and champion games: entering pays a cost,
 * ending a run books rewards and counters, and a revival is paid for by advert or cube. Tests put
 * values into the static GameInfo state, call an action, then read the effects back from GameInfo,
 * the MissionSystem counters or the callback. The callbacks run inside the call itself, except for
 * a revival by advert, which waits until AdvertisementView::Update delivers a result. Since this
 * state is shared, the tests depend on the fixture's SetUp for their starting values.
 */
#include "meta/ActionManager.h"
#include "engine/base/EventBus.h"
#include "meta/AdvertisementView.h"
#include "meta/MissionSystem.h"
#include "meta/Rechargeable.h"
#include "state/CreateSystem.h"
#include "support/PlayerStateFixture.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

class ActionManagerTest : public test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        AddLevel(1, 0);
        AddFieldOfTen(1, 0, 1001, 0);
        // The getter hands out pointers to const, so the cast is what lets the rows be edited in
        // place. Values follow the id, which makes a wrong row show up in the numbers: 1003 gives
        // 1103 gold, room 10030 and advanced room 10031.
        for (int32_t id = 1001; id <= 1010; ++id) {
            auto row = std::const_pointer_cast<DungeonData>(tables->GetDungeonData(id));
            row->enterCost = 5;
            row->rewardGold = 100 + id;
            row->enterRoomId = id * 10;
            row->enterAdvancedRoomId = id * 10 + 1;
        }
        FieldTable::Initialize();
        // Fifty stamina covers ten entries at 5 each, so a test only runs short if it lowers the
        // value itself.
        Rechargeable::Instance().UpdateValue(50);
    }

    // Counters stand at 0 when a test begins, and several expectations rely on that. Inside loops
    // the value is read before the action and compared as a difference, because earlier cases have
    // already raised it.
    static int64_t Reported(CompleteType type) { return MissionSystem::Instance().GetReportedValue(type); }

    ActionManager& actions = ActionManager::Instance();
};

TEST_F(ActionManagerTest, DungeonEntrySpendsStaminaAndResetsTheRun) {
    struct Case {
        bool advanced;
        int32_t room;
        CompleteType counted;
    };
    for (const Case& c : {Case{false, 10030, CompleteType::PVEPlayCount},
                          Case{true, 10031, CompleteType::AdvancedPlayCount}}) {
        SCOPED_TRACE(c.advanced);
        // Leftovers of an earlier run: the entry must empty the treasures, put the revive count
        // back to 1 and the depth back to 0. Starting from other values is what makes each reset
        // visible.
        GameInfo::treasureList = {CreateSystem::CreateCurrency(kGoldItemId, 1)};
        GameInfo::reviveCount = 0;
        GameInfo::dungeonDepth = 4;
        const int32_t stamina = GameInfo::GetCurrencyCount(CurrencyType::Stamina);
        const int64_t plays = Reported(c.counted);
        int entered = 0;
        actions.PVEGameEnter(1003, c.advanced, {}, [&] { ++entered; });
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Stamina), stamina - 5);
        EXPECT_TRUE(GameInfo::treasureList.empty());
        EXPECT_EQ(GameInfo::reviveCount, 1);
        EXPECT_EQ(GameInfo::dungeonId, 1003);
        EXPECT_EQ(GameInfo::dungeonRoomId, c.room);
        EXPECT_EQ(GameInfo::dungeonDepth, 0);
        EXPECT_EQ(GameInfo::isAdvanced, c.advanced);
        EXPECT_EQ(Reported(c.counted), plays + 1);
        // Stamina paid for an entry must not count as a used consumable.
        EXPECT_EQ(Reported(CompleteType::ConsumableUseCount), 0);
    }
    // Normal and advanced entries share this one play count, while their mission counters are
    // separate.
    EXPECT_EQ(GameInfo::dungeonPlayCount, 2);
}

TEST_F(ActionManagerTest, DungeonEntryRefusedWithoutStaminaOrRow) {
    // One below the cost of 5. The first call fails on stamina and the second on id 999, which has
    // no row; neither may run the callback, take stamina or count a play.
    Rechargeable::Instance().UpdateValue(4);
    int entered = 0;
    actions.PVEGameEnter(1003, false, {}, [&] { ++entered; });
    actions.PVEGameEnter(999, false, {}, [&] { ++entered; });
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Stamina), 4);
    EXPECT_EQ(GameInfo::dungeonPlayCount, 0);
    EXPECT_EQ(Reported(CompleteType::PVEPlayCount), 0);
}

TEST_F(ActionManagerTest, DungeonWinGrantsScoresAndCounts) {
    struct Case {
        bool advanced;
        int32_t time;
        int32_t score;
    };
    // The scores show both rules: at 95 s the advanced run gets 300 more than the normal one, and
    // finishing 35 s earlier (60 instead of 95) adds 35 points. The highest score comes first, so
    // the best score checked after the loop must survive two lower ones.
    for (const Case& c : {Case{true, 95, 10415}, Case{false, 95, 10115}, Case{false, 60, 10150}}) {
        SCOPED_TRACE(c.score);
        actions.PVEGameEnter(1003, c.advanced, {}, nullptr);
        // Set after the entry, because entering empties the list. The 7 gold reaches the player
        // only when the win grants the treasures, so the balance read next does not include it.
        GameInfo::treasureList = {CreateSystem::CreateCurrency(kGoldItemId, 7)};
        const int32_t gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
        const int64_t kills = Reported(CompleteType::MonsterKillCount);
        const CompleteType boxes =
            c.advanced ? CompleteType::AdvancedTreasureBoxCount : CompleteType::TreasureBoxCount;
        const int64_t boxCount = Reported(boxes);
        int32_t gotScore = 0, gotGold = 0;
        std::size_t gotTreasures = 0;
        actions.PVEGameWin(1003, c.time, 12, 0.8f,
                           [&](int32_t id, int32_t score, int32_t granted, int32_t time,
                               const ActionManager::ItemList&, const ActionManager::ItemList& treasures) {
                               EXPECT_EQ(id, 1003);
                               EXPECT_EQ(time, c.time);
                               gotScore = score;
                               gotGold = granted;
                               gotTreasures = treasures.size();
                           });
        EXPECT_EQ(gotScore, c.score);
        // The callback reports the row's reward alone, 100 + 1003. The balance rises by 1110, as
        // the 7 gold from the treasure comes on top.
        EXPECT_EQ(gotGold, 1103);
        EXPECT_EQ(gotTreasures, 1u);
        EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold + 1103 + 7);
        // The win has already moved the selection on to the next dungeon, although the callback
        // was given the id of the one just won.
        EXPECT_EQ(GameInfo::dungeonId, 1004);
        EXPECT_EQ(Reported(CompleteType::MonsterKillCount), kills + 12);
        EXPECT_EQ(Reported(boxes), boxCount + 1);
    }
    EXPECT_EQ(Reported(CompleteType::PVEClearCount), 3);
    EXPECT_EQ(GameInfo::GetDungeonBestScore(1003), 10415);
    // Cleared, hp of 75 % or more; the time stars need 89 s or less (the 60 s run).
    EXPECT_EQ(GameInfo::GetDungeonStarCount(1003), 3);
}

TEST_F(ActionManagerTest, WinningTheLastDungeonOrAReplayMovesOnFromIt) {
    actions.PVEGameEnter(1010, false, {}, nullptr);
    actions.PVEGameWin(1010, 100, 0, 1.0f, nullptr);
    // No row follows 1010, so the selection becomes 0.
    EXPECT_EQ(GameInfo::dungeonId, 0);
    actions.PVEGameEnter(1002, false, {}, nullptr);
    actions.PVEGameWin(1002, 100, 0, 1.0f, nullptr);
    EXPECT_EQ(GameInfo::dungeonId, 1003);
}

TEST_F(ActionManagerTest, RevivalByAdvertWaitsForTheRewardVideo) {
    AdvertisementView& adverts = AdvertisementView::Instance();
    int revived = 0;
    int requested = 0;
    // The event fires once over the three attempts below, so it belongs to a granted revival and
    // not to the request. The handler holds references to locals of this test and therefore has to
    // be removed before the test returns.
    auto listener = engine::EventBus::Global().AddListener<bool>("RequestRevival", [&](bool isAD) {
        EXPECT_TRUE(isAD);
        ++requested;
    });

    GameInfo::reviveCount = 1;
    actions.OnRevive(true, [&] { ++revived; });
    adverts.OnResultReceive("banner_play", false);
    adverts.Update(); // another advert's result drops the listener unanswered
    // This success arrives too late: the banner's result has used up the waiting listener, so
    // nobody is revived.
    adverts.OnResultReceive(std::string(AdvertisementView::REWARD_VIDEO), true);
    adverts.Update();
    EXPECT_EQ(revived, 0);

    actions.OnRevive(true, [&] { ++revived; });
    // A video that was not watched to its reward also uses up the request but leaves the revive
    // count at 1, so the player can try again.
    adverts.OnResultReceive(std::string(AdvertisementView::REWARD_VIDEO), false);
    adverts.Update();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(GameInfo::reviveCount, 1);

    actions.OnRevive(true, [&] { ++revived; });
    adverts.OnResultReceive(std::string(AdvertisementView::REWARD_VIDEO), true);
    adverts.Update();
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(GameInfo::reviveCount, 0);
    engine::EventBus::Global().RemoveListener(listener);
    adverts.ResetInfo();
}

TEST_F(ActionManagerTest, RevivalByCubeStopsTheCurrencyAtZero) {
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 30);
    GameInfo::reviveCount = 1;
    int revived = 0;
    // Paying with cubes needs no Update: the callback has run by the time OnRevive returns.
    actions.OnRevive(false, [&] { ++revived; });
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 0);
    EXPECT_EQ(GameInfo::reviveCount, 0);
}

TEST_F(ActionManagerTest, LostRunsCountKillsAndReturnNothing) {
    actions.PVEGameEnter(1003, false, {}, nullptr);
    GameInfo::dungeonResultInfo->monsterKill = 3;
    int called = 0;
    // Each ending reports its own kills, 3 + 4 + 5 = 12. The 3 already stored in the result is
    // cleared and not added, otherwise the total would be 15.
    actions.PVEGameLose(1003, true, 3, [&] { ++called; });
    actions.GiveupChallengeGame(4, [&] { ++called; });
    actions.ChampionGameLose(5, [&] { ++called; });
    EXPECT_EQ(called, 3);
    EXPECT_EQ(GameInfo::dungeonResultInfo->monsterKill, 0);
    EXPECT_EQ(Reported(CompleteType::MonsterKillCount), 12);
    // The entry took 5 of the 50 stamina, and losing gives none of it back.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Stamina), 45);
}

TEST_F(ActionManagerTest, ChallengeAndChampionNeedATicket) {
    int entered = 0;
    // Without tickets both modes refuse silently: no callback, and no play counted, as the totals
    // of 1 at the end confirm.
    actions.ChallengeGameEnter({}, [&] { ++entered; });
    actions.ChampionGameEnter(501, [&] { ++entered; });
    EXPECT_EQ(entered, 0);
    // Two tickets pay for exactly one entry of each mode, which leaves 0.
    GameInfo::IncreaseCurrency(CurrencyType::AdvancedTicket, 2);
    GameInfo::arenaDepth = 3;
    actions.ChallengeGameEnter({}, [&] { ++entered; });
    EXPECT_EQ(GameInfo::arenaDepth, 0);
    actions.ChampionGameEnter(501, [&] { ++entered; });
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(GameInfo::championID, 501);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::AdvancedTicket), 0);
    EXPECT_EQ(Reported(CompleteType::InfinitePlayCount), 1);
    EXPECT_EQ(Reported(CompleteType::ChampionPlayCount), 1);
}

TEST_F(ActionManagerTest, ChallengeClearAnswersThePreviousBest) {
    GameInfo::challengeClearInfo->score = 500;
    GameInfo::treasureList = {CreateSystem::CreateCurrency(kGoldItemId, 2)};
    // A start value of -1 tells a callback that never ran from one that reported a best of 0.
    int32_t previous = -1;
    actions.ChallengeGameClear(4, 800, 0, 9, [&](int32_t best, const ActionManager::ItemList& treasures) {
        previous = best;
        EXPECT_EQ(treasures.size(), 1u);
    });
    // The callback gets the best from before this clear, 500, while the stored record ends at the
    // new 800.
    EXPECT_EQ(previous, 500);
    EXPECT_EQ(GameInfo::challengeClearInfo->score, 800);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 2);
    EXPECT_EQ(Reported(CompleteType::InfinitePoint), 800);
    EXPECT_EQ(Reported(CompleteType::TreasureBoxCount), 1);
}

TEST_F(ActionManagerTest, ChampionListResetsOnlyWhenEveryChampionIsBeaten) {
    AddChampion(501);
    AddChampion(502);
    AddChampion(503);
    AddChampion(504);
    ChampionModeInfo& arena = *GameInfo::championModeInfo;
    arena.Verificate(2);
    // Four champions are in the table but only two are drawn. The ids are read from the list, so
    // the test does not depend on which two; the assertion guards the two index accesses below.
    ASSERT_EQ(arena.GetCountOfChampionInfo(), 2);
    const int32_t first = arena.championList[0]->monsterID;
    const int32_t second = arena.championList[1]->monsterID;

    GameInfo::championID = first;
    int called = 0;
    actions.ChampionGameClear(first, true, 0, [&](int32_t, const ActionManager::ItemList&) { ++called; });
    EXPECT_TRUE(arena.GetChampionInfoByID(first)->isWin);
    // A win with 0 points marks the champion as beaten and leaves the score alone. The list is not
    // reset yet, because the second champion is still unbeaten.
    EXPECT_EQ(arena.score, 0);

    GameInfo::championID = second;
    // A lost fight leaves isWin false but still adds its 40 points; the later win adds 60, which
    // makes the 100 checked below.
    actions.ChampionGameClear(second, false, 40, [&](int32_t, const ActionManager::ItemList&) { ++called; });
    EXPECT_FALSE(arena.GetChampionInfoByID(second)->isWin);
    actions.ChampionGameClear(second, true, 60, [&](int32_t, const ActionManager::ItemList&) { ++called; });
    EXPECT_EQ(called, 3);
    EXPECT_EQ(arena.score, 100);
    // Beating the second champion completes the list, so both flags fall back to false, the one
    // just earned included. The score is kept.
    for (const ChampionInfoPtr& champion : arena.championList) {
        EXPECT_FALSE(champion->isWin);
    }
}

} // namespace
} // namespace qorn
