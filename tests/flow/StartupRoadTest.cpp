// The start-up road on the shipped content, as a headless run drives it: logo, log-in,
// then either character creation (driven here: avatar, weapon, name, confirm) into the tutorial, or a
// saved hero straight on to the tutorial or the checkpoint hub.

#include "AppRun.h"
#include "Game.h"
#include "battle/ClientActor.h"
#include "data/GameData.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UICamera.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/StartupScenes.h"
#include "flow/StartupWatch.h"
#include "flow/UIAvatarSelect.h"
#include "flow/UIPanelCreateCharacter.h"
#include "foundation/MonoSingleton.h"
#include "foundation/SingletonBuilder.h"
#include "meta/AccountData.h"
#include "meta/ActionManager.h"
#include "meta/AdvertisementView.h"
#include "meta/GameSave.h"
#include "meta/PushSystem.h"
#include "meta/TimeEventSystem.h"
#include "screens/UIButtonItem.h"
#include "state/GameInfo.h"
#include "support/PlayerStateFixture.h"
#include "support/Processes.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace qorn::test {
namespace {

class StartupRoadTest : public FreshDeviceTest {};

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
        // The logo loads the log-in directly: the policy gate's scene is on no road.
        EXPECT_EQ(run.scenes, (std::vector<std::string>{"CI", "Login", "Loading", "Create Character"}));
        EXPECT_FALSE(engine::Preferences::Main().HasKey("qorn_policy_agree"));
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

// A settings store that could not be read is said at the log-in in a box naming the file kept aside;
// the next start finds the store it wrote and says nothing.
TEST_F(StartupRoadTest, UnreadableSettingsAreSaidInABoxAtTheLogIn) {
    struct Case {
        const char* what;
        const char* text;
        const char* named; // a word the box must hold besides the kept file's name
    };
    const Case cases[] = {
        {"a store cut in half", R"({"Language": {"string": "Eng)", "start afresh"},
        {"one setting of the wrong type",
         R"({"Language": {"string": "English"}, "qorn_vibrate": {"int": "on"}})", "qorn_vibrate"},
    };
    // The box shown at the log-in, and the file the start-up kept aside.
    auto boxAtLogIn = [] {
        AppRun run;
        const engine::Preferences& store = engine::Preferences::Main();
        const std::optional<std::filesystem::path> kept =
            store.SetAside() ? store.SetAside() : store.DroppedValuesKept();
        std::string shown;
        for (int i = 0; i < 3600 && shown.empty() && !run.engine.quitRequested(); ++i) {
            run.engine.Step(1.0f / 60.0f);
            auto* box = UISystem::instance()
                            ? UISystem::instance()->FindPanel<UIPanelMessageBox>(UISystem::kMessageBox)
                            : nullptr;
            if (run.Last() == "Login" && box && box->gameObject().activeSelf())
                shown = box->labelTitle->text() + "|" + box->labelMessage->text();
        }
        return std::pair{shown, kept};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        std::filesystem::create_directories(DeviceDir());
        { std::ofstream(engine::Preferences::FileIn(DeviceDir())) << c.text; }
        const auto [shown, kept] = boxAtLogIn();
        ASSERT_TRUE(kept);
        EXPECT_NE(shown.find(kept->string()), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
        EXPECT_EQ(boxAtLogIn().first, "") << "the next start reads the store it wrote";
        ResetPlayerState();
    }
}

// A saved hero skips the creation: to the tutorial while it is not cleared, else to the checkpoint hub.
TEST_F(StartupRoadTest, SavedHeroGoesOnByTheTutorialFlag) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared);
        engine::Preferences::Main().DeleteAll();
        std::string guest;
        {
            AppRun first;
            first.UntilWaiting();
            ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
            GameInfo::tutorialClear = cleared;
            guest = GameInfo::guestID;
            EXPECT_EQ(guest.size(), 16u) << "a new hero plays as a guest with an id of its own";
            GameSave::Save(true, {});
        }
        ResetPlayerState();
        AppRun again;
        again.UntilWaiting();
        EXPECT_EQ(GameInfo::userName, "Bram");
        EXPECT_EQ(GameInfo::guestID, guest) << "the settings show the guest id the save holds";
        EXPECT_EQ(again.Last(), cleared ? "Checkpoint" : "Tutorial");
        EXPECT_FALSE(ActionManager::instance().firstLogin);
    }
    ResetPlayerState();
}

