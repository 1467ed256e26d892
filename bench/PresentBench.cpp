// One engine frame of presented actors: each has an animation component playing a looping clip with
// footstep events, a character controller walking over a floor between walls and trigger volumes,
// and a renderer whose own material takes the shadow height every fixed step; the physics step and
// the render pass (null backend) run in the frame as they do in the game.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocCounter.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

// Stands in for the presented actor's physics step: a constant fall plus a walk on a circle.
class Pacer : public engine::Component {
public:
    engine::CharacterController* controller = nullptr;
    engine::Renderer* renderer = nullptr;
    float heading = 0.0f;
    int footsteps = 0;

protected:
    void FixedUpdate() override {
        float dt = engine::Time::deltaTime();
        heading += dt;
        glm::vec3 walk(std::sin(heading), 0.0f, std::cos(heading));
        controller->Move(walk * (2.0f * dt) + glm::vec3(0.0f, -9.8f * dt, 0.0f));
        renderer->material()->SetFloat("_ShadowHeight", transform().position().y);
    }
};

void BM_AnimatedFrame(benchmark::State& state) {
    engine::Engine engine(std::filesystem::temp_directory_path());
    engine::AttachPresentation(engine);

    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>().size = glm::vec3(200.0f, 1.0f, 200.0f);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        float side = i < 2 ? 100.0f : -100.0f;
        wall.transform().SetPosition(i % 2 == 0 ? glm::vec3(side, 2.0f, 0.0f) : glm::vec3(0.0f, 2.0f, side));
        wall.AddComponent<engine::BoxCollider>().size =
            i % 2 == 0 ? glm::vec3(1.0f, 4.0f, 200.0f) : glm::vec3(200.0f, 4.0f, 1.0f);
    }
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& portal = engine::GameObject::Create("Portal");
        portal.transform().SetPosition(glm::vec3(-70.0f + 20.0f * static_cast<float>(i), 1.0f, 0.0f));
        auto& volume = portal.AddComponent<engine::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 2.0f;
    }
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(glm::vec3(0.0f, 30.0f, -60.0f));
    eye.AddComponent<engine::Camera>();

    auto idle = engine::AnimationClip::Make("idle", 60, engine::WrapMode::Loop,
                                            {{7, 0.0f, "OnFootstep"}, {27, 0.0f, "OnFootstep"}});
    auto material = std::make_shared<engine::Material>("Character");
    material->SetFloat("_ShadowHeight", 0.0f);
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& actor = engine::GameObject::Create("Actor");
        actor.transform().SetPosition(glm::vec3(-80.0f + 8.0f * static_cast<float>(i % 20), 0.0f,
                                                -40.0f + 8.0f * static_cast<float>(i / 20)));
        auto& animation = actor.AddComponent<engine::Animation>();
        animation.AddClip(idle);
        auto& pacer = actor.AddComponent<Pacer>();
        animation.SetEventHandler("OnFootstep",
                                  [&pacer](const engine::AnimationEvent&) { ++pacer.footsteps; });
        animation.Play("idle");
        animation.GetState("idle")->SetTime(static_cast<float>(i % 60) / 60.0f);
        auto& controller = actor.AddComponent<engine::CharacterController>();
        controller.center = glm::vec3(0.0f, 1.0f, 0.0f);
        controller.radius = 0.4f;
        auto& renderer = actor.AddComponent<engine::Renderer>();
        renderer.SetSharedMaterial(material);
        pacer.controller = &controller;
        pacer.renderer = &renderer;
    }
    // Start hooks and the first material copies happen before measuring.
    for (int i = 0; i < 3; ++i) {
        engine.Step(engine::HeadlessDriver::kStep);
    }

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        std::uint64_t before = qorn::bench::AllocationCount();
        engine.Step(engine::HeadlessDriver::kStep);
        allocations += qorn::bench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) /
                           static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
    state.SetItemsProcessed(state.iterations() * 200);
    engine.Shutdown();
}
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMicrosecond);

} // namespace
