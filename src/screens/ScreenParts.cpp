#include "screens/ScreenParts.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "ui/UISystem.h"

namespace qorn::screens {

engine::GameObject* MakeUnder(std::string_view templateName, engine::Transform* parent) {
    engine::GameObject* made = GameHelper::Instantiate(templateName);
    if (made && parent)
        GameHelper::SetParent(&parent->gameObject(), made, true);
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
