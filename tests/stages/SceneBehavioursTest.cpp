// The scene behaviour components on their clocks: timed lists, self-deactivation and panel removal,
// sound turns, fades and volumes, the once-only panel, and the tween playback that ends in a hook.

#include "StageFixture.h"

#include "battle/FollowPosition.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Preferences.h"
#include "engine/core/Time.h"
#include "engine/platform/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/UITween.h"
#include "flow/GameTime.h"
#include "foundation/PoolSystem.h"
#include "stages/GameSettings.h"
#include "stages/SceneBehaviours.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

// Steps scene components through whole engine frames and checks what they leave on objects,
// sources, labels and panels. The usual path is to build an object switched off, add the
// component, fill its fields, switch the object on and then count frames with Run. The dt given to
// the engine is real time, and pausing or slowing GameTime tells the components on the scaled
// clock from those on the real one. Game time and stored preferences outlive a single object, so
// the destructor puts both back after each test.
class SceneBehavioursTest : public StageTest {
protected:
    ~SceneBehavioursTest() override {
        // Runs even when an ASSERT leaves a test half way, so a pause cannot outlast it.
        GameTime::Resume();
        engine::Preferences::Main().DeleteAll(); // the volumes set here
    }
    // At the default dt ten frames make one second, so Run(5) is half a second of real time.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            engine.Step(dt);
    }
    // Pass false when a component reads its fields on enabling: they can then be set before the
    // first SetActive(true).
    engine::GameObject& Object(const char* name, bool active = true) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(active);
        return object;
    }
};

TEST_F(SceneBehavioursTest, TimedListsSwitchOnePerFrameOnTheirClock) {
    engine::GameObject& a = Object("A");
    engine::GameObject& b = Object("B");
    engine::GameObject& c = Object("C");
    engine::GameObject& on = Object("On", false);
    ActiveOnTime& activate = on.AddComponent<ActiveOnTime>();
    // Out of time order on purpose: c is listed first but due last, while a and b are due together
    // and must keep their listed order.
    activate.list = {{0.5f, &c}, {0.0f, &a}, {0.0f, &b}};
    engine::GameObject& off = Object("Off", false);
    DeactiveOnTime& deactivate = off.AddComponent<DeactiveOnTime>();
    // Puts this list on the scaled clock; the one above keeps its default and goes on counting
    // through a pause.
    deactivate.ignoreTimeScale = false;
    deactivate.list = {{0.2f, &c}};
    engine::GameObject& idle = Object("Idle", false);
    AutoDeactiveTime& timer = idle.AddComponent<AutoDeactiveTime>();
    timer.time = 0.3f;
    engine::GameObject& empty = Object("Empty", false);
    ActiveOnTime& none = empty.AddComponent<ActiveOnTime>();

    GameTime::Pause();
    on.SetActive(true);
    EXPECT_FALSE(a.activeSelf() || b.activeSelf() || c.activeSelf()) << "all off when enabled";
    idle.SetActive(true);
    empty.SetActive(true);
    EXPECT_FALSE(none.enabled()) << "an empty list switches itself off";
    // After this frame a and b are both due but only a goes on; b follows in the second frame, and
    // frames three to five bring the clock to c's 0.5 s.
    Run(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf()) << "one element per frame";
    Run(1);
    EXPECT_TRUE(b.activeSelf());
    Run(3); // 0.5 s of real time while paused
    EXPECT_TRUE(c.activeSelf());
    EXPECT_TRUE(idle.activeSelf()) << "the scaled count holds while paused";
    off.SetActive(true);
    // Half a second of real time is well past the 0.2 s entry, so c would be off by now if this
    // list counted real time.
    Run(5);
    EXPECT_TRUE(c.activeSelf()) << "the scaled list holds while paused";
    GameTime::Resume();
    // 0.3 s of scaled time passes the list's 0.2 s and reaches the idle object's 0.3 s.
    Run(3);
    EXPECT_FALSE(c.activeSelf());
    EXPECT_FALSE(idle.activeSelf());
}

