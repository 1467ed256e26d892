// Design-table loading: the whole shipped pack, and one large generated Monster table.
#include "data/GameData.h"
#include "engine/base/Paths.h"
#include "foundation/ResourceSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Times how GameData turns CSV text into tables through a reader callback that Initialize calls
// with a table's name. BM_TableParse answers from a string built in memory, so no file is read
// inside its timed loop; BM_PackLoad hands each name to ResourceSystem::ReadCSV under the content
// root. Both build a fresh GameData in each iteration and stop with an error when loading fails.
constexpr int kMonsterRows = 100000;

// The generated table; bench/csv_reference.py writes the same text from the same rule.
const std::string& MonsterTable() {
    // Built on the first call and kept, so the file written for Python and the parser get one and
    // the same text.
    static const std::string text = [] {
        const char* weapons[] = {"Sword", "Axe", "Polearm", "OnehandSword"};
        const char* scripts[] = {"Sword",   "OnehandSword",   "Axe",
                                 "Polearm", "Axe_NonDefence", "Polearm_NonDefence"};
        std::string out =
            "id,name,prefab,weaponType,weaponResorceName,script,hasAppearance,level,difficulty,type,"
            "attackPower,penetration,critical,accuracy,hp,defence,criticalDefence,evasion\n";
        // The longest possible row is 110 bytes with its line end, so the text grows without
        // reallocating.
        out.reserve(static_cast<std::size_t>(kMonsterRows) * 110);
        for (int i = 0; i < kMonsterRows; ++i) {
            // Each column repeats with its own period: i = 123 gives id 124, prefab_23,
            // OnehandSword, weapon_4, script Polearm and level 25. A changed rule must change in
            // the Python script too.
            out += std::to_string(i + 1) + ",monster_" + std::to_string(i) + ",prefab_" +
                   std::to_string(i % 50) + "," + weapons[i % 4] + ",weapon_" + std::to_string(i % 7) + "," +
                   scripts[i % 6] + "," + std::to_string(i % 2) + "," + std::to_string(1 + i % 99) + "," +
                   std::to_string(i % 3) + "," + std::to_string(i % 151) + "," +
                   std::to_string(100 + i % 900) + "," + std::to_string(i % 50) + "," +
                   std::to_string(i % 40) + "," + std::to_string(i % 60) + "," +
                   std::to_string(1000 + i % 9000) + "," + std::to_string(i % 70) + "," +
                   std::to_string(i % 30) + "," + std::to_string(i % 20) + "\n";
        }
        return out;
    }();
    return text;
}

// Written once so that the Python reference times exactly the same bytes.
void WriteMonsterTable() {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "qorn-bench-monster-100k.csv";
    // Binary mode keeps "\n" as one byte on every platform.
    std::ofstream(file, std::ios::binary) << MonsterTable();
}

void BM_TableParse(benchmark::State& state) {
    const std::string& table = MonsterTable();
    // The library may call this function several times; the static limits the write to once per
    // process.
    static bool written = (WriteMonsterTable(), true);
    (void)written;
    for (auto _ : state) {
        qorn::GameData data;
        // Returning the table copies it, and that copy is part of the measured time.
        bool ok = data.Initialize([&](std::string_view name) -> std::optional<std::string> {
            if (name == "Monster") {
                return table;
            }
            return std::string();
        });
        // The count check keeps a load that dropped rows from passing as a fast one.
        if (!ok || data.monsterDatas.size() != kMonsterRows) {
            state.SkipWithError("the generated Monster table did not load");
            break;
        }
        benchmark::DoNotOptimize(data.monsterDatas.size());
    }
    state.SetItemsProcessed(state.iterations() * kMonsterRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_TableParse)->Unit(benchmark::kMillisecond);

void BM_PackLoad(benchmark::State& state) {
    std::filesystem::path root = engine::DefaultContentRoot();
    if (!std::filesystem::exists(root / "CSV" / "Level.csv")) {
        state.SkipWithError("no shipped pack under assets/CSV yet");
        return;
    }
    int64_t rows = 0;
    for (auto _ : state) {
        qorn::GameData data;
        bool ok =
            data.Initialize([&](std::string_view name) { return qorn::ResourceSystem::ReadCSV(root, name); });
        if (!ok) {
            state.SkipWithError(data.GetFirstError()->ToString().c_str());
            break;
        }
        // Reset in each iteration, so the counter shows the rows of one load and not a running
        // sum.
        rows = 0;
        for (const auto& [table, count] : data.GetTableRowCounts()) {
            rows += count;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PackLoad)->Unit(benchmark::kMillisecond);

} // namespace
