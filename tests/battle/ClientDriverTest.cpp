// The animation driver's clock and event frames, and the model driver's flash, meshes and weapons.

#include "ClientFixture.h"

#include "engine/core/Time.h"

namespace qorn::test {
namespace {

// Each test gets a fresh hero and drives its animation driver directly, mostly with driver->Step,
// so the clock moves by exactly the time a test passes in. Every event frame the driver reports
// ends up in fired, in order, and the tests compare that list.
class ClientDriverTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        actor = MakeHero();
        driver = actor->animationController.Get();
        // Records the frame before calling onFrame, so a frame whose handler starts another clip
        // is still in the list.
        driver->onAnimationEvent = [this](int frame) {
            fired.push_back(frame);
            if (onFrame)
                onFrame(frame);
        };
    }

    ClientActor* actor = nullptr;
    AnimationController* driver = nullptr;
    std::vector<int> fired;
    // Empty unless a test sets it to act in the middle of a dispatch.
    std::function<void(int)> onFrame;
};

// One event frame of clock time: at 0.5 s the clock stands at frame 30.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(ClientDriverTest, FramesFireInOrderOneFrameAfterTheClockPassesThem) {
    driver->Play("attack");
    // The list is given unsorted; firing has to follow the frame numbers, not the order here.
    driver->SetAnimationEvent({30, 0, 10, 20});
    driver->Step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{0})) << "frame 0 fires on the first step after the start";
    // The first step tested clock 0 and left it at frame 1. These ten test 1 to 10, so frame 10
    // fires on the last of them.
    for (int i = 0; i < 10; ++i)
        driver->Step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{0, 10})) << "tested against the clock of the previous frame";
    // This step still tests frame 11 and moves the clock to 31. The zero-length step after it
    // tests 31, so 20 and 30 fire together without any time passing.
    driver->Step(20 * kFrame);
    driver->Step(0.0f);
    EXPECT_EQ(fired, (std::vector<int>{0, 10, 20, 30}));
}

TEST_F(ClientDriverTest, PlayingTheRunningClipKeepsTheClock) {
    driver->Play("attack");
    driver->Step(0.5f);
    driver->Play("attack");
    EXPECT_FLOAT_EQ(driver->time(), 0.5f);
    // The clock is already at frame 30, so 10 and 20 are due on the next step while 40 stays
    // pending.
    driver->SetAnimationEvent({20, 10, 40});
    driver->Step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{10, 20})) << "every frame at or below the clock fires at once";

    driver->Stop();
    driver->Step(kFrame);
    EXPECT_GT(driver->time(), 0.5f) << "the clock runs on after a stop";
    // After Stop the same name counts as a new start: the clock returns to 0 and the pending frame
    // 40 is gone, unlike the repeated Play above.
    driver->Play("attack");
    EXPECT_EQ(driver->time(), 0.0f) << "a stopped clip starts anew";
    EXPECT_TRUE(driver->eventFrameList.empty());
}

TEST_F(ClientDriverTest, AHandlerThatStartsAnotherClipEndsTheDispatch) {
    driver->Play("attack");
    driver->SetAnimationEvent({10, 20});
    onFrame = [this](int frame) {
        if (frame == 10)
            driver->Play("ready");
    };
    // This step tests clock 0 and fires nothing. On the next one 10 and 20 are both due at frame
    // 30, but the handler for 10 replaces the clip, so 20 must be dropped, then and on the step
    // after.
    driver->Step(0.5f);
    driver->Step(kFrame);
    driver->Step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{10}));
    EXPECT_EQ(driver->currentName(), "ready");
}

TEST_F(ClientDriverTest, ALoopedClipFiresItsFramesOnEveryPass) {
    driver->Play("idle");
    driver->SetAnimationEvent({15, 45});
    engine::AnimationState* clip = driver->cachedAnimation->GetState("idle");
    ASSERT_NE(clip, nullptr);
    // Long enough for two full passes, yet short of frame 15 in the third, hence exactly four
    // entries.
    for (int i = 0; i < 130; ++i) {
        // No engine frame runs in this test, so the clip's own time has to be moved by hand beside
        // the driver's step.
        clip->SetTime(clip->time() + kFrame); // the engine component's own advance
        driver->Step(kFrame);
    }
    EXPECT_EQ(fired, (std::vector<int>{15, 45, 15, 45}));
}