TEST_F(SceneBehavioursTest, SoundsTakeTurnsFadeOnTheGameClockAndFollowTheSettings) {
    engine::GameObject& object = Object("Voice", false);
    PlaySound& sound = object.AddComponent<PlaySound>();
    // Without the random pick the clips play in list order and the expected turn can be written
    // down.
    sound.isRandom = false;
    const auto one = std::make_shared<engine::AudioClip>("one", 1.0f);
    const auto two = std::make_shared<engine::AudioClip>("two", 1.0f);
    sound.clips = {one, two};
    object.SetActive(true);
    auto* source = object.GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr) << "made when missing";
    EXPECT_FALSE(source->playOnAwake);
    // Two clips and three plays show the wrap: one, two, then one again, which leaves index at 1,
    // the clip due next.
    for (const auto& expected : {one, two, one}) {
        sound.Play();
        EXPECT_EQ(source->clip(), expected);
    }
    // With no clips Play must return without moving index; a wrap by the list's size would have
    // nothing to divide by.
    sound.clips.clear();
    sound.Play(); // nothing to play, nothing to pick
    EXPECT_EQ(sound.index, 1);

    engine::GameObject& music = Object("Music", false);
    engine::GameObject& child = engine::GameObject::Create("Track");
    // The source sits on a child, so the fade has to reach below its own object.
    child.transform().SetParent(&music.transform());
    auto& track = child.AddComponent<engine::AudioSource>();
    AudioFade& fade = music.AddComponent<AudioFade>();
    fade.time = 1.0f;
    music.SetActive(true);
    // Checked before any frame: enabling itself silences the source, so the fade in starts from 0.
    EXPECT_FLOAT_EQ(track.volume(), 0.0f);
    // With a fade time of 1 s each frame adds 0.1, so five frames give 0.5.
    Run(5);
    EXPECT_NEAR(track.volume(), 0.5f, 1e-4f);
    GameTime::Pause();
    Run(5);
    EXPECT_NEAR(track.volume(), 0.5f, 1e-4f) << "held while the game is paused";
    GameTime::Resume();
    // Ten more frames from 0.5 would reach 1.5; the volume has to stop at 1.
    Run(10);
    EXPECT_NEAR(track.volume(), 1.0f, 1e-4f) << "stops once in";
    fade.StartFadeOut();
    Run(10);
    EXPECT_NEAR(track.volume(), 0.0f, 1e-4f);

    GameSettings& settings = GameSettings::instance();
    settings.SetVolume(SoundType::Master, 0.8f);
    settings.SetVolume(SoundType::Music, 0.5f);
    engine::GameObject& speaker = Object("Speaker", false);
    auto& speakerSource = speaker.AddComponent<engine::AudioSource>();
    SoundController& controller = speaker.AddComponent<SoundController>();
    controller.type = SoundType::Music;
    speaker.SetActive(true);
    // The master volume times the volume of the source's type: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(speakerSource.volume(), 0.4f, 1e-4f);
    settings.SetVolume(SoundType::Music, 1.0f);
    // The controller takes the settings again on this event: 0.8 * 1.0 = 0.8.
    bus.Broadcast<>("UpdateSound");
    EXPECT_NEAR(speakerSource.volume(), 0.8f, 1e-4f);
    speaker.SetActive(false);
    settings.SetVolume(SoundType::Music, 0.25f);
    // A controller still listening would set 0.8 * 0.25 = 0.2 here.
    bus.Broadcast<>("UpdateSound");
    EXPECT_NEAR(speakerSource.volume(), 0.8f, 1e-4f) << "deaf while disabled";
}

