// Timed scene sequences (elements in time order, the finishing call, replays and pauses, scene data,
// pooled particles) and the step chain runner.

#include "stages/Sequence.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qorn::test {
namespace {

// Plays sequences frame by frame and counts which targets are on and how often the finishing call
// came. The first fixture builds sequences in code on an object that is switched off; enabling the
// object resets the elements and starts a run. The second reads one from template data in a
// temporary asset folder and follows a pooled particle out and back. The step chain at the end
// needs no engine, as its steps are driven by direct calls.
class SequenceTest : public ::testing::Test {
protected:
    SequenceTest()
        : engine(QORN_SOURCE_ASSETS) {}
    ~SequenceTest() override {
        engine::Time::SetTimeScale(1.0f);
        engine.Shutdown();
    }

    // A sequence on an inactive object, switching on a target per time given.
    Sequence& Make(std::initializer_list<float> times) {
        holder = &engine::GameObject::Create("Sequence");
        holder->SetActive(false);
        Sequence& sequence = holder->AddComponent<Sequence>();
        for (float time : times) {
            SequenceElement element;
            element.time = time;
            element.targetObject = &engine::GameObject::Create("Target " + std::to_string(targets.size()));
            // Kept in the order the times were given. The sequence sorts its own list, so
            // targets[0] is still the target of the first time passed in.
            targets.push_back(element.targetObject.Get());
            sequence.list.push_back(element);
        }
        sequence.onFinished.emplace_back([this] { ++finished; });
        return sequence;
    }
    int Active() const {
        int n = 0;
        for (engine::GameObject* t : targets)
            n += t->activeSelf() ? 1 : 0;
        return n;
    }
    // Sixty frames make one second, so a time of 0.5 s is due after about 30 frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    std::vector<engine::GameObject*> targets;
    int finished = 0;
};

TEST_F(SequenceTest, ElementsPlayInTimeOrderOnePerFrame) {
    Make({1.0f, 0.0f, 0.0f}); // sorted at creation: the two at 0 first
    holder->SetActive(true);
    EXPECT_EQ(Active(), 0) << "enabling resets: every target switched on later starts off";
    Frames(1);
    EXPECT_EQ(Active(), 1);
    Frames(1);
    EXPECT_EQ(Active(), 2);
    EXPECT_FALSE(targets[0]->activeSelf()) << "the element at 1 s waits";
    // 57 frames in all, about 0.95 s, just short of the element at 1 s; ten more bring it to 1.12
    // s.
    Frames(55);
    EXPECT_FALSE(targets[0]->activeSelf());
    Frames(10);
    EXPECT_TRUE(targets[0]->activeSelf());
    // The finishing call comes after the last element has played, so it is given a little room.
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(holder->GetComponent<Sequence>()->isPlay);

    // Switched off and on again: the elements go back and the run replays from the start.
    holder->SetActive(false);
    EXPECT_EQ(Active(), 0);
    holder->SetActive(true);
    // About 1.17 s, enough for the element at 1 s and the finishing call of the second run.
    Frames(70);
    EXPECT_EQ(Active(), 3);
    EXPECT_EQ(finished, 2);
}

TEST_F(SequenceTest, EmptyListFinishesAfterAFrameAndTheDelay) {
    Sequence& sequence = Make({});
    sequence.finishedCallDelay = -3.0f; // taken as 0
    holder->SetActive(true);
    // Even an empty list does not finish inside the enabling call; it takes a frame.
    EXPECT_EQ(finished, 0);
    Frames(2);
    EXPECT_EQ(finished, 1);

    holder->SetActive(false);
    sequence.finishedCallDelay = 0.5f;
    holder->SetActive(true);
    // 20 frames are 0.33 s, short of the 0.5 s delay; 40 frames are 0.67 s, past it.
    Frames(20);
    EXPECT_EQ(finished, 1);
    Frames(20);
    EXPECT_EQ(finished, 2);
}

TEST_F(SequenceTest, PlayTwiceInOneFrameStartsOneRun) {
    Sequence& sequence = Make({0.0f});
    sequence.autoDisableReset = false;
    holder->SetActive(true); // enabling plays
    // A run is already under way from enabling, so neither call may add another; a second run
    // would make the count 2 or more.
    sequence.Play();
    sequence.Play();
    Frames(5);
    EXPECT_EQ(finished, 1);
    sequence.Play(); // after the run: a new one
    Frames(5);
    EXPECT_EQ(finished, 2);

    // Switched off mid-run (the component alone): that run ends; switched on, one new run.
    sequence.Play();
    sequence.SetEnabled(false);
    Frames(5);
    // A run that was cut off does not make its finishing call later.
    EXPECT_EQ(finished, 2);
    sequence.SetEnabled(true);
    Frames(5);
    EXPECT_EQ(finished, 3);
}

TEST_F(SequenceTest, PausedGameTimeHoldsTheRun) {
    Make({0.5f});
    holder->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    // Two seconds of real time, four times what the element needs, without any scaled time.
    Frames(120);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(finished, 0);
    engine::Time::SetTimeScale(1.0f);
    // 0.67 s of scaled time, past the element's 0.5 s.
    Frames(40);
    EXPECT_EQ(Active(), 1);
}

// Scene data: elements in any order with references to objects of the same file, a negative delay;
// and a particle element that spawns from the pool and gives its instance back on reset.
class SequenceDataTest : public ::testing::Test {
protected:
    static std::filesystem::path Root() {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        const auto root =
            std::filesystem::temp_directory_path() / ("qorn-sequence-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Particle");
        std::ofstream(root / "Particle" / "Spark.template.json") << R"({"name": "Spark"})";
        return root;
    }
    SequenceDataTest()
        : root(Root())
        , engine(root) {
        // Makes the type name "Sequence" known, so it must come before the template is
        // instantiated.
        RegisterSequenceComponents();
    }
    ~SequenceDataTest() override {
        // The engine has this folder as its asset root, so it shuts down before the folder is
        // removed.
        engine.Shutdown();
        std::filesystem::remove_all(root);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }

    // Must stay declared before engine: members are initialised in order of declaration, and the
    // engine is constructed from this path.
    std::filesystem::path root;
    engine::Engine engine;
};

TEST_F(SequenceDataTest, ReadsItsElementsAndSpawnsParticlesFromThePool) {
    // The later element comes first so that the sorting shows, and the refs name children by their
    // id. The object starts inactive, which leaves the reset and the run to the SetActive below.
    const engine::Template opening("Test/Opening", "Test/Opening.template.json", nlohmann::json::parse(R"({
        "name": "Opening", "active": false,
        "components": [{"type": "Sequence", "finishedCallDelay": -2, "autoDisableReset": false, "list": [
            {"type": 6, "time": 0.5, "targetObject": {"ref": "at"}, "resource": "Spark"},
            {"type": 1, "time": 0.0, "targetObject": {"ref": "door"}}
        ]}],
        "children": [{"name": "Door", "id": "door"}, {"name": "At", "id": "at", "position": [1, 2, 3]}]})"));
    // The pool is given no prefab here; the name "Spark" matches the template that Root wrote
    // under Particle.
    engine::GameObject& pool = engine::GameObject::Create("Particle");
    pool.AddComponent<engine::SpawnPool>();
    engine::GameObject* object = engine::Instantiate(opening);
    ASSERT_TRUE(object);
    Sequence& sequence = *object->GetComponent<Sequence>();
    engine::GameObject* door =
        object->transform().Find("Door") ? &object->transform().Find("Door")->gameObject() : nullptr;
    ASSERT_TRUE(door);
    object->SetActive(true);
    ASSERT_EQ(sequence.list.size(), 2u);
    EXPECT_EQ(sequence.list[0].type, SequenceType::DeactiveObject) << "sorted by time";
    EXPECT_EQ(sequence.list[0].targetObject.Get(), door);
    EXPECT_FLOAT_EQ(sequence.finishedCallDelay, 0.0f);
    EXPECT_TRUE(door->activeSelf()) << "reset: a door switched off later starts on";

    // 0.75 s, past both the door's time of 0 and the particle's 0.5 s.
    Frames(45);
    EXPECT_FALSE(door->activeSelf());
    // Index 1 after sorting, though it was first in the data. The handle is filled when the
    // element spawns.
    engine::GameObject* spark = sequence.list[1].spawnTransform.Get();
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->name(), "Spark");
    // The position of the child "At", whose parent stands at the origin.
    EXPECT_EQ(spark->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(spark->activeInHierarchy());

    sequence.Reset();
    // The instance is switched off and not destroyed, so the pointer may still be read; the
    // element's handle is cleared, which keeps the next Reset from returning it twice.
    EXPECT_FALSE(spark->activeSelf()) << "given back to the pool";
    EXPECT_FALSE(sequence.list[1].spawnTransform);
    sequence.Reset(); // nothing left to give back
    EXPECT_TRUE(door->activeSelf());
}

TEST(SequenceProcessorTest, StepsRunInOrderAndAFailureEndsTheChain) {
    SequenceProcessor chain;
    std::string ran;
    std::vector<bool> results;
    for (char step : {'0', '1', '2'})
        chain.Add([&ran, step] { ran += step; });
    // Start runs the first step itself; after that each NextProcess runs one more.
    chain.Start([&results](bool ok) { results.push_back(ok); });
    EXPECT_EQ(ran, "0");
    chain.NextProcess();
    chain.NextProcess();
    EXPECT_EQ(ran, "012");
    EXPECT_TRUE(results.empty());
    // The fourth step forward finds no step left, so the chain reports success, and only now.
    chain.NextProcess();
    EXPECT_EQ(results, std::vector<bool>{true});

    SequenceProcessor failing;
    // Fails from inside its own step, while Start is still running: the result is false and the
    // second step is not reached.
    failing.Add([&failing] { failing.FailProcess(); });
    failing.Add([&ran] { ran += 'x'; });
    failing.Start([&results](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(ran, "012") << "no step runs after a failure";
}

} // namespace
} // namespace qorn::test