TEST_F(ClientDriverTest, SpeedZeroStandsTheClockAndUnknownClipsLeaveNone) {
    driver->Play("attack");
    driver->SetAnimationEvent({5});
    driver->SetSpeed(0.0f);
    for (int i = 0; i < 30; ++i)
        driver->Step(kFrame);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(driver->cachedAnimation->GetState("attack")->speed(), 0.0f);
    driver->SetSpeed(1.0f);
    // The steps test frames 0 to 6, so frame 5 fires on the sixth.
    for (int i = 0; i < 7; ++i)
        driver->Step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{5}));

    // With no clip there is no clock to test against: even frame 0, due at once for a real clip,
    // never fires.
    driver->Play("no_such_clip");
    driver->SetAnimationEvent({0});
    driver->Step(1.0f);
    EXPECT_EQ(driver->currentState(), nullptr);
    EXPECT_EQ(driver->time(), 0.0f);
    EXPECT_EQ(fired, (std::vector<int>{5}));
}

TEST_F(ClientDriverTest, AWeaponChangeWithoutItsClipSetLeavesNoClips) {
    // The animation component itself must survive the change; only its clips are gone.
    actor->ChangeWeapon(WeaponType::Axe, "TestBlade");
    ASSERT_TRUE(driver->cachedAnimation);
    EXPECT_EQ(driver->cachedAnimation->GetClipCount(), 0);
    EXPECT_EQ(actor->stateMachine->stateCount(), 0u) << "a weapon change leaves the machine empty";
}

TEST_F(ClientDriverTest, TheHitFlashRestartsAndEndsWithTheModelsOwnMaterials) {
    Frames(1); // the model's first frame: its renderers get their own materials
    AvatarController* model = actor->avatarController.Get();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->rendererBody);
    ASSERT_TRUE(model->rendererWeaponRight) << "weapons mounted before the first frame take part";
    ASSERT_NE(AvatarController::matHitFlash, nullptr);
    const auto own = model->matBody;
    EXPECT_NE(own, engine::Material::Load("Material/body")) << "a copy of its own, not the shared one";
    // Eight frames after this call a flash is over. The second call at frame four starts the count
    // again, so the check at frame eight still sees the flash material and the one at frame twelve
    // sees the model's own.
    model->PlayHitFlash();
    EXPECT_EQ(model->rendererBody->sharedMaterial(), AvatarController::matHitFlash);
    Frames(4);
    model->PlayHitFlash();
    Frames(4);
    EXPECT_EQ(model->rendererBody->sharedMaterial(), AvatarController::matHitFlash)
        << "the second flash restarted";
    Frames(4);
    EXPECT_EQ(model->rendererBody->sharedMaterial(), own);
    EXPECT_EQ(model->rendererWeaponRight->sharedMaterial(), model->matWeaponRight);

    model->ActiveMesh(false);
    EXPECT_FALSE(model->body->activeSelf());
    EXPECT_FALSE(model->weaponLeft->activeSelf());
    EXPECT_FALSE(model->weaponRight->activeSelf());
}

TEST_F(ClientDriverTest, ARageModelNeverFlashes) {
    ClientActor* beast =
        ActorFactory::CreateMonster(nullptr, TeamType::Blue, *GameData::instance().GetMonsterData(kBeastId));
    Frames(1);
    AvatarController* model = beast->avatarController.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isRage);
    // Compared straight after the call, with no frame between, so a flash that started and ended
    // could not go unnoticed.
    const auto own = model->rendererBody->sharedMaterial();
    model->PlayHitFlash();
    EXPECT_EQ(model->rendererBody->sharedMaterial(), own);
}

TEST_F(ClientDriverTest, TheShadowHeightFollowsTheModel) {
    // The body material that carries the height is the model's own copy, made in this first frame;
    // the second frame writes the new height into it.
    Frames(1);
    actor->transform().SetPosition({0.0f, 3.0f, 0.0f});
    actor->DisableCollider(); // no fall, so the height stays where it was put
    Frames(1);
    EXPECT_FLOAT_EQ(actor->avatarController->matBody->GetFloat("_ShadowHeight"), 3.0f);
}

} // namespace
} // namespace qorn::test
