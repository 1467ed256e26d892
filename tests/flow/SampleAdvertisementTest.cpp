// The advert test harness in its scene of the shipped content: its display under the game's UI root,
// its buttons' requests performed by the frame and logged, the advert results logged by their id.
#include "meta/SampleAdvertisement.h"
#include "Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/UIEvents.h"
#include "support/PlayerStateFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace qorn::test {
namespace {

// Loads the advert harness's scene and plays it through from start to cleared log. The components
// are registered and the advert service is reset before the load, and the harness must report
// itself ready before a button is pressed. A press leaves a request that the next frame carries
// out and logs; the advert's result arrives in the same log some frames later.
TEST(SampleAdvertisementScene, ButtonsAskForAdvertsAndTheLogSaysWhatCameBack) {
    engine::Engine engine(QORN_SOURCE_ASSETS);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    engine::ads::AdService::Instance().Reset();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Sample Advertisement"));
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step(1.0f / 60.0f);
    };
    step(1);
    SampleAdvertisement* harness = engine::FindObjectOfType<SampleAdvertisement>();
    ASSERT_NE(harness, nullptr);
    // An empty status means ready. The wait is bounded at 600 frames, 10 s of game time, so a
    // failed start ends in the check below instead of a hang.
    for (int i = 0; i < 600 && !harness->StatusText().empty(); ++i)
        step(1);
    EXPECT_EQ(harness->StatusText(), "") << "the advert manager never initialised";

    engine::GameObject* display = engine::GameObject::Find("Sample Advertisement Display");
    ASSERT_NE(display, nullptr);
    // Drawn and touched by the UI camera: its widgets are on the camera's layer.
    const int uiLayer = engine::Layers::NameToLayer("UI");
    EXPECT_EQ(display->layer(), uiLayer);
    ASSERT_NE(display->FindChild("Show Reward AD"), nullptr);
    EXPECT_EQ(display->FindChild("Show Reward AD")->layer(), uiLayer);
    // Calls the button's handler directly, without going through touch input. A failed ASSERT in
    // here leaves only this lambda, and the test itself runs on.
    auto click = [&](const char* button) {
        engine::GameObject* found = display->FindChild(button);
        ASSERT_NE(found, nullptr) << button;
        auto* handler = found->GetComponent<engine::UIEventHandler>();
        ASSERT_NE(handler, nullptr) << button;
        handler->OnClick();
    };
    click("Show Reward AD");
    click("Show Banner AD");
    EXPECT_TRUE(harness->log().empty()) << "a press only marks its request";
    step(1);
    // At least two, as a result may already have been logged in the same frame as the requests.
    ASSERT_GE(harness->log().size(), 2u);
    // Entries are numbered from 1 and carry a clock time, so a pattern is matched in place of a
    // fixed string.
    EXPECT_TRUE(
        std::regex_match(harness->log()[0], std::regex(R"(1\. \[\d+:\d+:\d+\] \[RewardAD\] Try Show)")))
        << harness->log()[0];
    EXPECT_TRUE(
        std::regex_match(harness->log()[1], std::regex(R"(2\. \[\d+:\d+:\d+\] \[Banner1AD\] Try Show)")))
        << harness->log()[1];
    bool answered = false;
    // Up to 1200 frames, 20 s of game time. The whole log is searched after each one, and whatever
    // result follows the id is accepted.
    for (int i = 0; i < 1200 && !answered; ++i) {
        step(1);
        for (const std::string& line : harness->log())
            answered = answered || line.find("[reward_video] Result = ") != std::string::npos;
    }
    EXPECT_TRUE(answered) << "the video's result is logged under its id";
    // Unlike the show buttons, this one acts within the press: the log is empty with no frame
    // stepped.
    click("ClearLog");
    EXPECT_TRUE(harness->log().empty());
    ResetPlayerState(true);
    engine.Shutdown();
}

} // namespace
} // namespace qorn::test
