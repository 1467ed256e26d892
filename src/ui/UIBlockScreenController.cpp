/*
 * Moves one shared screen object between panels: Awake hides it, and Setup puts it under the
 * target on the target's layer, or under this controller's own object when there is no target.
 */
#include "ui/UIBlockScreenController.h"

#include "engine/core/GameObject.h"
#include "ui/UIPanelBase.h"
#include "ui/Utility.h"

namespace qorn {

void UIBlockScreenController::Awake() {
    cachedTransform = &transform();
    if (blockScreen) {
        blockScreenTransform = &blockScreen->transform();
        blockScreen->gameObject().SetActive(false);
    }
}

void UIBlockScreenController::Setup(UIPanelBase* target) {
    // cachedTransform is null until Awake has run, so an earlier call does nothing.
    if (!blockScreen || cachedTransform == nullptr) {
        return;
    }
    engine::GameObject& parent = target != nullptr ? target->gameObject() : gameObject();
    engine::GameObject& screen = blockScreen->gameObject();
    screen.SetLayerRecursively(parent.layer());
    Utility::SetParent(&parent, &screen, false);
    engine::UIWidget::MarkParentAsChanged(screen);
    screen.SetActive(target != nullptr);
}

} // namespace qorn
