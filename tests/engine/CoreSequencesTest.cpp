// Step sequences: each kind of wait, nesting, stopping by handle and by deactivation.
#include "CoreSupport.h"

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <stdexcept>

using coretest::Log;
using engine::GameObject;
using engine::Sequence;
using engine::SequenceHandle;
using ::testing::ElementsAre;

namespace {

// Notes the frame count at each step, so the tests can say when a step ran.
class Runner : public engine::Component {
public:
    bool flag = false;
    int destructed = 0;

    void Mark(const std::string& what) {
        Log().push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }

    Sequence Frames() {
        Mark("first");
        co_await engine::NextFrame();
        Mark("next");
        co_await engine::EndOfFrame();
        Mark("end");
        co_await engine::NextFrame();
        Mark("done");
    }
    Sequence Seconds(float s) {
        co_await engine::WaitForSeconds(s);
        Mark("scaled");
    }
    Sequence Realtime(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        Mark("real");
    }
    Sequence Until() {
        co_await engine::WaitUntil([this] { return flag; });
        Mark("until");
        co_await engine::WaitWhile([this] { return flag; });
        Mark("while");
    }
    Sequence Inner() {
        Mark("inner start");
        co_await engine::NextFrame();
        Mark("inner end");
    }
    Sequence Outer() {
        Mark("outer start");
        co_await Inner();
        Mark("outer end");
    }
    Sequence Forever() {
        struct Guard {
            Runner* runner;
            ~Guard() { ++runner->destructed; }
        } guard{this};
        for (;;)
            co_await engine::NextFrame();
    }
    Sequence WaitOn(SequenceHandle other) {
        co_await other;
        Mark("other ended");
    }

protected:
    void LateUpdate() override { Log().push_back("late@" + std::to_string(engine::Time::frameCount())); }
};

class CoreSequences : public coretest::CoreTest {
protected:
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
};

TEST_F(CoreSequences, FrameWaitsResumeInTheirPhase) {
    runner.StartCoroutine(runner.Frames());
    Frames(3);
    // First step at once (outside a frame: frame count 0), the next after frame 0's updates, the end of
    // frame after the late hook of the same frame.
    EXPECT_THAT(Log(), ElementsAre("first@0", "next@0", "late@0", "end@0", "done@1", "late@1", "late@2"));
}

TEST_F(CoreSequences, SecondsFollowScaledOrUnscaledTime) {
    runner.StartCoroutine(runner.Seconds(0.5f));
    runner.StartCoroutine(runner.Realtime(0.5f));
    engine::Time::SetTimeScale(0.0f);
    Frames(40);
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    std::vector<std::string> steps;
    for (const auto& line : Log())
        if (line.rfind("late", 0) != 0)
            steps.push_back(line);
    // Real time runs through the pause: 0.5 s is 30 frames; game time only starts at frame 40.
    EXPECT_THAT(steps, ElementsAre("real@29", "scaled@69"));
}

TEST_F(CoreSequences, ConditionsAreCheckedOncePerFrame) {
    runner.flag = true;
    runner.StartCoroutine(runner.Until()); // already true: goes on at once, then waits while true
    Frames(2);
    runner.flag = false;
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("until@0", "late@0", "late@1", "while@2", "late@2"));
}

TEST_F(CoreSequences, NestedSequencesAndHandleWaits) {
    SequenceHandle outer = runner.StartCoroutine(runner.Outer());
    EXPECT_TRUE(outer.running());
    Frames(2);
    EXPECT_FALSE(outer.running());
    EXPECT_THAT(Log(), ElementsAre("outer start@0", "inner start@0", "inner end@0", "outer end@0", "late@0",
                                   "late@1"));
    Log().clear();

    SequenceHandle forever = runner.StartCoroutine(runner.Forever());
    runner.StartCoroutine(runner.WaitOn(forever));
    Frames(3);
    forever.Stop();
    EXPECT_FALSE(forever.running());
    EXPECT_EQ(runner.destructed, 1); // the stopped sequence's locals were destructed
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("late@2", "late@3", "late@4", "other ended@5", "late@5"));
}

TEST_F(CoreSequences, DeactivationAndDestroyStopEverySequence) {
    SequenceHandle a = runner.StartCoroutine(runner.Forever());
    SequenceHandle b = runner.StartCoroutine(runner.Outer());
    Frames(1);
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(a.running());
    EXPECT_EQ(runner.destructed, 1);
    // An inactive object starts nothing (the body never begins).
    EXPECT_FALSE(runner.StartCoroutine(runner.Forever()).running());
    EXPECT_EQ(runner.destructed, 1);

    runner.gameObject().SetActive(true);
    SequenceHandle c = runner.StartCoroutine(runner.Forever());
    runner.StopCoroutine(c);
    EXPECT_FALSE(c.running());
    SequenceHandle d = runner.StartCoroutine(runner.Outer());
    engine::DestroyImmediate(&runner.gameObject());
    EXPECT_FALSE(d.running());
    EXPECT_FALSE(b.running());
}

} // namespace

namespace {

class Thrower : public engine::Component {
public:
    Sequence Fail(bool atOnce) {
        if (atOnce)
            throw std::runtime_error("first step");
        co_await engine::NextFrame();
        throw std::runtime_error("later step");
    }
};

TEST_F(CoreSequences, AThrowingSequenceEndsAndItsErrorReachesTheCaller) {
    Thrower& thrower = runner.gameObject().AddComponent<Thrower>();
    EXPECT_THROW(thrower.StartCoroutine(thrower.Fail(true)), std::runtime_error);
    SequenceHandle later = thrower.StartCoroutine(thrower.Fail(false));
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_FALSE(later.running());
    EXPECT_FALSE(engine.inFrame());
    // The engine goes on: the next frame runs whole.
    Log().clear();
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("late@1"));
}

} // namespace
