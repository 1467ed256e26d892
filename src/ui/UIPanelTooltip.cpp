/*
 * Assigns the tooltip's UI camera once, on waking; later layer changes are not followed.
 */
#include "ui/UIPanelTooltip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"

namespace qorn {

void UIPanelTooltip::Awake() {
    UIPanelBase::Awake();
    if (tooltip) {
        tooltip->uiCamera = engine::UICamera::FindCameraForLayer(gameObject().layer());
    }
}

} // namespace qorn
