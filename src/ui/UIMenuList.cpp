/*
 * Switches the lobby between tabs, looking up each tab's panel and camera view in one table. A
 * setup event reaches SetupTab, which stores the callback and turns on the tab's toggle; the
 * toggle's select event leads to ShowPanel, which changes the camera, shows the panel and runs the
 * callback. With no toggle to turn on, SetupTab does the camera and the callback itself.
 */
#include "ui/UIMenuList.h"

#include "engine/core/GameObject.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"

#include <any>
#include <array>

namespace qorn {

namespace {

struct TabRow {
    std::string_view panel;
    LobbyCameraViewType view;
};

// Indexed by TabType; None and anything else show nothing and take the view Max.
constexpr std::array<TabRow, 9> kTabs{{
    {"", LobbyCameraViewType::Max},
    {"Panel CharacterStatus", LobbyCameraViewType::Character},
    {"Panel Collection", LobbyCameraViewType::Collection},
    {"Panel Inventory", LobbyCameraViewType::Inventory},
    {"Panel ItemStore", LobbyCameraViewType::Max},
    {"Panel Mission", LobbyCameraViewType::Mission},
    {"Panel Ranking", LobbyCameraViewType::Max},
    {"Panel Dungeon Scroll List", LobbyCameraViewType::Max},
    {"Panel Select Mode", LobbyCameraViewType::Max},
}};

// A negative type becomes a huge index in the cast, so it fails the same bounds check as 9 does
// and gets row 0.
const TabRow& Row(UIMenuList::TabType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTabs.size() ? kTabs[index] : kTabs[0];
}

} // namespace

std::string_view UIMenuList::GetTabTypeToPanelName(TabType type) {
    return Row(type).panel;
}

LobbyCameraViewType UIMenuList::GetTabTypeToCamViewType(TabType type) {
    return Row(type).view;
}

void UIMenuList::ChangeLobbyCamera(TabType tabType) {
    // Interned once: a tab switch allocates nothing.
    static const engine::EventBus::Key key =
        engine::EventBus::Global().Intern<LobbyCameraViewType>(kChangeLobbyCamera);
    engine::EventBus::Global().Broadcast<LobbyCameraViewType>(key, GetTabTypeToCamViewType(tabType));
}

// Empties the member before the call: a callback that sets up another tab can store a new one
// without losing it, and a later ShowPanel does not run the old one again.
void UIMenuList::RunSetupCallback() {
    engine::Callback<> once = std::move(onSetupTab);
    onSetupTab = {};
    once();
}

// Returns null when the tab has no panel name or there is no UI system; the camera change and the
// callback happen even then.
engine::Transform* UIMenuList::ShowPanel(TabType tabType) {
    ChangeLobbyCamera(tabType);
    engine::Transform* shown = nullptr;
    if (std::string_view name = GetTabTypeToPanelName(tabType); !name.empty()) {
        if (UISystem* ui = UISystem::instance()) {
            shown = ui->ShowPanel(name, false);
        }
    }
    RunSetupCallback();
    return shown;
}

void UIMenuList::ShowWaypoint() {
    if (engine::Transform* shown = ShowPanel(TabType::Waypoint)) {
        const int fieldId = FieldTable::GetDungeonIdToFieldId(GameInfo::dungeonId);
        // The setup callback has already run inside ShowPanel. The any holds an int, so the
        // receiver must read an int.
        shown->gameObject().SendMessage("Setup", std::any(fieldId));
    }
}

UIToggleDefault* UIMenuList::ToggleOf(TabType type) const {
    // The toggles leave out None, so type 1 is toggles[0] and type 8 is toggles[7].
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(toggles.size())) {
        return nullptr;
    }
    return toggles[static_cast<std::size_t>(index)].Get();
}

void UIMenuList::SetupTab(TabType type, engine::Callback<> callback) {
    if (type == TabType::None) {
        return;
    }
    // Stored before the toggle is set, because the select event may run ShowPanel, which uses it
    // up.
    onSetupTab = std::move(callback);
    UIToggleDefault* toggle = ToggleOf(type);
    if (toggle != nullptr && !toggle->value()) {
        // The group switches the open tab off; the toggle's select event shows the panel.
        toggle->Set(true);
        return;
    }
    // The tab is already on or has no toggle, so no select event will come to do these two steps.
    ChangeLobbyCamera(type);
    RunSetupCallback();
}

void UIMenuList::ResetTab() {
    if (UISystem* ui = UISystem::instance()) {
        ui->AllHidePanel();
    }
    // A toggle left on would make SetupTab take its hidden tab for open and skip showing the
    // panel.
    for (const auto& toggle : toggles) {
        if (toggle) {
            toggle->Set(false);
        }
    }
    ChangeLobbyCamera(TabType::Character);
}

void UIMenuList::OnEnable() {
    engine::EventBus& bus = engine::EventBus::Global();
    setupListener_ = engine::EventSubscription(
        bus, bus.AddListener<TabType, engine::Callback<>>(
                 kSetupLobbyTab, [this](const TabType& type, const engine::Callback<>& callback) {
                     SetupTab(type, callback);
                 }));
    resetListener_ =
        engine::EventSubscription(bus, bus.AddListener<>(kResetLobbyTab, [this] { ResetTab(); }));
}

void UIMenuList::OnDisable() {
    setupListener_.Reset();
    resetListener_.Reset();
}

} // namespace qorn
