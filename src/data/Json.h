#pragma once

#include "data/EnumNames.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qorn {

// Saved data keeps its keys in the order they are written.
using Json = nlohmann::ordered_json;

// A saved record that cannot be read: a key of the wrong kind or an unknown enumeration name.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonField {

// Each reader leaves the field as it was when the object lacks the key, and throws JsonReadError when
// the key holds the wrong kind of value.
void ReadInt(const Json& object, std::string_view key, int32_t& field);
void ReadInt(const Json& object, std::string_view key, int64_t& field);
void ReadBool(const Json& object, std::string_view key, bool& field);
void ReadString(const Json& object, std::string_view key, std::string& field);
void ReadDouble(const Json& object, std::string_view key, double& field);

[[noreturn]] void ThrowBadName(std::string_view key, std::string_view name);

// An enumeration stored by its name.
template <NamedEnum E>
void ReadEnum(const Json& object, std::string_view key, E& field) {
    std::string name;
    bool found = object.contains(key);
    if (!found) {
        return;
    }
    ReadString(object, key, name);
    std::optional<E> value = EnumFromName<E>(name);
    if (!value) {
        ThrowBadName(key, name);
    }
    field = *value;
}

template <NamedEnum E>
std::string WriteEnum(E value) {
    return EnumToString(value);
}

} // namespace JsonField

} // namespace qorn
