/*
 * Keeps the local scale of each enabled root at 2 / activeHeight, so that a view two world units
 * high shows activeHeight UI units; OnEnable sets it at once and Update follows changes in screen
 * size.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/input/Screen.h"

namespace engine {
namespace {
std::vector<UIRoot*>& Roots() {
    // Never destroyed: an engine shut down at exit (the fallback engine) still unregisters its widgets.
    static auto* roots = new std::vector<UIRoot*>();
    return *roots;
}
} // namespace

int UIRoot::activeHeight() const {
    if (scalingStyle == Scaling::FixedSize) {
        return std::max(manualHeight, 2);
    }
    const int height = std::max(Screen::Instance().height(), 2);
    return std::clamp(height, std::max(minimumHeight, 2), std::max(maximumHeight, minimumHeight));
}

float UIRoot::pixelSizeAdjustment() const {
    const int height = std::max(Screen::Instance().height(), 1);
    // With 720 active units on a screen 1440 pixels high this is 0.5, so a move of 10 pixels is 5
    // units.
    return static_cast<float>(activeHeight()) / static_cast<float>(height);
}

float UIRoot::GetPixelSizeAdjustment(const GameObject& object) {
    const UIRoot* root = object.GetComponentInParent<UIRoot>();
    return root != nullptr ? root->pixelSizeAdjustment() : 1.0f;
}

const std::vector<UIRoot*>& UIRoot::list() {
    return Roots();
}

void UIRoot::UpdateScale() {
    const float scale = 2.0f / static_cast<float>(activeHeight());
    const glm::vec3 wanted(scale);
    // Compared first, so the transform is not written each frame while nothing has changed.
    if (transform().localScale() != wanted) {
        transform().SetLocalScale(wanted);
    }
}

void UIRoot::OnEnable() {
    Roots().push_back(this);
    UpdateScale();
}

void UIRoot::OnDisable() {
    std::erase(Roots(), this);
}

void UIRoot::Update() {
    UpdateScale();
}

} // namespace engine
