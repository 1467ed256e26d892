// The scene switch: its busy window, fade times taken from late requests, the loading sequence's
// target, the overlay's guard, and the restart after a long stay in the background.

#include "FlowFixture.h"

#include "flow/GameTime.h"
#include "flow/ScreenFade.h"
#include "ui/UISystem.h"

#include <functional>

namespace qorn::test {
namespace {

using Loads = std::vector<std::string>;

class SceneLoadTest : public FlowTest {
protected:
    SceneLoad& load() { return SceneLoad::instance(); }
    bool Idle() { return !load().busy() && !Loading::isLoading && ScreenFade::isVisible(); }
    double caseStart = 0.0;
};

// A first switch to Alpha (0.5 s each way); a second request comes at a moment of the first one.
TEST_F(SceneLoadTest, SecondRequestDependsOnWhereTheFirstSwitchIs) {
    struct Case {
        const char* name;
        std::function<bool()> when; // stepped until true, then the second request
        bool accepted;
        Loads loads;
        float fadeinUsed; // the fade-in time the first switch's loading scene runs with
    };
    const Case cases[] = {
        {"during the fade-out",
         [this] { return engine.clock().time - caseStart > 0.2; },
         false,
         {"Loading", "Alpha"},
         0.2f},
        // Taken at once; the running loading sequence still loads its own target, once.
        {"during the loading sequence, before its additive load",
         [this] { return !loads.empty(); },
         true,
         {"Loading", "Alpha", "Loading", "Beta"},
         0.5f},
        {"after the switch ended",
         [this] { return Idle(); },
         true,
         {"Loading", "Alpha", "Loading", "Beta"},
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loads.clear();
        ASSERT_TRUE(engine::SceneManager::LoadScene("CI"));
        loads.clear();
        ASSERT_TRUE(Idle());
        caseStart = engine.clock().time;
        load().MoveScene("Alpha", 0.5f, 0.5f, "Spawn Default");
        EXPECT_TRUE(load().busy());
        EXPECT_FALSE(GameEscape::inputControl);
        FramesUntil(c.when);
        float fadeinAtLoad = -1.0f;
        load().MoveScene("Beta", 0.2f, 0.2f, "Spawn Beta");
        EXPECT_EQ(load().sceneName(), c.accepted ? "Beta" : "Alpha");
        EXPECT_EQ(load().spawnPoint(), c.accepted ? "Spawn Beta" : "Spawn Default");
        if (!c.accepted) {
            FramesUntil([&] { return Loading::isLoading && loads.size() == 2; });
            fadeinAtLoad = load().fadeinTime();
            EXPECT_FLOAT_EQ(fadeinAtLoad, c.fadeinUsed);
        }
        FramesUntil([&] { return Idle() && loads.size() == c.loads.size(); });
        EXPECT_TRUE(Idle());
        EXPECT_EQ(loads, c.loads);
        EXPECT_TRUE(GameEscape::inputControl);
    }
}

TEST_F(SceneLoadTest, MoveLobbyDuringTheCheckpointFadeOutShortensItsFadeIn) {
    load().MoveCheckpoint();
    Frames(5);
    load().MoveLobby();
    int frames = FramesUntil([&] { return loads.size() == 2; });
    EXPECT_EQ(loads, (Loads{"Loading", "Checkpoint"}));
    EXPECT_EQ(load().spawnPoint(), "Portal Checkpoint Save");
    const int start = frames;
    frames += FramesUntil([&] { return !Loading::isLoading; });
    // Two more frames of the sequence, then 0.2 s (12 frames) of fade-in.
    EXPECT_NEAR(frames - start, 2 + 12, 2);
}

// A switch resumes a paused game first: its fade-out runs on game time.
TEST_F(SceneLoadTest, SwitchResumesAPausedGame) {
    GameTime::Pause();
    load().MoveScene("Alpha", "Spawn Default");
    EXPECT_FALSE(GameTime::paused());
    EXPECT_EQ(GameTime::timeScale(), 1.0f);
    GameTime::SetTimeScale(0.5f);
    const int frames = FramesUntil([&] { return !loads.empty(); });
    EXPECT_NEAR(frames, 60, 2); // 0.5 s of game time at half speed
}

TEST_F(SceneLoadTest, LoadingClearsBackCommandsWithoutCallingThem) {
    int called = 0;
    CommandStack::Instance().Add("popup", [&] { ++called; });
    load().MoveScene("Alpha", "Spawn Default");
    FramesUntil([&] { return Loading::isLoading; });
    EXPECT_EQ(CommandStack::Instance().Count(), 0u);
    EXPECT_EQ(called, 0);
}

TEST_F(SceneLoadTest, OverlayIsVisibleOnlyWhenClearAndStill) {
    ScreenFade& fade = ScreenFade::instance();
    EXPECT_TRUE(ScreenFade::isVisible());
    load().MoveScene("Alpha", "Spawn Default");
    EXPECT_FALSE(ScreenFade::isVisible());
    EXPECT_TRUE(fade.gameObject().activeSelf());
    bool seenBlack = false;
    int endedOn = -1;
    for (int frame = 0; frame < 200 && endedOn < 0; ++frame) {
        Frames(1);
        seenBlack = seenBlack || fade.color.a >= 1.0f;
        // Clear only while the loading scene itself shows, and once the fade-in has ended.
        if (ScreenFade::isVisible() && !Loading::isLoading) {
            endedOn = frame;
        } else if (ScreenFade::isVisible()) {
            EXPECT_LT(fade.color.a, 1.0f) << frame;
        }
    }
    EXPECT_TRUE(seenBlack);
    ASSERT_GE(endedOn, 0);
    EXPECT_FALSE(fade.gameObject().activeSelf()); // the finished fade-in switched it off
}

TEST_F(SceneLoadTest, FadeInOnAnInactiveOverlayNeverEnds) {
    ScreenFade& fade = ScreenFade::instance();
    fade.gameObject().SetActive(false);
    (void)fade.StartFadeIn(0.1f);
    Frames(30);
    EXPECT_TRUE(fade.isFading());
    EXPECT_FALSE(ScreenFade::isVisible());
    (void)fade.StartFadeOut(0.1f);
    Frames(10);
    EXPECT_FALSE(fade.isFading());
    EXPECT_EQ(fade.color.a, 1.0f);
}

TEST_F(SceneLoadTest, ZeroLengthFadesEndEvenWhilePaused) {
    ScreenFade& fade = ScreenFade::instance();
    GameTime::Pause();
    (void)fade.StartFadeOut(0.0f);
    Frames(1);
    EXPECT_FALSE(fade.isFading());
    EXPECT_EQ(fade.color.a, 1.0f);
}

// The panel manager measures the stay in the background and calls the installed restart.
TEST_F(SceneLoadTest, RestartIsNotLostToAFadeOut) {
    load().MoveScene("Alpha", "Spawn Alpha");
    Frames(3);
    UISystem::hooks().restartApp();
    FramesUntil([&] { return loads.size() == 2; });
    EXPECT_EQ(loads, (Loads{"Loading", "CI"}));
    EXPECT_EQ(load().spawnPoint(), "Spawn Default");
    UISystem::hooks().restartApp();
    EXPECT_EQ(load().sceneName(), "CI");
}

} // namespace
} // namespace qorn::test
