// The player's fingers and back key on the shipped start-up road, fed to engine::Input as the window's
// backend feeds them: clicks faster than a frame, double clicks, and the back key on each panel.

#include "flow/GameRun.h"
#include "flow/UIPanelCreateCharacter.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "screens/ResultPanels.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"

#include <gtest/gtest.h>

namespace qorn::test {
namespace {

class PlayerInput : public FreshDeviceTest {};

// The road of a new player up to the log-in panel (the logo goes straight on to it).
void ToLogin(GameRun& run) {
    ASSERT_TRUE(run.UntilScene("Login")) << run.scene();
    ASSERT_TRUE(run.UntilPanel("Panel Login"));
}

// On from the log-in to the character creation.
void ToCreation(GameRun& run) {
    const auto login = run.PointOf("Panel Login", "Button Login");
    ASSERT_TRUE(login);
    run.Click(*login);
    ASSERT_TRUE(run.UntilScene("Create Character"));
}

// A click whose press and release come between the same two frames (a fast mouse on a slow frame) is
// a tap: the log-in's settings button and the log-in itself answer it.
TEST_F(PlayerInput, AClickInsideOneFrameIsATap) {
    GameRun run;
    ToLogin(run);
    const auto settings = run.PointOf("Panel Login", "Button Settings");
    ASSERT_TRUE(settings);
    run.InstantClick(*settings);
    ASSERT_TRUE(run.UntilPanel("Panel Settings", 60));
    run.Frames(30);
    run.Back();
    ASSERT_TRUE(run.Until([] { return !UISystem::instance()->IsActivePanel("Panel Settings"); }, 120));
    const auto login = run.PointOf("Panel Login", "Button Login");
    ASSERT_TRUE(login);
    run.InstantClick(*login);
    EXPECT_TRUE(run.UntilScene("Create Character"));
}

// A double click: two clicks a few frames apart, as a quick hand makes them (about 0.1 s).
void DoubleClick(GameRun& run, glm::vec2 point) {
    run.Click(point);
    run.Frames(4);
    run.Click(point);
}

// A double click on Next goes one page on; Next waits a moment on the new page, then goes on again.
TEST_F(PlayerInput, ADoubleClickOnNextStepsOnePage) {
    GameRun run;
    ToLogin(run);
    ToCreation(run);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* panel = UISystem::instance()->FindPanel<UIPanelCreateCharacter>(UIPanelCreateCharacter::kName);
    ASSERT_NE(panel, nullptr);
    const auto next = run.PointOf(UIPanelCreateCharacter::kName, "Button Next");
    ASSERT_TRUE(next);
    DoubleClick(run, *next);
    EXPECT_EQ(panel->tapIndex, 1) << "the weapon page is shown";
    ASSERT_TRUE(run.PointOf(UIPanelCreateCharacter::kName, "Button Next"));
    run.Click(*next);
    EXPECT_EQ(panel->tapIndex, 2);
}

// A box answers once: a double click on Yes runs its answer once, the box on its way out taking the
// second click; and the store's confirmation, double clicked, buys once.
TEST_F(PlayerInput, ADoubleClickOnYesAnswersOnce) {
    GameRun run;
    ToLogin(run);
    int yes = 0;
    Utility::ShowMessageBox("Buy?", "Sure?", MessageBoxType::YESNO, [&yes] { ++yes; });
    const auto point = run.PointOf("Panel MessageBox", "Window/Buttons/Button Yes");
    ASSERT_TRUE(point);
    run.Frames(30); // read
    DoubleClick(run, *point);
    run.Frames(60);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel MessageBox"));
}

TEST_F(PlayerInput, ADoubleClickOnYesBuysOnce) {
    GameRun run;
    ToLogin(run);
    ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 100);
    const int cubes = GameInfo::GetCurrencyCount(CurrencyType::Cube);
    const int gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    UISystem::instance()->ShowPanel("Panel ItemStore");
    for (const char* path : {"Tab Gold", "Products/Grid/Button Store/Button Buy"}) {
        const auto point = run.PointOf("Panel ItemStore", path);
        ASSERT_TRUE(point) << path;
        run.Click(*point);
    }
    const auto yes = run.PointOf("Panel MessageBox", "Window/Buttons/Button Yes");
    ASSERT_TRUE(yes);
    run.Frames(30);
    DoubleClick(run, *yes);
    run.Frames(60);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), cubes - 10);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold + 1000);
}

