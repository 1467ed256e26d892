// The scene rendering components: the render-settings stack, the shader globals' owner, the lightmap
// swap, and the material animations on their clocks.

#include "stages/SceneRendering.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace qorn::test {
namespace {

// Runs the rendering components in a full engine and reads their effect where it lands: the
// current render settings, the shader globals, the scene's lightmaps, a light or a renderer's
// material. Tests make a component on an object that is switched off, set its fields, enable it
// and then step frames. The controllers share static state, a stack of render settings, one owner
// of the globals and one saved lightmap list, so the destructor empties these before the engine
// shuts down.
class SceneRenderingTest : public ::testing::Test {
protected:
    SceneRenderingTest()
        : engine(QORN_SOURCE_ASSETS) {
        engine::AttachPresentation(engine);
    }
    ~SceneRenderingTest() override {
        // The statics outlive each test's engine. They are cleared while the engine is still up,
        // so the next test starts with no controller of this one on record.
        RenderSettingsController::save.clear();
        ShaderSettingsController::fieldController.Reset();
        LightmapSettingsController::save.reset();
        engine::Shader::ResetGlobals();
        engine::Time::SetTimeScale(1.0f);
        engine.Shutdown();
    }
    // Seconds of frames of 0.05 s.
    void Run(float seconds) {
        // The added 0.5 rounds to the nearest frame. A quotient such as 0.45 / 0.05 can fall just
        // under 9 in floats, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i)
            engine.Step(0.05f);
    }
    template <class T>
    T& Make(const char* name, bool active = true) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // Switched off before the component is added, so with active false the caller gets a
        // component that has not been enabled and can still set its fields.
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        object.SetActive(active);
        return component;
    }
    // Call it before the component takes its material: before enabling, or at the latest before
    // the first frame for one that looks in Start.
    engine::Renderer& WithMaterial(engine::Component& component) {
        auto& renderer = component.gameObject().AddComponent<engine::Renderer>();
        renderer.SetSharedMaterial(std::make_shared<engine::Material>("Standard"));
        return renderer;
    }

    engine::Engine engine;
};

TEST_F(SceneRenderingTest, DisablingARenderControllerPopsTheTopAndAppliesTheNewTop) {
    RenderSettingsController& a = Make<RenderSettingsController>("A", false);
    RenderSettingsController& b = Make<RenderSettingsController>("B", false);
    a.fogDensity = 0.1f;
    a.fog = true;
    b.fogDensity = 0.2f;
    a.gameObject().SetActive(true);
    b.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogDensity, 0.2f);
    // Disabling pops the top of the stack whichever controller is disabled. The stack A, B loses
    // B, and A's density of 0.1 is applied although A is the one now off.
    a.gameObject().SetActive(false);
    ASSERT_EQ(RenderSettingsController::save.size(), 1u);
    EXPECT_EQ(RenderSettingsController::save.back().Get(), &a) << "B went, though A was disabled";
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogDensity, 0.1f);
    EXPECT_TRUE(engine::RenderSettings::current().fog);
    // Pops A, the last entry. With no new top nothing is applied, so the current values stay as
    // they were.
    b.gameObject().SetActive(false);
    EXPECT_TRUE(RenderSettingsController::save.empty());
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogDensity, 0.1f) << "A's settings stay";
}

