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

// A camera left alone comes to rest: frame after frame its place and turn stay the same to the bit,
// so a window with nothing moving keeps its picture rather than drawing it again.
// The frames step uneven times, as a window's do.
TEST_F(PlayerCameraTest, ACameraLeftAloneComesToRest) {
    const float deltas[] = {0.0146f, 0.0171f, 0.0163f, 0.0158f, 0.0175f, 0.0152f};
    auto frame = [&](int i) {
        engine.Step(deltas[i % std::size(deltas)]);
    };
    for (int i = 0; i < 600; ++i)
        frame(i);
    const glm::vec3 at = camera->transform().position();
    const glm::quat turn = camera->transform().rotation();
    for (int i = 0; i < 60; ++i) {
        frame(i);
        ASSERT_EQ(camera->transform().position(), at) << "frame " << i;
        ASSERT_EQ(camera->transform().rotation(), turn) << "frame " << i;
    }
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

// The battle view frames the duel from the hero's left whichever way the hero faces, and the skills'
// offsets move it along its own axes.
TEST_F(PlayerCameraTest, TheBattleViewKeepsItsSideOfTheDuelAndTakesOffsetsAlongItsAxes) {
    ClientActor* enemy = hero->target.Get();
    ASSERT_TRUE(enemy) << "the room's opponent is targeted once the room is built";
    for (const float yaw : {0.0f, 90.0f, 215.0f}) {
        SCOPED_TRACE(yaw);
        hero->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        enemy->transform().SetPosition(hero->transform().position() + hero->transform().forward() * 4.0f);
        camera->ChangeModeForce(CameraViewType::Battle);
        const glm::vec3 look = camera->targetPosition;
        const glm::vec3 mid = (hero->transform().position() + enemy->transform().position()) * 0.5f;
        EXPECT_NEAR(glm::length(Flat(look - mid)), 0.0f, 1e-3f) << "between the two fighters";
        const glm::vec3 from = camera->transform().position() - look;
        // The settings' 7 m are for a 2 m opponent; they scale with its height.
        const float distance = 7.0f * enemy->characterController->height / 2.0f;
        EXPECT_NEAR(glm::length(from), distance, 0.05f);
        const glm::vec3 left = -hero->transform().right();
        EXPECT_GT(glm::dot(glm::normalize(Flat(from)), left), 0.99f) << "on the hero's left";
        EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(-from)), 0.999f) << "looking at it";

        camera->SetAddPosition(0.0f, 0.0f, 2.0f); // a strong attack's push-in
        camera->ChangeModeForce(CameraViewType::Battle);
        EXPECT_NEAR(glm::length(camera->transform().position() - look), distance - 2.0f, 0.05f)
            << "2 m toward the duel";
        camera->SetAddPosition(0.0f, 0.0f, 0.0f);
    }
}

TEST_F(PlayerCameraTest, AShakeYieldsOnlyToOneOfItsLevelOrHigherAndEndsAtLevelZero) {
    camera->PlayShake(2, 1.0f, 1.0f);
    camera->PlayShake(1, 5.0f, 0.3f);
    EXPECT_EQ(camera->shakeLevel, 2);
    EXPECT_EQ(camera->shakeIntensity, 1.0f) << "a lower level does not replace a running shake";
    camera->PlayShake(3, 0.5f, 0.8f);
    EXPECT_EQ(camera->shakeLevel, 3);
    EXPECT_FLOAT_EQ(camera->shakeDecay, 1.6f);
    // The jolts are random points of the unit sphere: no two frames move the camera alike. (In the
    // room's middle: by a wall a jolt toward it is taken back.)
    GameTime::Pause(); // the views rest, so each frame's move is the jolt alone
    camera->transform().SetPosition({0.0f, 4.0f, 0.0f});
    std::vector<glm::vec3> jolts;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at = camera->transform().position();
        Frames(1);
        jolts.push_back(camera->transform().position() - at);
        EXPECT_LE(glm::length(jolts.back()), 0.1f * 0.8f + 1e-5f);
    }
    // (A direction near the first's comes by chance one run in a few thousand; all five never do.)
    int turned = 0;
    for (std::size_t i = 1; i < jolts.size(); ++i) {
        EXPECT_NE(jolts[i], jolts[0]);
        turned += glm::dot(glm::normalize(jolts[i]), glm::normalize(jolts[0])) < 0.9f ? 1 : 0;
    }
    EXPECT_GT(turned, 0);
    GameTime::Resume();
    Frames(30);
    EXPECT_EQ(camera->shakeLevel, 0) << "ended after its half second";
    EXPECT_EQ(camera->shakeIntensity, 0.0f);
    camera->PlayShake(1, 1.0f, 0.5f);
    EXPECT_EQ(camera->shakeLevel, 1) << "any level starts once the last has ended";
}

