#include "UiSupport.h"

namespace {

using engine::UIGrid;
using engine::UIScrollView;
using uitest::UiTest;

TEST_F(UiTest, GridLayoutTable) {
    const struct {
        UIGrid::Arrangement arrangement;
        engine::UIPivot pivot;
        bool hideInactive;
        std::vector<glm::vec2> positions; // of the children that take cells, in child order
    } cases[] = {
        {UIGrid::Arrangement::Horizontal,
         engine::UIPivot::TopLeft,
         true,
         {{0, 0}, {100, 0}, {0, -50}, {100, -50}}},
        {UIGrid::Arrangement::Horizontal,
         engine::UIPivot::Center,
         true,
         {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}}},
        {UIGrid::Arrangement::Vertical,
         engine::UIPivot::TopLeft,
         false,
         {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {UIGrid::Arrangement::Horizontal,
         engine::UIPivot::BottomRight,
         true,
         {{-100, 50}, {0, 50}, {-100, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        engine::GameObject& object = Object("Grid");
        auto& grid = object.AddComponent<UIGrid>();
        grid.arrangement = c.arrangement;
        grid.pivot = c.pivot;
        grid.hideInactive = c.hideInactive;
        grid.maxPerLine = 2;
        grid.cellWidth = 100;
        grid.cellHeight = 50;
        std::vector<engine::Transform*> children;
        for (int i = 0; i < 5; ++i) {
            children.push_back(&Object("Cell " + std::to_string(i), &object, {7, 7, 3}).transform());
        }
        children[2]->gameObject().SetActive(false);
        grid.Reposition();
        std::vector<glm::vec2> placed;
        for (engine::Transform* child : children) {
            if (!c.hideInactive || child->gameObject().activeSelf()) {
                placed.emplace_back(child->localPosition());
                EXPECT_EQ(child->localPosition().z, 3.0f); // depth is kept
            }
        }
        EXPECT_EQ(placed, c.positions);
        engine::DestroyImmediate(&object);
    }
}

class UiScrollTest : public UiTest {
protected:
    // A vertical list with a 300 x 200 window and `rows` items of 100 units, the first centred at 0.
    UIScrollView& List(int rows, UIScrollView::DragEffect effect) {
        engine::GameObject& object = Object("Scroll View");
        auto& panel = object.AddComponent<engine::UIPanel>();
        panel.clipping = engine::UIPanel::Clipping::Clip;
        panel.SetBaseClipRegion({0, 0, 300, 200});
        auto& view = object.AddComponent<UIScrollView>();
        view.movement = UIScrollView::Movement::Vertical;
        view.dragEffect = effect;
        engine::GameObject& content = Object("Grid", &object);
        auto& grid = content.AddComponent<UIGrid>();
        grid.arrangement = UIGrid::Arrangement::Vertical;
        grid.cellHeight = 100;
        for (int i = 0; i < rows; ++i) {
            auto& item = Touchable("item" + std::to_string(i), content, {0, 0, 0}, 0);
            item.GetComponent<engine::UISprite>()->SetDimensions(300, 100);
            item.GetComponent<engine::UIBoxCollider>()->size = {300, 100, 0};
            item.gameObject().AddComponent<engine::UIDragScrollView>();
        }
        grid.Reposition();
        return view;
    }
    // Top and bottom of the window and of the content, in the panel's space.
    static glm::vec4 Edges(const UIScrollView& view) {
        const glm::vec4 clip = view.panel()->finalClipRegion();
        const engine::UIBounds b = view.bounds();
        return {clip.y + clip.w * 0.5f, clip.y - clip.w * 0.5f, b.max.y, b.min.y};
    }
};

TEST_F(UiScrollTest, ResetPositionAndRestrictWithinBounds) {
    UIScrollView& view = List(5, UIScrollView::DragEffect::None);
    EXPECT_TRUE(view.shouldMoveVertically());
    EXPECT_FALSE(view.shouldMoveHorizontally());
    int clipMoves = 0;
    view.panel()->onClipMove = [&](engine::UIPanel&) {
        ++clipMoves;
    };

    view.ResetPosition();
    glm::vec4 e = Edges(view);
    EXPECT_FLOAT_EQ(e[0], e[2]); // content top at the window's top
    EXPECT_FLOAT_EQ(view.transform().localPosition().y, 50.0f);
    EXPECT_EQ(clipMoves, 1);

    view.MoveRelative({0, 1000, 0}); // far past the end
    EXPECT_TRUE(view.RestrictWithinBounds(true));
    e = Edges(view);
    EXPECT_FLOAT_EQ(e[1], e[3]); // content bottom at the window's bottom
    EXPECT_FALSE(view.RestrictWithinBounds(true));

    // Content shorter than the window sits at its top.
    UIScrollView& shortList = List(1, UIScrollView::DragEffect::None);
    shortList.transform().SetLocalPosition({0, -30, 0});
    EXPECT_FALSE(shortList.shouldMoveVertically());
    shortList.RestrictWithinBounds(true);
    e = Edges(shortList);
    EXPECT_FLOAT_EQ(e[0], e[2]);
}

TEST_F(UiScrollTest, DraggingAnItemScrollsTheListAndSpringsBack) {
    UIScrollView& view = List(5, UIScrollView::DragEffect::MomentumAndSpring);
    view.momentumAmount = 0.0f;
    view.ResetPosition();
    Frame();
    const float start = view.transform().localPosition().y;

    Down(0, {0, 20});
    Move(0, {0, 80});
    Move(0, {0, 110});
    EXPECT_FLOAT_EQ(view.transform().localPosition().y, start + 90.0f);
    EXPECT_TRUE(view.isDragging());
    Up(0, {0, 110});
    EXPECT_FALSE(view.isDragging());
    EXPECT_EQ(std::count(log.begin(), log.end(), "item0:click"), 0);
    EXPECT_FLOAT_EQ(view.transform().localPosition().y, start + 90.0f); // inside the bounds: stays

    // Pulled 120 below its start: the spring brings it back over the next frames.
    Down(0, {0, 20});
    Move(0, {0, -190});
    Up(0, {0, -190});
    EXPECT_LT(view.transform().localPosition().y, start - 100.0f);
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(view.transform().localPosition().y, start, 0.02f);
    const glm::vec4 e = Edges(view);
    EXPECT_NEAR(e[0], e[2], 0.02f);
}

// The mouse wheel over an item turns its list: a notch away from the user shows what lies above, one
// toward the user what lies below, and the list stops at its ends; a turn over nothing moves nothing.
TEST_F(UiScrollTest, TheWheelOverAnItemTurnsItsListWithinItsEnds) {
    UIScrollView& view = List(5, UIScrollView::DragEffect::MomentumAndSpring);
    view.ResetPosition();
    Frame();
    const float top = view.transform().localPosition().y;
    auto wheel = [&](glm::vec2 ui, float notches) {
        engine::Input::Instance().Scroll(Screen(ui), notches);
        Frame();
        return view.transform().localPosition().y;
    };
    EXPECT_NEAR(wheel({0, 20}, -1.0f), top + UIScrollView::kWheelStep, 1e-3f)
        << "toward the user: further down";
    EXPECT_NEAR(wheel({0, 20}, 1.0f), top, 1e-3f) << "away: back up";
    EXPECT_NEAR(wheel({0, 20}, 3.0f), top, 1e-3f) << "the top stays at the top";
    EXPECT_NEAR(wheel({0, 20}, -20.0f), top + 300.0f, 1e-3f) << "the bottom stops the list";
    EXPECT_NEAR(wheel({400, 300}, 2.0f), top + 300.0f, 1e-3f) << "nothing under the pointer";
    EXPECT_EQ(std::count(log.begin(), log.end(), "item0:click"), 0) << "a turn is no click";
}

} // namespace
