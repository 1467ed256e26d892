// What the stages of the shipped game get from the panel manager: the movement stick lets go when a
// panel or a scene switch comes, and the stages' plain overlays are shown.

#include "ShippedGame.h"

#include "engine/base/EventBus.h"
#include "engine/ui/UIDrawOrder.h"
#include "meta/PurchaseManager.h"
#include "stages/PlayerJoystick.h"
#include "ui/UIHudCounters.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn::test {
namespace {

// Holds the stick with a finger (down at its touch area, then pushed right) and answers whether it is
// held.
bool HoldStick(ShippedGame& game) {
    const glm::vec2 at(370.0f, 300.0f);
    engine::Input::Instance().TouchDown(0, at);
    game.Frames(1);
    engine::Input::Instance().TouchMove(0, at + glm::vec2(60.0f, 0.0f));
    game.Frames(2);
    return PlayerJoystick::current() != nullptr && PlayerJoystick::current()->isPressed;
}

TEST(StageWiring, APanelOrASceneSwitchReleasesTheHeldStick) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.EnterHubWithNewHero());
    EXPECT_TRUE(UISystem::instance()->IsActivePanel("Panel InGame"));

    ASSERT_TRUE(HoldStick(game));
    UISystem::instance()->ShowPanel("Panel Pause");
    EXPECT_FALSE(PlayerJoystick::current()->isPressed) << "a pop-up lets the stick go";
    engine::Input::Instance().TouchUp(0, glm::vec2(430.0f, 300.0f));
    game.Back();
    game.Frames(20);

    ASSERT_TRUE(HoldStick(game));
    SceneLoad::instance().MoveLobby();
    EXPECT_FALSE(PlayerJoystick::current() != nullptr && PlayerJoystick::current()->isPressed)
        << "a scene switch lets the stick go";
    engine::Input::Instance().TouchUp(0, glm::vec2(430.0f, 300.0f));
    ASSERT_TRUE(game.UntilScene("Lobby"));
    EXPECT_TRUE(UISystem::instance()->IsActivePanel("Panel InGame"));
}

TEST(StageWiring, TheTutorialShowsTheInGameAndBattleCountOverlays) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ShippedGame::NewHero();
    GameInfo::tutorialClear = false;
    SceneLoad::instance().MoveScene("Tutorial", "Spawn Default");
    ASSERT_TRUE(game.UntilScene("Tutorial"));
    UISystem* ui = UISystem::instance();
    EXPECT_TRUE(ui->IsActivePanel("Panel InGame"));
    EXPECT_TRUE(ui->IsActivePanel("Panel Battle Count"));
}

// The hub's menu: the package button shows exactly while the store offers a special package, and the
// settings button opens the settings.
TEST(StageWiring, TheHubMenuShowsThePackageOnOfferAndOpensTheSettings) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.EnterHubWithNewHero());
    UISystem* ui = UISystem::instance();
    engine::Transform* main = ui->FindPanel("Panel Main");
    ASSERT_NE(main, nullptr);
    engine::Transform* package = main->Find("Layer Checkpoint Menu/Checkpoint Menu/Package");
    ASSERT_NE(package, nullptr);
    PurchaseManager& store = PurchaseManager::Instance();
    EXPECT_EQ(package->gameObject().activeSelf(), store.currentPakage != nullptr);
    // The store picks an offer (as its daily pick does), then the offer is gone.
    store.currentPakage = std::make_shared<ProductInfo>();
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    EXPECT_TRUE(package->gameObject().activeSelf()) << "a package is on offer";
    store.currentPakage.reset();
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    EXPECT_FALSE(package->gameObject().activeSelf()) << "the offer is gone";

    ASSERT_TRUE(game.Tap("Panel Main", "Layer Checkpoint Menu/Checkpoint Menu/Settings"));
    EXPECT_TRUE(ui->IsActivePanel("Panel Settings"));
}

// The endless challenge entered from the lobby's arena tab: the score counter names each battle by
// its number, from the first ("BATTLE 1") on.
TEST(StageWiring, TheChallengesCounterNamesTheBattleBeingFought) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.EnterLobbyWithNewHero());
    GameInfo::IncreaseCurrency(CurrencyType::AdvancedTicket, 1); // the entry's price
    ASSERT_TRUE(game.Tap("Lobby Menu", "Tab Arena"));
    ASSERT_TRUE(game.Tap("Panel Select Mode", "Window/Mode 0"));
    ASSERT_TRUE(game.Tap("Panel Challenge Enter", "Window/Button Start"));
    ASSERT_TRUE(game.UntilScene("Challenge"));
    game.Frames(60);
    const auto* counter = engine::FindObjectOfType<UIArenaScore>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->labelDepth, nullptr);
    EXPECT_EQ(counter->labelDepth->text(), Utility::GetArenaDepthName(1));
    EXPECT_EQ(GameInfo::arenaDepth, 1);
}

// On arrival in the hub the current dungeon's banner and the plates of the portals in view all read:
// none is drawn over another.
TEST(StageWiring, TheHubsBannerStandsClearOfThePortalPlates) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.EnterHubWithNewHero());
    const engine::UIDrawOrder order;
    std::vector<engine::UIScreenRect> plates;
    const engine::UIDrawOrder::Drawn* banner = nullptr;
    for (const engine::UIDrawOrder::Drawn& d : order.drawn()) {
        const engine::GameObject& object = d.widget->gameObject();
        if (object.name() == "Portal Caption")
            plates.push_back(d.rect);
        else if (object.name() == "Banner" &&
                 object.transform().parent()->gameObject().name() == "CheckpointAlarm")
            banner = &d;
    }
    ASSERT_NE(banner, nullptr) << "the banner names the current dungeon";
    EXPECT_FALSE(plates.empty()) << "the exit's plate is in view";
    for (const engine::UIScreenRect& plate : plates) {
        const engine::UIScreenRect& b = banner->rect;
        const bool apart = plate.x1 <= b.x0 || plate.x0 >= b.x1 || plate.y1 <= b.y0 || plate.y0 >= b.y1;
        EXPECT_TRUE(apart) << "a plate at " << plate.x0 << "," << plate.y0 << ".." << plate.x1 << ","
                           << plate.y1 << " under the banner at " << b.x0 << "," << b.y0 << ".." << b.x1
                           << "," << b.y1;
    }
}

} // namespace
} // namespace qorn::test