void Steps(AppRun& run, int frames) {
    for (int i = 0; i < frames; ++i)
        run.engine.Step(1.0f / 60.0f);
}

// The panel manager's clock of the time spent in the background, moved by the test.
std::chrono::steady_clock::time_point backgroundClock;

bool PanelShown(const char* name) {
    UISystem* ui = UISystem::instance();
    return ui != nullptr && ui->IsActivePanel(name);
}

// Steps until `done` holds, at most a minute of frames.
template <class F>
void StepUntil(AppRun& run, F done) {
    for (int i = 0; i < 3600 && !done(); ++i)
        run.engine.Step(1.0f / 60.0f);
}

// A hero back from more than five minutes in the background: the app restarts at the logo, every
// service gets its soft restart, and the log-in brings the same hero back to the hub with everything
// owned, the day's entry pop-ups armed again.
TEST_F(StartupRoadTest, ALongPauseRestartsAtTheLogoAndTheHeroComesBackWhole) {
    {
        AppRun first;
        first.UntilWaiting();
        ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
        GameInfo::tutorialClear = true;
        GameInfo::IncreaseCurrency(CurrencyType::Gold, 4321);
        GameInfo::UpdateDungeonClear(1001, 60, 1.0f, 800, false);
        ASSERT_TRUE(GameSave::Save(true, {}));
    }
    // The run's end took the player state down; the next run starts from the store alone.
    UISystem::hooks().now = [] {
        return backgroundClock;
    };
    {
        AppRun run;
        run.UntilWaiting();
        ASSERT_EQ(run.Last(), "Checkpoint");
        // The logo scene's builder made one live instance of every service it has a template of.
        const auto services = engine::Resources::LoadAllTemplates("Singletons");
        EXPECT_EQ(services.size(), 7u);
        for (const auto& service : services) {
            SCOPED_TRACE(service->name());
            const engine::ComponentType* type = Util::SingletonBuilder::SingletonTypeOf(*service);
            ASSERT_NE(type, nullptr) << "a registered singleton type";
            int live = 0;
            for (const auto* instance : engine::FindObjectsOfType<Util::MonoSingleton<>>())
                live += std::type_index(typeid(*instance)) == type->cppType ? 1 : 0;
            EXPECT_EQ(live, 1);
        }
        run.watch->stopWhenWaiting = false;
        StepUntil(run, [] { return PanelShown("Panel Daily Reward"); });
        ASSERT_TRUE(PanelShown("Panel Daily Reward")) << "the day's reward is offered on arrival";
        UISystem::instance()->HidePanel("Panel Daily Reward", true);

        run.engine.SetPaused(true); // the pause saves the account
        const std::string saved = Common::AccountData::Instance().WriteJsonText();
        const std::size_t before = run.scenes.size();
        backgroundClock += std::chrono::seconds(301);
        run.engine.SetPaused(false);

        StepUntil(run, [&] { return run.Last() == "CI"; });
        ASSERT_EQ(run.Last(), "CI");
        run.engine.Step(1.0f / 60.0f);
        // The soft restart reached the account (the player state is reset) and the meta clock.
        EXPECT_FALSE(GameInfo::isExistInfo());
        EXPECT_FALSE(TimeEventSystem::Instance().isInit());

        StepUntil(run, [] { return StartupWatch::LoginTakesInput(); });
        ASSERT_TRUE(StartupWatch::LoginTakesInput());
        UISystem::instance()->FindPanel<UIPanelLogin>("Panel Login")->Login();
        StepUntil(run, [&] { return run.Last() == "Checkpoint" && !Loading::isLoading; });
        EXPECT_EQ(std::vector<std::string>(run.scenes.begin() + static_cast<std::ptrdiff_t>(before),
                                           run.scenes.end()),
                  (std::vector<std::string>{"Loading", "CI", "Login", "Loading", "Checkpoint"}));
        EXPECT_EQ(GameInfo::userName, "Bram");
        EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 4321);
        EXPECT_NE(GameInfo::GetDungeonClearInfo(1001), nullptr);
        GameInfo::SaveToAccountData();
        EXPECT_EQ(Common::AccountData::Instance().WriteJsonText(), saved) << "the account is the saved one";
        StepUntil(run, [] { return PanelShown("Panel Daily Reward"); });
        EXPECT_TRUE(PanelShown("Panel Daily Reward")) << "the daily reward pop-up is armed again";
        EXPECT_EQ(run.issues, std::vector<std::string>{});
    }
    UISystem::hooks().now = &std::chrono::steady_clock::now;
    ResetPlayerState();
}

