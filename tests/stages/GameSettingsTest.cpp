// Device settings: what a fresh install and odd stored values read as, the writes each change makes,
// and the screen rate by orientation.

#include "stages/GameSettings.h"

#include "engine/base/EventBus.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qorn::test {
namespace {

// Checks the settings component against the preference store and the screen, both of which are
// shared by the whole process. Each test starts from an empty store and a 1280 x 720
// landscape-left screen, may put values in the store, and then wakes a component that reads them.
// What the component does is judged by its own getters, by the keys it writes and by the screen's
// size and frame rate. Values must be stored before the component wakes.
class GameSettingsTest : public ::testing::Test {
protected:
    GameSettingsTest()
        : engine(std::string(QORN_TEST_DATA) + "/core") {
        engine::Preferences::Main().DeleteAll();
        engine::Screen::Instance().SetSize(1280, 720);
        engine::Screen::Instance().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    // The store and the screen outlive the fixture, so they are put back after the engine has shut
    // down; otherwise one test's values would reach the next.
    ~GameSettingsTest() override {
        engine.Shutdown();
        engine::Preferences::Main().DeleteAll();
        engine::Screen::Instance().SetSize(1280, 720);
    }
    // A fresh component that wakes on what the store holds now.
    GameSettings& Wake() { return engine::GameObject::Create("settings").AddComponent<GameSettings>(); }

    engine::Engine engine;
};

TEST_F(GameSettingsTest, FreshInstallReadsDefaultsAndWritesTheOptOuts) {
    GameSettings& settings = Wake();
    for (SoundType type : {SoundType::Master, SoundType::Music, SoundType::Fx})
        EXPECT_EQ(settings.GetVolume(type), 1.0f);
    EXPECT_EQ(settings.screenRate, 1.0f);
    EXPECT_EQ(settings.currentFrame, 60);
    EXPECT_FALSE(GameSettings::instance().isPushAlarmCancel());
    const engine::Preferences& store = engine::Preferences::Main();
    // The fallback of -1 tells a written 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("qorn_vibrate", -1), 0);
    EXPECT_EQ(store.GetInt("qorn_pushalarm", -1), 0);
    EXPECT_FALSE(store.HasKey("qorn_frame")); // nothing applied yet
}

TEST_F(GameSettingsTest, StoredValuesAreReadBackClampedAndIndexed) {
    struct Case {
        float storedRate;
        float rate;
        int index;
        int width; // applied in landscape-left on a 1280 x 720 screen
    };
    // The width is 1280 times the clamped rate: 0.625 gives 800, and 1.5 is cut to 1 and gives
    // 1280. A rate of -2 becomes 0, yet the width stops at 1. Rates of 0.75 and 0.625 have indexes
    // 1 and 2; the others here read as 0.
    for (const Case& c : {Case{0.8f, 0.8f, 0, 1024}, Case{1.5f, 1.0f, 0, 1280}, Case{0.75f, 0.75f, 1, 960},
                          Case{0.625f, 0.625f, 2, 800}, Case{-2.0f, 0.0f, 0, 1}}) {
        SCOPED_TRACE(c.storedRate);
        // Apply shrinks the screen, so each case starts again from full size; without this the
        // second would begin at 1024 wide.
        engine::Screen::Instance().SetSize(1280, 720);
        engine::Preferences::Main().SetFloat("qorn_base_screen_rate", c.storedRate);
        GameSettings& settings = Wake();
        EXPECT_EQ(settings.screenRate, c.rate);
        EXPECT_EQ(settings.GetCurrentScreenRateIndex(), c.index);
        settings.Apply();
        EXPECT_EQ(engine::Screen::Instance().width(), c.width);
        // Apply writes the clamped rate back, so a stored 1.5 is 1.0 afterwards.
        EXPECT_EQ(engine::Preferences::Main().GetFloat("qorn_base_screen_rate"), c.rate);
    }
}

TEST_F(GameSettingsTest, ScreenRateFollowsTheOrientation) {
    GameSettings& settings = Wake();
    engine::Screen& screen = engine::Screen::Instance();
    screen.SetOrientation(engine::ScreenOrientation::Portrait);
    settings.SetScreenSize(0.5f);
    // Upright, the sides swap before scaling: half of 720 is the width and half of 1280 the
    // height.
    EXPECT_EQ(screen.width(), 360);
    EXPECT_EQ(screen.height(), 640);
    screen.SetOrientation(engine::ScreenOrientation::LandscapeRight);
    settings.SetScreenSize(1.0f);
    EXPECT_EQ(screen.width(), 360); // left as it was, but stored
    EXPECT_EQ(engine::Preferences::Main().GetFloat("qorn_base_screen_rate"), 1.0f);
}

TEST_F(GameSettingsTest, VolumesAreStoredAndAnnounced) {
    GameSettings& settings = Wake();
    int heard = 0;
    engine::EventSubscription sub(engine::EventBus::Global(),
                                  engine::EventBus::Global().AddListener<>("UpdateSound", [&] { ++heard; }));
    EXPECT_TRUE(settings.SetVolume(SoundType::Music, 0.3f));
    EXPECT_EQ(engine::Preferences::Main().GetFloat("qorn_sound_Music"), 0.3f);
    // Max is no channel of its own: setting it is refused, and it reads as 0.
    EXPECT_FALSE(settings.SetVolume(SoundType::Max, 0.5f));
    EXPECT_EQ(settings.GetVolume(SoundType::Max), 0.0f);
    // One event for two calls: the refused one announces nothing. This is checked before the
    // master volume and mute calls below, which could add more.
    EXPECT_EQ(heard, 1);

    settings.SetVolume(SoundType::Master, 0.4f);
    settings.OnMute(true);
    EXPECT_TRUE(settings.isMute());
    settings.OnMute(false);
    EXPECT_EQ(settings.GetVolume(SoundType::Master), 1.0f); // the 0.4 is not remembered
}

TEST_F(GameSettingsTest, FrameRateAndIndexes) {
    GameSettings& settings = Wake();
    settings.SetFrame(30);
    EXPECT_EQ(engine::Screen::Instance().targetFrameRate(), 30);
    EXPECT_EQ(engine::Screen::Instance().vSyncCount(), 0);
    EXPECT_EQ(settings.GetCurrentFrameIndex(), 1);
    EXPECT_EQ(GameSettings::GetFrameIndex(24), 2);
    // 45 has no index of its own and falls back to 0.
    EXPECT_EQ(GameSettings::GetFrameIndex(45), 0);
}

// Every change reaches the store's file at once, so a crash loses nothing.
TEST_F(GameSettingsTest, ChangesReachTheFileAtOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "qorn_settings_test";
    // Clears what a broken earlier run may have left, so the values read below come from this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The store is pointed at the file before the component wakes, so its writes go there too.
    engine::Preferences::Main().Open(engine::Preferences::FileIn(dir));
    GameSettings& settings = Wake();
    settings.SetVolume(SoundType::Fx, 0.25f);
    settings.SetVibrate(true);
    // A second store opened on the same file sees only what has reached the disk, not what the
    // main store holds in memory.
    engine::Preferences reread(engine::Preferences::FileIn(dir));
    EXPECT_EQ(reread.GetFloat("qorn_sound_Fx"), 0.25f);
    EXPECT_EQ(reread.GetInt("qorn_vibrate"), 1);
    // The main store leaves the file before the directory is removed, since the fixture's
    // destructor still calls DeleteAll on it.
    engine::Preferences::Main().Open({});
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qorn::test
