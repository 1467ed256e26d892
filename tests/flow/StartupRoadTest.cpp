// The start-up road on the shipped content, as a headless run drives it: logo, policy gate, log-in,
// then either character creation (driven here: avatar, weapon, name, confirm) into the tutorial, or a
// saved hero straight on to the tutorial or the checkpoint hub.

#include "Game.h"
#include "data/GameData.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Presentation.h"
#include "flow/ScreenFade.h"
#include "flow/StartupScenes.h"
#include "flow/StartupWatch.h"
#include "flow/UIAvatarSelect.h"
#include "flow/UIPanelCreateCharacter.h"
#include "meta/ActionManager.h"
#include "meta/GameSave.h"
#include "state/GameInfo.h"
#include "support/PlayerStateFixture.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qorn::test {
namespace {

// One run of the app on the shipped content; the preference store (and so the saved account) lives on
// across runs, as on a device.
class AppRun {
public:
    AppRun()
        : engine(QORN_SOURCE_ASSETS) {
        // The save cipher as the game sets it at start-up, from the shipped setting.
        EXPECT_FALSE(GameSave::ConfigureCipher(QORN_SOURCE_ASSETS, engine::SaveDir()).has_value());
        engine::AttachPresentation(engine);
        RegisterGameComponents();
        previousSink = engine::ContentLog::SetSink([this](const engine::ContentIssue& issue) {
            issues.push_back(issue.file + " " + issue.path + " " + issue.message);
        });
        watch = &StartupWatch::Install();
        watch->answerStartup = true;
        watch->stopWhenWaiting = true;
        loaded = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { scenes.push_back(scene.name()); });
        EXPECT_TRUE(engine::SceneManager::LoadScene(kStartScene));
    }
    ~AppRun() {
        engine::SceneManager::RemoveSceneLoaded(loaded);
        ResetPlayerState(true);
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
    }
    // Steps until the road waits for the player (the watch asks the engine to stop), at most a minute.
    void UntilWaiting() {
        for (int i = 0; i < 3600 && !engine.quitRequested(); ++i)
            engine.Step(1.0f / 60.0f);
    }
    std::string Last() const { return scenes.empty() ? "" : scenes.back(); }

    engine::Engine engine;
    StartupWatch* watch = nullptr;
    std::vector<std::string> scenes;
    std::vector<std::string> issues;
    std::uint64_t loaded = 0;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

class StartupRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
    }
    void TearDown() override {
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
    }
};

std::vector<UIAvatarSelect*> Toggles(engine::UIGrid* grid) {
    std::vector<UIAvatarSelect*> out;
    for (int i = 0; grid != nullptr && i < grid->transform().childCount(); ++i)
        out.push_back(grid->transform().GetChild(i)->gameObject().GetComponent<UIAvatarSelect>());
    return out;
}

TEST_F(StartupRoadTest, NewPlayerCreatesAHeroAndStartsInTheTutorial) {
    {
        AppRun run;
        run.UntilWaiting();
        EXPECT_EQ(run.scenes, (std::vector<std::string>{"CI", "Policy", "Loading", "Login", "Loading",
                                                        "Create Character"}));
        EXPECT_TRUE(engine::Preferences::Main().HasKey("qorn_policy_agree"));
        EXPECT_EQ(run.issues, std::vector<std::string>{});

        auto* panel = UISystem::instance()->FindPanel<UIPanelCreateCharacter>(UIPanelCreateCharacter::kName);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->settings.weaponId, 11001);
        EXPECT_EQ(panel->settings.avatarId, 21001);
        auto avatars = Toggles(panel->gridAvatar.Get());
        auto weapons = Toggles(panel->gridWeapon.Get());
        ASSERT_EQ(avatars.size(), 6u);
        ASSERT_EQ(weapons.size(), 4u);
        EXPECT_TRUE(avatars[0]->isSelected());

        EXPECT_TRUE(avatars[5]->isLocked()) << "a locked entry offers the advert, not the toggle";
        EXPECT_FALSE(avatars[5]->toggleCheck->gameObject().activeSelf());
        avatars[1]->toggleCheck->SetValue(true);
        EXPECT_TRUE(avatars[1]->isSelected());
        EXPECT_FALSE(avatars[0]->isSelected());
        panel->OnNext();
        run.engine.Step(1.0f / 60.0f); // the weapon page's toggles start once it shows
        weapons[1]->toggleCheck->SetValue(true);
        panel->OnNext();
        EXPECT_EQ(panel->tapIndex, 2);
        panel->nameInput->SetValue("x"); // too short: a message box, and the page stays
        panel->OnNext();
        EXPECT_EQ(panel->tapIndex, 2);
        EXPECT_TRUE(UISystem::instance()->IsActivePanel("Panel MessageBox"));
        panel->nameInput->SetValue("TheAdmin"); // a banned piece of the shipped list
        panel->OnNext();
        EXPECT_TRUE(GameInfo::userName.empty());
        panel->nameInput->SetValue("Aria");
        panel->OnNext();
        EXPECT_EQ(GameInfo::userName, "Aria");
        ASSERT_TRUE(GameInfo::equipWeapon);
        EXPECT_EQ(GameInfo::equipWeapon->GetItemId(), 12001);
        EXPECT_EQ(GameInfo::equipAvatar->GetItemId(), 21002);
        EXPECT_TRUE(ActionManager::instance().firstLogin);

        run.watch->stopWhenWaiting = false;
        for (int i = 0; i < 300 && run.Last() != "Tutorial"; ++i)
            run.engine.Step(1.0f / 60.0f);
        EXPECT_EQ(run.Last(), "Tutorial");
    }
    ResetPlayerState();
}

// A saved hero skips the creation: to the tutorial while it is not cleared, else to the checkpoint hub.
TEST_F(StartupRoadTest, SavedHeroGoesOnByTheTutorialFlag) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared);
        engine::Preferences::Main().DeleteAll();
        {
            AppRun first;
            first.UntilWaiting();
            ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
            GameInfo::tutorialClear = cleared;
            GameSave::Save(true, {});
        }
        ResetPlayerState();
        AppRun again;
        again.UntilWaiting();
        EXPECT_EQ(GameInfo::userName, "Bram");
        EXPECT_EQ(again.Last(), cleared ? "Checkpoint" : "Tutorial");
        EXPECT_FALSE(ActionManager::instance().firstLogin);
        // The gate was agreed on the first run: no policy panel this time.
        EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel Policy"));
    }
    ResetPlayerState();
}

} // namespace
} // namespace qorn::test
