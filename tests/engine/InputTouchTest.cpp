// Input fed by the backend (here, the test): touch phases across frames, drags, the back key; and
// the stand-ins that read it (the movie title card).
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/MoviePlayer.h"

using engine::Input;
using engine::TouchPhase;

namespace {

TEST(InputTouch, PhasesFollowTheFramesAndDragsAddUp) {
    Input input;
    input.BeginFrame();
    input.TouchDown(3, glm::vec2(100.0f, 100.0f));
    input.PressBackKey();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.backKeyDown());

    input.BeginFrame(); // no event: the finger rests
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.backKeyDown());

    input.BeginFrame();
    input.TouchMove(3, glm::vec2(110.0f, 100.0f));
    input.TouchMove(3, glm::vec2(115.0f, 90.0f));
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(15.0f, -10.0f));
    EXPECT_EQ(input.DragOf(*input.FindTouch(3)), glm::vec2(15.0f, -10.0f));
    input.TouchMove(9, glm::vec2(1.0f)); // a finger never down is ignored
    EXPECT_EQ(input.touchCount(), 1);

    input.BeginFrame();
    input.TouchUp(3, glm::vec2(120.0f, 90.0f));
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// Events faster than frames: each press and each release is seen for a frame of its own, in order, so
// a click inside one frame and two clicks inside one frame are one and two taps.
TEST(InputTouch, PressesAndReleasesWithinOneFrameEachGetAFrame) {
    Input input;
    input.BeginFrame();
    input.TouchDown(0, glm::vec2(10.0f, 10.0f));
    input.TouchUp(0, glm::vec2(12.0f, 10.0f));
    input.TouchDown(0, glm::vec2(30.0f, 10.0f));
    input.TouchUp(0, glm::vec2(30.0f, 10.0f));
    input.TouchDown(4, glm::vec2(50.0f, 50.0f)); // another finger is not held back
    struct Seen {
        TouchPhase phase;
        float x;
    };
    const Seen expected[] = {{TouchPhase::Began, 10.0f},
                             {TouchPhase::Ended, 12.0f},
                             {TouchPhase::Began, 30.0f},
                             {TouchPhase::Ended, 30.0f}};
    for (const Seen& seen : expected) {
        ASSERT_NE(input.FindTouch(0), nullptr);
        EXPECT_EQ(input.FindTouch(0)->phase, seen.phase);
        EXPECT_EQ(input.FindTouch(0)->position.x, seen.x);
        ASSERT_NE(input.FindTouch(4), nullptr);
        input.BeginFrame();
    }
    EXPECT_EQ(input.FindTouch(0), nullptr);
    input.TouchDown(0, glm::vec2(1.0f));
    input.TouchUp(0, glm::vec2(1.0f));
    input.Reset(); // forgets what waited as well
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTouch, MovieTitleCardLastsItsLengthOrEndsOnATap) {
    Input& input = Input::Instance();
    input.Reset();
    engine::MoviePlayer& movie = engine::MoviePlayer::Instance();
    movie.SetLengthLookup([](std::string_view path) { return path == "intro.mp4" ? 2.0f : 0.0f; });

    movie.Play("intro.mp4", glm::vec4(1.0f), engine::MovieControlMode::Hidden,
               engine::MovieScalingMode::AspectFit);
    for (int i = 0; i < 60; ++i) {
        input.BeginFrame();
        if (i == 10) {
            input.TouchDown(0, glm::vec2(5.0f)); // hidden controls ignore taps
        }
        movie.Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(movie.isPlaying());
    for (int i = 0; i < 61; ++i) {
        movie.Update(1.0f / 60.0f);
    }
    EXPECT_FALSE(movie.isPlaying());

    movie.Play("other.mp4", glm::vec4(0.0f), engine::MovieControlMode::CancelOnInput,
               engine::MovieScalingMode::AspectFit);
    EXPECT_EQ(movie.length(), engine::MoviePlayer::kDefaultLength);
    input.Reset();
    input.BeginFrame();
    input.TouchDown(1, glm::vec2(5.0f));
    movie.Update(1.0f / 60.0f); // the tap that came with the start does not count
    EXPECT_TRUE(movie.isPlaying());
    input.BeginFrame();
    input.TouchUp(1, glm::vec2(5.0f));
    input.BeginFrame();
    input.TouchDown(2, glm::vec2(5.0f));
    movie.Update(1.0f / 60.0f);
    EXPECT_FALSE(movie.isPlaying());
    input.Reset();
    movie.SetLengthLookup(nullptr);
}

TEST(InputTouch, DeviceRecordsLinksAndVibrations) {
    engine::Device& device = engine::Device::Instance();
    device.Reset();
    device.OpenURL("mailto:support@example.com");
    device.OpenURL("");
    device.Vibrate(0.2f);
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"mailto:support@example.com"});
    EXPECT_EQ(device.vibrationCount(), 1);
    EXPECT_FALSE(device.version().empty());
    device.Reset();
}

} // namespace
