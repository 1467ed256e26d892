// Paths of cubic segments: points by parameter and by distance, sampling, and recomputation.

#include "stages/Bezier.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace qorn::test {
namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    // Compares by straight-line distance, so eps bounds the whole offset and not each axis; the
    // failure text carries both points because a glm vector compared this way would otherwise
    // report only false.
    if (glm::distance(a, b) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z << ")";
}

// The engine is a member, so each test gets a fresh one, built before its first object and torn
// down after its last check.
class BezierTest : public ::testing::Test {
protected:
    BezierTest()
        : engine(QORN_SOURCE_ASSETS) {}
    // Shutdown has to run in the destructor's body, while the engine member still exists.
    ~BezierTest() override { engine.Shutdown(); }

    // A path through these points, every handle the same, measured on activation.
    BezierPath& Path(std::initializer_list<glm::vec3> at, const glm::vec3& handle) {
        engine::GameObject& object = engine::GameObject::Create("Path");
        // The object stays inactive until its points are filled in, because activation measures
        // whatever list it finds.
        object.SetActive(false);
        BezierPath& path = object.AddComponent<BezierPath>();
        for (const glm::vec3& p : at) {
            BezierPath::PathPoint point;
            point.position = p;
            // Only h1 is given. The straight-line cases need the handle arriving at the next point
            // to mirror it: with 4/3 on both sides, t = 1.25 lands on x = 5.
            point.h1 = handle;
            path.points.push_back(point);
        }
        object.SetActive(true);
        return path;
    }

    engine::Engine engine;
};

TEST(BezierSegment, CubicThroughItsControlPointsAndRecomputedWhenMoved) {
    // Handles are offsets from their own end points, so the second one puts a control point at
    // (6,3). At t = 0.5 that gives x = (3*6 + 6)/8 = 3 and y = (3*3 + 3*3)/8 = 2.25.
    Bezier curve(glm::vec3(0.0f), glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.0f, 3.0f, 0.0f),
                 glm::vec3(6.0f, 0, 0));
    EXPECT_TRUE(Near(curve.GetPointAtTime(0.0f), glm::vec3(0.0f)));
    EXPECT_TRUE(Near(curve.GetPointAtTime(1.0f), glm::vec3(6.0f, 0.0f, 0.0f)));
    // Control points (0,0), (0,3), (6,3), (6,0): at 0.5 the mean weighted 1:3:3:1.
    EXPECT_TRUE(Near(curve.GetPointAtTime(0.5f), glm::vec3(3.0f, 2.25f, 0.0f)));
    // The end point is written directly with no call to recompute, so the next read has to notice
    // the change by itself.
    curve.p2 = glm::vec3(10.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Near(curve.GetPointAtTime(1.0f), glm::vec3(10.0f, 0.0f, 0.0f))) << "a moved point is taken";
    // Handles at a third of the way toward each other: a straight segment, linear in t.
    curve.h1 = glm::vec3(10.0f / 3.0f, 0.0f, 0.0f);
    curve.h2 = -curve.h1;
    EXPECT_TRUE(Near(curve.GetPointAtTime(0.25f), glm::vec3(2.5f, 0.0f, 0.0f)));
    // Zero handles drop the control points onto the ends, leaving x = 10(3t² - 2t³); at t = 0.25
    // that is 10(0.1875 - 0.03125) = 1.5625.
    curve.h1 = curve.h2 = glm::vec3(0.0f);
    const glm::vec3 eased = curve.GetPointAtTime(0.25f);
    EXPECT_TRUE(Near(eased, glm::vec3(1.5625f, 0.0f, 0.0f))) << "no handles: on the line, eased at the ends";
}

// Points on a line 4 apart, handles a third of that: each segment is linear in its parameter.
const glm::vec3 kThird(4.0f / 3.0f, 0.0f, 0.0f);

TEST_F(BezierTest, ByParameterSaturatesAtBothEnds) {
    BezierPath& path =
        Path({glm::vec3(0.0f), glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(8.0f, 0.0f, 0.0f)}, kThird);
    struct Case {
        float t;
        glm::vec3 at;
    };
    // The whole part of t picks the segment and the fraction the place in it: 1.25 is a quarter
    // into the second, 4 + 0.25*4 = 5. Values outside 0 to 2 stick to the ends.
    for (const Case& c : {Case{-1.0f, {0, 0, 0}}, Case{0.5f, {2, 0, 0}}, Case{1.0f, {4, 0, 0}},
                          Case{1.25f, {5, 0, 0}}, Case{2.0f, {8, 0, 0}}, Case{7.0f, {8, 0, 0}}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Near(path.GetPositionByT(c.t), c.at));
    }
}

