// One engine frame over a populated scene: the per-frame cost every other system sits on.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

// Measures Engine::Step over 1,000 objects that each carry three components, one for each of the
// Update, FixedUpdate and LateUpdate hooks. The components share no state and do very little: one
// moves its transform, the others change a single number.
class Mover : public engine::Component {
public:
    glm::vec3 velocity{0.0f, 0.0f, 1.0f};

protected:
    void Update() override {
        auto& t = transform();
        t.SetLocalPosition(t.localPosition() + velocity * engine::Time::deltaTime());
    }
};

class Ticker : public engine::Component {
public:
    long ticks = 0;

protected:
    void FixedUpdate() override { ++ticks; }
};

class Follower : public engine::Component {
public:
    float heading = 0.0f;

protected:
    void LateUpdate() override { heading += 0.5f; }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine(std::filesystem::temp_directory_path());
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Unit");
        object.AddComponent<Mover>();
        object.AddComponent<Ticker>();
        object.AddComponent<Follower>();
    }
    // Runs outside the timed loop, so one-off start work does not count as frame cost.
    engine.Step(engine::HeadlessDriver::kStep); // Start hooks
    for (auto _ : state)
        engine.Step(engine::HeadlessDriver::kStep);
    // 1,000 objects with 3 components each make 3,000 items per step.
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_EngineFrame);

} // namespace
