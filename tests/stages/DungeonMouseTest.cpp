// A dungeon room played through the game's own HUD with touches, as the window's mouse gives them: the
// stick walks the hero, the camera follows, the duel starts on approach and the HUD's controls act.

#include "StageFixture.h"

#include "engine/input/Input.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/UICamera.h"
#include "stages/PlayerCamera.h"
#include "stages/PlayerJoystick.h"
#include "stages/TouchCollider.h"
#include "ui/UIPanelMain.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

class DungeonMouseTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        recordHud = false;
        fight = false;
        engine::GameObject::Create("GUI").AddComponent<engine::SpawnPool>();
    }
    ~DungeonMouseTest() override { engine::Input::Instance().Reset(); }

    UIPanelMain* Hud() const {
        UISystem* ui = UISystem::instance();
        engine::Transform* panel = ui ? ui->FindPanel("Panel Main") : nullptr;
        return panel ? panel->gameObject().GetComponent<UIPanelMain>() : nullptr;
    }
    static glm::vec2 ScreenOf(const engine::GameObject& object) {
        return engine::UICamera::mainCamera()->WorldToScreenPoint(object.transform().position());
    }
    engine::Input& input = engine::Input::Instance();
};

TEST_F(DungeonMouseTest, StickWalksTheHeroToTheDuelAndTheHudTakesOver) {
    Enter(1001);
    ASSERT_TRUE(Hud());
    PlayerJoystick* stick = PlayerJoystick::current();
    ASSERT_TRUE(stick) << "the room's HUD shows the stick";
    engine::GameObject* area = Hud()->FindPart("Touch Area");
    ASSERT_TRUE(area);
    ASSERT_TRUE(area->GetComponent<TouchCollider>());
    ClientActor& hero = *stage->clientPlayer;
    const glm::vec3 start = hero.transform().position();
    const glm::vec3 toMonster = glm::normalize(stage->clientEnemy->transform().position() - start);

    // A press in the area's corner, then a drag straight up the screen.
    const glm::vec2 press = ScreenOf(*area) + glm::vec2(-200.0f, -150.0f);
    input.TouchDown(0, press);
    Frames(1);
    EXPECT_TRUE(stick->isPressed);
    EXPECT_NEAR(glm::distance(ScreenOf(*stick->background), press), 0.0f, 1.0f)
        << "the base jumps to the press";
    EXPECT_FALSE(stick->isMoving()) << "a press alone does not walk";
    input.TouchMove(0, press + glm::vec2(0.0f, 300.0f));
    Frames(1);
    EXPECT_TRUE(stick->isMoving());
    EXPECT_LT(glm::distance(ScreenOf(*stick->stick), ScreenOf(*stick->background)), 299.0f)
        << "the knob stays within its reach";

    // Held: the hero runs up the screen, away from the camera, toward the monster; the camera follows.
    Frames(30);
    const glm::vec3 walked = hero.transform().position() - start;
    EXPECT_GT(glm::dot(walked, toMonster), 1.0f);
    const float cameraGap =
        glm::distance(stage->playerCamera->transform().position(), hero.transform().position());
    EXPECT_LT(cameraGap, 15.0f) << "the camera keeps up";
    for (int i = 0; i < 60 * 20 && !stage->localGame->serverSimulator->isPlayBattle; ++i)
        Frames(1);
    ASSERT_TRUE(stage->localGame->serverSimulator->isPlayBattle) << "the approach starts the duel";
    EXPECT_FALSE(stick->isMoving()) << "the engage releases the stick";
    EXPECT_FALSE(PlayerJoystick::current()) << "the stick is hidden in the duel";
    input.TouchUp(0, press + glm::vec2(0.0f, 300.0f));
    Frames(1);

    // The duel's controls: a tap on the first skill button reserves the skill of its slot.
    ServerActor& player = *stage->serverPlayer;
    for (int i = 0; i < 60 * 10 && player.currentStateName() != "idle"; ++i)
        Frames(1);
    ASSERT_EQ(player.currentStateName(), "idle");
    engine::GameObject* attack = Hud()->FindPart("Skill 0");
    ASSERT_TRUE(attack);
    const std::string skill = player.skillController.GetSlot(0)->skill->data->name;
    input.TouchDown(0, ScreenOf(*attack));
    Frames(1);
    input.TouchUp(0, ScreenOf(*attack));
    Frames(2);
    EXPECT_EQ(player.currentStateName(), skill);
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// The touch area binds to the controller current when it is enabled, and only then.
TEST_F(StageTest, TouchAreaBindsTheControllerCurrentWhenEnabled) {
    engine::GameObject& area = engine::GameObject::Create("Touch Area");
    auto& touch = area.AddComponent<TouchCollider>();
    touch.OnPress(true); // no stick yet: inert, and harmless
    engine::GameObject& hud = engine::GameObject::Create("Joystick");
    auto& stick = hud.AddComponent<PlayerJoystick>();
    stick.background = &engine::GameObject::Create("Base");
    stick.stick = &engine::GameObject::Create("Knob");
    touch.OnPress(true);
    EXPECT_FALSE(stick.isPressed) << "enabled before the stick existed: still inert";
    area.SetActive(false);
    area.SetActive(true);
    touch.OnPress(true);
    EXPECT_TRUE(stick.isPressed);
    touch.OnPress(false);
    EXPECT_FALSE(stick.isPressed);
    engine::DestroyImmediate(&hud);
    touch.OnPress(true); // the stick is gone: the bound call is skipped
}

} // namespace
} // namespace qorn::test
