// A replay taps what a player sees: a tap on a widget that something drawn above it hides fails the run
// with a sentence naming both, though the touch would reach the widget.

#include "ShippedGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

namespace qorn::test {
namespace {

TEST(ReplayTap, AWidgetDrawnUnderAFrameFailsTheTapAndOneDrawnAboveItIsTapped) {
    const struct {
        int frameDepth; // the log-in's settings button draws at 6 and 7
        const char* failure;
    } cases[] = {
        {8, "the widget \"Panel Login/Button Settings\" is drawn under \"Panel Login/Frame\""},
        {5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameDepth);
        const std::filesystem::path script =
            ShippedGame::ReplayFile("replay-tap", "wait-panel \"Panel Login\"\n"
                                                  "wait 30\n"
                                                  "tap \"Panel Login\" \"Button Settings\"\n"
                                                  "wait-panel \"Panel Settings\" 60\n");
        ShippedGame game(script);
        ASSERT_TRUE(game.started);
        engine::Transform* login = nullptr;
        for (int i = 0; i < 1800 && !(login = UISystem::instance()->FindPanel("Panel Login")); ++i)
            game.Frames(1);
        ASSERT_NE(login, nullptr);
        engine::Transform* button = login->Find("Button Settings");
        ASSERT_NE(button, nullptr);
        // A frame over the button, drawn by the same panel: it takes no touch, so the hit test still
        // finds the button under it.
        engine::GameObject& frame = engine::GameObject::Create("Frame");
        frame.SetLayer(login->gameObject().layer());
        frame.transform().SetParent(login, false);
        frame.transform().SetLocalPosition(button->localPosition());
        auto& sprite = frame.AddComponent<engine::UISprite>();
        sprite.SetDimensions(240, 140);
        sprite.SetDepth(c.frameDepth);

        ASSERT_TRUE(game.UntilReplayDone());
        const ReplayPlayer* replay = ReplayPlayer::current();
        if (*c.failure == '\0') {
            EXPECT_EQ(replay->failure(), "");
        } else {
            EXPECT_NE(replay->failure().find(c.failure), std::string::npos) << replay->failure();
            EXPECT_NE(replay->failure().find("replay line 3"), std::string::npos) << replay->failure();
        }
        std::filesystem::remove(script);
    }
}

} // namespace
} // namespace qorn::test
