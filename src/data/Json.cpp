/*
 * Parses saved JSON and converts single values to C++ types, checking each value's kind. The
 * converters see only a value, so their JsonReadError names no key; ReadWith catches it and adds
 * the key, and outer readers can call Within again, building the path from the inside out. A field
 * is assigned only once its conversion has succeeded, so a failed read leaves it unchanged.
 */
#include "data/Json.h"

#include "engine/base/PlainJson.h"

#include <limits>
#include <optional>

namespace qorn {

namespace {

std::string Describe(const std::string& section, const std::string& key, const std::string& expected) {
    std::string where = section.empty() ? "the top level" : "\"" + section + "\"";
    return "saved data at " + where + ", key \"" + key + "\": expected " + expected;
}

// "a" + "b" is "a.b"; an array index joins without a dot: "a" + "[2]" is "a[2]".
std::string Join(std::string_view outer, const std::string& inner) {
    if (inner.empty()) {
        return std::string(outer);
    }
    return std::string(outer) + (inner.front() == '[' ? "" : ".") + inner;
}

} // namespace

Json ParseJson(std::string_view text) {
    if (std::optional<Json> plain = engine::ReadPlainJson<Json>(text))
        return std::move(*plain);
    return Json::parse(text);
}

JsonReadError::JsonReadError(std::string section, std::string key, std::string expected)
    : std::runtime_error(Describe(section, key, expected))
    , section_(std::move(section))
    , key_(std::move(key))
    , expected_(std::move(expected)) {}

JsonReadError JsonReadError::Within(std::string_view outer) const {
    // The first call names the faulty value, later ones extend the section in front. For a bad
    // "level" in element 2 of "list", Within("level") sets the key, Within("[2]") makes the
    // section "[2]", and Within("list") makes it "list[2]".
    if (key_.empty()) {
        return JsonReadError(section_, std::string(outer), expected_);
    }
    return JsonReadError(Join(outer, section_), key_, expected_);
}

namespace JsonField {

namespace {

const Json* Member(const Json& object, std::string_view key) {
    // A value that is no object counts as lacking the key, so the field readers leave their field
    // alone rather than throw.
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <typename T, typename Convert>
void ReadWith(const Json& object, std::string_view key, T& field, Convert convert) {
    const Json* value = Member(object, key);
    if (!value) {
        return;
    }
    try {
        field = convert(*value);
    } catch (const JsonReadError& error) {
        throw error.Within(key);
    }
}

} // namespace

void ThrowExpected(std::string expected, const Json& value) {
    throw JsonReadError({}, {}, std::move(expected) + ", not " + value.type_name());
}

int64_t ToInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        // The parser stores non-negative integers as unsigned, so the range is checked before the
        // cast: 9223372036854775808 is one too large and would turn negative.
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw JsonReadError({}, {}, "a 64-bit integer, not a larger one");
        }
        return static_cast<int64_t>(number);
    }
    // A float is refused even when it is whole, such as 3.0.
    if (!value.is_number_integer()) {
        ThrowExpected("an integer", value);
    }
    return value.get<int64_t>();
}

int32_t ToInt32(const Json& value) {
    int64_t wide = ToInt64(value);
    // Compared before narrowing, so 2147483648 throws instead of wrapping to -2147483648.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        throw JsonReadError({}, {}, "a 32-bit integer, not " + std::to_string(wide));
    }
    return static_cast<int32_t>(wide);
}

bool ToBool(const Json& value) {
    if (!value.is_boolean()) {
        ThrowExpected("a boolean", value);
    }
    return value.get<bool>();
}

// The reference points into value and must not outlive it.
const std::string& ToText(const Json& value) {
    if (!value.is_string()) {
        ThrowExpected("a text", value);
    }
    return value.get_ref<const std::string&>();
}

double ToDouble(const Json& value) {
    // Integers pass too: 3 reads as 3.0.
    if (!value.is_number()) {
        ThrowExpected("a number", value);
    }
    return value.get<double>();
}

void ReadInt(const Json& object, std::string_view key, int64_t& field) {
    ReadWith(object, key, field, ToInt64);
}

void ReadInt(const Json& object, std::string_view key, int32_t& field) {
    ReadWith(object, key, field, ToInt32);
}

void ReadBool(const Json& object, std::string_view key, bool& field) {
    ReadWith(object, key, field, ToBool);
}

void ReadString(const Json& object, std::string_view key, std::string& field) {
    ReadWith(object, key, field, [](const Json& value) { return ToText(value); });
}

void ReadDouble(const Json& object, std::string_view key, double& field) {
    ReadWith(object, key, field, ToDouble);
}

} // namespace JsonField

} // namespace qorn
