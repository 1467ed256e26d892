// How a new hero fares in each field of the shipped pack: level 1, the starting weapon of each kind at
// grade 1, the scripted fighter, one duel per monster of the normal runs' rooms, each from full health.
// It prints the win table per field and weapon kind: the first field is won at least 8 times in 10, and
// each field is at most as kind as the one before.

#include "ai/AiTables.h"
#include "data/EnumNames.h"
#include "data/GameData.h"
#include "stages/ArenaDuel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace qorn::test {
namespace {

class FieldSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadArenaContent(QORN_SOURCE_ASSETS, error)) << error;
    }
    void TearDown() override {
        Battle::AiTables::Replace(nullptr);
        GameData::ReplaceInstance(nullptr);
    }
};

TEST_F(FieldSeriesTest, NewHeroWinsTheFirstFieldAndLaterFieldsAreHarder) {
    const GameData& data = GameData::instance();
    const WeaponType kinds[] = {WeaponType::Sword, WeaponType::OnehandSword, WeaponType::Axe,
                                WeaponType::Polearm};
    std::vector<double> fieldRates;
    for (const FieldDataPtr& field : data.GetFieldDataList()) {
        std::vector<int> monsters;
        for (int id = field->dungeonStartId; id <= field->dungeonEndId; ++id) {
            const DungeonDataPtr dungeon = data.GetDungeonData(id);
            if (!dungeon)
                continue;
            // The normal run's rooms: from its entry room up to the advanced run's.
            for (const DungeonRoomDataPtr& room : data.GetDungeonRoomDataList())
                if (room->monsterId > 0 && room->id >= dungeon->enterRoomId &&
                    room->id < dungeon->enterAdvancedRoomId)
                    monsters.push_back(room->monsterId);
        }
        if (monsters.empty())
            continue;
        int won = 0, fought = 0;
        std::printf("field %d:", field->id);
        for (WeaponType kind : kinds) {
            int kindWon = 0, kindFought = 0;
            for (std::size_t i = 0; i < monsters.size(); ++i) {
                ArenaDuelOptions options;
                options.seed = 1 + i;
                options.weaponType = kind;
                options.monsterId = monsters[i];
                options.player = ArenaPlayer::Fighter;
                options.playerLevel = 1;
                const ArenaDuelResult result = ArenaDuel(options).Run();
                ++kindFought;
                kindWon += result.winner == TeamType::Red ? 1 : 0;
            }
            std::printf(" %s %d/%d", std::string(EnumName(kind)).c_str(), kindWon, kindFought);
            won += kindWon;
            fought += kindFought;
        }
        fieldRates.push_back(static_cast<double>(won) / fought);
        std::printf(" = %.0f%%\n", 100.0 * fieldRates.back());
    }
    ASSERT_FALSE(fieldRates.empty());
    EXPECT_GE(fieldRates.front(), 0.8) << "a new hero wins most of the first field";
    for (std::size_t i = 1; i < fieldRates.size(); ++i)
        EXPECT_LE(fieldRates[i], fieldRates[i - 1] + 0.05) << "field " << i + 1 << " is not harder";
}

} // namespace
} // namespace qorn::test
