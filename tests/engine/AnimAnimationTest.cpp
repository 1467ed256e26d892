// The animation component: the clock with wrap and named events, cross-fades, queued plays,
// handlers that change what plays, and clip sets from manifests and templates.
#include "PresentSupport.h"

#include <gmock/gmock.h>

#include "engine/anim/Animation.h"
#include "engine/core/Resources.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::GameObject;
using engine::WrapMode;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

// Clips run at 60 frames a second, so one step of this length moves a clip on by exactly one
// frame.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test an actor with a looping, a play-once and another looping clip. The handlers turn
// each event into text such as "OnSwing@12" and append it to fired, so one list shows which events
// came, at which frame and in which order.
class AnimAnimation : public presenttest::PresentTest {
protected:
    AnimAnimation()
        : animation(GameObject::Create("Actor").AddComponent<Animation>()) {
        // The later event is authored first on purpose: the looping test expects frame 15 before
        // frame 45, which holds only if the events are sorted by frame.
        animation.AddClip(AnimationClip::Make("idle", 60, WrapMode::Loop,
                                              {{45, 0.0f, "OnBreath"}, {15, 0.0f, "OnBreath"}}));
        // OnEnd sits on frame 36, the clip's very end, to show that the final event still fires in
        // the step that stops the clip.
        animation.AddClip(
            AnimationClip::Make("attack", 36, WrapMode::Once, {{12, 0.0f, "OnSwing"}, {36, 0.0f, "OnEnd"}}));
        animation.AddClip(AnimationClip::Make("run", 40, WrapMode::Loop, {{7, 0.0f, "OnFootstep"}}));
        for (const char* name : {"OnBreath", "OnSwing", "OnEnd", "OnFootstep"}) {
            // The handler captures the fixture by pointer, so the clips must not be stepped once
            // the fixture is gone.
            animation.SetEventHandler(name, [this](const AnimationEvent& event) {
                fired.push_back(event.functionName + "@" + std::to_string(event.frame));
            });
        }
    }

    // Advances in single frames rather than one large step. Adding 0.5 before the cast rounds to
    // the nearest count: 0.3 s gives 18 steps even if the float quotient comes out just below 18.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            animation.Step(kFrame);
        }
    }

    // Refers to the component created in the constructor; the fixture only borrows it and does not
    // delete it.
    Animation& animation;
    std::vector<std::string> fired;
};