TEST_F(BezierTest, ByDistanceWalksSegmentsAndPieces) {
    // A corner: along x, then a longer leg along z; eased segments, so the pieces differ in length.
    BezierPath& path =
        Path({glm::vec3(0.0f), glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(4.0f, 0.0f, 8.0f)}, glm::vec3(0.0f));
    // Each point holds the length of the segment that starts at it, 12 in total here. Distance 7
    // therefore uses up the first 4 and goes 3 along the second leg.
    EXPECT_NEAR(path.points[0].distance, 4.0f, 1e-4f);
    EXPECT_NEAR(path.points[1].distance, 8.0f, 1e-4f);
    struct Case {
        float dist;
        glm::vec3 at;
    };
    // Linear within a piece: a few hundredths off the true point on an eased segment.
    for (const Case& c :
         {Case{-2.0f, {0, 0, 0}}, Case{0.0f, {0, 0, 0}}, Case{1.0f, {1, 0, 0}}, Case{4.0f, {4, 0, 0}},
          Case{7.0f, {4, 0, 3}}, Case{12.0f, {4, 0, 8}}, Case{100.0f, {4, 0, 8}}}) {
        SCOPED_TRACE(c.dist);
        EXPECT_TRUE(Near(path.GetPositionByDistance(c.dist), c.at, 0.02f));
    }
}

TEST_F(BezierTest, SamplesSpreadOverTheWholePath) {
    BezierPath& path =
        Path({glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f)}, glm::vec3(10.0f / 3.0f, 0.0f, 0.0f));
    // Both lists hold five points and finish on the path's end. Counting the start leaves four
    // gaps of 10/4 = 2.5; leaving it out gives five steps of 10/5 = 2.
    path.movePointCount = 5;
    const std::vector<glm::vec3> with = path.GetPositionsInclueStartPoint();
    const std::vector<glm::vec3> without = path.GetPositionExcludeStartPoint();
    ASSERT_EQ(with.size(), 5u);
    ASSERT_EQ(without.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(
            Near(with[static_cast<std::size_t>(i)], glm::vec3(2.5f * static_cast<float>(i), 0.0f, 0.0f)));
        EXPECT_TRUE(Near(without[static_cast<std::size_t>(i)],
                         glm::vec3(2.0f * static_cast<float>(i + 1), 0.0f, 0.0f)));
    }
}

TEST_F(BezierTest, TargetsAreReadWhenMeasuredAndControllerRestsAtTheEnd) {
    engine::GameObject& far = engine::GameObject::Create("Far");
    far.transform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    engine::GameObject& object = engine::GameObject::Create("Path");
    object.SetActive(false);
    BezierPath& path = object.AddComponent<BezierPath>();
    path.points.resize(2);
    // The target must be set and in place before activation, since its position is taken then and
    // not on later reads.
    path.points[1].target = &far;
    object.SetActive(true);
    far.transform().SetPosition(glm::vec3(0.0f, 0.0f, 30.0f));
    EXPECT_TRUE(Near(path.GetPositionByT(1.0f), glm::vec3(0.0f, 0.0f, 3.0f)))
        << "a later move keeps the path";

    engine::GameObject& mover = engine::GameObject::Create("Mover");
    BezierController& controller = mover.AddComponent<BezierController>();
    controller.path = &path;
    // By distance, speed is in units per second: 30 steps of 1/60 s at 2 give about 1 unit, and
    // the 0.1 tolerance covers up to three steps of 0.033.
    controller.byDist = true;
    controller.speed = 2.0f;
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(mover.transform().position().z, 1.0f, 0.1f);
    // Two more seconds bring the travel to 5 units on a path of length 3, so the mover must stop
    // at the end and neither overshoot nor wrap round.
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Near(mover.transform().position(), glm::vec3(0.0f, 0.0f, 3.0f)));
}

} // namespace
} // namespace qorn::test