TEST_F(SceneRenderingTest, TheFirstShaderControllerOwnsTheGlobals) {
    ShaderSettingsController& owner = Make<ShaderSettingsController>("Owner", false);
    ShaderSettingsController& other = Make<ShaderSettingsController>("Other", false);
    // Angles in degrees that turn the forward axis (0, 0, 1): 90 about x gives (0, -1, 0), and 90
    // about y gives (1, 0, 0). The vector's w is 1.
    owner.lightDirection = {90, 0, 0}; // pitched down
    other.lightDirection = {0, 90, 0}; // turned right
    other.shadowColor = {1, 0, 0, 1};
    owner.gameObject().SetActive(true);
    const glm::vec4 down = engine::Shader::GetGlobalVector("_LightDir");
    EXPECT_NEAR(glm::distance(down, glm::vec4(0, -1, 0, 1)), 0.0f, 1e-5f);
    // The owner set neither of these, so they are its defaults, published together with the light
    // direction.
    EXPECT_EQ(engine::Shader::GetGlobalVector("_ShadowColor"), glm::vec4(0, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ShadowHeight"), 0.0f);
    // The second controller writes its values while it is enabled, but ownership stays with the
    // first.
    other.gameObject().SetActive(true);
    EXPECT_NEAR(glm::distance(engine::Shader::GetGlobalVector("_LightDir"), glm::vec4(1, 0, 0, 1)), 0.0f,
                1e-5f);
    EXPECT_EQ(ShaderSettingsController::fieldController.Get(), &owner);
    other.gameObject().SetActive(false);
    EXPECT_NEAR(glm::distance(engine::Shader::GetGlobalVector("_LightDir"), down), 0.0f, 1e-5f)
        << "the owner's values come back";
    // Releases the ownership only; the globals keep the last values written.
    owner.gameObject().SetActive(false);
    EXPECT_FALSE(ShaderSettingsController::fieldController);
    EXPECT_NEAR(glm::distance(engine::Shader::GetGlobalVector("_LightDir"), down), 0.0f, 1e-5f);
}

TEST_F(SceneRenderingTest, LightmapsAreSwappedOnlyWithTexturesOfTheControllersOwn) {
    engine::LightmapSettings& scene = engine::LightmapSettings::current();
    const auto sceneMap = std::make_shared<engine::Texture>("scene", 1, 1);
    scene.lightmaps = {{sceneMap, nullptr}};
    engine::Renderer& wall = engine::GameObject::Create("Wall").AddComponent<engine::Renderer>();

    LightmapSettingsController& bare = Make<LightmapSettingsController>("Bare", false);
    // Each entry gives a renderer, its lightmap index and its scale and offset. Index 3 lies
    // beyond the scene's single map, which shows that the value is copied as it stands.
    bare.rendererInfos = {{&wall, 3, {2, 2, 0.5f, 0.5f}}};
    bare.gameObject().SetActive(true);
    EXPECT_EQ(wall.lightmapIndex, 3);
    EXPECT_EQ(wall.lightmapScaleOffset, glm::vec4(2, 2, 0.5f, 0.5f));
    ASSERT_EQ(scene.lightmaps.size(), 1u);
    EXPECT_EQ(scene.lightmaps[0].lightmapColor, sceneMap) << "no textures: the scene's stay";
    // Off before the second controller comes on, so the two do not overlap on the one saved list.
    bare.gameObject().SetActive(false);

    engine::GameObject& room = engine::GameObject::Create("Room");
    room.SetActive(false);
    LightmapSettingsController& own = room.AddComponent<LightmapSettingsController>();
    const auto roomMap = std::make_shared<engine::Texture>("room", 1, 1);
    own.rendererInfos = {{&wall, 0, {1, 1, 0, 0}}};
    // One lightmap entry per texture: the two replace the scene's single entry while the
    // controller is enabled.
    own.lightmaps = {roomMap, roomMap};
    room.SetActive(true);
    ASSERT_EQ(scene.lightmaps.size(), 2u);
    EXPECT_EQ(scene.lightmaps[1].lightmapColor, roomMap);
    room.SetActive(false);
    ASSERT_EQ(scene.lightmaps.size(), 1u);
    EXPECT_EQ(scene.lightmaps[0].lightmapColor, sceneMap) << "the scene's come back";
}

TEST_F(SceneRenderingTest, RimStrengthRisesHoldsAndFallsBelowZero) {
    TransRimShaderInOut& rim = Make<TransRimShaderInOut>("Rim", false);
    WithMaterial(rim);
    rim.gameObject().SetActive(true);
    // A frame of no length runs Start without moving the clock, so the times below count from 0.
    engine.Step(0.0f); // Start takes the material
    struct Point {
        float until;
        float strength;
    };
    // The strength gains 1 per second up to 1.0, holds until 2 s and then loses 1 per second. It
    // is not stopped at zero: 1.5 s into the fall it stands at -0.5.
    const Point points[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {1.95f, 1.0f}, {3.0f, 0.0f}, {3.5f, -0.5f}};
    float at = 0.0f;
    for (const Point& p : points) {
        // Runs only the difference to the previous point, so until is a time from the start.
        Run(p.until - at);
        at = p.until;
        EXPECT_NEAR(rim.cachedMaterial->GetFloat("_AllPower"), p.strength, 1e-3f) << "at " << at << " s";
    }
}

TEST_F(SceneRenderingTest, TheSpriteSheetShowsItsCellsAndWraps) {
    particleSpriteAni& sheet = Make<particleSpriteAni>("Sheet");
    // The sheet is already enabled, but it finds this renderer because its first frame is still to
    // come.
    engine::Renderer& renderer = WithMaterial(sheet);
    engine.Step(0.0f);
    EXPECT_TRUE(sheet.playFlag);
    // Frames count from 1 across a sheet of 4 by 4. Frame 6 is the second cell of the second row:
    // x = 1 * 0.25, and y = 1 - 2 * 0.25 = 0.5, since texture offsets count from the bottom.
    sheet.gotoAndStop(6);
    const std::shared_ptr<engine::Material> material = renderer.material();
    EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
    // 99 becomes 16, the last cell: fourth column at x = 0.75, bottom row at y = 0.
    sheet.gotoAndStop(99);
    EXPECT_EQ(sheet.currentFrame, 16) << "clamped to the sheet";
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.75f, 0.0f));
    sheet.gotoAndPlay(16);
    Run(0.2f); // at 10 frames a second: one step past the last frame
    // A range and not one frame, because the exact step depends on how the 0.1 s intervals fall on
    // the 0.05 s frames.
    EXPECT_GE(sheet.currentFrame, 1);
    EXPECT_LE(sheet.currentFrame, 3) << "back to the first frame after the last";
}

