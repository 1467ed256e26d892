#pragma once

#include "data/GameData.h"
#include "foundation/ResourceSystem.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace qorn::test {

// The small pack every loader test starts from.
inline std::filesystem::path MiniPackRoot() {
    return std::filesystem::path(QORN_TEST_DATA) / "data" / "mini";
}

// The mini pack with some tables replaced by the given text, or taken away when the text is "<missing>".
struct PackOverlay {
    std::map<std::string, std::string, std::less<>> tables;

    TableSource Source() const {
        return [this](std::string_view name) -> std::optional<std::string> {
            if (auto it = tables.find(name); it != tables.end()) {
                if (it->second == "<missing>") {
                    return std::nullopt;
                }
                return it->second;
            }
            return ResourceSystem::ReadCSV(MiniPackRoot(), name);
        };
    }

    std::shared_ptr<GameData> Load() const {
        auto data = std::make_shared<GameData>();
        data->Initialize(Source());
        return data;
    }
};

inline std::shared_ptr<GameData> LoadMiniPack() {
    return PackOverlay{}.Load();
}

} // namespace qorn::test
