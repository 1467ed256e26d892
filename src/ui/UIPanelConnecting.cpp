/*
 * Hides the connecting panel after a delay: enabling it starts a coroutine that adds up frame
 * times and then asks the UI system for an animated hide.
 */
#include "ui/UIPanelConnecting.h"

#include "engine/core/Time.h"
#include "ui/UISystem.h"

namespace qorn {

void UIPanelConnecting::OnEnable() {
    if (autoDisable) {
        StartCoroutine(AutoDisable());
    }
}

engine::Sequence UIPanelConnecting::AutoDisable() {
    float count = 0.0f;
    while (count < disableCount) {
        co_await engine::NextFrame();
        count += engine::Time::deltaTime();
    }
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(&transform(), false);
    }
}

} // namespace qorn
