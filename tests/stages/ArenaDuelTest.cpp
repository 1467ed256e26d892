// The test arena's duel on the shipped pack: the line it prints, the same result for the same seed, and
// duels that end for every monster kind and weapon kind.

#include "stages/ArenaDuel.h"
#include "ai/AiTables.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace qorn::test {
namespace {

class ArenaDuelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadArenaContent(std::string(QORN_TEST_DATA) + "/../../assets", error)) << error;
    }
    void TearDown() override {
        Battle::AiTables::Replace(nullptr);
        GameData::ReplaceInstance(nullptr);
    }
};

TEST_F(ArenaDuelTest, SameSeedSameLine) {
    ArenaDuelOptions options;
    options.seed = 42;
    options.player = ArenaPlayer::Fighter;
    const std::string first = FormatDuel(ArenaDuel(options).Run());
    EXPECT_EQ(FormatDuel(ArenaDuel(options).Run()), first);
    EXPECT_TRUE(
        std::regex_match(first, std::regex("winner=(Red|Blue|None) time=[0-9]+\\.[0-9]{2} frames=[0-9]+ "
                                           "player_hp=[0-9]+/[0-9]+ monster_hp=[0-9]+/[0-9]+")))
        << first;
}

// The idle player never strikes: the monster wins, and the loser's hp reads 0.
TEST_F(ArenaDuelTest, IdlePlayerLoses) {
    ArenaDuelOptions options;
    const ArenaDuelResult result = ArenaDuel(options).Run();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.winner, TeamType::Blue);
    EXPECT_EQ(result.playerHp, 0);
    EXPECT_GT(result.monsterHp, 0);
    EXPECT_EQ(result.monsterHp, result.monsterMaxHp);
}

// One duel per script kind of the pack against each weapon kind ends well within the limit.
TEST_F(ArenaDuelTest, FighterFinishesAgainstEveryScriptKind) {
    std::set<std::string> kinds;
    for (const auto& [id, monster] : GameData::instance().monsterDatas) {
        if (!kinds.insert(monster->script).second)
            continue;
        for (WeaponType weapon :
             {WeaponType::Sword, WeaponType::OnehandSword, WeaponType::Axe, WeaponType::Polearm}) {
            ArenaDuelOptions options;
            options.monsterId = id;
            options.weaponType = weapon;
            options.player = ArenaPlayer::Fighter;
            const ArenaDuelResult result = ArenaDuel(options).Run();
            EXPECT_TRUE(result.finished)
                << monster->script << " vs weapon " << static_cast<int>(weapon) << ": " << FormatDuel(result);
        }
    }
    EXPECT_EQ(kinds.size(), 6u);
}

TEST_F(ArenaDuelTest, SeriesCountsEveryDuel) {
    ArenaDuelOptions options;
    options.player = ArenaPlayer::Fighter;
    options.weaponType = WeaponType::None;
    const ArenaSummary summary = RunDuels(options, 12);
    EXPECT_EQ(summary.duels, 12);
    EXPECT_EQ(summary.finished + summary.stuck, 12);
    EXPECT_EQ(summary.red + summary.blue + summary.none, summary.finished);
    EXPECT_EQ(summary.stuck, 0);
    EXPECT_EQ(FormatSummary(summary).rfind("duels=12 finished=", 0), 0u);
}

TEST_F(ArenaDuelTest, UnknownMonsterIsAnError) {
    ArenaDuelOptions options;
    options.monsterId = 999999;
    EXPECT_THROW(ArenaDuel duel(options), std::runtime_error);
}

} // namespace
} // namespace qorn::test
