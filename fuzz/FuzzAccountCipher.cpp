// Fuzzes the save store's reading of an enciphered account: the stored text goes through the cipher
// and the account loader as at start-up. Whatever cannot be read is kept aside and the game starts as a
// new player; whatever is taken saves and loads again without faults.
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "meta/AccountData.h"
#include "meta/GameSave.h"
#include "state/GameInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Unreadable texts are kept as files in the save folder: a folder of the run's own, emptied each
    // time, never the player's.
    static const fs::path saveDir = [] {
        std::string pattern = (fs::temp_directory_path() / "qorn-fuzz-save-XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()));
    }();
    static const bool configured = [] {
        engine::SetSaveDir(saveDir);
        // The shipped cipher setting, read as the game reads it.
        const fs::path content = QORN_ASSET_DIR;
        if (auto error = qorn::GameSave::ConfigureCipher(content, saveDir)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            std::abort();
        }
        return true;
    }();
    (void)configured;

    engine::Preferences& store = engine::Preferences::Main(); // in memory: never opened on a file
    store.DeleteAll();
    for (const auto& entry : fs::directory_iterator(saveDir)) {
        fs::remove(entry.path());
    }
    qorn::Common::AccountData::Instance().LoadToDefault();
    qorn::GameInfo::ResetInfo();
    store.SetString("account_data", std::string(reinterpret_cast<const char*>(data), size));
    qorn::GameSave::Load();
    if (qorn::GameInfo::isExistInfo()) {
        qorn::Common::AccountData::Instance().lastSaveTime = qorn::kMinDateTime;
        if (qorn::GameSave::Save(true, nullptr)) {
            qorn::GameInfo::ResetInfo();
            qorn::GameSave::Load();
        }
    }
    return 0;
}
