#include "UiSupport.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, TouchGoesToTheHighestPanelThenTheHighestWidget) {
    auto& low = Panel("Low", 1);
    auto& high = Panel("High", 2);
    Touchable("deep", low.gameObject(), {0, 0, 0}, 50); // deepest widget, but on the lower panel
    Touchable("top", high.gameObject(), {0, 0, 0}, 0);
    Touchable("under", high.gameObject(), {200, 0, 0}, 1);
    Touchable("over", high.gameObject(), {220, 0, 0}, 2); // overlaps "under" on x 170..270
    Frame();

    Down(0, {0, 0});
    Up(0, {0, 0});
    Down(0, {240, 0});
    Up(0, {240, 0});
    Down(0, {160, 0}); // only "under" reaches here
    Up(0, {160, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"top:press", "top:release", "top:click", "over:press", "over:release",
                                        "over:click", "under:press", "under:release", "under:click"}));
    EXPECT_EQ(engine::UICamera::currentTouchID, 0);
    EXPECT_EQ(engine::UICamera::lastTouchPosition, Screen({160, 0}));
}

TEST_F(UiTest, DragStaysWithThePressedWidgetAndCancelsTheClick) {
    auto& panel = Panel("Panel", 0);
    auto& first = Touchable("first", panel.gameObject(), {-150, 0, 0}, 0);
    Touchable("second", panel.gameObject(), {150, 0, 0}, 0);
    Frame();

    Down(0, {-150, 0});
    Move(0, {-140, 0}); // within the drag threshold: no drag yet
    Move(0, {0, 0});
    Move(0, {150, 0}); // now over "second"
    Up(0, {150, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first:press", "first:drag", "first:drag", "first:release",
                                             "first:dragend"}));
    EXPECT_EQ(first.dragged, glm::vec2(300.0f, 0.0f)); // the whole movement, none lost to the threshold
}

TEST_F(UiTest, ClippedOutCollidersAreNotHitAndSwitchedOffInputKeepsNoPress) {
    auto& view = Panel("View", 0);
    view.clipping = engine::UIPanel::Clipping::Clip;
    view.SetBaseClipRegion({0, 0, 200, 200});
    Touchable("inside", view.gameObject(), {0, 0, 0}, 0);
    Touchable("outside", view.gameObject(), {300, 0, 0}, 0);
    Frame();

    Down(0, {300, 0});
    Up(0, {300, 0});
    EXPECT_TRUE(log.empty());

    Down(1, {0, 0});
    camera->useTouch = false; // the UI input switch goes off while the finger is down
    Up(1, {0, 0});
    Down(2, {0, 0});
    Up(2, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"inside:press", "inside:release"}));
}

} // namespace