TEST_F(PlayerCameraTest, AShippedClipMovesTheCameraOnTheActorUntilItStops) {
    const glm::vec3 feet = hero->transform().position();
    camera->PlayAnimationTarget(hero, "appearance");
    ASSERT_TRUE(camera->isPlayingAnimation()) << "Camera/Animation/appearance ships";
    EXPECT_EQ(camera->transform().parent(), &hero->transform());
    Frames(90); // halfway: a quarter of the orbit, on the hero's right
    const glm::vec3 local = hero->transform().InverseTransformPoint(camera->transform().position());
    EXPECT_NEAR(local.x, 5.0f, 0.2f);
    EXPECT_NEAR(local.z, 0.0f, 0.2f);
    camera->SetAddYaw(90.0f); // the default view would swing the camera, but the clip holds it
    const glm::vec3 held = camera->transform().position();
    Frames(1);
    EXPECT_LT(glm::distance(camera->transform().position(), held), 0.2f);
    camera->StopAnimation();
    EXPECT_FALSE(camera->isPlayingAnimation());
    EXPECT_EQ(camera->transform().parent(), nullptr);
    Frames(60);
    EXPECT_GT(glm::distance(Flat(camera->transform().position()), Flat(feet)), 3.0f) << "the views run again";

    camera->PlayAnimation("no such clip");
    EXPECT_FALSE(camera->isPlayingAnimation()) << "a missing clip plays nothing";
}

// The shipped rooms are 30 m squares with walls on "Camera Collision": wherever the hero stands or
// fights, shaken or not, the camera stays inside, its near plane clear of the walls.
TEST_F(PlayerCameraTest, TheCameraStaysInsideTheRoomNearItsWallsAndCorners) {
    constexpr float kInside = 14.5f - 0.3f; // the walls' inner faces less the camera's near plane
    ClientActor* enemy = hero->target.Get();
    ASSERT_TRUE(enemy);
    const glm::vec3 spots[] = {{0, 0, -13}, {13, 0, 0}, {-13, 0, 13}, {13, 0, -13}, {0, 0, 13}};
    for (const glm::vec3& spot : spots) {
        for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(testing::Message() << spot.x << "," << spot.z << " yaw " << yaw);
            hero->transform().SetPosition(spot);
            hero->transform().SetEulerAngles({0.0f, yaw, 0.0f});
            camera->ChangeMode(CameraViewType::Default);
            camera->SetAddYaw(yaw + 180.0f); // the manual turn puts the camera straight at the wall
            Frames(90);
            glm::vec3 at = camera->transform().position();
            EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), kInside) << "follow view";
            // A hit's shake jolts the camera about; never into the wall.
            camera->PlayShake(9, 0.5f, 5.0f);
            for (int i = 0; i < 30; ++i) {
                Frames(1);
                at = camera->transform().position();
                ASSERT_LT(std::max(std::abs(at.x), std::abs(at.z)), kInside) << "shaken, frame " << i;
            }
            camera->SetAddYaw(0.0f);
            // The duel along the wall, the camera's side toward it or away.
            const glm::vec3 along = hero->transform().forward();
            enemy->transform().SetPosition(spot + along * 3.0f);
            if (std::max(std::abs(spot.x + along.x * 3.0f), std::abs(spot.z + along.z * 3.0f)) > 13.5f)
                continue; // the opponent would stand in the wall
            camera->ChangeMode(CameraViewType::Battle);
            Frames(90);
            at = camera->transform().position();
            EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), kInside) << "battle view";
        }
    }
}

} // namespace
} // namespace qorn::test
