#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class UIPanel;

// Where a widget's own origin sits on its rectangle.
enum class UIPivot : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// The pivot as a fraction of the rectangle: (0, 0) bottom-left, (1, 1) top-right.
glm::vec2 PivotOffset(UIPivot pivot);

// An axis-aligned box in some transform's local space.
struct UIBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    void Encapsulate(const glm::vec3& point);
    bool Contains(const glm::vec2& point) const {
        return !empty && point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// A component that groups widgets without drawing anything (the base of the toggle and button kits the
// game builds on).
class UIWidgetContainer : public Component {};

// Something drawn by a panel: a rectangle of width x height UI units around the pivot, a depth inside
// its panel and a colour with alpha. The panel that draws it is the nearest one among the object and
// its parents; a widget that moves to another parent must be told (ParentHasChanged).
class UIWidget : public Component {
public:
    ~UIWidget() override;

    int width() const { return width_; }
    int height() const { return height_; }
    void SetWidth(int width) { SetDimensions(width, height_); }
    void SetHeight(int height) { SetDimensions(width_, height); }
    // Sizes below 2 are raised to 2, as a widget must keep some area.
    void SetDimensions(int width, int height);
    glm::vec2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    UIPivot pivot() const { return pivot_; }
    void SetPivot(UIPivot pivot);

    int depth() const { return depth_; }
    void SetDepth(int depth);

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color);
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // The widget's alpha times its panel's final alpha.
    float finalAlpha() const;

    // Corners in the widget's local space and in world space: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<glm::vec3, 4> localCorners() const;
    std::array<glm::vec3, 4> worldCorners() const;

    UIPanel* panel() const { return panel_; }
    // Finds the drawing panel again: call after moving the widget under another parent.
    void ParentHasChanged();
    // Tells every widget on the object and below it that its parent changed.
    static void MarkParentAsChanged(GameObject& object);

    // Resizes the widget to its content's natural size (a label's printed text, a texture's pixels).
    virtual void MakePixelPerfect() {}

    // Grows at each visible change, so the drawing backend can tell what to rebuild.
    std::uint32_t changeCount() const { return changeCount_; }
    void MarkAsChanged() { ++changeCount_; }

    // Set by the panel each frame: whether the widget was drawn (inside the clip region, alpha above 0).
    bool isVisible() const { return visible_; }

    // The bounds of every enabled widget on `content` and below it (inactive objects only with
    // considerInactive), in the local space of `relativeTo`.
    static UIBounds CalculateRelativeWidgetBounds(const Transform& relativeTo, const Transform& content,
                                                  bool considerInactive = false);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A change of size or pivot; labels and sprites lay themselves out again.
    virtual void OnDimensionsChanged() {}

private:
    friend class UIPanel;
    friend void RegisterUIComponents();

    void AttachToPanel();
    void DetachFromPanel();

    int width_ = 100;
    int height_ = 100;
    UIPivot pivot_ = UIPivot::Center;
    int depth_ = 0;
    glm::vec4 color_{1.0f};
    UIPanel* panel_ = nullptr;
    std::uint32_t changeCount_ = 0;
    bool visible_ = false;
};

} // namespace engine