TEST_F(AnimAnimation, LoopingClockWrapsAndFiresItsEventsOnEveryPass) {
    ASSERT_TRUE(animation.Play("idle"));
    // The clip lasts one second, so 150 steps end at frame 30 of the third pass: past that pass's
    // event at 15 but short of the one at 45.
    Run(2.5f);
    // Two whole passes and half of a third; events come in frame order whatever the authored order.
    EXPECT_THAT(fired,
                ElementsAre("OnBreath@15", "OnBreath@45", "OnBreath@15", "OnBreath@45", "OnBreath@15"));
    const engine::AnimationState* idle = animation.GetState("idle");
    EXPECT_THAT(idle->time(), FloatNear(2.5f, 1e-3f)); // a looping clip's time runs on
    EXPECT_THAT(idle->normalizedTime(), FloatNear(2.5f, 1e-3f));
    EXPECT_TRUE(animation.isPlaying());

    // One large step across several passes still fires each pass's events once per pass.
    fired.clear();
    // This goes from 2.5 s to 4.5 s and crosses events at 2.75, 3.25, 3.75 and 4.25 s, hence four.
    animation.Step(2.0f);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(AnimAnimation, ClipPlayedOnceFiresItsLastFrameAndStops) {
    animation.Play("attack");
    // Eighteen frames pass the swing at 12 and stop well short of the end at 36.
    Run(0.3f);
    EXPECT_THAT(fired, ElementsAre("OnSwing@12"));
    // The total is now 0.7 s against a length of 0.6 s, so the clip has run out within this call.
    Run(0.4f);
    EXPECT_THAT(fired, ElementsAre("OnSwing@12", "OnEnd@36"));
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FALSE(animation.IsPlaying("attack"));
    // A play-once clip rewinds when it finishes: its time reads zero, not 0.6 s.
    EXPECT_EQ(animation.GetState("attack")->time(), 0.0f);

    // Unknown names change nothing.
    animation.Play("run");
    // Both calls refuse by returning false, and they must do so before stopping or fading the clip
    // that is running.
    EXPECT_FALSE(animation.Play("no such clip"));
    EXPECT_FALSE(animation.CrossFade("no such clip", 0.2f));
    EXPECT_TRUE(animation.IsPlaying("run"));
}

// A fall stays down: the held clip keeps its last frame, fires its last event once, and lets a queued clip
// or a new play take over.
TEST_F(AnimAnimation, HeldClipKeepsItsLastFrameUntilAnotherPlays) {
    animation.AddClip(AnimationClip::Make("death", 30, WrapMode::ClampForever, {{30, 0.0f, "OnEnd"}}));
    animation.Play("death");
    // Four times the clip's half second, so an event that fired again while the clip is held would
    // show up in the list.
    Run(2.0f);
    EXPECT_THAT(fired, ElementsAre("OnEnd@30"));
    // Unlike a play-once clip, a held one still counts as playing after its end, and its
    // normalized time stays at 1 instead of growing to 4.
    ASSERT_TRUE(animation.IsPlaying("death"));
    EXPECT_FLOAT_EQ(animation.GetState("death")->normalizedTime(), 1.0f);
    // The held clip has already completed its pass, so the queued one has nothing to wait for and
    // starts within the next few frames.
    animation.PlayQueued("idle");
    Run(0.1f);
    EXPECT_TRUE(animation.IsPlaying("idle"));
    EXPECT_FALSE(animation.IsPlaying("death"));
}

TEST_F(AnimAnimation, CrossFadeBlendsThenStopsTheOldClipWhoseEventsStaySilent) {
    animation.Play("idle");
    // This stops at frame 42, just before idle's event at 45, so that event falls due during the
    // fade. The breath at frame 15 has fired by now and is cleared away.
    animation.Step(0.7f);
    fired.clear();
    ASSERT_TRUE(animation.CrossFade("run", 0.2f));
    animation.Step(0.1f); // idle passes its frame 45 while fading out: silent
    // Half of the 0.2 s fade has passed, so both weights are 0.5. Run is only at frame 6, which is
    // why its footstep at frame 7 is not in the list yet.
    EXPECT_THAT(animation.GetState("run")->weight(), FloatNear(0.5f, 1e-4f));
    EXPECT_THAT(animation.GetState("idle")->weight(), FloatNear(0.5f, 1e-4f));
    EXPECT_TRUE(animation.IsPlaying("idle"));
    EXPECT_TRUE(fired.empty());

    // The fade is now complete: idle is stopped rather than left at weight zero, and run has
    // reached frame 12, past its footstep.
    animation.Step(0.1f);
    EXPECT_FALSE(animation.IsPlaying("idle"));
    EXPECT_EQ(animation.GetState("run")->weight(), 1.0f);
    EXPECT_THAT(fired, ElementsAre("OnFootstep@7"));
    EXPECT_EQ(animation.current()->name(), "run");

    // Fading to the clip already playing keeps its clock.
    float before = animation.GetState("run")->time();
    // The times are compared for exact equality, since a restart would set the clock back to zero.
    animation.CrossFade("run", 0.3f);
    EXPECT_EQ(animation.GetState("run")->time(), before);
}

TEST_F(AnimAnimation, QueuedPlaysWaitForTheCurrentClipToCompleteItsPass) {
    animation.Play("attack");
    animation.PlayQueued("idle");
    EXPECT_EQ(animation.queuedCount(), 1);
    // Half a second is frame 30 of 36, so the queued clip still has to wait.
    animation.Step(0.5f);
    EXPECT_FALSE(animation.IsPlaying("idle"));
    animation.Step(0.2f); // attack ends (0.6 s): idle follows in the same step
    EXPECT_TRUE(animation.IsPlaying("idle"));
    EXPECT_FALSE(animation.IsPlaying("attack"));

    // A looping clip completes its pass at its next wrap.
    animation.CrossFadeQueued("run", 0.1f);
    // Idle began during the previous step and is at most 0.1 s in, so this step leaves it short of
    // its one-second wrap. The 0.6 s step after it carries it over.
    animation.Step(0.5f);
    EXPECT_FALSE(animation.IsPlaying("run"));
    animation.Step(0.6f);
    EXPECT_TRUE(animation.IsPlaying("run"));
    EXPECT_LT(animation.GetState("run")->weight(), 1.0f); // fading in
    EXPECT_EQ(animation.queuedCount(), 0);

    // With nothing playing a queued play starts at once; a direct play drops the queue.
    animation.Stop();
    animation.PlayQueued("attack");
    EXPECT_TRUE(animation.IsPlaying("attack"));
    // Run now waits behind attack, which gives the direct play of idle something to drop.
    animation.PlayQueued("run");
    animation.Play("idle");
    EXPECT_EQ(animation.queuedCount(), 0);
}

TEST_F(AnimAnimation, HandlerThatChangesThePlayEndsTheDispatchAndMayDestroyTheComponent) {
    animation.AddClip(
        AnimationClip::Make("combo", 60, WrapMode::Once, {{10, 0.0f, "OnCut"}, {20, 0.0f, "OnLate"}}));
    // This handler calls back into the component while its step is still handing out events,
    // replacing the clip those events belong to.
    animation.SetEventHandler("OnCut", [this](const AnimationEvent&) {
        fired.push_back("cut");
        animation.CrossFade("idle", 0.1f);
    });
    animation.SetEventHandler("OnLate", [this](const AnimationEvent&) { fired.push_back("late"); });
    animation.Play("combo");
    // The step reaches frame 30, past both events. Once the first handler has faded to idle, combo
    // is no longer current and its event at 20 must be dropped.
    animation.Step(0.5f); // both frames are due in this one step
    EXPECT_THAT(fired, ElementsAre("cut"));
    EXPECT_EQ(animation.current()->name(), "idle");

    // A handler may destroy the object outright: the step unwinds without touching it.
    GameObject& other = GameObject::Create("Doomed");
    Animation& doomed = other.AddComponent<Animation>();
    // Two events on neighbouring frames use the same handler. A 0.2 s step covers 12 frames, so a
    // dispatch that carried on after the first would go on using a destroyed component.
    doomed.AddClip(
        AnimationClip::Make("die", 30, WrapMode::Once, {{5, 0.0f, "OnGone"}, {6, 0.0f, "OnGone"}}));
    int calls = 0;
    // The count goes up before the destroy, so the handler reads none of its captures after its
    // owner is gone. It lives in a local of the test, where it can still be checked afterwards.
    doomed.SetEventHandler("OnGone", [&](const AnimationEvent&) {
        ++calls;
        engine::DestroyImmediate(&other);
    });
    doomed.Play("die");
    doomed.Step(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimAnimation, TemplateBuildsItsClipsFromTheManifestAndPlaysTheDefault) {
    GameObject* built = engine::Instantiate(engine::Resources::LoadTemplate("Animation/Duel"));
    ASSERT_NE(built, nullptr);
    auto* fromTemplate = built->GetComponent<Animation>();
    ASSERT_NE(fromTemplate, nullptr);
    std::vector<std::string> names;
    // The names are collected in the order the component lists its states, and ElementsAre checks
    // that order too.
    for (const auto& state : fromTemplate->states()) {
        names.push_back(state.name());
    }
    EXPECT_THAT(names, ElementsAre("idle", "attack_left", "run"));
    EXPECT_EQ(fromTemplate->defaultClip(), "idle");
    EXPECT_EQ(fromTemplate->GetState("attack_left")->length(), 36.0f / 60.0f);
    Frames(1); // Start plays the default clip
    EXPECT_TRUE(fromTemplate->IsPlaying("idle"));
    EXPECT_TRUE(issues.empty());

    // Copying clips shares the clips, not the playback.
    Animation& copy = GameObject::Create("Copy").AddComponent<Animation>();
    // The source is playing idle at this point, so a copy that took over playback as well would
    // report that it is playing.
    copy.CopyClipsFrom(*fromTemplate);
    EXPECT_EQ(copy.GetClipCount(), 3);
    EXPECT_FALSE(copy.isPlaying());
    // Comparing addresses shows that both states refer to one clip object, not to two equal ones.
    EXPECT_EQ(&copy.GetState("run")->clip(), &fromTemplate->GetState("run")->clip());
}

TEST_F(AnimAnimation, ATemplateOnABrokenManifestIsBuiltWithoutClipsAndTheManifestIsNamed) {
    // The manifest breaks off mid-clip: the object is still built, with an animation that plays nothing.
    GameObject* built = engine::Instantiate(engine::Resources::LoadTemplate("Animation/Broken"));
    ASSERT_NE(built, nullptr);
    auto* broken = built->GetComponent<Animation>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetClipCount(), 0);
    // The frames give the automatic default play its chance to run, which must cope with having no
    // clip at all.
    Frames(2);
    EXPECT_FALSE(broken->isPlaying());
    bool named = false;
    // Any one report naming the manifest is enough, so further reports about the same failure do
    // not upset the test.
    for (const auto& issue : issues) {
        named = named || issue.message.find("Animation/Clips/Broken") != std::string::npos;
    }
    EXPECT_TRUE(named) << "no report names the manifest";
}

TEST(AnimManifest, ReadsClipsAndRejectsBadOnesNamingTheField) {
    // The second argument is the name that errors start with, as the rejected cases below show.
    auto set = engine::ParseAnimationManifest(R"({"name": "S", "defaultClip": "b", "playAutomatically": true,
        "clips": [{"name": "a", "frames": 30}, {"name": "b", "frames": 90, "wrap": "Loop",
                   "events": [{"frame": 90, "name": "End"}, {"frame": 0, "name": "Begin"}]}]})",
                                              "S.json");
    ASSERT_EQ(set->clips.size(), 2u);
    // Clip "a" gives no wrap, so this is the default. Clip "b" has 90 frames at 60 a second, which
    // makes 1.5 s, and its events come out sorted by frame although End is written first.
    EXPECT_EQ(set->clips[0]->wrapMode, WrapMode::Once);
    EXPECT_EQ(set->clips[1]->length, 1.5f);
    EXPECT_EQ(set->clips[1]->events.front().functionName, "Begin");
    EXPECT_TRUE(set->playAutomatically);

    // Pose keys: eased between, held past the last.
    auto moves =
        engine::ParseAnimationManifest(R"({"name": "M", "clips": [{"name": "m", "frames": 60, "poses": [
        {"frame": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
        {"frame": 30, "position": [4, 0, 0], "rotation": [0, 90, 0]}]}]})",
                                       "M.json");
    // A quarter second is frame 15, midway between the keys at 0 and 30, so x is midway between 0
    // and 4. The later sample at 0.9 s is frame 54, past the last key, and stays at 4.
    const auto half = moves->clips[0]->SamplePose(0.25f);
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(moves->clips[0]->SamplePose(0.9f)->position.x, 4.0f, 1e-4f);
    EXPECT_FALSE(set->clips[0]->SamplePose(0.1f)) << "a clip without keys moves nothing";

    // Pairs a manifest that must be refused with the path of the field to be blamed.
    struct Case {
        const char* json;
        const char* field;
    };
    // Indexes in the paths count from zero. A missing field and a bad value are blamed alike, a
    // duplicate name is charged to the later clip, and pose frames must strictly increase, so a
    // second key at 5 fails. Text that is cut off or is not an object is reported as "document".
    const Case cases[] = {
        {R"({"name": "S", "clips": [{"name": "a"}]})", "clips[0].frames"},
        {R"({"name": "S", "clips": [{"name": "a", "frames": 0}]})", "clips[0].frames"},
        {R"({"name": "S", "clips": [{"name": "a", "frames": 10, "wrap": "PingPong"}]})", "clips[0].wrap"},
        {R"({"name": "S", "clips": [{"name": "a", "frames": 1}, {"name": "a", "frames": 2}]})",
         "clips[1].name"},
        {R"({"name": "S", "clips": [{"name": "a", "frames": 10, "events": [{"frame": 11, "name": "X"}]}]})",
         "clips[0].events[0].frame"},
        {R"({"name": "S", "clips": [{"name": "a", "frames": 10, "poses": [
            {"frame": 5, "position": [0, 0, 0], "rotation": [0, 0, 0]},
            {"frame": 5, "position": [1, 0, 0], "rotation": [0, 0, 0]}]}]})",
         "clips[0].poses[1].frame"},
        {R"({"name": "S", "clips": [{"name": "a", "frames": 10, "poses": [
            {"frame": 1, "position": [0, 0], "rotation": [0, 0, 0]}]}]})",
         "clips[0].poses[0].position"},
        {R"({"name": "S", "defaultClip": "zz", "clips": []})", "defaultClip"},
        {R"({"name": "S"})", "clips"},
        {R"([1, 2])", "document"},
        {R"({"name": "S", "clips": [)", "document"},
    };
    // A wrongly accepted manifest is recorded as a non-fatal failure, so the remaining cases still
    // run.
    for (const Case& c : cases) {
        try {
            engine::ParseAnimationManifest(c.json, "S.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::AnimationManifestError& error) {
            // Only the file name and field path are fixed here; the wording after them is free to
            // change.
            EXPECT_THAT(error.what(), ::testing::StartsWith(std::string("S.json: ") + c.field)) << c.json;
        }
    }
}

} // namespace

namespace {

TEST(AnimContentPack, ShippedClipSetsLoadCleanly) {
    engine::Engine engine(QORN_SOURCE_ASSETS);
    engine::AttachPresentation(engine);
    std::vector<engine::ContentIssue> issues;
    auto previous =
        engine::ContentLog::SetSink([&](const engine::ContentIssue& issue) { issues.push_back(issue); });
    // The sink is already in place, so problems reported while loading or building end up in the
    // list.
    for (const auto& original : engine::Resources::LoadAllTemplates("Animation")) {
        GameObject* built = engine::Instantiate(*original);
        ASSERT_NE(built, nullptr) << original->path();
        auto* animation = built->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr) << original->path();
        // A broken manifest still yields an object with an animation, only without clips, so the
        // count has to be checked as well.
        EXPECT_GT(animation->GetClipCount(), 0) << original->path();
    }
    // Each issue becomes its own failure, so a single run lists them all.
    for (const auto& issue : issues) {
        ADD_FAILURE() << issue.file << ": " << issue.path << ": " << issue.message;
    }
    engine::ContentLog::SetSink(std::move(previous));
    engine.Shutdown();
}

} // namespace
