/*
 * Keeps a widget's rectangle, look and panel membership, and measures groups of widgets. Setters
 * ignore equal values; a real change raises the change count, and a new size or pivot then also
 * calls the layout hook. Membership follows the component's life: enabling attaches it to the
 * panel found from its transform, while disabling or destroying it detaches it. panel_ is not
 * assigned by the widget's own methods, which rely on the panel's AddWidget and RemoveWidget to
 * keep it current.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/ui/UIPanel.h"

namespace engine {

glm::vec2 PivotOffset(UIPivot pivot) {
    switch (pivot) {
    case UIPivot::TopLeft:
        return {0.0f, 1.0f};
    case UIPivot::Top:
        return {0.5f, 1.0f};
    case UIPivot::TopRight:
        return {1.0f, 1.0f};
    case UIPivot::Left:
        return {0.0f, 0.5f};
    case UIPivot::Center:
        return {0.5f, 0.5f};
    case UIPivot::Right:
        return {1.0f, 0.5f};
    case UIPivot::BottomLeft:
        return {0.0f, 0.0f};
    case UIPivot::Bottom:
        return {0.5f, 0.0f};
    case UIPivot::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

void UIBounds::Encapsulate(const glm::vec3& point) {
    // The first point replaces both corners; otherwise the default zeros would pull the origin
    // into the box.
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

UIWidget::~UIWidget() {
    // Takes the widget off its panel before its memory goes, so the panel is not left with a
    // dangling pointer.
    DetachFromPanel();
}

void UIWidget::SetDimensions(int width, int height) {
    // Raised before the comparison, so asking for 0 x 0 on a 2 x 2 widget counts as no change.
    width = std::max(width, 2);
    height = std::max(height, 2);
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    MarkAsChanged();
    OnDimensionsChanged();
}

void UIWidget::SetPivot(UIPivot pivot) {
    if (pivot == pivot_) {
        return;
    }
    pivot_ = pivot;
    MarkAsChanged();
    OnDimensionsChanged();
}

void UIWidget::SetDepth(int depth) {
    if (depth == depth_) {
        return;
    }
    depth_ = depth;
    MarkAsChanged();
    if (panel_ != nullptr) {
        // Depth orders widgets within the panel, so its list needs sorting again.
        panel_->sortDirty_ = true;
    }
}

void UIWidget::SetColor(const glm::vec4& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    MarkAsChanged();
}

void UIWidget::SetAlpha(float alpha) {
    // Goes through SetColor, so an unchanged alpha does not raise the change count.
    SetColor({color_.r, color_.g, color_.b, alpha});
}

float UIWidget::finalAlpha() const {
    return color_.a * (panel_ != nullptr ? panel_->finalAlpha() : 1.0f);
}

std::array<glm::vec3, 4> UIWidget::localCorners() const {
    const glm::vec2 offset = PivotOffset(pivot_);
    // The origin is the pivot: a 100 x 40 widget with TopLeft spans x from 0 to 100 and y from -40
    // to 0.
    const float x0 = -offset.x * static_cast<float>(width_);
    const float y0 = -offset.y * static_cast<float>(height_);
    const float x1 = x0 + static_cast<float>(width_);
    const float y1 = y0 + static_cast<float>(height_);
    return {glm::vec3(x0, y0, 0.0f), glm::vec3(x0, y1, 0.0f), glm::vec3(x1, y1, 0.0f),
            glm::vec3(x1, y0, 0.0f)};
}

std::array<glm::vec3, 4> UIWidget::worldCorners() const {
    auto corners = localCorners();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    for (auto& corner : corners) {
        corner = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
    }
    return corners;
}

void UIWidget::Awake() {
    AttachToPanel();
}

void UIWidget::OnEnable() {
    AttachToPanel();
}

void UIWidget::OnDisable() {
    DetachFromPanel();
}

void UIWidget::ParentHasChanged() {
    // An inactive or disabled widget has nothing to move; OnEnable looks for the panel when it
    // comes back.
    if (!isActiveAndEnabled()) {
        return;
    }
    UIPanel* found = UIPanel::Find(transform());
    if (found != panel_) {
        DetachFromPanel();
        AttachToPanel();
    }
}

void UIWidget::MarkParentAsChanged(GameObject& object) {
    for (UIWidget* widget : object.GetComponentsInChildren<UIWidget>(true)) {
        widget->ParentHasChanged();
    }
}

void UIWidget::AttachToPanel() {
    // Awake and OnEnable both come here, and this test keeps the widget from being added twice.
    if (panel_ != nullptr || !isActiveAndEnabled()) {
        return;
    }
    UIPanel* found = UIPanel::Find(transform());
    // With a panel that is itself inactive or disabled the widget stays unattached.
    if (found != nullptr && found->isActiveAndEnabled()) {
        found->AddWidget(*this);
    }
}

void UIWidget::DetachFromPanel() {
    if (panel_ != nullptr) {
        panel_->RemoveWidget(*this);
    }
    // The panel sets this flag while it draws; a detached widget would otherwise keep its last
    // value.
    visible_ = false;
}

UIBounds UIWidget::CalculateRelativeWidgetBounds(const Transform& relativeTo, const Transform& content,
                                                 bool considerInactive) {
    UIBounds bounds;
    if (!considerInactive && !content.gameObject().activeInHierarchy()) {
        return bounds;
    }
    const glm::mat4 toRelative = relativeTo.worldToLocalMatrix();
    // One buffer per thread is reused to spare allocations, so its contents last only until the
    // next call on that thread.
    static thread_local std::vector<UIWidget*> widgets;
    widgets.clear();
    content.gameObject().GetComponentsInChildren(widgets, considerInactive);
    for (const UIWidget* widget : widgets) {
        // With considerInactive, disabled widgets count too.
        if (!considerInactive && !widget->enabled()) {
            continue;
        }
        for (const glm::vec3& corner : widget->worldCorners()) {
            // Corners go from world space into relativeTo's space one by one, so a rotated widget
            // is enclosed by the box around its turned corners. With no widgets the result stays
            // empty.
            bounds.Encapsulate(glm::vec3(toRelative * glm::vec4(corner, 1.0f)));
        }
    }
    return bounds;
}

} // namespace engine
