#include "ui/UIButtonSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/UISystem.h"

namespace qorn {

void UIButtonSettings::OnClick() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(kPanel);
}

void RegisterButtonSettings() {
    engine::RegisterComponent<UIButtonSettings>("UIButtonSettings")
        .Message("OnSettings", &UIButtonSettings::OnClick);
}

} // namespace qorn
