#pragma once

#include "data/DateTime.h"
#include "data/Json.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace qorn::JsonFields {

// The saved records' field tables. A record names each of its JSON keys once, with the member it
// holds and how it is kept; the same table writes the record (keys in table order) and reads it back
// (each value checked for its kind, a fault reported as JsonReadError with the key's path):
//
//     constexpr auto kFields = std::tuple{Field<DungeonClearInfo>("id", &DungeonClearInfo::id), ...};
//     void DungeonClearInfo::LoadFromJsonData(const Json& json) { ReadFields(json, *this, kFields); }
//     Json DungeonClearInfo::SaveToJsonData() const { return WriteFields(*this, kFields); }
//
// Reading leaves a field as it was when its key is absent; a list is rebuilt from new records.
enum Flags : unsigned {
    kPlain = 0,
    kOmitWhenEmpty = 1, // writing: an empty list or text is left out
    kRequired = 2,      // reading: an absent key is a fault
    kLenientDate = 4,   // reading: a text that is no date gives the minimum date-time
    kReplace = 8,       // reading: a record object is replaced by a new one rather than read into
};

template <typename R, typename T>
struct FieldOf {
    const char* key;
    T R::*member;
    unsigned flags;
};

// A field of record R held by member (of R or of a base of R).
template <typename R, typename C, typename T>
requires std::is_base_of_v<C, R>
constexpr FieldOf<R, T> Field(const char* key, T C::*member, unsigned flags = kPlain) {
    return {key, static_cast<T R::*>(member), flags};
}

// A record that reads and writes its own JSON object.
template <typename R>
concept Record = requires(R& record, const R& constRecord, const Json& json) {
    record.LoadFromJsonData(json);
    { constRecord.SaveToJsonData() } -> std::convertible_to<Json>;
};

// ---- values ------------------------------------------------------------------------------------------

inline void ReadValue(const Json& value, int32_t& field, unsigned) {
    field = JsonField::ToInt32(value);
}
// A 16-bit count out of range is held at its end rather than wrapped: damage must not make it small.
inline void ReadValue(const Json& value, uint16_t& field, unsigned) {
    field = static_cast<uint16_t>(std::clamp<int64_t>(JsonField::ToInt64(value), 0, 65535));
}
inline void ReadValue(const Json& value, bool& field, unsigned) {
    field = JsonField::ToBool(value);
}
inline void ReadValue(const Json& value, double& field, unsigned) {
    field = JsonField::ToDouble(value);
}
inline void ReadValue(const Json& value, std::string& field, unsigned) {
    field = JsonField::ToText(value);
}
template <NamedEnum E>
void ReadValue(const Json& value, E& field, unsigned) {
    field = JsonField::ToEnum<E>(value);
}
void ReadValue(const Json& value, DateTime& field, unsigned flags);

template <typename T>
void ReadArray(const Json& value, std::vector<T>& field, unsigned flags);

inline void ReadValue(const Json& value, std::vector<int32_t>& field, unsigned flags) {
    ReadArray(value, field, flags);
}
inline void ReadValue(const Json& value, std::vector<bool>& field, unsigned flags) {
    ReadArray(value, field, flags);
}

template <Record R>
void ReadRecord(const Json& value, R& record) {
    if (!value.is_object()) {
        JsonField::ThrowExpected("an object", value);
    }
    record.LoadFromJsonData(value);
}

template <Record R>
void ReadValue(const Json& value, std::shared_ptr<R>& field, unsigned flags) {
    if (!field || (flags & kReplace)) {
        auto fresh = std::make_shared<R>();
        ReadRecord(value, *fresh);
        field = std::move(fresh);
        return;
    }
    ReadRecord(value, *field);
}
template <Record R>
void ReadValue(const Json& value, std::vector<std::shared_ptr<R>>& field, unsigned flags) {
    ReadArray(value, field, flags);
}
template <Record R>
void ReadValue(const Json& value, std::shared_ptr<std::vector<std::shared_ptr<R>>>& field, unsigned flags) {
    if (!field) {
        field = std::make_shared<std::vector<std::shared_ptr<R>>>();
    }
    ReadArray(value, *field, flags);
}

