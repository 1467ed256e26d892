/*
 * Checks how a champion mode record fills its list, re-draws entries, guards its indices, grows
 * its hint flags and survives a JSON round trip. The drawing tests first register champions with
 * AddChampion, then let Verificate repair and top up championList from that pool. They compare
 * sets of monster ids instead of particular picks, so they do not hang on what a seed happens to
 * draw.
 */
#include "state/ChampionModeInfo.h"

#include "engine/base/Random.h"
#include "support/PlayerStateFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace qorn {
namespace {

using test::PlayerStateTest;
using ::testing::ElementsAre;

class ChampionModeInfoTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // One fixed seed makes draws from the general stream repeat from run to run.
        engine::GetRandom(engine::RandomStream::General).Seed(5);
    }
    static ChampionInfoPtr Entry(int32_t id) {
        auto info = std::make_shared<ChampionInfo>();
        info->monsterID = id;
        return info;
    }
    // A set swallows repeated ids, so a size equal to the list's count proves that the entries are
    // distinct.
    static std::set<int32_t> Ids(const ChampionModeInfo& mode) {
        std::set<int32_t> ids;
        for (const auto& info : mode.championList) {
            ids.insert(info->monsterID);
        }
        return ids;
    }
};

TEST_F(ChampionModeInfoTest, VerificateDropsUnknownEntriesAndDrawsDistinctOnes) {
    for (int32_t id = 1; id <= 8; ++id) {
        AddChampion(id);
    }
    ChampionModeInfo mode;
    // Neither 0 nor 55 is among champions 1 to 8, so both go, 7 moves from index 1 to index 0, and
    // four draws bring the count to 5.
    mode.championList = {Entry(0), Entry(7), Entry(55)};
    mode.Verificate(5);
    ASSERT_EQ(mode.GetCountOfChampionInfo(), 5);
    EXPECT_EQ(mode.championList[0]->monsterID, 7);
    EXPECT_EQ(Ids(mode).size(), 5u); // all distinct, 7 among them
}

TEST_F(ChampionModeInfoTest, DrawsStopWhenNoChampionIsLeft) {
    AddChampion(1);
    AddChampion(2);
    AddChampion(3);
    ChampionModeInfo mode;
    mode.Verificate(5);
    EXPECT_EQ(Ids(mode), (std::set<int32_t>{1, 2, 3}));

    mode.ResetChampionInfoAll(); // each re-draw finds exactly its own champion free
    EXPECT_EQ(Ids(mode), (std::set<int32_t>{1, 2, 3}));

    // Index 3 holds the pushed entry only because Verificate stopped at three entries when asked
    // for five.
    mode.championList.push_back(Entry(9));
    EXPECT_FALSE(mode.ResetChampionInfo(3)); // no candidate: the entry is left as it is
    EXPECT_EQ(mode.championList[3]->monsterID, 9);
}

TEST_F(ChampionModeInfoTest, ResetAvoidsTheOthers) {
    for (int32_t id = 1; id <= 6; ++id) {
        AddChampion(id);
    }
    ChampionModeInfo mode;
    mode.Verificate(5);
    // Four other entries out of six champions leave two candidates, the present champion and the
    // spare one, so repeated rounds give a clash many chances to show.
    for (int round = 0; round < 20; ++round) {
        mode.championList[2]->isWin = true;
        ASSERT_TRUE(mode.ResetChampionInfo(2));
        EXPECT_FALSE(mode.championList[2]->isWin);
        EXPECT_EQ(Ids(mode).size(), 5u);
    }
}

TEST_F(ChampionModeInfoTest, IndexGettersRefuseOutsideIndices) {
    ChampionModeInfo mode;
    mode.championList = {Entry(4)};
    EXPECT_TRUE(mode.GetChampionInfoByIndex(0));
    EXPECT_FALSE(mode.GetChampionInfoByIndex(1));
    EXPECT_FALSE(mode.GetChampionInfoByIndex(-1));
    EXPECT_FALSE(mode.ResetChampionInfo(-1));
    EXPECT_EQ(mode.GetChampionInfoByID(4), mode.championList[0]);
    EXPECT_FALSE(mode.GetChampionInfoByID(5));
}

TEST_F(ChampionModeInfoTest, Hints) {
    ChampionInfo info;
    EXPECT_EQ(info.GetCountOfHint(), 2);
    info.Clear();
    EXPECT_EQ(info.GetCountOfHint(), 0);
    EXPECT_FALSE(info.GetHintByIndex(1));
    EXPECT_FALSE(info.GetHintByIndex(-1));
    // The list grows to reach index 3 and fills the gap with false; a negative index changes
    // nothing.
    info.SetHintByIndex(3, true);
    EXPECT_THAT(info.hintList, ElementsAre(false, false, false, true));
    info.SetHintByIndex(-2, true);
    EXPECT_EQ(info.GetCountOfHint(), 4);
}

TEST_F(ChampionModeInfoTest, JsonRoundTrip) {
    ChampionModeInfo mode;
    mode.score = 33;
    mode.championList = {Entry(4), Entry(6)};
    mode.championList[0]->isWin = true;
    mode.championList[0]->SetHintByIndex(1, true);
    // An empty hint list is not written, so loading gives back the two false flags of a new
    // record, not an empty list.
    mode.championList[1]->hintList.clear();
    Json json = mode.SaveToJsonData();
    EXPECT_FALSE(json["championList"][1].contains("hintList"));

    ChampionModeInfo loaded;
    loaded.score = 99;
    loaded.LoadFromJsonData(json);
    EXPECT_EQ(loaded.score, 33);
    ASSERT_EQ(loaded.GetCountOfChampionInfo(), 2);
    EXPECT_TRUE(loaded.championList[0]->isWin);
    EXPECT_THAT(loaded.championList[0]->hintList, ElementsAre(false, true));
    EXPECT_THAT(loaded.championList[1]->hintList, ElementsAre(false, false)); // a new record's hints

    // A missing score keeps the old value, whereas a missing championList empties the list.
    Json noScore = Json::object();
    loaded.LoadFromJsonData(noScore);
    EXPECT_EQ(loaded.score, 33);
    EXPECT_EQ(loaded.GetCountOfChampionInfo(), 0);

    Json bad = Json::parse(R"({"score": "many"})");
    EXPECT_THROW(loaded.LoadFromJsonData(bad), JsonReadError);
}

} // namespace
} // namespace qorn
