// The lobby's tab bar in the shipped game: however fast the tabs are switched, with the screens' fades
// still running and the back key pressed between them, one lobby screen is open, the last one chosen.

#include "ShippedGame.h"

#include "ui/UIMenuList.h"
#include "ui/UISystem.h"

#include <vector>

namespace qorn::test {
namespace {

using Tab = UIMenuList::TabType;

// The lobby screens that are open, in tab order.
std::vector<std::string> OpenScreens() {
    std::vector<std::string> open;
    UISystem* ui = UISystem::instance();
    for (int tab = 1; tab <= static_cast<int>(Tab::Arena); ++tab) {
        const std::string_view name = UIMenuList::GetTabTypeToPanelName(static_cast<Tab>(tab));
        if (ui->IsActivePanel(name))
            open.emplace_back(name);
    }
    return open;
}

TEST(LobbyTabs, TheLastTabChosenIsTheOneScreenOpenWhateverFadesRun) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.EnterLobbyWithNewHero());
    UISystem* ui = UISystem::instance();

    struct Step {
        const char* panel; // the widget tapped: its panel and path; no panel: the back key
        const char* path;
        int frames;       // frames let pass after it (a screen's fade takes about nine)
        const char* open; // the main panel then
    };
    const std::vector<Step> steps = {
        {"Lobby Menu", "Tab Character", 12, "Panel CharacterStatus"},
        {"Lobby Menu", "Tab Shop", 2, "Panel ItemStore"},
        {"Lobby Menu", "Tab Mission", 2, "Panel Mission"},
        {"Lobby Menu", "Tab Inventory", 2, "Panel Inventory"},
        {"Lobby Menu", "Tab Character", 12, "Panel CharacterStatus"},
        // A main panel over the lobby screen, closed with the back key: its fade ends after the next tab.
        {"Panel CharacterStatus", "Equipment/Slot Weapon", 12, "Panel ItemStatus"},
        {nullptr, nullptr, 0, "Panel ItemStatus"},
        {"Lobby Menu", "Tab Shop", 2, "Panel ItemStore"},
        {"Lobby Menu", "Tab Inventory", 1, "Panel Inventory"},
        {"Lobby Menu", "Tab Shop", 1, "Panel ItemStore"}, // chosen again while it still runs back
        {"Lobby Menu", "Tab Character", 4, "Panel CharacterStatus"},
        {"Lobby Menu", "Tab Collection", 0, "Panel Collection"},
        {"Lobby Menu", "Tab Character", 2, "Panel CharacterStatus"},
    };
    for (const Step& step : steps) {
        const std::string what = step.panel ? step.path : "the back key";
        if (step.panel != nullptr)
            ASSERT_TRUE(game.Tap(step.panel, step.path)) << what;
        else
            game.Back();
        game.Frames(step.frames);
        ASSERT_NE(ui->GetCurrentMain(), nullptr) << "after " << what;
        EXPECT_EQ(ui->GetCurrentMain()->name(), step.open) << "after " << what;
        EXPECT_TRUE(ui->IsActivePanel(step.open)) << "after " << what;
    }
    game.Frames(30);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"Panel CharacterStatus"});
    ASSERT_NE(ui->GetCurrentMain(), nullptr);
    EXPECT_EQ(ui->GetCurrentMain()->name(), "Panel CharacterStatus");

    // The four switches of the fault, each settling only after the next: one screen at the end.
    for (const char* tab : {"Tab Shop", "Tab Mission", "Tab Inventory", "Tab Character"}) {
        ASSERT_TRUE(game.Tap("Lobby Menu", tab));
        game.Frames(8);
    }
    game.Frames(30);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"Panel CharacterStatus"});
}

// Whatever screen a tab opens, the whole tab bar stays in sight and in reach: each tab is shown, on
// top for the touch and drawn over by nothing where it is tapped.
TEST(LobbyTabs, EveryScreenLeavesTheTabBarInSightAndInReach) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.EnterLobbyWithNewHero());
    const char* const tabs[] = {"Tab Character", "Tab Collection", "Tab Inventory", "Tab Shop",
                                "Tab Mission",   "Tab Ranking",    "Tab Waypoint",  "Tab Arena"};
    for (const char* opened : tabs) {
        ASSERT_TRUE(game.Tap("Lobby Menu", opened));
        game.Frames(30);
        for (const char* tab : tabs) {
            std::string why;
            EXPECT_TRUE(ReplayPlayer::WidgetPoint("Lobby Menu", tab, why))
                << tab << " with the screen of " << opened << " open: " << why;
        }
    }
}

} // namespace
} // namespace qorn::test
