// The test arena's duel run through its scene (the headless arena command's path), against the
// scene-less duel of DuelBench: the cost of the stage, presentation and HUD around the battle.

#include "Game.h"
#include "ai/AiTables.h"
#include "data/GameData.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/platform/Presentation.h"
#include "stages/ColosseumDuel.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace qorn;

void BM_SceneDuel(benchmark::State& state) {
    const std::filesystem::path root = engine::DefaultContentRoot();
    std::string error;
    if (!LoadArenaContent(root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine engine(root);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    double simulated = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        ArenaDuelOptions options;
        options.seed = seed++;
        options.player = ArenaPlayer::Fighter;
        options.monsterId = static_cast<int>(state.range(0));
        const ArenaDuelResult result = ColosseumDuel(engine, options).Run();
        simulated += result.time;
        benchmark::DoNotOptimize(result.frames);
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    engine.Shutdown();
    Battle::AiTables::Replace(nullptr);
    GameData::ReplaceInstance(nullptr);
}
BENCHMARK(BM_SceneDuel)->Arg(60001)->Arg(60007)->Unit(benchmark::kMillisecond);

} // namespace
