// The screen widgets: blur backdrop window and fade, stretch to screen, shake, video surface.

#include "Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "stages/MenuCameras.h"
#include "ui/UIScreenWidgets.h"

#include <gtest/gtest.h>

namespace qorn::test {
namespace {

// Checks the screen widgets in two ways: the pure sums for the blur window, the fitted viewport
// and the clamping are called directly with numbers, and the components are run on live objects.
// This fixture starts an engine with the source assets and a presentation, and registers the
// game's components before any test adds one. Frames are a sixtieth of a second, so delays and
// durations become frame counts. Some widgets read static hooks, a shared blur texture or a
// service object, and the tests that set those put them back or clear them before they end.
class ScreenWidgetsTest : public ::testing::Test {
protected:
    ScreenWidgetsTest()
        : engine(QORN_SOURCE_ASSETS) {
        engine::AttachPresentation(engine);
        RegisterGameComponents();
    }
    ~ScreenWidgetsTest() override { engine.Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }
    engine::Engine engine;
};

TEST(HudBlurWindow, ShowsThePartBehindTheWidget) {
    ScreenWindow window;
    // A centred widget of half the screen's size starts a quarter of the way in: (1280 - 640) / 2
    // = 320, and 320 / 1280 = 0.25. The scale is 640 / 1280 = 0.5.
    ASSERT_TRUE(BlurWindow({0, 0}, {640, 360}, {1280, 720}, window));
    EXPECT_FLOAT_EQ(window.offset.x, 0.25f);
    EXPECT_FLOAT_EQ(window.offset.y, 0.25f);
    EXPECT_FLOAT_EQ(window.scale.x, 0.5f);
    // Moved 320 to the right, the left edge lies at 640 of 1280, so the offset is 0.5. Moved 180
    // down, the lower edge touches the bottom of the screen, so that offset is 0.
    ASSERT_TRUE(BlurWindow({320, -180}, {640, 360}, {1280, 720}, window));
    EXPECT_FLOAT_EQ(window.offset.x, 0.5f);
    EXPECT_FLOAT_EQ(window.offset.y, 0.0f);
    // No area: skipped, the last window stays.
    EXPECT_FALSE(BlurWindow({0, 0}, {640, 360}, {0, 720}, window));
    EXPECT_FALSE(BlurWindow({0, 0}, {0, 360}, {1280, 720}, window));
    EXPECT_FLOAT_EQ(window.offset.x, 0.5f);
}

TEST_F(ScreenWidgetsTest, ABlurFadeReachesItsTargetsAfterDelayAndDuration) {
    struct Case {
        float delay, duration;
        int framesToEnd;
    };
    // A delay of 0.5 and a duration of 1.0 make 1.5 seconds, or 90 frames. With both at zero, a
    // single frame is enough.
    const Case cases[] = {{0.5f, 1.0f, 90}, {0.0f, 0.0f, 1}}; // no length: at the end at once
    for (const Case& c : cases) {
        UIBlurEffectController& blur =
            engine::GameObject::Create("Blur").AddComponent<UIBlurEffectController>();
        blur.startDelay = c.delay;
        blur.duration = c.duration;
        blur.ToSize = 4.0f;
        blur.ToIterations = 3;
        blur.ToDownsample = 2;
        int calls = 0;
        engine::EventBus::Global().Broadcast<engine::Callback<>>("PlayCameraBlur", [&calls] { ++calls; });
        // Stops one frame before the expected end, to prove that the fade has not finished early.
        // The instant case steps no frame here and skips that check.
        Frames(c.framesToEnd - 1);
        if (c.framesToEnd > 1) {
            EXPECT_LT(blur.blurSize, 4.0f);
            EXPECT_EQ(calls, 0);
        }
        // Goes one frame past the expected end, which leaves room for rounding in the summed frame
        // times.
        Frames(2);
        EXPECT_FLOAT_EQ(blur.blurSize, 4.0f) << c.duration;
        EXPECT_EQ(blur.blurIterations, 3);
        EXPECT_EQ(blur.blurDownsample, 2);
        EXPECT_EQ(calls, 1) << "the callback runs once";
        // More frames after the end show that the callback is not repeated.
        Frames(10);
        EXPECT_EQ(calls, 1);
        blur.Reset();
        EXPECT_FLOAT_EQ(blur.blurSize, 0.0f);
        // Destroyed at once, so that the next case's event reaches only its own controller.
        engine::DestroyImmediate(&blur.gameObject());
    }
}

TEST_F(ScreenWidgetsTest, ABackdropDrawsTheBlurredScreenBehindItAndRedrawsOnlyWhenItChanges) {
    // The blur camera's texture, as the first blurred camera makes it.
    CameraBlur::renderTexture =
        std::make_shared<engine::RenderTexture>(1280, 720, 24, engine::RenderTextureFormat::ARGB32);
    engine::GameObject& object = engine::GameObject::Create("Backdrop");
    auto& texture = object.AddComponent<engine::UITexture>();
    texture.SetDimensions(200, 100);
    UIBlurImage& image = object.AddComponent<UIBlurImage>();
    ASSERT_NE(image.mat, nullptr) << "the shipped material";
    EXPECT_EQ(texture.material(), image.mat) << "the widget draws with its own copy";
    EXPECT_EQ(image.mat->GetRenderTexture("_MainTex"), CameraBlur::renderTexture);
    Frames(1);
    const int drawn = image.redraws;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(image.mat->GetTextureOffset("_MainTex"), image.window.offset);
    EXPECT_EQ(image.mat->GetTextureScale("_MainTex"), image.window.scale);
    Frames(5);
    EXPECT_EQ(image.redraws, drawn) << "a still backdrop is not redrawn";
    // Moving the widget changes the part of the screen behind it, so exactly one more redraw is
    // expected and the material must follow the new window.
    object.transform().SetLocalPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(image.redraws, drawn + 1);
    EXPECT_EQ(image.mat->GetTextureOffset("_MainTex"), image.window.offset);
    texture.SetColor({1, 0, 0, 0.5f});
    Frames(1);
    EXPECT_EQ(image.mat->GetColor("_Color"), glm::vec4(1, 0, 0, 0.5f));
    // The texture is a shared static and is released while the engine is still running.
    CameraBlur::renderTexture.reset();
}

TEST_F(ScreenWidgetsTest, AShakeDiesDownOnRealTimeAtItsRecordedPlace) {
    engine::GameObject& object = engine::GameObject::Create("Shaken");
    object.transform().SetLocalPosition({5, 6, 0});
    UIShakeTransform& shake = object.AddComponent<UIShakeTransform>();
    shake.Setup(0.5f, 10.0f);
    shake.Play();
    Frames(10);
    EXPECT_TRUE(shake.isPlaying());
    EXPECT_NE(object.transform().localPosition(), glm::vec3(5, 6, 0));
    // 10 + 21 frames are 31, or about 0.52 seconds, just past the half second that was set. The
    // object must then stand exactly where it started, with no leftover offset.
    Frames(21);
    EXPECT_FALSE(shake.isPlaying());
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(5, 6, 0));
}

TEST_F(ScreenWidgetsTest, StretchAndVideoSurfaceApplyTheFirstSizeTheySee) {
    engine::GameObject& root = engine::GameObject::Create("Root");
    root.AddComponent<engine::UIRoot>();
    engine::GameObject& object = engine::GameObject::Create("Stretched");
    object.transform().SetParent(&root.transform(), false);
    auto& sprite = object.AddComponent<engine::UISprite>();
    // Only the width follows the screen, which is why the height is expected to stay as it was.
    object.AddComponent<UIScaleToScreen>().scaleType = UIScaleToScreen::ScaleType::Width;
    engine::GameObject& surface = engine::GameObject::Create("Surface");
    UIVideoResize& video = object.AddComponent<UIVideoResize>();
    // The video component sits on the stretched widget but scales another object. Both act within
    // the one frame below, so the surface must receive the stretched width and not the earlier
    // one.
    video.target = &surface;
    Frames(1);
    EXPECT_GT(sprite.width(), 1000) << "the screen's width in UI units, plus 2";
    EXPECT_EQ(sprite.height(), 100) << "the height is left";
    EXPECT_EQ(surface.transform().localScale(),
              glm::vec3(static_cast<float>(sprite.width()), static_cast<float>(sprite.height()), 1.0f));
}

} // namespace
} // namespace qorn::test

