#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class UIWidget;

// A rectangle on the screen, in pixels with the origin at the bottom left.
struct UIScreenRect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool Contains(glm::vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    // Whether `inner` lies inside, give or take `slack` pixels.
    bool Holds(const UIScreenRect& inner, float slack = 1.0f) const {
        return inner.x0 >= x0 - slack && inner.y0 >= y0 - slack && inner.x1 <= x1 + slack &&
               inner.y1 <= y1 + slack;
    }
    glm::vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

// What the UI draws now, in the order the drawing backend draws it: the cameras from the lowest depth
// up, and for each the panels of its layers in drawing order with their draw lists. What the hit test
// finds under a point is the touch's target; this says whether the player sees that target there or
// something drawn over it. Taken once, it does not follow later changes.
class UIDrawOrder {
public:
    struct Drawn {
        const UIWidget* widget = nullptr;
        int order = 0;     // the place in the drawing order
        UIScreenRect rect; // the widget's rectangle on the screen, cut to its panel's clip
    };

    // Widgets fainter than this show nothing a player would take for a cover.
    static constexpr float kMinAlpha = 0.02f;

    // Refreshes every panel's draw list and takes the order.
    UIDrawOrder();

    const std::vector<Drawn>& drawn() const { return drawn_; }
    // The widget's entry, or null when it is not drawn.
    const Drawn* Find(const UIWidget& widget) const;

    // The widgets that show a touch target: those on its object and below, short of another target
    // (an object with a box collider of its own).
    static std::unordered_set<const UIWidget*> TargetWidgets(const GameObject& target);
    // The order of the first drawn of the widgets (the target's picture), or -1 when none is drawn.
    int FirstDrawn(const std::unordered_set<const UIWidget*>& widgets) const;
    // The topmost widget drawn after `after` that is not one of `own` and covers the point, or null.
    const Drawn* CoverAt(const std::unordered_set<const UIWidget*>& own, int after, glm::vec2 point) const;
    // The topmost widget drawn over the touch target's picture at the point, or null (also when the
    // target draws nothing).
    const Drawn* CoverAt(const GameObject& target, glm::vec2 point) const;

private:
    std::vector<Drawn> drawn_;
    std::unordered_map<const UIWidget*, std::size_t> index_;
};

} // namespace engine
