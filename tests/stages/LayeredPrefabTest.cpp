// Layered props with a tween (show, tween back, hide at the tween's end), placed templates and the
// walking graph's next node.

#include "stages/LayeredPrefab.h"

#include "Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/platform/Presentation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qorn::test {
namespace {

// Runs layered props, placed templates and waypoints in a real engine loaded with the stage test
// data. Prop builds a holder whose layers are set up for three cases, and the tests move it
// between them with ChangeLayer, then read the instance and its tween. Frames steps the engine
// where a tween or a deferred hide needs time to act. Checks made without a step show what
// ChangeLayer does at once.
class LayeredPrefabTest : public ::testing::Test {
protected:
    LayeredPrefabTest()
        : engine(std::string(QORN_TEST_DATA) + "/stages") {
        engine::AttachPresentation(engine);
        RegisterGameComponents();
    }
    // The body runs before the engine member is destroyed, so the shutdown still has a whole
    // engine to work on.
    ~LayeredPrefabTest() override { engine.Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(0.1f);
    }
    // BattleRoom is in both masks, so the prop shows with its tween. SafetyRoom is in viewLayer
    // alone, so it shows without one, and CheckPoint is in neither, so it hides. The holder's UI
    // layer is set so that a test can see it passed on to the instance.
    LayeredPrefab& Prop(const char* prefab) {
        engine::GameObject& holder = engine::GameObject::Create("HUD");
        holder.SetLayer(engine::Layers::NameToLayer("UI"));
        LayeredPrefab& prop = holder.AddComponent<LayeredPrefab>();
        prop.prefab = prefab;
        prop.viewLayer = SceneLayerType::SafetyRoom | SceneLayerType::BattleRoom;
        prop.tweenLayer = SceneLayerType::BattleRoom;
        return prop;
    }

    engine::Engine engine;
};

TEST_F(LayeredPrefabTest, TheTweenPlaysOnlyInItsLayersAndBackWhenLeavingThem) {
    LayeredPrefab& prop = Prop("Props/Sliding Banner");
    prop.ChangeLayer(SceneLayerType::SafetyRoom, false);
    ASSERT_NE(prop.go(), nullptr);
    ASSERT_NE(prop.tween(), nullptr);
    EXPECT_EQ(prop.go()->layer(), engine::Layers::NameToLayer("UI")) << "the holder's layer";
    EXPECT_EQ(prop.go()->transform().Find("Text")->gameObject().layer(), engine::Layers::NameToLayer("UI"));
    EXPECT_TRUE(prop.go()->activeSelf()) << "shown at once, outside the tween's layers";
    prop.tween()->SetTweenFactor(0.5f);
    prop.ChangeLayer(SceneLayerType::BattleRoom, false);
    EXPECT_FLOAT_EQ(prop.tween()->tweenFactor(), 0.5f) << "not fully in: nothing plays";

    prop.tween()->SetTweenFactor(1.0f);
    prop.ChangeLayer(SceneLayerType::SafetyRoom, false);
    // Ten steps of 0.1 make one second, enough for the tween to run from 1 back to below 0.01.
    Frames(10);
    EXPECT_LT(prop.tween()->tweenFactor(), 0.01f) << "played back to its start";
    EXPECT_TRUE(prop.go()->activeSelf()) << "the prop stays";
}

TEST_F(LayeredPrefabTest, HidingAFullyInPropWaitsForTheTweenUnlessItIsNotIn) {
    LayeredPrefab& prop = Prop("Props/Sliding Banner");
    prop.ChangeLayer(SceneLayerType::BattleRoom, true);
    ASSERT_NE(prop.tween(), nullptr);
    EXPECT_GT(prop.tween()->tweenFactor(), 0.99f) << "skipping the tween jumps to its end";
    // The tween stands at its end here, so the hide is deferred: deactiveOnFinish is set first and
    // the object goes inactive within the next frame.
    prop.ChangeLayer(SceneLayerType::CheckPoint, true);
    EXPECT_TRUE(prop.deactiveOnFinish);
    Frames(1);
    EXPECT_FALSE(prop.go()->activeSelf()) << "deactivated at the end of a tween that starts at its end";

    prop.ChangeLayer(SceneLayerType::BattleRoom, false);
    EXPECT_TRUE(prop.go()->activeSelf());
    EXPECT_FALSE(prop.deactiveOnFinish);
    // No frame has been stepped since the prop was shown again, so its tween has not played in.
    // There is nothing to play back and the hide does not wait.
    prop.ChangeLayer(SceneLayerType::CheckPoint, false);
    EXPECT_FALSE(prop.go()->activeSelf()) << "a tween not yet in: hidden at once";

    LayeredPrefab& still = Prop("Props/Still Banner");
    still.ignoreDeactive = true;
    still.ChangeLayer(SceneLayerType::SafetyRoom, false);
    // ignoreDeactive holds off this direct call, but not the hide that comes from changing to a
    // layer outside viewLayer.
    still.Deactive();
    EXPECT_TRUE(still.go()->activeSelf());
    still.ChangeLayer(SceneLayerType::CheckPoint, false);
    EXPECT_FALSE(still.go()->activeSelf()) << "without a tween a hide is immediate";
    still.Clear();
    EXPECT_EQ(still.go(), nullptr);
}

TEST_F(LayeredPrefabTest, APlacedTemplateHangsUnderItsObjectAndTheComponentGoes) {
    engine::GameObject& spot = engine::GameObject::Create("Spot");
    spot.SetActive(false);
    spot.SetLayer(engine::Layers::NameToLayer("UI"));
    DynamicPrefab& placed = spot.AddComponent<DynamicPrefab>();
    placed.prefab = "Props/Still Banner";
    placed.rename = "Banner";
    placed.position = {1, 2, 3};
    placed.scale = {2, 2, 2};
    engine::GameObject& empty = engine::GameObject::Create("Empty");
    empty.SetActive(false);
    empty.AddComponent<DynamicPrefab>().prefab = "Props/Nothing";
    // Both objects are switched on only after prefab, rename, position and scale are set, as the
    // template is placed from those values.
    spot.SetActive(true);
    empty.SetActive(true);
    Frames(1);
    engine::Transform* banner = spot.transform().Find("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(banner->localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(banner->gameObject().layer(), spot.layer());
    EXPECT_EQ(spot.GetComponent<DynamicPrefab>(), nullptr);
    EXPECT_EQ(empty.GetComponent<DynamicPrefab>(), nullptr) << "a missing template: nothing placed";
    EXPECT_EQ(empty.transform().childCount(), 0);
}

TEST_F(LayeredPrefabTest, AWaypointDrawsAmongItsNextPoints) {
    Waypoint& from = engine::GameObject::Create("From").AddComponent<Waypoint>();
    EXPECT_EQ(from.GetNext(), nullptr);
    EXPECT_EQ(from.cachedTransform, &from.transform());
    Waypoint& a = engine::GameObject::Create("A").AddComponent<Waypoint>();
    Waypoint& b = engine::GameObject::Create("B").AddComponent<Waypoint>();
    from.nextPoints = {&a, &b};
    std::set<Waypoint*> drawn;
    // If both points are equally likely, 64 draws miss one of them with a chance of 2 in 2^64, so
    // the set comparison is steady without a fixed seed.
    for (int i = 0; i < 64; ++i)
        drawn.insert(from.GetNext());
    EXPECT_EQ(drawn, (std::set<Waypoint*>{&a, &b}));
}

} // namespace
} // namespace qorn::test