TEST_F(SceneRenderingTest, ALightWaitsItsDelayFadesThenGoesOut) {
    engine::GameObject& object = engine::GameObject::Create("Flash");
    object.SetActive(false);
    auto& light = object.AddComponent<engine::Light>();
    light.intensity = 2.0f;
    LightIntensityFade& fade = object.AddComponent<LightIntensityFade>();
    fade.delay = 0.5f;
    fade.duration = 1.0f;
    object.SetActive(true);
    // Enabling the fade puts the light out at once, before any frame.
    EXPECT_FALSE(light.enabled());
    Run(0.45f);
    EXPECT_FALSE(light.enabled()) << "during the delay";
    Run(0.1f);
    EXPECT_TRUE(light.enabled());
    // About 1.05 s in, or 0.55 s into the fade: 2 * (1 - 0.55) = 0.9, inside the tolerance around
    // 1.0.
    Run(0.5f);
    EXPECT_NEAR(light.intensity, 1.0f, 0.15f) << "half way down";
    // About 1.65 s in, past the end at delay + duration = 1.5 s.
    Run(0.6f);
    EXPECT_FALSE(light.enabled()) << "out after the fade";
}

TEST_F(SceneRenderingTest, TheBumpScrollKeepsRealTimeWhilePaused) {
    UVScrollerBump& scroll = Make<UVScrollerBump>("Water", false);
    engine::Renderer& renderer = WithMaterial(scroll); // there when the scroller wakes
    scroll.gameObject().SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    // Scaled time stands still, yet 2 s of real time must move the offset by 1.0, half a unit per
    // second.
    Run(2.0f);
    EXPECT_NEAR(renderer.material()->GetTextureOffset("_BumpMap").y, 1.0f, 1e-3f);
    scroll.ignoreTimeScale = false;
    // With the scaled clock chosen, this second adds nothing; real time would have taken the value
    // to 1.5.
    Run(1.0f);
    EXPECT_NEAR(scroll.timeWentY, 1.0f, 1e-3f) << "the scaled clock stands";
}

} // namespace
} // namespace qorn::test
