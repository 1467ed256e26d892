/*
 * Keeps the enabled panels ordered by depth and, for each panel, the widgets it owns and those it
 * draws now. Enabling a panel claims the unowned active widgets below it whose nearest panel it
 * is, and disabling it releases them. A new panel, panel depth or widget only sets a dirty flag;
 * the sorting waits for list() or UpdateDrawList(). The draw list leaves out widgets that are
 * fully transparent or outside the clip region, which is held as centre x, centre y, width and
 * height in the panel's local space.
 */
#include "engine/ui/UIPanel.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/input/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

std::vector<UIPanel*>& Panels() {
    // Never destroyed: an engine shut down at exit (the fallback engine) still unregisters its widgets.
    static auto* panels = new std::vector<UIPanel*>();
    return *panels;
}
// Removing a panel leaves the others in order, so only adding one or changing a depth sets this.
bool gPanelOrderDirty = false;
// Grows with every enable and breaks ties: of panels with equal depth, the one enabled last sorts
// last.
std::uint64_t gEnableCounter = 0;

} // namespace

UIPanel::~UIPanel() {
    // Widgets can outlive their panel, so their back pointers must not be left dangling.
    for (UIWidget* widget : widgets_) {
        widget->panel_ = nullptr;
    }
    std::erase(Panels(), this);
}

void UIPanel::SetDepth(int depth) {
    if (depth != depth_) {
        depth_ = depth;
        gPanelOrderDirty = true;
    }
}

void UIPanel::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float UIPanel::finalAlpha() const {
    float result = alpha_;
    // The search starts at the parent, since Find on the panel's own transform would return this
    // panel and recurse without end. A panel at 0.5 below another at 0.5 ends up at 0.25.
    const Transform* parent = transform().parent();
    if (parent != nullptr) {
        if (const UIPanel* above = Find(*parent)) {
            result *= above->finalAlpha();
        }
    }
    return result;
}

void UIPanel::SetBaseClipRegion(const glm::vec4& region) {
    baseClipRegion_ = region;
}

void UIPanel::SetClipOffset(const glm::vec2& offset) {
    if (offset == clipOffset_) {
        return;
    }
    // Stored before the callback runs, so the handler already reads the new region.
    clipOffset_ = offset;
    if (onClipMove) {
        onClipMove(*this);
    }
}

glm::vec4 UIPanel::finalClipRegion() const {
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
            baseClipRegion_.w};
}

glm::vec2 UIPanel::GetViewSize() const {
    if (hasClipping()) {
        return {baseClipRegion_.z, baseClipRegion_.w};
    }
    // Without clipping the view is the whole screen, converted from pixels to UI units: 1920 x
    // 1080 with an adjustment of 0.5 gives 960 x 540.
    const Screen& screen = Screen::Instance();
    const float adjustment = UIRoot::GetPixelSizeAdjustment(gameObject());
    return {static_cast<float>(screen.width()) * adjustment,
            static_cast<float>(screen.height()) * adjustment};
}

std::array<glm::vec3, 4> UIPanel::localCorners() const {
    glm::vec2 center{clipOffset_};
    glm::vec2 size = GetViewSize();
    if (hasClipping()) {
        center = {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y};
    }
    const float x0 = center.x - size.x * 0.5f;
    const float y0 = center.y - size.y * 0.5f;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    // Starts at the lowest x and y and goes up the left side first. A centre of (100, 0) and a
    // size of 200 x 80 span x 0 to 200 and y -40 to 40.
    return {glm::vec3(x0, y0, 0.0f), glm::vec3(x0, y1, 0.0f), glm::vec3(x1, y1, 0.0f),
            glm::vec3(x1, y0, 0.0f)};
}

std::array<glm::vec3, 4> UIPanel::worldCorners() const {
    auto corners = localCorners();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    for (auto& corner : corners) {
        corner = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
    }
    return corners;
}

bool UIPanel::IsVisible(const glm::vec3& worldPosition) const {
    if (!hasClipping()) {
        return true;
    }
    // Tested in the panel's own space, so its rotation and scale are accounted for. A region
    // centred on 0 with width 200 accepts x from -100 to 100, edges included.
    const glm::vec3 local = transform().InverseTransformPoint(worldPosition);
    const glm::vec4 clip = finalClipRegion();
    return std::abs(local.x - clip.x) <= clip.z * 0.5f && std::abs(local.y - clip.y) <= clip.w * 0.5f;
}

