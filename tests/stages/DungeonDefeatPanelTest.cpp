// A lost duel in the dungeon as the player sees it: the defeat panel of the shipped templates, set up
// by the stage with the run's figures, and its exit back to the checkpoint hub.

#include "StageFixture.h"

#include "flow/SceneLoad.h"
#include "screens/ResultPanels.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

TEST_F(StageTest, ALostDuelShowsTheDefeatWithTheRunAndItsExitLeadsToTheCheckpoint) {
    Enter(1001);
    GameInfo::reviveCount = 1;
    GameInfo::dungeonResultInfo->totalDamage = 1234;
    stage->StartCoroutine(stage->WaitingResult(false));
    Frames(200);
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    auto* defeat = ui->FindPanel<UIPanelDungeonDefeat>(UIPanelDungeonDefeat::kName);
    ASSERT_NE(defeat, nullptr);
    EXPECT_TRUE(defeat->gameObject().activeSelf());
    EXPECT_EQ(defeat->labelDamage->text(), "1,234");
    EXPECT_TRUE(defeat->buttonReviveAD->activeSelf()) << "one revival left";
    EXPECT_TRUE(hud->Has("Deactive"));

    defeat->Exit();
    EXPECT_EQ(SceneLoad::instance().sceneName(), Scenes::kCheckpoint);
}

} // namespace
} // namespace qorn::test
