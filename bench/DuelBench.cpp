// A whole seeded duel of the test arena on the shipped pack, from its start to its end, with the
// fighter test player; the counter "sim_s_per_s" is simulated seconds per wall second.

#include "ai/AiTables.h"
#include "data/GameData.h"
#include "stages/ArenaDuel.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace qorn;

void BM_Duel(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::path(QORN_SOURCE_DIR) / "assets";
    std::string error;
    if (!LoadArenaContent(root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        ArenaDuelOptions options;
        options.seed = seed++;
        options.player = ArenaPlayer::Fighter;
        options.monsterId = static_cast<int>(state.range(0));
        ArenaDuel duel(options);
        const ArenaDuelResult result = duel.Run();
        simulated += result.time;
        benchmark::DoNotOptimize(result.frames);
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    Battle::AiTables::Replace(nullptr);
    GameData::ReplaceInstance(nullptr);
}
// A defending sword monster and a non-defending polearm monster.
BENCHMARK(BM_Duel)->Arg(60001)->Arg(60007)->Unit(benchmark::kMillisecond);

} // namespace
