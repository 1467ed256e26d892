// The stage camera's follow, swing and walls in a room of the shipped pack, and the menu scenes' camera
// components.

#include "StageFixture.h"

#include "engine/render/Camera.h"
#include "flow/GameTime.h"
#include "stages/MenuCameras.h"
#include "stages/PlayerCamera.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

class PlayerCameraTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Enter(1001);
        ASSERT_TRUE(stage->playerCamera);
        camera = stage->playerCamera.Get();
        hero = stage->clientPlayer.Get();
        Frames(30);
    }
    glm::vec3 Bearing() const {
        return glm::normalize(Flat(camera->transform().position() - hero->transform().position()));
    }
    PlayerCamera* camera = nullptr;
    ClientActor* hero = nullptr;
};

TEST_F(PlayerCameraTest, TheBackSwingTurnsAroundTheHeroAndHandsBackToTheFollow) {
    const glm::vec3 before = Bearing();
    EXPECT_LT(before.z, -0.9f) << "the first frame placed the camera straight behind the hero";
    // The HUD's back button: the manual angle turned by half a circle, then the swing.
    camera->SetAddYaw(camera->addYaw() + 180.0f);
    camera->ChangeToBackView();
    ASSERT_TRUE(camera->isBackRotation());
    Frames(10);
    ASSERT_TRUE(camera->isBackRotation());
    const glm::vec3 halfway = Bearing();
    EXPECT_GT(glm::length(glm::cross(before, halfway)), 0.05f) << "it swings around, not through the hero";
    for (int i = 0; i < 60 * 10 && camera->isBackRotation(); ++i)
        Frames(1);
    ASSERT_FALSE(camera->isBackRotation()) << "the swing ends by itself";
    EXPECT_EQ(camera->addYaw(), 0.0f);
    const glm::vec3 after = Bearing();
    EXPECT_LT(glm::dot(before, after), -0.95f) << "on the other side of the hero";
    EXPECT_NEAR(glm::dot(glm::normalize(Flat(hero->camRotDirection)), -after), 1.0f, 1e-2f)
        << "the hero runs away from the camera";
    // The lazy follow keeps the bearing the swing left.
    Frames(60);
    EXPECT_GT(glm::dot(Bearing(), after), 0.99f);
}

TEST_F(PlayerCameraTest, TheManualTurnMovesTheCameraAndReleasingItKeepsTheBearing) {
    const glm::vec3 before = Bearing();
    camera->SetAddYaw(90.0f);
    Frames(120);
    const glm::vec3 turned = Bearing();
    EXPECT_LT(std::abs(glm::dot(before, turned)), 0.2f) << "a quarter turn around the hero";
    camera->SetAddYaw(0.0f); // the control's release
    Frames(60);
    EXPECT_GT(glm::dot(Bearing(), turned), 0.98f);
}

TEST_F(PlayerCameraTest, WhileThePauseHoldsNoViewMoves) {
    const glm::vec3 at = camera->transform().position();
    GameTime::Pause();
    camera->SetAddYaw(90.0f);
    Frames(30);
    EXPECT_EQ(camera->transform().position(), at);
    GameTime::Resume();
    Frames(30);
    EXPECT_NE(camera->transform().position(), at);
}

TEST_F(PlayerCameraTest, AWallBetweenHeroAndCameraPullsTheCameraInFrontOfIt) {
    const glm::vec3 from = hero->transform().position();
    const float gap = glm::length(Flat(camera->transform().position() - from));
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.SetLayer("Camera Collision");
    wall.transform().SetPosition(from + Bearing() * 2.5f);
    wall.AddComponent<engine::BoxCollider>().size = {20.0f, 20.0f, 0.5f};
    Frames(90);
    const glm::vec3 at = camera->transform().position();
    EXPECT_LT(glm::length(Flat(at - from)), 2.6f) << "pulled in from " << gap;
    EXPECT_NEAR(at.y, from.y + camera->cameraSettings[0].distance.y, 0.05f)
        << "at the hero's height + its lift";
}

TEST_F(PlayerCameraTest, MenuCameraEasesToTheSettingItIsSentAndBlurDrawsIntoOneTexture) {
    engine::GameObject& rig = engine::GameObject::Create("Rig");
    rig.SetActive(false);
    auto& change = rig.AddComponent<ChangeCameraSetting>();
    change.initSetting = {{1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f}};
    rig.SetActive(true);
    EXPECT_EQ(rig.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)) << "placed at once on creation";

    engine::EventBus& events = engine::EventBus::Global();
    const ChangeCameraSetting::Setting far{{11.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}};
    events.Broadcast<ChangeCameraSetting::Request>(ChangeCameraSetting::kChange, far);
    Frames(1);
    const float x = rig.transform().position().x;
    EXPECT_GT(x, 1.0f);
    EXPECT_LT(x, 11.0f) << "eased, not placed";
    Frames(240);
    EXPECT_NEAR(rig.transform().position().x, 11.0f, 0.01f);
    events.Broadcast<ChangeCameraSetting::Request>(ChangeCameraSetting::kChangeImmediate, std::nullopt);
    EXPECT_EQ(rig.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)) << "none is the scene's own setting";

    CameraBlur::renderTexture.reset();
    const glm::vec2 size = UISystem::instance()->GetTotalSize();
    engine::GameObject& one = engine::GameObject::Create("Blur 1");
    auto& first = one.AddComponent<engine::Camera>();
    one.AddComponent<CameraBlur>();
    engine::GameObject& two = engine::GameObject::Create("Blur 2");
    auto& second = two.AddComponent<engine::Camera>();
    two.AddComponent<CameraBlur>();
    ASSERT_TRUE(CameraBlur::renderTexture);
    EXPECT_EQ(CameraBlur::renderTexture->width(), static_cast<int>(size.x));
    EXPECT_EQ(CameraBlur::renderTexture->height(), static_cast<int>(size.y));
    EXPECT_EQ(first.targetTexture, CameraBlur::renderTexture);
    EXPECT_EQ(second.targetTexture, CameraBlur::renderTexture);
    CameraBlur::renderTexture.reset();
}

} // namespace
} // namespace qorn::test
