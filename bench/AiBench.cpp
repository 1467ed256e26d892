// Decision ticks of the monster AI: a monster of every pattern number 0 to 150 and of every champion
// number, each ticked at four health levels; the time and the heap allocations of one tick.

#include "AllocCounter.h"

#include "ai/FSM.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace qorn;

// Ticks 176 monsters per iteration: numbers 0 to 150, then 999, then 1001 to 1024. One iteration
// uses one health level, so four iterations cover all levels. The counters divide by single ticks,
// not by iterations.
void BM_FsmTick(benchmark::State& state) {
    ServerSimulator simulation;
    simulation.SeedRandom(1);
    auto player = ServerActor::Create(&simulation);
    player->team = TeamType::Red;
    player->isPlayer = true;
    simulation.AddActor(player);

    std::vector<int> numbers;
    for (int number = 0; number <= 150; ++number)
        numbers.push_back(number);
    numbers.push_back(999);
    for (int number = 1001; number <= 1024; ++number)
        numbers.push_back(number);

    std::vector<std::shared_ptr<ServerActor>> monsters;
    for (int number : numbers) {
        auto monster = ServerActor::Create(&simulation);
        // Read before AddActor, so the count does not include the monster being made.
        monster->remoteId = simulation.GetActorListCount();
        monster->team = TeamType::Blue;
        monster->type = number;
        monster->SetMaxHp(1000);
        monster->SetHp(1000);
        monster->target = player;
        // Each monster gets the same nine state keys whatever its number, since one pattern may
        // ask for a state that another does not use.
        for (const char* key : {"idle", "attack_left", "attack_up", "attack_right", "fast_attack_left",
                                "fast_attack_up", "fast_attack_right", "strong_attack_up", "evade_attack"})
            monster->RegisterState(key, "");
        simulation.AddActor(monster);
        monsters.push_back(monster);
    }
    // One warm-up round writes every number each monster will ever hold.
    for (int hp : {1000, 700, 400, 100})
        for (auto& monster : monsters) {
            // Twenty ticks at each of four levels give 80 ticks per monster before counting
            // starts, so first-time allocations stay out of the result.
            monster->SetHp(hp);
            for (int i = 0; i < 20; ++i)
                monster->FSM()->Fsm(*monster);
        }

    std::uint64_t ticks = 0;
    std::uint64_t allocations = 0;
    int round = 0;
    for (auto _ : state) {
        // Rounds 0, 1, 2 and 3 give 1000, 700, 400 and 100, and round 4 starts again at 1000.
        const int hp = 1000 - 300 * (round++ % 4);
        const std::uint64_t before = bench::AllocationCount();
        for (auto& monster : monsters) {
            monster->SetHp(hp);
            monster->FSM()->Fsm(*monster);
            benchmark::DoNotOptimize(monster->GetNumber("delay"));
        }
        // The difference covers the inner loop alone; set-up and warm-up happened before the first
        // reading.
        allocations += bench::AllocationCount() - before;
        ticks += monsters.size();
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] =
        ticks ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0.0;
}

} // namespace

BENCHMARK(BM_FsmTick);