// In the midday gift hours the log-in's arrival in the hub grants the day's gift in a reward pop-up,
// once: the same hero back in the hub that day gets nothing more.
TEST_F(StartupRoadTest, TheMiddayGiftComesOnceWithTheHubsArrival) {
    ItemData gift;
    {
        AppRun first;
        first.UntilWaiting();
        ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
        GameInfo::tutorialClear = true;
        ASSERT_TRUE(GameSave::Save(true, {}));
        gift = *PushSystem::Instance().pushRewardInfo1->itemData; // drawn for the new account
    }
    AppRun run(road::StartClock() + std::chrono::hours{3} + std::chrono::minutes{30});
    run.UntilWaiting();
    ASSERT_EQ(run.Last(), "Checkpoint");
    run.watch->stopWhenWaiting = false;
    UISystem* ui = UISystem::instance();
    bool shown = false;
    for (int i = 0; i < 1800 && !shown; ++i) {
        shown = ui->IsActivePanel("Panel Reward Popup");
        if (ui->IsActivePanel("Panel Daily Reward") || ui->IsActivePanel("Panel SpecialCashPackage"))
            engine::Input::Instance().PressBackKey();
        run.engine.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(shown) << "the gift's pop-up";
    EXPECT_EQ(*PushSystem::Instance().pushRewardInfo1->itemData, gift) << "the saved gift";
    ASSERT_EQ(gift.type, ItemType::Currency);
    const int32_t after = GameInfo::GetCurrencyCount(gift.itemId);
    EXPECT_GE(after, gift.count);
    EXPECT_EQ(LocalMidnight(PushSystem::Instance().pushRewardInfo1->lastRewardTime),
              LocalMidnight(road::StartClock()))
        << "given today";
    // To the lobby and back: the hub's arrival that day gives the gift no second time.
    const auto arrive = [&](std::string_view scene) {
        StepUntil(run, [&] { return run.Last() == scene && !Loading::isLoading && ScreenFade::isVisible(); });
        return run.Last() == scene;
    };
    SceneLoad::instance().MoveLobby();
    ASSERT_TRUE(arrive("Lobby"));
    SceneLoad::instance().MoveCheckpoint();
    ASSERT_TRUE(arrive("Checkpoint"));
    StepUntil(run, [] { return UISystem::instance()->IsActivePanel("Panel Reward Popup"); });
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel Reward Popup"));
    EXPECT_EQ(GameInfo::GetCurrencyCount(gift.itemId), after) << "one gift a day";
    EXPECT_EQ(run.issues, std::vector<std::string>{});
}

UIPanelCreateCharacter* CreationPanel() {
    return UISystem::instance()->FindPanel<UIPanelCreateCharacter>(UIPanelCreateCharacter::kName);
}

// What the player sees of the preview: the avatar model and every drawn piece, by name.
std::vector<std::string> Look(ClientActor& hero) {
    std::vector<std::string> names;
    if (engine::GameObject* model = hero.avatarModel.Get())
        names.push_back(model->name());
    for (const engine::Renderer* piece : hero.gameObject().GetComponentsInChildren<engine::Renderer>())
        names.push_back(piece->gameObject().name());
    return names;
}

// The preview stands in the main camera's view (every piece inside the picture, the head in its upper
// half, above the lists), two seconds after the scene started.
void ExpectPreviewInView(AppRun& run, AvatarSelectBase& scene) {
    ASSERT_TRUE(scene.currentActor) << "no preview hero";
    Steps(run, 120);
    ClientActor& hero = *scene.currentActor;
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.05f) << "it stands on its spawn";
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto pieces = hero.gameObject().GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(pieces.empty());
    for (const engine::Renderer* piece : pieces) {
        SCOPED_TRACE(piece->gameObject().name());
        EXPECT_TRUE(camera->Sees(piece->gameObject().layer()));
        const glm::vec3 v = camera->WorldToViewportPoint(piece->transform().position());
        EXPECT_GT(v.z, camera->nearClipPlane);
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.x, 1.0f);
        EXPECT_GT(v.y, 0.0f);
        EXPECT_LT(v.y, 1.0f);
    }
    const glm::vec3 chest = hero.transform().position() + glm::vec3(0, 1.2f, 0);
    EXPECT_GT(camera->WorldToViewportPoint(chest + glm::vec3(0, 0.4f, 0)).y, 0.5f)
        << "the head is above the lists";

    // A drag on the hero reaches the turning area, and the turn stays.
    const glm::vec3 onScreen = camera->WorldToScreenPoint(chest);
    engine::GameObject* hit = engine::UICamera::Raycast(glm::vec2(onScreen));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Drag Area");
    const float before = engine::EulerAngles(hero.transform().rotation()).y;
    engine::EventBus::Global().Broadcast<glm::vec2>("CharacterRotation", glm::vec2(30.0f, 0.0f));
    Steps(run, 10);
    EXPECT_NEAR(std::fmod(before - engine::EulerAngles(hero.transform().rotation()).y + 360.0f, 360.0f),
                30.0f, 0.01f);
}

