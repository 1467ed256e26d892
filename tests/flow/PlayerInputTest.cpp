// The player's fingers and back key on the shipped start-up road, fed to engine::Input as the window's
// backend feeds them: clicks faster than a frame, double clicks, and the back key on each panel.

#include "flow/GameRun.h"

#include <gtest/gtest.h>

namespace qorn::test {
namespace {

class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
    }
    void TearDown() override {
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
        ResetPlayerState();
    }
};

// A click whose press and release come between the same two frames (a fast mouse on a slow frame) is
// a tap: the policy gate, the log-in's settings button and the log-in itself all answer it.
TEST_F(PlayerInput, AClickInsideOneFrameIsATap) {
    GameRun run;
    ASSERT_TRUE(run.UntilPanel("Panel Policy"));
    for (const char* button : {"Button Service", "Button Private"}) {
        const auto point = run.PointOf("Panel Policy", button);
        ASSERT_TRUE(point);
        run.InstantClick(*point);
    }
    ASSERT_TRUE(run.UntilScene("Login")) << run.scene();
    ASSERT_TRUE(run.UntilPanel("Panel Login"));
    const auto settings = run.PointOf("Panel Login", "Button Settings");
    ASSERT_TRUE(settings);
    run.InstantClick(*settings);
    EXPECT_TRUE(run.UntilPanel("Panel Settings", 60));
}

} // namespace
} // namespace qorn::test
