// The menu widgets as a player meets them on the shipped templates: a hero saved on one run, then the
// next run's hub and lobby, whose menu buttons and tabs show their red dots as the player's state
// changes, and the banner advert of the pause panel.

#include "AppRun.h"
#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/base/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdService.h"
#include "flow/SceneLoad.h"
#include "meta/ActionManager.h"
#include "meta/AlarmSystem.h"
#include "meta/GameSave.h"
#include "screens/UIRewardWidgets.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qorn::test {
namespace {

class MenuWidgetsTest : public FreshDeviceTest {
protected:
    void SetUp() override {
        FreshDeviceTest::SetUp();
        // A hero past the tutorial, saved, without gold: nothing to upgrade yet.
        AppRun first;
        first.UntilWaiting();
        ActionManager::instance().OnCreateCharacter("Bram", 11001, 21001, [] {});
        GameInfo::tutorialClear = true;
        GameInfo::DecreaseCurrency(CurrencyType::Gold, GameInfo::GetCurrencyCount(CurrencyType::Gold));
        GameSave::Save(true, {});
        ResetPlayerState();
    }
};

// What a level step of the shipped weapons takes besides gold.
constexpr int32_t kLevelMaterial = 40001;

void Steps(AppRun& run, int frames) {
    for (int i = 0; i < frames; ++i)
        run.engine.Step(1.0f / 60.0f);
}

// The dot under a named button somewhere below `root`: the holder's UIAlarm and whether its dot shows.
struct Dot {
    UIAlarm* alarm = nullptr;
    bool shown = false;
};

engine::Transform* FindDeep(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name)
            return child;
        if (engine::Transform* found = FindDeep(*child, name))
            return found;
    }
    return nullptr;
}

Dot DotOf(std::string_view button) {
    Dot out;
    engine::Transform* holder = FindDeep(UISystem::instance()->transform(), button);
    engine::Transform* alarm = holder ? FindDeep(*holder, "Alarm") : nullptr;
    if (!alarm)
        return out;
    out.alarm = alarm->gameObject().GetComponent<UIAlarm>();
    if (out.alarm && out.alarm->up_)
        out.shown = out.alarm->up_->activeInHierarchy();
    return out;
}

TEST_F(MenuWidgetsTest, HubAndLobbyButtonsShowTheirDotsAsTheStateChanges) {
    AppRun run;
    run.UntilWaiting();
    ASSERT_EQ(run.Last(), "Checkpoint");
    Steps(run, 30);

    // The hub's way to the lobby carries the lobby's dots; the day's reward was just shown and taken or
    // is waiting on its own button.
    const Dot hubLobby = DotOf("Lobby");
    ASSERT_NE(hubLobby.alarm, nullptr) << "the hub's lobby button has no red dot";
    EXPECT_EQ(hubLobby.shown, AlarmSystem::GetAlarm(static_cast<uint32_t>(hubLobby.alarm->type_)));

    SceneLoad::instance().MoveLobby();
    for (int i = 0; i < 600 && run.Last() != "Lobby"; ++i)
        Steps(run, 1);
    ASSERT_EQ(run.Last(), "Lobby");
    Steps(run, 120);

    struct Tab {
        const char* name;
        uint32_t flags;
    };
    const Tab tabs[] = {
        {"Tab Character", 1 | 2 | 32 | 64}, // the equipment and ability upgrades, a new weapon or avatar
        {"Tab Shop", 128 | 256},            // the stamina product, an advert product
        {"Tab Mission", 4},
        {"Tab Ranking", 8},
        {"Tab Waypoint", 16},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.name);
        const Dot dot = DotOf(tab.name);
        ASSERT_NE(dot.alarm, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(dot.alarm->type_), tab.flags);
        EXPECT_EQ(dot.shown, AlarmSystem::GetAlarm(tab.flags));
    }

    // Nothing waits on the character tab of a new hero; the gold and the material of the sword's next
    // level raise its dot at once.
    ASSERT_FALSE(DotOf("Tab Character").shown);
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 1000);
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(kLevelMaterial, 1));
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    Steps(run, 1);
    EXPECT_TRUE(AlarmSystem::GetAlarm(AlarmSystem::AlaramType::UpgradeEquipment));
    EXPECT_TRUE(DotOf("Tab Character").shown);

    // Spent, the dot goes; a new weapon alone shows it again.
    GameInfo::DecreaseCombinable(kLevelMaterial, 1);
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    Steps(run, 1);
    EXPECT_FALSE(DotOf("Tab Character").shown);
    GameInfo::newWeapon = true;
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    Steps(run, 1);
    EXPECT_TRUE(DotOf("Tab Character").shown);
    EXPECT_EQ(DotOf("Tab Mission").shown, AlarmSystem::GetAlarm(AlarmSystem::AlaramType::RewardMission));
}

TEST_F(MenuWidgetsTest, ThePausePanelShowsTheBannerWhileItIsOpen) {
    AppRun run;
    run.UntilWaiting();
    ASSERT_EQ(run.Last(), "Checkpoint");
    Steps(run, 30);
    const auto& ads = engine::ads::AdService::Instance();
    EXPECT_FALSE(ads.bannerVisible());
    ASSERT_NE(UISystem::instance()->ShowPanel(UIPanelPause::kName), nullptr);
    // The banner prepared at the advert service's start shows at once; one still loading, once loaded.
    for (int i = 0; i < 300 && !ads.bannerVisible(); ++i)
        Steps(run, 1);
    EXPECT_TRUE(ads.bannerVisible());
    UISystem::instance()->HidePanel(UIPanelPause::kName, true);
    Steps(run, 30);
    EXPECT_FALSE(ads.bannerVisible());
}

} // namespace
} // namespace qorn::test
