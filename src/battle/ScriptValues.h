#pragma once

#include "battle/ScriptParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn::Battle {

// The named numbers and strings scripts keep on an actor, either side. Few keys per actor, so a linear
// walk; numbers by interned key so the step looks them up without building a string. A missing number
// reads 0, a missing string "".
class ScriptValues {
public:
    void SetNumber(InternedName key, double value) {
        for (auto& entry : numberTable) {
            if (entry.first == key.id()) {
                entry.second = value;
                return;
            }
        }
        numberTable.emplace_back(key.id(), value);
    }

    double GetNumber(std::string_view key) const {
        std::optional<InternedName> name = InternedName::Find(key);
        return name ? GetNumber(*name) : 0.0;
    }

    double GetNumber(InternedName key) const {
        for (const auto& entry : numberTable) {
            if (entry.first == key.id())
                return entry.second;
        }
        return 0.0;
    }

    void SetString(std::string_view key, std::string_view value) {
        for (auto& entry : stringTable) {
            if (entry.first == key) {
                entry.second.assign(value);
                return;
            }
        }
        stringTable.emplace_back(std::string(key), std::string(value));
    }

    std::string_view GetString(std::string_view key) const {
        for (const auto& entry : stringTable) {
            if (entry.first == key)
                return entry.second;
        }
        return {};
    }

private:
    std::vector<std::pair<std::uint32_t, double>> numberTable; // by interned key
    std::vector<std::pair<std::string, std::string>> stringTable;
};

} // namespace qorn::Battle
