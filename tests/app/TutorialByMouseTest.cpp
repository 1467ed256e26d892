// The tutorial's first guard lesson played with a mouse, as a new player reads it: the page says to tap
// the left guard before the blow lands; a press held for a while and let go picks that guard, the
// training monster's blows are stopped from then on, and the lesson's Next goes on to the next page.

#include "ShippedGame.h"

#include "battle/ServerActor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "stages/Tutorial.h"
#include "stages/TutorialScript.h"
#include "ui/UIBattleOverlays.h"

namespace qorn::test {
namespace {

// The road up to the first lesson's explanation (the second page of the duel), by taps and walks.
constexpr const char* kToTheFirstLesson = "tap \"Panel Login\" \"Button Login\"\n"
                                          "wait-scene \"Create Character\"\n"
                                          "tap \"Panel CreateCharacter\" \"Button Next\"\n"
                                          "tap \"Panel CreateCharacter\" \"Button Next\"\n"
                                          "tap \"Panel CreateCharacter\" \"Name Input\"\n"
                                          "type \"Aria\"\n"
                                          "enter\n"
                                          "tap \"Panel CreateCharacter\" \"Button Next\"\n"
                                          "wait-scene \"Tutorial\"\n"
                                          "tap \"Panel Tutorial\" \"Explanation/OK\"\n"
                                          "walk-to 370 300 \"Portal Top\" 400\n"
                                          "wait 30\n"
                                          "walk-to 370 300 \"Enemy\" 300\n"
                                          "tap \"Panel Tutorial\" \"Explanation/OK\"\n";

bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The words of the page the tutorial panel shows.
std::string PageText(const UIPanelTutorial& panel) {
    const engine::GameObject* page = panel.currentExplantion.Get();
    const auto* label = page != nullptr ? page->GetComponentInChildren<engine::UILabel>() : nullptr;
    return label != nullptr ? std::string(label->text()) : std::string();
}

glm::vec2 ScreenPoint(const engine::GameObject& object) {
    return engine::UICamera::mainCamera()->WorldToScreenPoint(object.transform().position());
}

TEST(TutorialByMouse, TheFirstGuardIsPickedByAHeldClickAndStopsTheBlowsAndNextGoesOn) {
    const std::filesystem::path script = ShippedGame::ReplayFile("first-lesson", kToTheFirstLesson);
    ShippedGame game(script);
    std::filesystem::remove(script);
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.UntilReplayDone());
    ASSERT_EQ(ReplayPlayer::current()->failure(), "");
    Tutorial* stage = engine::FindObjectOfType<Tutorial>();
    ASSERT_NE(stage, nullptr);
    UIPanelTutorial* panel = stage->tutorialPanel.Get();
    ASSERT_NE(panel, nullptr);
    const auto step = [&] {
        return stage->tutorial_stage_->eventIndex;
    };
    const auto pointOf = [&](const engine::Handle<engine::GameObject>& object, const char* path) {
        std::optional<glm::vec2> point;
        std::string why;
        for (int i = 0;
             i < 600 && !(Shown(object) && (point = ReplayPlayer::WidgetPoint("Panel Tutorial", path, why)));
             ++i)
            game.Frames(1);
        EXPECT_TRUE(point) << path << ": " << why;
        return point.value_or(glm::vec2(-1.0f));
    };

    // The lesson's page: what to do, and when.
    const glm::vec2 ok = pointOf(panel->tutorialExplantion, "Explanation/OK");
    ASSERT_EQ(step(), 4);
    const std::string page = PageText(*panel);
    EXPECT_NE(page.find("tap the left guard"), std::string::npos) << page;
    EXPECT_EQ(page.find("hold"), std::string::npos) << page;
    game.MouseClick(ok);
    const glm::vec2 next = pointOf(panel->nextTutorial, "Next Tutorial");
    ASSERT_EQ(step(), 5);

    // The left guard of the stance selector, pressed for half a second and let go.
    const engine::GameObject* left = engine::GameObject::Find("Left");
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->transform().parent()->gameObject().name(), "Base");
    game.MouseClick(ScreenPoint(*left), 30);
    ServerActor& hero = *stage->serverPlayer;
    ServerActor& monster = *stage->serverEnemy;
    EXPECT_EQ(static_cast<int>(hero.GetNumber("stance")), 1) << "the left guard is held";

    // Its next blows, all at the hero's left, are stopped (a swing begun before the guard was picked is
    // not counted).
    const int hp = hero.hp();
    const auto swings = [&] {
        return monster.currentStateName().find("attack_right") != std::string_view::npos;
    };
    int blows = 0, guarded = 0;
    bool swinging = swings(), counted = false, guardSeen = false;
    for (int i = 0; i < 60 * 12 && blows < 3; ++i) {
        game.Frames(1);
        const bool now = swings();
        if (now && !swinging) {
            counted = true;
            guardSeen = false;
        }
        guardSeen = guardSeen || hero.currentStateName() == "block_left";
        if (swinging && !now && counted) {
            ++blows;
            guarded += guardSeen ? 1 : 0;
        }
        swinging = now;
    }
    EXPECT_EQ(blows, 3);
    EXPECT_EQ(guarded, blows);
    EXPECT_EQ(hero.hp(), hp) << "no blow got through";

    // Next, clicked with the mouse, goes on to the next lesson's page.
    game.MouseClick(next);
    for (int i = 0; i < 180 && !Shown(panel->tutorialExplantion); ++i)
        game.Frames(1);
    EXPECT_EQ(step(), 6);
    EXPECT_TRUE(Shown(panel->tutorialExplantion));
    EXPECT_NE(PageText(*panel).find("tap the right guard"), std::string::npos) << PageText(*panel);
}

} // namespace
} // namespace qorn::test
