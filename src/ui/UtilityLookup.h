#pragma once

// Lookups shared by the Utility groups; not for other callers.
#include "data/EnumNames.h"
#include "engine/text/Localization.h"

#include <string>
#include <string_view>

namespace qorn::UtilityLookup {

// The localisation table's text for the key.
inline std::string Text(std::string_view key) {
    return std::string(engine::Localization::Main().Get(key));
}

// The key's text used as a format with the values.
template <class... Args>
std::string TextFormat(std::string_view key, const Args&... args) {
    return engine::Localization::Main().Format(key, args...);
}

// An enumeration's name as it enters keys: lower-cased whole, no separator (OnehandSword is
// "onehandsword").
template <class E>
std::string LowerName(E value) {
    std::string name = EnumToString(value);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

} // namespace qorn::UtilityLookup
