/*
 * Plays finger and keyboard input against small panels and compares what the widgets report. The
 * touch tests read the fixture's shared log, where entries appear in the order they were
 * delivered, so the comparisons cover order as well as content. Widgets are placed first, then a
 * frame is run, then the input is sent.
 */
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
    // "under" spans x 150 to 250 and "over" 170 to 270, so 240 lies in both and the higher depth
    // wins, while 160 below lies in "under" alone.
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
    // Three moves give two drag entries, as the first stayed within the threshold. The release
    // comes before the drag end, and "second" hears nothing although the finger lifts over it.
    EXPECT_EQ(log, (std::vector<std::string>{"first:press", "first:drag", "first:drag", "first:release",
                                             "first:dragend"}));
    // From -150 to 150 is 300, so the 10 units held back by the threshold arrive with the first
    // drag.
    EXPECT_EQ(first.dragged, glm::vec2(300.0f, 0.0f)); // the whole movement, none lost to the threshold
}

TEST_F(UiTest, ClippedOutCollidersAreNotHitAndSwitchedOffInputKeepsNoPress) {
    auto& view = Panel("View", 0);
    view.clipping = engine::UIPanel::Clipping::Clip;
    // Centre and size: the window reaches from -100 to 100 on both axes, which leaves "outside" at
    // x 300 beyond it.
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
    // The finger already down still gets its release, so the widget isn't left pressed, but no
    // click follows. The later press of finger 2 leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"inside:press", "inside:release"}));
}

} // namespace

namespace {

TEST_F(UiTest, TextInputTakesTheKeyboardWhilePressedAndKeepsItsLimit) {
    auto& panel = Panel("Panel", 0);
    engine::GameObject& field = Object("Name", &panel.gameObject());
    field.AddComponent<engine::UISprite>().SetDimensions(200, 40);
    field.AddComponent<engine::UIBoxCollider>().size = {200, 40, 0};
    auto& label = Object("Text", &field).AddComponent<engine::UILabel>();
    auto& input = field.AddComponent<engine::UIInput>();
    input.label = engine::Handle<engine::UILabel>(label);
    // The input shows its value through this child label, and the default text while the value is
    // empty.
    input.characterLimit = 3;
    input.defaultText = "Your name";
    std::vector<std::string> changes;
    std::string submitted;
    input.onChange.emplace_back([&] { changes.push_back(input.value()); });
    input.onSubmit.emplace_back([&] { submitted = input.value(); });
    Frame();
    EXPECT_EQ(label.text(), "Your name");

    engine::UIKeyboard::Type("ignored"); // nothing selected yet
    Down(0, {0, 0});
    Up(0, {0, 0});
    ASSERT_TRUE(engine::UIKeyboard::isVisible());
    engine::UIKeyboard::Type("김a");
    engine::UIKeyboard::Type("철수"); // cut to three characters, not three bytes
    engine::UIKeyboard::Backspace();
    // "김a" uses two of three places, so just "철" fits from the next text, and Backspace takes it
    // away again. The text typed before the selection caused no change.
    EXPECT_EQ(changes, (std::vector<std::string>{"김a", "김a철", "김a"}));
    engine::UIKeyboard::Submit();
    EXPECT_EQ(submitted, "김a");
    EXPECT_FALSE(engine::UIKeyboard::isVisible());
    EXPECT_EQ(label.text(), "김a");
}

} // namespace