TEST_F(StartupRoadTest, PreviewHeroesStandInViewAndWearTheChoice) {
    {
        AppRun run;
        run.UntilWaiting();
        run.watch->stopWhenWaiting = false;
        auto* creation = engine::FindObjectOfType<CreateCharacter>();
        ASSERT_NE(creation, nullptr);
        ExpectPreviewInView(run, *creation);
        ClientActor& hero = *creation->currentActor;
        UIPanelCreateCharacter* panel = CreationPanel();
        const auto knight = Look(hero);

        Toggles(panel->gridAvatar.Get())[1]->toggleCheck->SetValue(true);
        EXPECT_EQ(creation->currentAvatarId, 21002);
        const auto ranger = Look(hero);
        EXPECT_NE(ranger, knight) << "another avatar shows";
        panel->OnNext();
        Steps(run, 1);
        EXPECT_NEAR(Toggles(panel->gridWeapon.Get())[0]->transform().position().x,
                    Toggles(panel->gridAvatar.Get())[0]->transform().position().x, 0.03f)
            << "a list filled while its page was hidden starts where the first one does";
        Toggles(panel->gridWeapon.Get())[2]->toggleCheck->SetValue(true);
        EXPECT_EQ(creation->currentWeaponId, 13001);
        EXPECT_NE(Look(hero), ranger) << "another weapon shows";

        // A hero that has cleared the tutorial tries on weapons in the avatar selection scene.
        ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
        GameInfo::tutorialClear = true;
        SceneLoad::instance().MoveAvatarChange(ItemType::Weapon);
        for (int i = 0; i < 600 && run.Last() != "Avatar Select"; ++i)
            Steps(run, 1);
        ASSERT_EQ(run.Last(), "Avatar Select");
        Steps(run, 2);
        auto* select = engine::FindObjectOfType<AvatarSelectScene>();
        ASSERT_NE(select, nullptr);
        ExpectPreviewInView(run, *select);
    }
    ResetPlayerState();
}