#include "engine/platform/Device.h"
#include "ui/HudServices.h"
#include "ui/UIMenuButtons.h"

namespace qorn::test {
namespace {

TEST_F(ScreenWidgetsTest, MenuButtonsOpenWhatTheyNameAndNothingElse) {
    // The device is a shared instance, so addresses opened by earlier tests are cleared first.
    engine::Device::Instance().Reset();
    engine::GameObject& object = engine::GameObject::Create("Buttons");
    UIButtonOpenURL& link = object.AddComponent<UIButtonOpenURL>();
    link.OnClick();
    EXPECT_TRUE(engine::Device::Instance().openedUrls().empty()) << "an empty address opens nothing";
    link.url_ = "https://example.org/terms";
    link.OnClick();
    EXPECT_EQ(engine::Device::Instance().openedUrls(), std::vector<std::string>{"https://example.org/terms"});

    HudServices& services = HudServices::instance();
    // The hook lives in a shared service, and its replacement captures a local by reference. The
    // old one is put back before that local goes away.
    const auto before = services.moveScene;
    std::string moved;
    services.moveScene = [&](std::string_view scene, std::string_view spawn) {
        moved = std::string(scene) + "@" + std::string(spawn);
    };
    object.AddComponent<UIButtonTown>().OnClick();
    services.moveScene = before;
    EXPECT_EQ(moved, "Town@Spawn Default");

    engine::GameObject& package = engine::GameObject::Create("Package");
    engine::GameObject& hub = engine::GameObject::Create("Hub Menu");
    // Inactive while it is being wired, so the menu's first activation comes after its button and
    // the offer test are both in place.
    hub.SetActive(false);
    UICheckpointMenu& menu = hub.AddComponent<UICheckpointMenu>();
    menu.buttonPackage = &package;
    // Static, so the lambda below can read it without a capture.
    static bool offered = true;
    UICheckpointMenu::hasSpecialPackage = [] {
        return offered;
    };
    hub.SetActive(true);
    EXPECT_TRUE(package.activeSelf());
    offered = false;
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    EXPECT_FALSE(package.activeSelf()) << "the package button hides once the offer is gone";
    // The hook is static and would otherwise stay set for later tests.
    UICheckpointMenu::hasSpecialPackage = nullptr;

    EXPECT_TRUE(object.AddComponent<UIContentLevel>().isNPC);
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST(HudFittedCamera, ViewportOfTwoCorners) {
    // The corners are upper left and lower right. The position is 320 / 1280 and 180 / 720, both
    // 0.25, and the size is 640 / 1280 and 360 / 720, both 0.5.
    const glm::vec4 view = UIAdjustViewport::ViewportOf({320, 540}, {960, 180}, {1280, 720});
    EXPECT_FLOAT_EQ(view.x, 0.25f);
    EXPECT_FLOAT_EQ(view.y, 0.25f);
    EXPECT_FLOAT_EQ(view.z, 0.5f);
    EXPECT_FLOAT_EQ(view.w, 0.5f);
    EXPECT_EQ(UIAdjustViewport::ViewportOf({1, 1}, {2, 2}, {0, 720}), glm::vec4(0, 0, 1, 1))
        << "no screen: full view";
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST(HudBoundKeeper, AnItemPastTheEdgeComesBackInside) {
    // The bound is given as a centre and a size: a width of 600 around 0 reaches 300 on each side,
    // so 500 comes back to 300. Each axis is limited on its own, as the next case shows, where -10
    // stays and 250 becomes 200.
    EXPECT_EQ(UIInBoundVolume::ClampInto({500, 0}, {0, 0}, {600, 400}), glm::vec2(300, 0));
    EXPECT_EQ(UIInBoundVolume::ClampInto({-10, 250}, {0, 0}, {600, 400}), glm::vec2(-10, 200));
    EXPECT_EQ(UIInBoundVolume::ClampInto({40, 40}, {10, 10}, {-20, -20}), glm::vec2(10, 10))
        << "an item larger than the bound sits at its centre";
}

TEST_F(ScreenWidgetsTest, ADownloadWithoutAnAddressAnswersAtOnceWithNoTexture) {
    UIDownloadTexture& view = engine::GameObject::Create("Web").AddComponent<UIDownloadTexture>();
    int answers = 0;
    bool empty = false;
    view.UpdateTexture("", [&](std::shared_ptr<const engine::Texture> texture) {
        ++answers;
        empty = texture == nullptr;
    });
    // No frame has been stepped, so the answer must have come inside the call itself, and only
    // once.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(empty);
    EXPECT_FALSE(view.downloading());
}

} // namespace
} // namespace qorn::test