TEST_F(SceneBehavioursTest, PanelsShowOnceAndGoOnTime) {
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    engine::GameObject& holder = Object("Hint Trigger", false);
    ActiveUI& active = holder.AddComponent<ActiveUI>();
    active.panelName = "Panel Hint";
    // Ties the panel to the holder: switching the holder off hides it again.
    active.autoDeactive = true;
    holder.SetActive(true);
    // Looked up with a null check so that a panel that was not shown fails the ASSERT below
    // instead of crashing.
    engine::GameObject* panel =
        ui->FindPanel("Panel Hint") ? &ui->FindPanel("Panel Hint")->gameObject() : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    holder.SetActive(false);
    Run(30); // a hide may play out
    EXPECT_FALSE(panel->activeInHierarchy()) << "hidden again when disabled";
    holder.SetActive(true);
    Run(1);
    EXPECT_FALSE(panel->activeInHierarchy()) << "LoopActive off: once in its life";

    engine::Transform* shown = ui->ShowPanel("Panel Warning");
    ASSERT_NE(shown, nullptr);
    engine::GameObject& doomed = shown->gameObject();
    // The panel is already showing, so the timer is live once added; its time must be set before
    // the next frame.
    DestroyPanelOnTime& timer = doomed.AddComponent<DestroyPanelOnTime>();
    timer.time = 0.0f;
    // The handle turns false when the object is destroyed, whereas the reference doomed must not
    // be used after that.
    const engine::Handle<engine::GameObject> watched(&doomed);
    // A frame of no length: 0 s elapsed does not yet exceed a time of 0, so the panel survives
    // until the clock really moves.
    engine.Step(0.0f);
    EXPECT_TRUE(watched) << "no time has passed";
    engine.Step(0.1f);
    EXPECT_FALSE(watched);
    EXPECT_EQ(ui->FindPanel("Panel Warning"), nullptr);
}

TEST_F(SceneBehavioursTest, TweensPlayBackAfterTheirDelayThenTheObjectGoesAndTheHookRuns) {
    engine::GameObject& object = Object("Banner", false);
    auto& tween = object.AddComponent<engine::TweenAlpha>();
    tween.duration = 0.5f;
    PlayTweenOnEnable& play = object.AddComponent<PlayTweenOnEnable>();
    play.autoDeactive = true;
    play.reverse = true;
    // The timeline is 0.5 s forward, 0.3 s of waiting until 0.8 s, then 0.5 s back, ending at
    // about 1.3 s.
    play.reverseDelay = 0.3f;
    int hooks = 0;
    engine::UIEventDelegate::Add(play.onDeactiveFinish, [&] { ++hooks; });
    object.SetActive(true);
    EXPECT_LT(tween.tweenFactor(), 0.01f) << "played from its beginning";
    // 0.7 s in: the forward play is over and the delay still has 0.1 s to run.
    Run(7);
    EXPECT_GE(tween.tweenFactor(), 1.0f);
    EXPECT_TRUE(object.activeSelf()) << "waiting its delay";
    // 1.9 s in all, past the end of the way back; the hook must have run exactly once.
    Run(12);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(hooks, 1);

    engine::GameObject& bare = Object("Bare", false);
    // With no tween to play, the component must switch itself off on enabling.
    PlayTweenOnEnable& nothing = bare.AddComponent<PlayTweenOnEnable>();
    bare.SetActive(true);
    EXPECT_FALSE(nothing.enabled()) << "no tween: switched off";
}

TEST_F(SceneBehavioursTest, TheTypewriterRestartsOnEnableAndFinishesOnDisable) {
    engine::GameObject& object = Object("Story", false);
    auto& label = object.AddComponent<engine::UILabel>();
    label.SetText("Hello");
    auto& writer = object.AddComponent<engine::UITypewriterEffect>();
    // One character per 0.1 s frame, so two frames write "He".
    writer.charsPerSecond = 10.0f;
    object.AddComponent<PlayWriterEffectOnEnable>();
    object.SetActive(true);
    EXPECT_TRUE(writer.enabled());
    Run(2);
    EXPECT_EQ(label.text(), "He");
    object.SetActive(false);
    EXPECT_EQ(label.text(), "Hello") << "the whole text at once";
    EXPECT_FALSE(writer.enabled());
    object.SetActive(true);
    // No frame has run since enabling, so the restart itself must have emptied the label.
    EXPECT_EQ(label.text(), "") << "from the beginning again";
}

