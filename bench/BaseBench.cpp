/*
 * Measures the CSV reader, number parsing and event broadcasts. The two CSV benchmarks build their
 * text once before the timed loop and make a new reader over it in each iteration. Results are
 * handed to DoNotOptimize so that the work cannot be dropped.
 */
#include "engine/base/CsvReader.h"
#include "engine/base/EventBus.h"
#include "engine/base/Numbers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A design-table-like text: 100,000 rows of twelve cells, one of them quoted with a comma inside.
// scripts/ can write the same text for a comparison with other readers: row i is
// i,Monster<i>,<i%7>,<i*3>,<i%100>.5,"Name, with comma <i>",Sword,1,2,3,4,5
std::string MakeTable(int rows) {
    std::string text = "id,name,type,hp,rate,title,weapon,a,b,c,d,e\n";
    for (int i = 0; i < rows; ++i) {
        // Row 8 reads 8,Monster8,1,24,8.5,"Name, with comma 8",Sword,1,2,3,4,5. A reader that
        // split at the quoted comma would find thirteen cells instead of twelve.
        text += std::to_string(i) + ",Monster" + std::to_string(i) + "," + std::to_string(i % 7) + "," +
                std::to_string(i * 3) + "," + std::to_string(i % 100) + ".5,\"Name, with comma " +
                std::to_string(i) + "\",Sword,1,2,3,4,5\n";
    }
    return text;
}

// Reading alone, with no conversion. The header counts as a row here, so a correct pass finds
// 100,001 * 12 = 1,200,012 cells.
void BM_CsvRead100kRows(benchmark::State& state) {
    const std::string table = MakeTable(100000);
    for (auto _ : state) {
        engine::CsvReader reader(table);
        std::size_t cells = 0;
        while (reader.ReadRow())
            cells += reader.Size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_CsvRead100kRows)->Unit(benchmark::kMillisecond);

void BM_CsvReadAndConvert100kRows(benchmark::State& state) {
    const std::string table = MakeTable(100000);
    for (auto _ : state) {
        engine::CsvReader reader(table);
        // Steps over the header, whose names are not numbers.
        reader.ReadRow();
        std::int64_t sum = 0;
        double rates = 0;
        while (reader.ReadRow()) {
            // Adds the id and hp cells, so row 8 gives 8 + 24 = 32. A cell that fails to parse
            // counts as 0 and does not stop the run.
            sum += engine::ParseInt(reader[0], engine::Spaces::Allow).value_or(0) +
                   engine::ParseInt(reader[3], engine::Spaces::Allow).value_or(0);
            rates += engine::ParseDouble(reader[4]).value_or(0);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(rates);
    }
}
BENCHMARK(BM_CsvReadAndConvert100kRows)->Unit(benchmark::kMillisecond);

// The key is interned before the loop, so an iteration times the broadcast and its three listener
// calls but not the name lookup. Each broadcast adds 0.016 to the total three times.
void BM_EventBroadcastThreeListeners(benchmark::State& state) {
    engine::EventBus bus;
    float total = 0;
    for (int i = 0; i < 3; ++i)
        bus.AddListener<float>("UpdateBattleTime", [&total](float seconds) { total += seconds; });
    auto key = bus.Intern<float>("UpdateBattleTime");
    for (auto _ : state)
        bus.Broadcast<float>(key, 0.016f);
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventBroadcastThreeListeners);

} // namespace
