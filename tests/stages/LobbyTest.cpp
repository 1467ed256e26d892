// The lobby scene: the hero on its pedestal, the camera's views by event, the drag that turns the hero.

#include "StageFixture.h"

#include "engine/core/Math.h"
#include "stages/Lobby.h"

namespace qorn::test {
namespace {

class LobbyTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        lobby = &engine::GameObject::Create("Lobby").AddComponent<Lobby>();
        Frames(2);
    }
    Lobby* lobby = nullptr;
};

TEST_F(LobbyTest, CameraViewsAndTheHeroTurn) {
    ASSERT_TRUE(lobby->clientPlayer);
    ASSERT_TRUE(lobby->lobbyCamera);
    ClientActor& hero = *lobby->clientPlayer;
    LobbyCamera& camera = *lobby->lobbyCamera;
    const LobbyCamera::CameraSettings& character = camera.settings[0];
    EXPECT_NEAR(
        glm::distance(camera.transform().position(), hero.transform().position() + character.position), 0.0f,
        1e-3f)
        << "the first view is placed at once";

    bus.Broadcast<LobbyCamera::CameraViewType>("ChangeLobbyCamera", LobbyCamera::CameraViewType::Max);
    EXPECT_FALSE(hero.gameObject().activeSelf()) << "Max hides the hero";
    EXPECT_EQ(camera.currentSetting, &character) << "and keeps the last view";
    bus.Broadcast<LobbyCamera::CameraViewType>("ChangeLobbyCamera", LobbyCamera::CameraViewType::Inventory);
    EXPECT_TRUE(hero.gameObject().activeSelf());
    EXPECT_EQ(camera.currentSetting, &camera.settings[2]);

    const float before = engine::EulerAngles(hero.transform().rotation()).y;
    bus.Broadcast<glm::vec2>("CharacterRotation", glm::vec2(10.0f, 0.0f));
    const float after = engine::EulerAngles(hero.transform().rotation()).y;
    EXPECT_NEAR(std::fmod(before - after + 360.0f, 360.0f), 10.0f, 1e-2f);
}

} // namespace
} // namespace qorn::test
