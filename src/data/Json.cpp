#include "data/Json.h"

#include <limits>

namespace qorn::JsonField {
namespace {

const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void ThrowKind(std::string_view key, const char* expected, const Json& value) {
    throw JsonReadError("\"" + std::string(key) + "\" should be " + expected + ", not " + value.type_name());
}

} // namespace

void ReadInt(const Json& object, std::string_view key, int64_t& field) {
    const Json* value = Member(object, key);
    if (!value) {
        return;
    }
    if (value->is_number_unsigned()) {
        uint64_t number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw JsonReadError("\"" + std::string(key) + "\" is out of range");
        }
        field = static_cast<int64_t>(number);
        return;
    }
    if (!value->is_number_integer()) {
        ThrowKind(key, "an integer", *value);
    }
    field = value->get<int64_t>();
}

void ReadInt(const Json& object, std::string_view key, int32_t& field) {
    int64_t wide = field;
    ReadInt(object, key, wide);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        throw JsonReadError("\"" + std::string(key) + "\" is out of range");
    }
    field = static_cast<int32_t>(wide);
}

void ReadBool(const Json& object, std::string_view key, bool& field) {
    const Json* value = Member(object, key);
    if (!value) {
        return;
    }
    if (!value->is_boolean()) {
        ThrowKind(key, "a boolean", *value);
    }
    field = value->get<bool>();
}

void ReadString(const Json& object, std::string_view key, std::string& field) {
    const Json* value = Member(object, key);
    if (!value) {
        return;
    }
    if (!value->is_string()) {
        ThrowKind(key, "a text", *value);
    }
    field = value->get<std::string>();
}

void ReadDouble(const Json& object, std::string_view key, double& field) {
    const Json* value = Member(object, key);
    if (!value) {
        return;
    }
    if (!value->is_number()) {
        ThrowKind(key, "a number", *value);
    }
    field = value->get<double>();
}

void ThrowBadName(std::string_view key, std::string_view name) {
    throw JsonReadError("\"" + std::string(key) + "\": \"" + std::string(name) +
                        "\" is no member of its enumeration");
}

} // namespace qorn::JsonField
