#include "screens/ScreenParts.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn::screens {

engine::GameObject* MakeUnder(std::string_view templateName, engine::Transform* parent) {
    engine::GameObject* made = GameHelper::Instantiate(templateName);
    // Hung with Utility::SetParent, so that its widgets draw in the panel above the new parent.
    if (made && parent)
        Utility::SetParent(&parent->gameObject(), made, true);
    return made;
}

void UIPanelCloser::OnClose() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&transform());
}

void RegisterScreenPartComponents() {
    engine::RegisterComponent<UIPanelCloser>("UIPanelCloser").Message("OnClose", &UIPanelCloser::OnClose);
}

} // namespace qorn::screens