template <typename T>
void ReadArray(const Json& value, std::vector<T>& field, unsigned flags) {
    if (!value.is_array()) {
        JsonField::ThrowExpected("an array", value);
    }
    std::vector<T> read;
    read.reserve(value.size());
    std::size_t index = 0;
    try {
        for (const Json& element : value) {
            if constexpr (std::is_same_v<T, bool>) {
                read.push_back(JsonField::ToBool(element));
            } else {
                T item{};
                ReadValue(element, item, flags);
                read.push_back(std::move(item));
            }
            ++index;
        }
    } catch (const JsonReadError& error) {
        throw error.Within("[" + std::to_string(index) + "]");
    }
    field = std::move(read);
}

inline Json WriteValue(int32_t value) {
    return value;
}
inline Json WriteValue(uint16_t value) {
    return value;
}
inline Json WriteValue(bool value) {
    return value;
}
inline Json WriteValue(double value) {
    return value;
}
inline Json WriteValue(const std::string& value) {
    return value;
}
template <NamedEnum E>
Json WriteValue(E value) {
    return EnumToString(value);
}
inline Json WriteValue(DateTime value) {
    return FormatDateTime(value);
}
inline Json WriteValue(const std::vector<int32_t>& value) {
    return value;
}
inline Json WriteValue(const std::vector<bool>& value) {
    Json array = Json::array();
    for (bool item : value) {
        array.push_back(item);
    }
    return array;
}
template <Record R>
Json WriteValue(const std::shared_ptr<R>& value) {
    return value ? value->SaveToJsonData() : R{}.SaveToJsonData();
}
template <Record R>
Json WriteValue(const std::vector<std::shared_ptr<R>>& value) {
    Json array = Json::array();
    for (const auto& record : value) {
        if (record) {
            array.push_back(record->SaveToJsonData());
        }
    }
    return array;
}
template <Record R>
Json WriteValue(const std::shared_ptr<std::vector<std::shared_ptr<R>>>& value) {
    return value ? WriteValue(*value) : Json::array();
}

template <typename T>
bool IsEmpty(const T& value) {
    if constexpr (requires { value.empty(); }) {
        return value.empty();
    } else if constexpr (requires { value->empty(); }) {
        return !value || value->empty();
    } else {
        return false;
    }
}

// ---- records -----------------------------------------------------------------------------------------

template <typename R, typename T>
void ReadField(const Json& object, R& record, const FieldOf<R, T>& field) {
    auto it = object.find(field.key);
    if (it == object.end()) {
        if (field.flags & kRequired) {
            throw JsonReadError({}, field.key, "a value: the key is required");
        }
        return;
    }
    try {
        ReadValue(*it, record.*field.member, field.flags);
    } catch (const JsonReadError& error) {
        throw error.Within(field.key);
    }
}

// Reads the table's keys of `object` into `record`. A null value reads as nothing; any other value
// that is no object is a fault.
template <typename R, typename... Fields>
void ReadFields(const Json& object, R& record, const std::tuple<Fields...>& fields) {
    if (object.is_null()) {
        return;
    }
    if (!object.is_object()) {
        JsonField::ThrowExpected("an object", object);
    }
    std::apply([&](const auto&... field) { (ReadField(object, record, field), ...); }, fields);
}

template <typename R, typename T>
void WriteField(Json& object, const R& record, const FieldOf<R, T>& field) {
    const T& value = record.*field.member;
    if ((field.flags & kOmitWhenEmpty) && IsEmpty(value)) {
        return;
    }
    object[field.key] = WriteValue(value);
}

// Adds the table's keys of `record` to `object`, in table order.
template <typename R, typename... Fields>
void WriteFieldsInto(Json& object, const R& record, const std::tuple<Fields...>& fields) {
    std::apply([&](const auto&... field) { (WriteField(object, record, field), ...); }, fields);
}

template <typename R, typename... Fields>
Json WriteFields(const R& record, const std::tuple<Fields...>& fields) {
    Json object = Json::object();
    // Sized once: a saved account writes thousands of these.
    object.get_ref<Json::object_t&>().reserve(sizeof...(Fields));
    WriteFieldsInto(object, record, fields);
    return object;
}

} // namespace qorn::JsonFields
