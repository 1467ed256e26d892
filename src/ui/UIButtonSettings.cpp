/*
 * Opens the settings panel from a button; without a UISystem, only the reset of the lobby tabs
 * takes place.
 */
#include "ui/UIButtonSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

void UIButtonSettings::ShowPanel() {
    Utility::ResetLobbyTab();
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(kPanel);
}

void RegisterButtonSettings() {
    engine::RegisterComponent<UIButtonSettings>("UIButtonSettings")
        .Message("ShowPanel", &UIButtonSettings::ShowPanel);
}

} // namespace qorn
