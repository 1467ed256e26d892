// One duel frame with the game's HUD bound: the simulation step, then the engine frame (presented
// actors, skill bar, stance selector, status bars, floating texts). With argument 1 a floating text
// spawns every frame on top of the hits' own, so the pool of texts turns over. "allocs_per_frame"
// counts heap allocations once warmed.

#include "AllocCounter.h"

#include "Game.h"
#include "ai/AiTables.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Presentation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "stages/ArenaDuel.h"
#include "stages/ArenaHud.h"
#include "stages/PlayerCamera.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace qorn;

constexpr float kFrameTime = 1.0f / 60.0f;

void BM_HudFrame(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::path(QORN_SOURCE_DIR) / "assets";
    std::string error;
    if (!LoadArenaContent(root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        engine::Engine engine(root);
        engine::AttachPresentation(engine);
        RegisterGameComponents();
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        PlayerCamera& camera = eye.AddComponent<PlayerCamera>();
        engine::GameObject::Create("GUI").AddComponent<engine::SpawnPool>();

        ArenaDuelOptions options;
        options.seed = 7;
        // The monster strikes an idle hero who cannot fall: the duel outlasts the measurement.
        options.player = ArenaPlayer::Idle;
        options.addHp = 50000000;
        auto presentation = std::make_shared<ClientSimulator>();
        ArenaDuel duel(options, presentation);
        ArenaHud hud;
        hud.Bind(duel, *presentation, &camera);
        ClientActor* monster = presentation->FindActor(1);
        auto frame = [&] {
            duel.Step();
            if (monster && state.range(0) != 0)
                monster->SpawnText("Text Physics Damage", "1234");
            hud.ShowBattleTime(duel.Result().time);
            engine.Step(kFrameTime);
        };
        for (int i = 0; i < 600; ++i) // warm: the text pool and every widget's first layout
            frame();
        const std::uint64_t before = bench::AllocationCount();
        std::int64_t frames = 0;
        for (auto _ : state) {
            frame();
            ++frames;
        }
        const std::uint64_t allocations = bench::AllocationCount() - before;
        state.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
        engine.Shutdown();
    }
    Battle::AiTables::Replace(nullptr);
    GameData::ReplaceInstance(nullptr);
}
BENCHMARK(BM_HudFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