bool UIPanel::IsVisible(const UIWidget& widget) const {
    if (!hasClipping()) {
        return true;
    }
    // Overlap of the widget's local box, taken into the panel's space, with the clip rectangle.
    const glm::mat4 toPanel = transform().worldToLocalMatrix() * widget.transform().localToWorldMatrix();
    const glm::vec4 clip = finalClipRegion();
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    // The first corner seeds the bounds; starting from zero would stretch them to the panel's
    // origin.
    bool first = true;
    for (const glm::vec3& corner : widget.localCorners()) {
        const glm::vec3 p = glm::vec3(toPanel * glm::vec4(corner, 1.0f));
        if (first) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            first = false;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const float halfW = clip.z * 0.5f;
    const float halfH = clip.w * 0.5f;
    // Touching edges count as overlap: with a clip from -100 to 100, a widget starting at x = 100
    // is visible and one starting at 101 is not. A rotated widget is judged by its bounding box,
    // so it can pass with only an empty corner inside.
    return maxX >= clip.x - halfW && minX <= clip.x + halfW && maxY >= clip.y - halfH &&
           minY <= clip.y + halfH;
}

namespace {
// A stable sort that needs no buffer: the lists are short and nearly in order (a widget or panel
// enabled since the last sort), where std::stable_sort would allocate each time.
template <class T, class Less>
void InsertionSort(std::vector<T*>& list, Less less) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        T* moving = list[i];
        std::size_t j = i;
        // Stops at the first entry that is not greater, so equal entries keep their order.
        for (; j > 0 && less(moving, list[j - 1]); --j) {
            list[j] = list[j - 1];
        }
        list[j] = moving;
    }
}
} // namespace

UIPanel* UIPanel::Find(const Transform& transform) {
    // The object's own panel counts, so a widget placed on the panel's object belongs to that
    // panel.
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        if (auto* panel = t->gameObject().GetComponent<UIPanel>()) {
            return panel;
        }
    }
    return nullptr;
}

const std::vector<UIPanel*>& UIPanel::list() {
    auto& panels = Panels();
    if (gPanelOrderDirty) {
        InsertionSort(panels, [](const UIPanel* a, const UIPanel* b) {
            return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->enableOrder_ < b->enableOrder_;
        });
        gPanelOrderDirty = false;
    }
    return panels;
}

void UIPanel::OnEnable() {
    enableOrder_ = ++gEnableCounter;
    Panels().push_back(this);
    gPanelOrderDirty = true;
    // Widgets enabled before their panel: take over those it draws.
    for (UIWidget* widget : gameObject().GetComponentsInChildren<UIWidget>()) {
        // A widget below a nested panel has a nearer owner and is left to it.
        if (widget->panel_ == nullptr && widget->isActiveAndEnabled() && Find(widget->transform()) == this) {
            AddWidget(*widget);
        }
    }
}

void UIPanel::OnDisable() {
    std::erase(Panels(), this);
    for (UIWidget* widget : widgets_) {
        // OnEnable claims only widgets whose panel_ is null, so this reset lets a panel enabled
        // later take them over.
        widget->panel_ = nullptr;
        widget->visible_ = false;
    }
    widgets_.clear();
    drawList_.clear();
}

void UIPanel::AddWidget(UIWidget& widget) {
    widget.panel_ = this;
    widgets_.push_back(&widget);
    sortDirty_ = true;
}

void UIPanel::RemoveWidget(UIWidget& widget) {
    std::erase(widgets_, &widget);
    // The draw list is purged as well, or it would keep the pointer until the next update.
    std::erase(drawList_, &widget);
    widget.panel_ = nullptr;
}

void UIPanel::UpdateDrawList() {
    if (sortDirty_) {
        // Widgets of equal depth stay in the order they were added. This must come before the draw
        // list is filled, as that copies the order.
        InsertionSort(widgets_, [](const UIWidget* a, const UIWidget* b) { return a->depth_ < b->depth_; });
        sortDirty_ = false;
    }
    drawList_.clear();
    const float panelAlpha = finalAlpha();
    for (UIWidget* widget : widgets_) {
        // The cheap alpha tests come first, so a transparent panel or widget skips the matrix work
        // in IsVisible.
        widget->visible_ = panelAlpha > 0.0f && widget->color_.a > 0.0f && IsVisible(*widget);
        if (widget->visible_) {
            drawList_.push_back(widget);
        }
    }
}

void UIPanel::LateUpdate() {
    UpdateDrawList();
}

} // namespace engine