// The back key per scene: on the log-in it closes the settings but never the log-in itself; the character
// creation has no back rule, so its page stays.
TEST_F(PlayerInput, TheBackKeyClosesWhatIsOpenOverTheLogInAndNothingInTheCreation) {
    GameRun run;
    ToLogin(run);
    const auto settings = run.PointOf("Panel Login", "Button Settings");
    ASSERT_TRUE(settings);
    run.Click(*settings);
    ASSERT_TRUE(run.UntilPanel("Panel Settings", 60));
    run.Back();
    run.Frames(30);
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel Settings"));
    run.Back();
    run.Frames(30);
    EXPECT_TRUE(UISystem::instance()->IsActivePanel("Panel Login")) << "the log-in stays";

    ToCreation(run);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* panel = UISystem::instance()->FindPanel<UIPanelCreateCharacter>(UIPanelCreateCharacter::kName);
    ASSERT_NE(panel, nullptr);
    panel->OnNext();
    run.Back();
    run.Frames(30);
    EXPECT_TRUE(UISystem::instance()->IsActivePanel(UIPanelCreateCharacter::kName));
    EXPECT_EQ(panel->tapIndex, 1);
}

// Clear notices end by themselves, one after another, and stand low on the screen, clear of the titles,
// bars and timers at its top.
TEST_F(PlayerInput, ClearNoticesEndByThemselvesInTurn) {
    GameRun run;
    ToLogin(run);
    auto* notice = UISystem::instance()->ShowPanel<UIPanelClearPopup>(UIPanelClearPopup::kName);
    ASSERT_NE(notice, nullptr);
    notice->Setup("First", "one");
    notice->Setup("Second", "two");
    ASSERT_TRUE(notice->popupObj);
    const auto* sprite = notice->popupObj->GetComponent<engine::UISprite>();
    ASSERT_NE(sprite, nullptr);
    const engine::UICamera* camera = engine::UICamera::mainCamera();
    for (const glm::vec3& corner : sprite->worldCorners())
        EXPECT_LT(camera->WorldToScreenPoint(corner).y, 720.0f / 2.0f) << "below the middle";
    run.Frames(60);
    EXPECT_EQ(notice->labelTitle->text(), "First");
    EXPECT_TRUE(run.Until([&] { return notice->labelTitle->text() == "Second"; }, 5 * 60));
    EXPECT_TRUE(
        run.Until([] { return !UISystem::instance()->IsActivePanel(UIPanelClearPopup::kName); }, 5 * 60))
        << "the last notice ends and the panel goes";
}

// The name page: the entry takes the keyboard at once and shows a caret, its text reads dark on the
// light field, the rule is said beside it, and keys typed once a refusal's box has closed still land.
TEST_F(PlayerInput, TheNameIsSeenWhileTypedAndKeysAfterARefusalLand) {
    GameRun run;
    ToLogin(run);
    ToCreation(run);
    if (::testing::Test::HasFatalFailure())
        return;
    for (int page = 0; page < 2; ++page) {
        const auto next = run.PointOf(UIPanelCreateCharacter::kName, "Button Next");
        ASSERT_TRUE(next);
        run.Click(*next);
    }
    auto* panel = UISystem::instance()->FindPanel<UIPanelCreateCharacter>(UIPanelCreateCharacter::kName);
    ASSERT_EQ(panel->tapIndex, 2);
    run.Frames(30);
    engine::UIInput* input = panel->nameInput.Get();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(engine::UIInput::selection, input);
    engine::UIKeyboard::Type("x");
    EXPECT_EQ(input->label->text(), "x|");
    EXPECT_LT(input->label->color().r, 0.5f) << "dark text on the light field";
    engine::GameObject* rule = GameHelper::Search(&input->gameObject(), "Rule");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetComponent<engine::UILabel>()->text(), "2 to 16 letters or digits");

    const auto next = run.PointOf(UIPanelCreateCharacter::kName, "Button Next");
    ASSERT_TRUE(next);
    run.Click(*next); // "x" is too short
    const auto ok = run.PointOf("Panel MessageBox", "Button OK");
    ASSERT_TRUE(ok);
    run.Click(*ok);
    ASSERT_TRUE(run.Until([] { return !UISystem::instance()->IsActivePanel("Panel MessageBox"); }, 60));
    run.Frames(2);
    engine::UIKeyboard::Type("ria");
    EXPECT_EQ(input->value(), "xria");
}

} // namespace
} // namespace qorn::test
