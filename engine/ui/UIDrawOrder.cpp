/*
 * Takes a snapshot of the widgets on screen in drawing order, back to front, and tells which one
 * covers a given object at a point. The constructor walks the cameras from the lowest depth up,
 * refreshes the draw list of each panel a camera shows, and stores every widget that is not faded
 * out with its place and screen rectangle. The queries read that snapshot, so a new one is needed
 * after the UI changes.
 */
#include "engine/ui/UIDrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

UIScreenRect ScreenRect(const UICamera& camera, const std::array<glm::vec3, 4>& world) {
    // Starts inside out so that the first corner sets all four sides. A rotated widget gets the
    // upright box around its corners.
    UIScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& corner : world) {
        const glm::vec2 s = camera.WorldToScreenPoint(corner);
        r.x0 = std::min(r.x0, s.x);
        r.y0 = std::min(r.y0, s.y);
        r.x1 = std::max(r.x1, s.x);
        r.y1 = std::max(r.y1, s.y);
    }
    return r;
}

// Stops at inactive objects and at children with a collider of their own, as those are touch
// targets in their own right; `top` exempts the target itself.
void CollectTargetWidgets(const GameObject& object, bool top, std::unordered_set<const UIWidget*>& out) {
    if (!object.activeInHierarchy() || (!top && object.GetComponent<UIBoxCollider>() != nullptr)) {
        return;
    }
    for (const auto& component : object.components()) {
        if (const auto* widget = dynamic_cast<const UIWidget*>(component.get())) {
            out.insert(widget);
        }
    }
    for (const Transform* child : object.transform().children()) {
        CollectTargetWidgets(child->gameObject(), false, out);
    }
}

} // namespace

UIDrawOrder::UIDrawOrder() {
    const std::vector<UICamera*>& cameras = UICamera::list();
    // The list holds the highest depth first: the backend draws from its end.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const UICamera& camera = **it;
        for (UIPanel* panel : UIPanel::list()) {
            if (((camera.cullingMask >> panel->gameObject().layer()) & 1u) == 0) {
                continue;
            }
            panel->UpdateDrawList();
            const bool clips = panel->hasClipping();
            const UIScreenRect clip = clips ? ScreenRect(camera, panel->worldCorners()) : UIScreenRect{};
            for (const UIWidget* widget : panel->drawList()) {
                if (widget->finalAlpha() <= kMinAlpha) {
                    continue;
                }
                UIScreenRect rect = ScreenRect(camera, widget->worldCorners());
                if (clips) {
                    // A widget from 0 to 100 under a clip from 60 to 200 keeps 60 to 100. One
                    // ending at 50 comes out inverted, 60 to 50, but still takes a place in the
                    // order.
                    rect = {std::max(rect.x0, clip.x0), std::max(rect.y0, clip.y0),
                            std::min(rect.x1, clip.x1), std::min(rect.y1, clip.y1)};
                }
                // Must come before the push, while size() is still the new entry's position.
                // `order` equals that position, and CoverAt relies on it.
                index_.emplace(widget, drawn_.size());
                drawn_.push_back({widget, static_cast<int>(drawn_.size()), rect});
            }
        }
    }
}

const UIDrawOrder::Drawn* UIDrawOrder::Find(const UIWidget& widget) const {
    const auto it = index_.find(&widget);
    return it == index_.end() ? nullptr : &drawn_[it->second];
}

std::unordered_set<const UIWidget*> UIDrawOrder::TargetWidgets(const GameObject& target) {
    std::unordered_set<const UIWidget*> out;
    CollectTargetWidgets(target, true, out);
    return out;
}

// Returns the lowest place among the widgets, or -1 when none of them is drawn.
int UIDrawOrder::FirstDrawn(const std::unordered_set<const UIWidget*>& widgets) const {
    int first = -1;
    for (const UIWidget* widget : widgets) {
        if (const Drawn* d = Find(*widget); d != nullptr && (first < 0 || d->order < first)) {
            first = d->order;
        }
    }
    return first;
}

const UIDrawOrder::Drawn* UIDrawOrder::CoverAt(const std::unordered_set<const UIWidget*>& own, int after,
                                               glm::vec2 point) const {
    // Goes from the top down, so the topmost cover is found first: with 10 drawn and `after` 3,
    // places 9 to 4 are tried.
    for (int i = static_cast<int>(drawn_.size()) - 1; i > after; --i) {
        const Drawn& d = drawn_[static_cast<std::size_t>(i)];
        if (!own.contains(d.widget) && d.rect.Contains(point)) {
            return &d;
        }
    }
    return nullptr;
}

// Counts from the target's lowest widget, so a foreign widget drawn between its own ones is a
// cover too. Null means uncovered, but also that the target is not drawn at all.
const UIDrawOrder::Drawn* UIDrawOrder::CoverAt(const GameObject& target, glm::vec2 point) const {
    const std::unordered_set<const UIWidget*> own = TargetWidgets(target);
    const int first = FirstDrawn(own);
    return first < 0 ? nullptr : CoverAt(own, first, point);
}

} // namespace engine
