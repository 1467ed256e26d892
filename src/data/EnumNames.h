#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qorn {

// Name tables of the enumerations that design tables and saved data spell out by name.
// Each enumeration specialises EnumNames<E> with a static `entries` array of (name, value) pairs;
// the order of the array is the declaration order.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

template <typename E>
using EnumEntry = std::pair<std::string_view, E>;

// The value whose name equals `text` exactly (letter case counts, no trimming, no numbers).
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view text) {
    for (const auto& [name, value] : EnumNames<E>::entries) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

// The declared name of a value; empty when the value has none (an unnamed number or a combination).
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [name, entry] : EnumNames<E>::entries) {
        if (entry == value) {
            return name;
        }
    }
    return {};
}

// The name of a value, or its number as text when it has no name.
template <NamedEnum E>
std::string EnumToString(E value) {
    std::string_view name = EnumName(value);
    if (!name.empty()) {
        return std::string(name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The enumeration's own name ("WeaponType"), for messages.
template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
    if constexpr (requires { EnumNames<E>::typeName; }) {
        return EnumNames<E>::typeName;
    } else {
        return "enumeration";
    }
}

template <NamedEnum E>
constexpr bool EnumHasMember(std::string_view text) {
    return EnumFromName<E>(text).has_value();
}

} // namespace qorn
