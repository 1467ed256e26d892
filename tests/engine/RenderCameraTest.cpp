// Cameras and rendering data: screen, viewport and world points through a camera; per-object
// material copies and swaps; culling by layer in the render pass.
#include "PresentSupport.h"

#include <gmock/gmock.h>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"

using engine::Camera;
using engine::GameObject;
using engine::Renderer;
using ::testing::FloatNear;

namespace {

MATCHER_P2(Near3, expected, tolerance, "") {
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
           std::abs(arg.z - expected.z) <= tolerance;
}

class RenderCamera : public presenttest::PresentTest {
protected:
    RenderCamera() { engine::Screen::Instance().SetSize(1280, 720); }

    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject& object = GameObject::Create("Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfView = 90.0f;
        return camera;
    }
};

TEST_F(RenderCamera, ScreenPointsBecomeWorldPointsThroughTheCamera) {
    Camera& camera = MakeCamera(glm::vec3(0.0f, 2.0f, -10.0f), glm::vec3(0.0f));
    EXPECT_EQ(Camera::main(), &camera);
    EXPECT_THAT(camera.aspect(), FloatNear(16.0f / 9.0f, 1e-5f));

    // The centre of the screen, 10 in front; the top-right corner at a 90 degree field of view.
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(640.0f, 360.0f, 10.0f)),
                Near3(glm::vec3(0, 2, 0), 1e-4f));
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(1280.0f, 720.0f, 10.0f)),
                Near3(glm::vec3(160.0f / 9.0f, 12.0f, 0.0f), 1e-3f));
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(0.0f, 0.0f, 1.0f)),
                Near3(glm::vec3(-16.0f / 9.0f, 1.0f, -9.0f), 1e-4f));

    // World to screen and back, for points in front.
    for (glm::vec3 world :
         {glm::vec3(3.0f, -1.0f, 4.0f), glm::vec3(-7.5f, 6.0f, 20.0f), glm::vec3(0.1f, 2.0f, -9.5f)}) {
        glm::vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_THAT(screen.z, FloatNear(world.z + 10.0f, 1e-4f));
        EXPECT_THAT(camera.ScreenToWorldPoint(screen), Near3(world, 1e-3f));
    }

    // A ray through the centre runs along the view.
    engine::Ray ray = camera.ScreenPointToRay(glm::vec3(640.0f, 360.0f, 0.0f));
    EXPECT_THAT(ray.direction, Near3(glm::vec3(0, 0, 1), 1e-5f));

    // Turned by yaw 90 the camera looks along +x.
    camera.transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(640.0f, 360.0f, 5.0f)),
                Near3(glm::vec3(5, 2, -10), 1e-4f));

    // A viewport on the right half: its own centre is the view's centre.
    camera.transform().SetEulerAngles(glm::vec3(0.0f));
    camera.rect = engine::ViewRect{0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(960.0f, 360.0f, 10.0f)),
                Near3(glm::vec3(0, 2, 0), 1e-4f));
    EXPECT_THAT(camera.WorldToViewportPoint(glm::vec3(0.0f, 2.0f, 0.0f)),
                Near3(glm::vec3(0.5f, 0.5f, 10.0f), 1e-5f));

    // Orthographic: the screen's height spans twice the size, at any distance.
    camera.rect = engine::ViewRect{};
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(1280.0f, 720.0f, 3.0f)),
                Near3(glm::vec3(80.0f / 9.0f, 7.0f, -7.0f), 1e-3f));

    // Into a render texture: pixels of the texture, not the screen.
    camera.orthographic = false;
    camera.targetTexture =
        std::make_shared<engine::RenderTexture>(200, 100, 24, engine::RenderTextureFormat::ARGB32);
    EXPECT_THAT(camera.ScreenToWorldPoint(glm::vec3(100.0f, 50.0f, 10.0f)), Near3(glm::vec3(0, 2, 0), 1e-4f));
    EXPECT_EQ(camera.aspect(), 2.0f);
}

TEST_F(RenderCamera, TheMainCameraIsTheTaggedOneDrawnOnTop) {
    // A scene under another keeps its tagged camera: the one enabled later, or of a higher depth, draws
    // over it and is the one the player sees.
    Camera& under = MakeCamera(glm::vec3(0.0f, 1.0f, -10.0f), glm::vec3(0.0f));
    Camera& stage = MakeCamera(glm::vec3(0.0f, 4.0f, -14.0f), glm::vec3(0.0f));
    GameObject::Create("UI").AddComponent<Camera>().depth = 5.0f; // not tagged
    EXPECT_EQ(Camera::main(), &stage);
    under.depth = 1.0f;
    EXPECT_EQ(Camera::main(), &under);
    under.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &stage);
    stage.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCamera, RenderersCopyTheirMaterialsOnFirstUseAndCamerasCullByLayer) {
    std::shared_ptr<engine::Material> shared = engine::Material::Load("Material/flash");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(engine::Material::Load("Material/flash"), shared); // loaded once
    EXPECT_EQ(engine::Material::Load("../outside"), nullptr);

    GameObject& hero = GameObject::Create("Hero");
    hero.SetLayer("Player");
    Renderer& body = hero.AddComponent<Renderer>();
    body.SetSharedMaterial(shared);
    GameObject& prop = GameObject::Create("Prop");
    Renderer& other = prop.AddComponent<Renderer>();
    other.SetSharedMaterial(shared);

    std::shared_ptr<engine::Material> own = body.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(body.material(), own); // one copy, kept
    own->SetFloat("_ShadowHeight", 2.5f);
    EXPECT_EQ(shared->GetFloat("_ShadowHeight"), 0.0f);
    EXPECT_EQ(own->shaderName(), "Unlit");
    EXPECT_EQ(other.sharedMaterial(), shared);

    // A swap puts the given material in place; putting the copy back restores it.
    auto flash = std::make_shared<engine::Material>("Flash");
    body.SetMaterial(flash);
    EXPECT_EQ(body.sharedMaterial(), flash);
    body.SetMaterial(own);
    EXPECT_EQ(body.material()->GetFloat("_ShadowHeight"), 2.5f);

    Camera& camera = MakeCamera(glm::vec3(0.0f), glm::vec3(0.0f));
    auto& backend = static_cast<engine::NullRenderBackend&>(engine::Rendering::Instance().backend());
    engine::Rendering::Instance().RenderFrame();
    EXPECT_EQ(backend.lastViewRenderers, 2u);
    camera.DisableLayer("Player");
    engine::Rendering::Instance().RenderFrame();
    EXPECT_EQ(backend.lastViewRenderers, 1u);
    EXPECT_FALSE(camera.Sees(engine::Layers::NameToLayer("Player")));
    camera.EnableLayer("Player");
    other.SetEnabled(false);
    engine::Rendering::Instance().RenderFrame();
    EXPECT_EQ(backend.lastViewRenderers, 1u);
}

} // namespace
