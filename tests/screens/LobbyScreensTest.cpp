// The lobby's way into the hero screens: its tab bar under the panel manager (gone with the lobby),
// whose tabs open the character and collection tabs, and the rotation panel it sets up.

#include "HeroScreenFixture.h"

#include "screens/UICharacterStatus.h"
#include "screens/UICharacterViews.h"
#include "screens/UIPanelCollection.h"
#include "stages/Lobby.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"

namespace qorn::test {
namespace {

TEST_F(HeroScreenTest, TheLobbysTabBarOpensTheHeroTabsAndGoesWithTheLobby) {
    // The arrival's pop-up chain has shown the day's calendar already: the bar is on top.
    GameInfo::showDailyRewardPopup = true;
    auto& lobby = engine::GameObject::Create("Lobby").AddComponent<Lobby>();
    Frames(3);
    ASSERT_TRUE(lobby.menu);
    auto* bar = lobby.menu->GetComponent<UIMenuList>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(ui->IsActivePanel(UIPanelCharacterRotation::kName));

    Tap(bar->toggles[0]->gameObject());
    Frames(20);
    EXPECT_TRUE(ui->IsActivePanel(UIPanelCharacterStatus::kName));
    Tap(bar->toggles[1]->gameObject());
    Frames(20);
    EXPECT_TRUE(ui->IsActivePanel(UIPanelCollection::kName));
    EXPECT_FALSE(ui->IsActivePanel(UIPanelCharacterStatus::kName));

    engine::Handle<engine::GameObject> menu = lobby.menu;
    engine::Destroy(&lobby.gameObject());
    Frames(2);
    EXPECT_FALSE(menu) << "the bar goes with the lobby";
}

} // namespace
} // namespace qorn::test