// A shipped effect from the game's particle pool: AutoDespawnParticle hands it back once it has played
// out; IgnoreTimeScaleParticle plays through the slow motion at full speed and stops with the pause.
TEST_F(SceneBehavioursTest, ParticlesGoBackOncePlayedAndTheRealTimeOnesIgnoreOnlyTheSlowMotion) {
    PoolSystem::CreateScenePools();
    engine::GameObject* dash = PoolSystem::SpawnParticle("Evade_Dash");
    ASSERT_TRUE(dash);
    dash->GetComponent<AutoDespawnTime>()->time = 100.0f; // only the played-out effect sends it back
    dash->AddComponent<AutoDespawnParticle>();
    Run(3); // 0.3 s of the 0.4 s play
    EXPECT_TRUE(dash->activeSelf());
    // 0.5 s in all, past the 0.4 s play. The pointer can still be read because a pooled instance
    // is switched off, not destroyed.
    Run(2);
    EXPECT_FALSE(dash->activeSelf()) << "back in the pool \"Particle\"";

    engine::GameObject& glow = Object("Glow");
    engine::GameObject& spark = Object("Spark");
    spark.transform().SetParent(&glow.transform(), false);
    auto& own = glow.AddComponent<engine::ParticleEffect>();
    auto& child = spark.AddComponent<engine::ParticleEffect>();
    // Added to the parent only; the child effect must follow it all the same.
    glow.AddComponent<IgnoreTimeScaleParticle>();
    engine::GameObject& scaled = Object("Scaled");
    auto& plain = scaled.AddComponent<engine::ParticleEffect>();
    // Long enough that none of the three plays out while its age is being read.
    plain.duration = own.duration = child.duration = 10.0f;
    GameTime::SetTimeScale(0.25f);
    // Four frames are 0.4 s of real time but 0.4 * 0.25 = 0.1 s of scaled time.
    Run(4);
    EXPECT_NEAR(own.age(), 0.4f, 1e-4f) << "real time through the slow motion";
    EXPECT_NEAR(child.age(), 0.4f, 1e-4f) << "its children too";
    EXPECT_NEAR(plain.age(), 0.1f, 1e-4f) << "an effect of its own keeps the scaled time";
    GameTime::Pause();
    Run(4);
    EXPECT_NEAR(own.age(), 0.4f, 1e-4f) << "the pause stops it";
    GameTime::Resume();
    // This fixture's destructor resumes the game but does not touch the scale, so the test puts it
    // back.
    GameTime::SetTimeScale(1.0f);
}

TEST_F(SceneBehavioursTest, ScaledBoundsFollowersAndTheAppearanceSignals) {
    engine::GameObject& crate = Object("Crate", false);
    auto& shape = crate.AddComponent<engine::Renderer>();
    shape.mesh = "Primitive/Box";
    // Scales the size of the bounds and not their centre: the box comes out at 2.5 on each axis,
    // still around the origin.
    crate.AddComponent<ScaleMeshBound>().scale = 2.5f;
    crate.SetActive(true);
    EXPECT_EQ(shape.boundsSize, glm::vec3(2.5f));
    EXPECT_EQ(shape.boundsCenter, glm::vec3(0.0f)) << "about their centre";

    engine::GameObject& leader = Object("Leader");
    engine::GameObject& follower = Object("Follower");
    auto& follow = follower.AddComponent<FollowPosition>();
    follow.Setup(&leader.transform());
    // Moved after Setup, so the follower has to read the position during the frame and not once at
    // the start.
    leader.transform().SetPosition({3.0f, 0.0f, -2.0f});
    Run(1);
    EXPECT_EQ(follower.transform().position(), glm::vec3(3.0f, 0.0f, -2.0f));
    // A null target is allowed and means no more following; the last position is kept.
    follow.Setup(nullptr);
    leader.transform().SetPosition({9.0f, 0.0f, 0.0f});
    Run(1);
    EXPECT_EQ(follower.transform().position(), glm::vec3(3.0f, 0.0f, -2.0f)) << "no target: it stays";

    // Declared before the subscriptions, whose lambdas refer to them: locals go in reverse order,
    // so the counters outlive the listeners.
    int skipped = 0, texts = 0;
    engine::EventSubscription a(bus, bus.AddListener<>("SkipAppearance", [&] { ++skipped; }));
    engine::EventSubscription b(bus, bus.AddListener<>("SkipAppearanceText", [&] { ++texts; }));
    // Two separate events: one count each shows that neither call raises the other's.
    AppearanceController::Skip();
    AppearanceController::ShowText();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(texts, 1);
}

} // namespace
} // namespace qorn::test
