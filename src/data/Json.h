#pragma once

#include "data/DateTime.h"
#include "data/EnumNames.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qorn {

// Saved data keeps its keys in the order they are written.
using Json = nlohmann::ordered_json;

// Json::parse(text) with the same result and the same errors; the plain JSON the game writes itself
// (a saved account: thousands of small objects) is read in a fraction of the time.
Json ParseJson(std::string_view text);

// A saved record that cannot be read, in one form everywhere: where (the section, as the path of keys
// from the document's top, "itemInventory.weaponList[2]"; empty for the top level), which key, and what
// the key should have held.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(std::string section, std::string key, std::string expected);

    const std::string& section() const { return section_; }
    const std::string& key() const { return key_; }
    const std::string& expected() const { return expected_; }

    // The same fault seen from the object that holds this one under `outer` (a key, or "[i]" for an
    // array element): a fault without a key takes `outer` as its key, any other one is moved into it.
    JsonReadError Within(std::string_view outer) const;

private:
    std::string section_;
    std::string key_;
    std::string expected_;
};

namespace JsonFields {
// A record's JSON object read straight from the text of a document and written straight to text (see
// JsonFields.h).
class TextReader;
class TextWriter;
} // namespace JsonFields

namespace JsonField {

// Each reader leaves the field as it was when the object lacks the key, and throws JsonReadError when
// the key holds the wrong kind of value.
void ReadInt(const Json& object, std::string_view key, int32_t& field);
void ReadInt(const Json& object, std::string_view key, int64_t& field);
void ReadBool(const Json& object, std::string_view key, bool& field);
void ReadString(const Json& object, std::string_view key, std::string& field);
void ReadDouble(const Json& object, std::string_view key, double& field);

// The kind-checked value readers the field readers and the record field tables share: each throws
// JsonReadError (without a key) when the value is not what it should be.
int64_t ToInt64(const Json& value);
int32_t ToInt32(const Json& value);
bool ToBool(const Json& value);
const std::string& ToText(const Json& value);
double ToDouble(const Json& value);
[[noreturn]] void ThrowExpected(std::string expected, const Json& value);

template <NamedEnum E>
E ToEnum(const Json& value) {
    const std::string& name = ToText(value);
    std::optional<E> found = EnumFromName<E>(name);
    if (!found) {
        throw JsonReadError({}, {}, "a " + std::string(EnumTypeName<E>()) + " name, not \"" + name + "\"");
    }
    return *found;
}

// An enumeration stored by its name.
template <NamedEnum E>
void ReadEnum(const Json& object, std::string_view key, E& field) {
    if (!object.is_object()) {
        return;
    }
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    try {
        field = ToEnum<E>(*it);
    } catch (const JsonReadError& error) {
        throw error.Within(key);
    }
}

template <NamedEnum E>
std::string WriteEnum(E value) {
    return EnumToString(value);
}

} // namespace JsonField

} // namespace qorn
