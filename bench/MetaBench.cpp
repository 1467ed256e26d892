#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "meta/AccountData.h"
#include "meta/GameSave.h"
#include "state/GameInfo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A hero with 1,000 owned items: 250 each of weapons, armour, combinables and abilities.
void MakeHero() {
    qorn::GameInfo::ResetInfo();
    qorn::GameInfo::userName = "Bench";
    qorn::GameInfo::guestID = "guest-bench";
    for (int i = 0; i < 250; ++i) {
        auto weapon = std::make_shared<qorn::WeaponInfo>();
        weapon->uid = i;
        weapon->id = 1001 + i % 20;
        weapon->grade = 1 + i % 5;
        weapon->level = i % 30;
        weapon->type = qorn::WeaponType::Axe;
        qorn::GameInfo::weaponList->push_back(weapon);
        auto armor = std::make_shared<qorn::ArmorInfo>();
        armor->uid = 1000 + i;
        armor->id = 3000 + i % 8;
        armor->type = static_cast<qorn::ArmorType>(i % 8);
        qorn::GameInfo::armorList->push_back(armor);
        auto combinable = std::make_shared<qorn::CombinableInfo>();
        combinable->id = 40 + i;
        combinable->count = i;
        qorn::GameInfo::combinableList->push_back(combinable);
        auto ability = std::make_shared<qorn::AbilityInfo>();
        ability->id = 100 + i;
        qorn::GameInfo::abilityList->push_back(ability);
    }
}

// One save (copy, write, encipher, store to disk) and one load (read the store file, decipher,
// parse, take over, pass on to the player state) of that hero. Argument 0 keeps the store in the
// temporary folder (the disk: each save waits for two syncs), 1 in /dev/shm (memory: the work alone).
void BM_SaveLoad(benchmark::State& state) {
    const fs::path base = state.range(0) == 1 && fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                                              : fs::temp_directory_path();
    const fs::path folder = base / ("qorn-bench-save-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::SetSaveDir(folder);
    const fs::path file = engine::Preferences::FileIn(folder);
    engine::Preferences::Main().Open(file);
    qorn::GameSave::SetCipherKeys(std::string(32, 'a'), std::string(32, 'b'));
    MakeHero();
    for (auto _ : state) {
        if (!qorn::GameSave::Save(true, nullptr)) {
            state.SkipWithError("the save failed");
            break;
        }
        qorn::Common::AccountData::Instance().lastSaveTime = qorn::kMinDateTime;
        engine::Preferences::Main().Open(file);
        qorn::GameSave::Load();
        if (qorn::GameInfo::weaponList->size() != 250) {
            state.SkipWithError("the load lost items");
            break;
        }
    }
    state.counters["bytes"] =
        static_cast<double>(engine::Preferences::Main().GetString("account_data").size());
    engine::Preferences::Main().Open({});
    qorn::Common::AccountData::Instance().LoadToDefault();
    qorn::GameInfo::ResetInfo();
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