// A locked entry offers a rewarded video in place of its toggle: a failed video leaves it locked, a
// watched one unlocks it on this screen only, and results of other adverts change nothing.
TEST_F(StartupRoadTest, LockedEntriesUnlockByAVideoOnThisScreenOnly) {
    using engine::ads::AdFormat;
    using engine::ads::AdOutcome;
    {
        AppRun run;
        run.UntilWaiting();
        run.watch->stopWhenWaiting = false;
        UISystem& ui = *UISystem::instance();
        auto avatars = Toggles(CreationPanel()->gridAvatar.Get());
        ASSERT_EQ(avatars.size(), 6u);
        UIAvatarSelect& free = *avatars[0];
        UIAvatarSelect& locked = *avatars[3];
        EXPECT_FALSE(free.isLocked());
        EXPECT_TRUE(free.toggleCheck->gameObject().activeSelf());
        EXPECT_TRUE(locked.isLocked());
        EXPECT_FALSE(locked.toggleCheck->gameObject().activeSelf());
        EXPECT_EQ(locked.labelName->text(), "Warlord");

        // The slot shows the item at its best on a tap, and was made once under the pivot.
        ASSERT_NE(locked.itemButton(), nullptr);
        EXPECT_EQ(locked.imagePivot->transform().childCount(), 1);
        auto* slot = dynamic_cast<UIButtonItemBase*>(locked.buttonItem.Get());
        ASSERT_NE(slot, nullptr);
        slot->OnClick();
        EXPECT_TRUE(ui.IsActivePanel("Panel ItemPopup"));
        ui.HidePanel("Panel ItemPopup", false);

        engine::ads::AdService& service = engine::ads::AdService::Instance();
        AdvertisementView& adverts = AdvertisementView::Instance();
        for (int i = 0; i < 600 && !adverts.FindAdvertisement(AdvertisementView::REWARD_VIDEO); ++i)
            Steps(run, 1);
        Steps(run, 120); // the video has loaded

        locked.ShowAds();
        for (int i = 0; i < 1200 && locked.isLocked(); ++i)
            Steps(run, 1);
        EXPECT_FALSE(locked.isLocked());
        Steps(run, 30); // the indicator's hiding tween
        EXPECT_FALSE(ui.IsActivePanel("Panel Connecting"));
        ASSERT_TRUE(locked.toggleCheck->gameObject().activeSelf());
        Steps(run, 1);
        locked.toggleCheck->SetValue(true);
        EXPECT_EQ(CreationPanel()->settings.avatarId, 21004) << "the unlocked entry is a choice";

        Steps(run, 60); // the next video loads
        UIAvatarSelect& other = *avatars[5];
        other.ShowAds();
        EXPECT_TRUE(ui.IsActivePanel("Panel Connecting"));
        adverts.OnResultReceive(std::string(AdvertisementView::INTERSTITIAL_EVENT), true);
        Steps(run, 30);
        EXPECT_TRUE(other.isLocked()) << "another advert's result is not the video's";
        EXPECT_TRUE(ui.IsActivePanel("Panel Connecting"));

        Steps(run, 600); // that video ends and the next one loads
        service.ScriptNext(AdFormat::Rewarded, AdOutcome::FailToShow);
        UIAvatarSelect& failed = *avatars[4];
        failed.ShowAds();
        EXPECT_TRUE(ui.IsActivePanel("Panel Connecting"));
        Steps(run, 30);
        EXPECT_FALSE(ui.IsActivePanel("Panel Connecting"));
        EXPECT_TRUE(failed.isLocked()) << "a failed video unlocks nothing";

        // The unlock is not kept: the screen built anew shows the entry locked.
        SceneLoad::instance().MoveScene("Create Character", "Spawn Default");
        const std::size_t loadsBefore = run.scenes.size();
        for (int i = 0; i < 600 && run.scenes.size() < loadsBefore + 2; ++i)
            Steps(run, 1);
        ASSERT_EQ(run.Last(), "Create Character");
        Steps(run, 2);
        auto again = Toggles(CreationPanel()->gridAvatar.Get());
        ASSERT_EQ(again.size(), 6u);
        EXPECT_TRUE(again[3]->isLocked());
    }
    ResetPlayerState();
}

} // namespace
} // namespace qorn::test
