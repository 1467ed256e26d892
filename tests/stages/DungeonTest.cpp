// A dungeon of the shipped pack played headless: rooms, duels, portals, treasure and the exit.

#include "StageFixture.h"

namespace qorn::test {
namespace {

TEST_F(StageTest, EntryRoomBuildsItsDuel) {
    const DungeonDataPtr first = GameData::instance().GetDungeonDataList().front();
    Enter(first->id);
    ASSERT_TRUE(stage->dungeonRoom);
    ASSERT_TRUE(stage->clientPlayer);
    ASSERT_TRUE(stage->clientEnemy);
    EXPECT_EQ(stage->clientEnemy->gameObject().tag(), "Enemy");
    EXPECT_TRUE(stage->isInBattle());
    EXPECT_TRUE(stage->battleStartCoroutine.running());
    EXPECT_FALSE(stage->dungeonRoom->prevPortal) << "the first room has no way back";
    EXPECT_TRUE(FightRoom());
    std::printf("hp %d/%d state %s kills %d time %f\n", stage->serverPlayer->hp(),
                stage->serverPlayer->maxHp(), std::string(stage->clientPlayer->currentStateName()).c_str(),
                GameInfo::dungeonResultInfo->monsterKill, GameInfo::dungeonResultInfo->time);
}

} // namespace
} // namespace qorn::test
