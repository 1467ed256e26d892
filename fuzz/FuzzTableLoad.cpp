// Fuzzes the CSV row reader and the design-table loader: the first byte picks the table that receives
// the rest of the input; every other table is empty. The loader must stop cleanly on any text.
#include "data/GameData.h"
#include "engine/base/CsvReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& TableNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        qorn::GameData probe;
        probe.Initialize([&](std::string_view name) {
            all.emplace_back(name);
            return std::optional<std::string>(std::string());
        });
        return all;
    }();
    return names;
}

void ReadAllRows(std::string_view text) {
    try {
        engine::CsvReader reader(text);
        std::size_t cells = 0;
        while (reader.ReadRow()) {
            for (std::string_view cell : reader.Cells()) {
                cells += cell.size();
            }
        }
        (void)cells;
    } catch (const engine::CsvError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<std::string>& names = TableNames();
    const std::string& target = names[data[0] % names.size()];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ReadAllRows(text);

    qorn::GameData store;
    store.Initialize([&](std::string_view name) -> std::optional<std::string> {
        if (name == target) {
            return text;
        }
        return std::string();
    });
    if (const auto& error = store.GetFirstError()) {
        (void)error->ToString();
    }
    // Whatever loaded must answer its lookups and formulas without faults.
    for (const auto& [id, monster] : store.monsterDatas) {
        (void)store.GetMonsterData(id);
    }
    (void)store.CalculateLevel(100);
    (void)store.CalculateRebornGrade(50.0f);
    (void)store.CalculateTutorialStats(1, qorn::WeaponType::Sword,
                                       store.GetWeaponId(qorn::WeaponType::Sword, 0),
                                       store.avatarDatas.empty() ? 0 : store.avatarDatas.front().first);
    for (qorn::RankType type : {qorn::RankType::Type1, qorn::RankType::Type2, qorn::RankType::Type3}) {
        (void)store.GetRankRewardData(type, 3, 7);
    }
    return 0;
}
