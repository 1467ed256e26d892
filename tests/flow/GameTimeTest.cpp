// The game clock's owner: pause nesting, the battle-end slow motion, time-scale fades, and the reset
// that every scene load brings.

#include "flow/GameTime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace qorn::test {
namespace {

// Runs sequences handed to it.
class Runner : public engine::Component {};

// Gives each test an engine of its own on the core test data, shut down when the test ends. The
// clock itself is reached through GameTime's static calls and its one instance, so tests change
// the scale there and step the engine to see the effect.
class GameTimeTest : public ::testing::Test {
protected:
    GameTimeTest()
        : engine(std::string(QORN_TEST_DATA) + "/core") {}
    ~GameTimeTest() override { engine.Shutdown(); }

    // Frames of 1/8 s, a step the float sums hold exactly.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kStep);
    }

    static constexpr float kStep = 0.125f;
    engine::Engine engine;
};

TEST_F(GameTimeTest, PauseNestsAndResumeRestoresTheScaleFromBeforeIt) {
    GameTime::SetTimeScale(0.5f);
    GameTime::Pause();
    GameTime::Pause();
    EXPECT_EQ(GameTime::timeScale(), 0.0f);
    // A delta belongs to a frame, so one has to run before it can be read. The unscaled delta is
    // zero too, which means that waits on real time also stand still in a pause.
    Frames(1);
    EXPECT_EQ(GameTime::unscaledDeltaTime(), 0.0f);
    EXPECT_EQ(GameTime::deltaTime(), 0.0f);

    // One Resume undoes both pauses. The second Pause must not store the scale it finds, which is
    // already 0, or this would give back 0 instead of 0.5.
    GameTime::Resume();
    EXPECT_EQ(GameTime::timeScale(), 0.5f);
    EXPECT_FALSE(GameTime::paused());
    Frames(1);
    EXPECT_EQ(GameTime::unscaledDeltaTime(), kStep);
    GameTime::Resume(); // not paused: nothing
    EXPECT_EQ(GameTime::timeScale(), 0.5f);
}

TEST_F(GameTimeTest, ResetIsRefusedWhilePausedOrInTheSlowMotion) {
    GameTime::SetTimeScale(0.5f);
    GameTime::Pause();
    GameTime::ResetTimeScale();
    EXPECT_EQ(GameTime::timeScale(), 0.0f);
    GameTime::Resume();

    Runner& runner = engine::GameObject::Create("runner").AddComponent<Runner>();
    Frames(1);
    // The sequence runs up to its first wait inside StartCoroutine, so the slow scale is in force
    // before another frame is stepped.
    engine::SequenceHandle slow = runner.StartCoroutine(GameTime::FinishBattle());
    EXPECT_EQ(GameTime::timeScale(), GameTime::kFinishTimeScale);
    GameTime::ResetTimeScale();
    EXPECT_EQ(GameTime::timeScale(), GameTime::kFinishTimeScale);
    // Stopped halfway, the sequence never reaches its own ending, so the flag is lowered by hand.
    // With it down, the same reset that was refused above brings the scale to 1.
    slow.Stop();
    GameTime::instance().isFinish = false;
    GameTime::ResetTimeScale();
    EXPECT_EQ(GameTime::timeScale(), 1.0f);
}

// 2.5 s of unscaled time, its first step counting; paused frames add nothing, and the resume gives back
// the slow scale.
TEST_F(GameTimeTest, SlowMotionRunsOnUnpausedRealTime) {
    Runner& runner = engine::GameObject::Create("runner").AddComponent<Runner>();
    // This frame leaves a delta of 0.125 on the clock for the sequence's first step, which runs
    // within StartCoroutine and counts towards the 2.5 s.
    Frames(1);
    engine::SequenceHandle slow = runner.StartCoroutine(GameTime::FinishBattle()); // 0.125
    EXPECT_TRUE(GameTime::instance().isFinish);
    Frames(10); // 1.375
    GameTime::Pause();
    // Thirty frames are 3.75 s, longer than the whole slow motion, so it could not still be
    // running if paused frames counted.
    Frames(30);
    EXPECT_TRUE(slow.running());
    GameTime::Resume();
    EXPECT_EQ(GameTime::timeScale(), GameTime::kFinishTimeScale);
    Frames(8); // 2.375
    EXPECT_TRUE(slow.running());
    Frames(1); // 2.5
    EXPECT_FALSE(slow.running());
    EXPECT_EQ(GameTime::timeScale(), 1.0f);
    EXPECT_FALSE(GameTime::instance().isFinish);
}

TEST_F(GameTimeTest, FadesStopAtTheirTargetAndWaitOutAPause) {
    struct Case {
        float from, target, rate;
        int framesToReach;
    };
    // The rate is scale per unscaled second. Falling at 1.2 takes 0.15 a frame: 0.85, 0.7, 0.55,
    // then 0.4 is held at 0.5, four frames. Rising at 2.4 adds 0.3: 0.55, 0.85, then 1.15 is held
    // at 1, three frames.
    for (const Case& c : {Case{1.0f, 0.5f, 1.2f, 4}, Case{0.25f, 1.0f, 2.4f, 3}}) {
        SCOPED_TRACE(c.target);
        GameTime::SetTimeScale(c.from);
        GameTime::FadeTimeScale(c.target, c.rate);
        Frames(c.framesToReach - 1);
        EXPECT_NE(GameTime::timeScale(), c.target);
        EXPECT_TRUE(GameTime::instance().isFading);
        GameTime::Pause();
        // More frames than the fade needs in all, yet one frame after the resume is still required
        // to finish it.
        Frames(5);
        GameTime::Resume();
        Frames(1);
        EXPECT_FLOAT_EQ(GameTime::timeScale(), c.target);
        EXPECT_FALSE(GameTime::instance().isFading);
    }
}

TEST_F(GameTimeTest, SceneLoadEndsEveryState) {
    GameTime::SetTimeScale(0.7f);
    GameTime::FadeTimeScale(0.1f, 1.0f);
    GameTime::Pause();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Empty"));
    // Checked without stepping a frame: the load itself resets the clock, and to 1, not to the 0.7
    // from before the pause.
    EXPECT_EQ(GameTime::timeScale(), 1.0f);
    const GameTime& time = GameTime::instance();
    EXPECT_FALSE(time.isPause);
    EXPECT_FALSE(time.isFading);
    EXPECT_FALSE(time.isFinish);
    EXPECT_EQ(time.gameObject().name(), "_GameTime"); // it survived the single load
}

} // namespace
} // namespace qorn::test
