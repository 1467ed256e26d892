#pragma once

#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "ui/UIToggleExtension.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qorn {

// The lobby camera's views, as the lobby tabs ask for them with "ChangeLobbyCamera".
enum class LobbyCameraViewType : std::int32_t {
    Character = 0,
    CharacterDetail = 1,
    Inventory = 2,
    Mission = 3,
    Ranking = 4,
    Collection = 5,
    CollectionPreview = 6,
    Champion = 7,
    Max = 8
};

// The lobby's tab bar: each tab toggle opens its lobby screen and turns the lobby camera. Code opens a
// tab by broadcasting "SetupLobbyTab" (tab, callback run once the panel is up) and resets the bar by
// "ResetLobbyTab" on the global bus.
class UIMenuList : public engine::Component {
public:
    enum class TabType : std::int32_t {
        None = 0,
        Character = 1,
        Collection = 2,
        Inventory = 3,
        Shop = 4,
        Mission = 5,
        Ranking = 6,
        Waypoint = 7,
        Arena = 8
    };
    // Payloads: "SetupLobbyTab" (TabType, engine::Callback<>), "ResetLobbyTab" (none),
    // "ChangeLobbyCamera" (LobbyCameraViewType).
    static constexpr std::string_view kSetupLobbyTab = "SetupLobbyTab";
    static constexpr std::string_view kResetLobbyTab = "ResetLobbyTab";
    static constexpr std::string_view kChangeLobbyCamera = "ChangeLobbyCamera";

    // Tab t is entry t - 1.
    std::vector<engine::Handle<UIToggleDefault>> toggles;
    engine::Callback<> onSetupTab;

    static std::string_view GetTabTypeToPanelName(TabType type);
    static LobbyCameraViewType GetTabTypeToCamViewType(TabType type);
    void ChangeLobbyCamera(TabType tabType);
    // Turns the camera, shows the tab's panel and runs onSetupTab once.
    engine::Transform* ShowPanel(TabType tabType);

    void ShowCharacter() { ShowPanel(TabType::Character); }
    void ShowAbility() { ShowPanel(TabType::Collection); }
    void ShowInventory() { ShowPanel(TabType::Inventory); }
    void ShowShop() { ShowPanel(TabType::Shop); }
    void ShowMission() { ShowPanel(TabType::Mission); }
    void ShowRanking() { ShowPanel(TabType::Ranking); }
    // Also sets the dungeon list to the field of the current dungeon (the panel's "Setup" message with
    // the field id).
    void ShowWaypoint();
    void ShowArena() { ShowPanel(TabType::Arena); }

    void SetupTab(TabType type, engine::Callback<> callback);
    void ResetTab();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UIToggleDefault* ToggleOf(TabType type) const;
    void RunSetupCallback();

    engine::EventSubscription setupListener_;
    engine::EventSubscription resetListener_;
};

} // namespace qorn
