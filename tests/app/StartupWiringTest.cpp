// The game as `qorn` starts it leaves no hook unset that the lower layers declare for the layers above:
// an unset one does nothing and says nothing (a panel that never shows, a stick that stays held, a
// save that never runs), so each is checked here on the start-up itself. Add a new hook to the list
// when one is declared.

#include "ShippedGame.h"

#include "battle/BattleHooks.h"
#include "battle/ServerActor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "meta/ActionManager.h"
#include "meta/MissionSystem.h"
#include "stages/GameStage.h"
#include "ui/HudServices.h"
#include "ui/ItemSlotButton.h"
#include "ui/UIMenuButtons.h"
#include "ui/UIScreenWidgets.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <string>
#include <utility>
#include <vector>

namespace qorn::test {
namespace {

TEST(StartupWiring, EveryHookOfTheLowerLayersIsInstalled) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    game.Frames(1);

    const UISystem::Hooks& ui = UISystem::hooks();
    const HudServices& hud = HudServices::instance();
    const Utility::LobbyRoute& lobby = Utility::lobbyRoute();
    const std::vector<std::pair<const char*, bool>> hooks = {
        {"UISystem::hooks().setBackKeyInput", static_cast<bool>(ui.setBackKeyInput)},
        {"UISystem::hooks().releaseJoystick", static_cast<bool>(ui.releaseJoystick)},
        {"UISystem::hooks().registerReminders", static_cast<bool>(ui.registerReminders)},
        {"UISystem::hooks().saveAccount", static_cast<bool>(ui.saveAccount)},
        {"UISystem::hooks().restartApp", static_cast<bool>(ui.restartApp)},
        {"UISystem::hooks().now", ui.now != nullptr},
        {"HudServices::pauseGame", static_cast<bool>(hud.pauseGame)},
        {"HudServices::resumeGame", static_cast<bool>(hud.resumeGame)},
        {"HudServices::isSceneBusy", hud.isSceneBusy != nullptr},
        {"HudServices::moveScene", static_cast<bool>(hud.moveScene)},
        {"Utility::lobbyRoute().targetScene", static_cast<bool>(lobby.targetScene)},
        {"Utility::lobbyRoute().moveLobby", static_cast<bool>(lobby.moveLobby)},
        {"UICheckpointMenu::hasSpecialPackage", UICheckpointMenu::hasSpecialPackage != nullptr},
        {"ItemSlotButtons factory", ItemSlotButtons::HasFactory()},
        {"Battle::Hooks::increaseMissionValue", static_cast<bool>(Battle::Hooks::increaseMissionValue)},
        {"Battle::Hooks::showPanel", static_cast<bool>(Battle::Hooks::showPanel)},
        {"Battle::Hooks::vibrate", static_cast<bool>(Battle::Hooks::vibrate)},
        {"ServerActor::fsmMaker", ServerActor::fsmMaker != nullptr},
        {"StageBase::hudFactory", StageBase::hudFactory != nullptr},
        {"ActionManager::moveScene", static_cast<bool>(ActionManager::moveScene)},
        {"ActionManager::moveCheckpoint", static_cast<bool>(ActionManager::moveCheckpoint)},
        {"ActionManager::moveLobby", static_cast<bool>(ActionManager::moveLobby)},
        {"MissionSystem::onClearPopup", static_cast<bool>(MissionSystem::onClearPopup)},
        {"ActionManager::LogHooks::shopLog", static_cast<bool>(ActionManager::LogHooks::shopLog)},
        {"ActionManager::LogHooks::equipmentLog", static_cast<bool>(ActionManager::LogHooks::equipmentLog)},
        {"ActionManager::LogHooks::abilityLog", static_cast<bool>(ActionManager::LogHooks::abilityLog)},
        {"UIBlurImage::blurTexture", static_cast<bool>(UIBlurImage::blurTexture)},
        {"UIDownloadTexture::pictureCache", UIDownloadTexture::pictureCache != nullptr},
        // Not at start-up, on purpose:
        // - Battle::Hooks::changeStanceSelector is bound by the HUD's stance selector while it is shown
        //   (UIChangeState), and empty while no selector is there to turn.
        // - ActionManager::rollEnhance is a test's fixed draw; empty, the enhancement draws at random.
    };
    std::string unset;
    for (const auto& [name, set] : hooks)
        if (!set)
            unset += std::string("  ") + name + "\n";
    EXPECT_EQ(unset, "") << "hooks the start-up leaves unset:\n" << unset;

    // The hero-name word list, seen through the check it feeds: a banned piece of the shipped list.
    EXPECT_FALSE(Utility::CheckNameMessageBox("TheAdmin")) << "the name check runs without the word list";
}

// The blur fade hands its values to its camera's blur effect, which the window draws: nothing while
// the delay runs or after a reset (no pass when nothing blurs), the blend while it fades, the
// targets once it ends.
TEST(StartupWiring, TheBlurFadeHandsItsCameraTheBlurOverTime) {
    ShippedGame game;
    ASSERT_TRUE(game.started);
    // Where a new player's road waits, so no scene switch takes the camera away.
    ASSERT_TRUE(game.UntilScene("Create Character"));
    engine::GameObject& holder = engine::GameObject::Create("Blur Camera");
    engine::Camera& camera = holder.AddComponent<engine::Camera>();
    auto* fade = dynamic_cast<UIBlurEffectController*>(holder.AddComponent("UIBlurEffectController"));
    ASSERT_NE(fade, nullptr) << "the start-up registers the blur fade";
    fade->startDelay = 0.5f;
    fade->duration = 1.0f;
    fade->ToDownsample = 2;
    fade->ToIterations = 3;
    fade->ToSize = 4.0f;
    int calls = 0;
    engine::EventBus::Global().Broadcast<engine::Callback<>>("PlayCameraBlur", [&calls] { ++calls; });

    game.Frames(20); // a third of a second: still waiting
    EXPECT_FALSE(camera.blur.active());
    game.Frames(40); // half a second into the fade
    EXPECT_TRUE(camera.blur.active());
    EXPECT_GT(camera.blur.size, 1.0f);
    EXPECT_LT(camera.blur.size, 3.0f);
    EXPECT_GE(camera.blur.iterations, 1);
    EXPECT_LT(camera.blur.iterations, 3) << "whole steps of the blend, short of the target";
    EXPECT_EQ(calls, 0);
    game.Frames(40);
    EXPECT_TRUE(camera.blur.active()) << "the blur stays while its menu is open";
    EXPECT_FLOAT_EQ(camera.blur.size, 4.0f);
    EXPECT_EQ(camera.blur.iterations, 3);
    EXPECT_EQ(camera.blur.downsample, 2);
    EXPECT_EQ(calls, 1);

    fade->Reset();
    EXPECT_FALSE(camera.blur.active());
    EXPECT_FLOAT_EQ(camera.blur.size, 0.0f);
    engine::DestroyImmediate(&holder);
}

} // namespace
} // namespace qorn::test
