#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Callback.h"
#include "engine/core/Component.h"

namespace engine {

class UIWidget;

// A draw group: the widgets whose nearest panel it is, drawn in depth order after every panel of a
// lower depth, faded by its alpha and, with clipping, cut to a rectangle. A clipped panel is the
// window of a scroll view: moving it moves its content while the clip offset keeps the window in place.
class UIPanel : public Component {
public:
    enum class Clipping : std::uint8_t { None, Clip };

    ~UIPanel() override;

    int depth() const { return depth_; }
    void SetDepth(int depth);
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // The alpha times that of the panels above it.
    float finalAlpha() const;

    // Whether the widgets it draws (and those of the panels inside it) take touches. A panel that
    // does not still catches the touches that land on it, so nothing drawn below it gets them: a
    // panel on its way out answers no second tap.
    bool takesTouches = true;

    Clipping clipping = Clipping::None;
    bool hasClipping() const { return clipping != Clipping::None; }
    // The clip rectangle in the panel's local space: centre x, centre y, width, height.
    const glm::vec4& baseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(const glm::vec4& region);
    const glm::vec2& clipOffset() const { return clipOffset_; }
    // Moves the clip rectangle and tells onClipMove.
    void SetClipOffset(const glm::vec2& offset);
    // The clip rectangle with its offset applied: centre x, centre y, width, height.
    glm::vec4 finalClipRegion() const;
    // Told whenever the clip offset moves (scrolling).
    Callback<UIPanel&> onClipMove;

    // The visible area in UI units: the clip size, or the screen's size for a panel that does not clip.
    glm::vec2 GetViewSize() const;
    // The corners of the visible area, local and world: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> localCorners() const;
    std::array<glm::vec3, 4> worldCorners() const;
    // Whether a world point lies inside the clip rectangle (always, without clipping).
    bool IsVisible(const glm::vec3& worldPosition) const;
    bool IsVisible(const UIWidget& widget) const;

    // The panel that draws an object: the nearest one among it and its parents.
    static UIPanel* Find(const Transform& transform);
    // Every enabled panel in drawing order (depth, then the order they were enabled).
    static const std::vector<UIPanel*>& list();

    // The widgets it drew in the last frame, in drawing order.
    const std::vector<UIWidget*>& drawList() const { return drawList_; }
    const std::vector<UIWidget*>& widgets() const { return widgets_; }

    // Sorts and culls the widgets into the draw list; runs once a frame and on demand.
    void UpdateDrawList();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class UIWidget;
    void AddWidget(UIWidget& widget);
    void RemoveWidget(UIWidget& widget);

    int depth_ = 0;
    float alpha_ = 1.0f;
    glm::vec4 baseClipRegion_{0.0f, 0.0f, 300.0f, 200.0f};
    glm::vec2 clipOffset_{0.0f};
    std::vector<UIWidget*> widgets_;
    std::vector<UIWidget*> drawList_;
    std::uint64_t enableOrder_ = 0;
    bool sortDirty_ = false;
};

} // namespace engine
