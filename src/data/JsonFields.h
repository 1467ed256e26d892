#pragma once

#include "data/DateTime.h"
#include "data/Json.h"
#include "engine/base/PlainJson.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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
// and, straight from and to the text of a document (see below), by the same table:
//
//     void DungeonClearInfo::ReadJson(TextReader& in) { ReadFieldsText(in, *this, kFields); }
//     void DungeonClearInfo::WriteJson(TextWriter& out) const { WriteFieldsText(out, *this, kFields); }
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
    std::string_view key;
    T R::*member;
    unsigned flags;
};

// A field of record R held by member (of R or of a base of R).
template <typename R, typename C, typename T>
requires std::is_base_of_v<C, R>
constexpr FieldOf<R, T> Field(std::string_view key, T C::*member, unsigned flags = kPlain) {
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
            throw JsonReadError({}, std::string(field.key), "a value: the key is required");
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

// ---- straight from and to text ----------------------------------------------------------------------
//
// The same tables read a record straight from the text of a document and write it straight to text, with
// no document tree between (a saved account holds thousands of records). The text is written byte for
// byte as WritePlainJson writes the tree. Reading takes plain JSON (engine/base/PlainJson.h) and values of
// the kinds the table expects; any other value is read as a tree of its own by the tree reader above, so
// it reads, or fails, as it does there (a text that is not plain is read by the library alone). A fault
// (JsonReadError) or anything the text reader does not take (a key or a number the library must read, a
// repeated key, a required key absent: NotPlainText) ends the text read, and the caller reads the
// document again by the tree: it is then accepted, or refused with the same fault at the same path,
// exactly as by the tree alone.

// Thrown by a text read that leaves the document to the tree reader.
struct NotPlainText {};

class TextReader {
public:
    explicit TextReader(std::string_view text)
        : cursor(text) {}

    [[noreturn]] static void LeaveToTree() { throw NotPlainText{}; }

    // The value at the cursor as a tree of its own.
    Json Value() {
        const char* mark = cursor.Mark();
        if (std::optional<Json> value = engine::PlainJsonReader<Json>(cursor).ReadValue()) {
            return std::move(*value);
        }
        // A text with escapes or beyond ASCII (a name in another script) is the library's to read, alone:
        // it reads as it does within the document.
        cursor.Restore(mark);
        std::string_view token;
        if (cursor.QuotedToken(token)) {
            Json text = Json::parse(token, nullptr, false);
            if (text.is_string()) {
                return text;
            }
        }
        LeaveToTree();
    }

    engine::PlainJsonCursor cursor;
};

class TextWriter : public engine::PlainJsonWriter<Json> {
public:
    using PlainJsonWriter::PlainJsonWriter;
};

// A record that reads and writes its own object straight from and to text as well.
template <typename R>
concept TextRecord = Record<R> && requires(R& record, const R& constRecord, TextReader& in, TextWriter& out) {
    record.ReadJson(in);
    constRecord.WriteJson(out);
};

// Reads `field` by `quick` when it takes the value at the cursor, else by the tree reader.
template <typename T, typename Quick>
void ReadQuickly(TextReader& in, T& field, unsigned flags, Quick quick) {
    const char* mark = in.cursor.Mark();
    if (!quick()) {
        in.cursor.Restore(mark);
        ReadValue(in.Value(), field, flags);
    }
}

template <std::integral T>
void ReadText(TextReader& in, T& field, unsigned flags) {
    ReadQuickly(in, field, flags, [&] {
        int64_t number = 0;
        if (!in.cursor.Integer(number)) {
            return false;
        }
        if constexpr (std::is_same_v<T, uint16_t>) {
            field = static_cast<uint16_t>(std::clamp<int64_t>(number, 0, 65535)); // as ReadValue holds it
        } else {
            static_assert(std::is_same_v<T, int32_t>);
            if (number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max()) {
                return false;
            }
            field = static_cast<int32_t>(number);
        }
        return true;
    });
}
inline void ReadText(TextReader& in, bool& field, unsigned flags) {
    ReadQuickly(in, field, flags, [&] {
        const bool value = in.cursor.Peek() == 't';
        if (!in.cursor.Literal(value ? "true" : "false")) {
            return false;
        }
        field = value;
        return true;
    });
}
inline void ReadText(TextReader& in, double& field, unsigned flags) {
    ReadQuickly(in, field, flags, [&] {
        engine::PlainNumber number;
        if (!in.cursor.Number(number)) {
            return false;
        }
        field = number.kind == engine::PlainNumber::Kind::Fraction ? number.fraction
                : number.kind == engine::PlainNumber::Kind::Signed ? static_cast<double>(number.negative)
                                                                   : static_cast<double>(number.whole);
        return true;
    });
}
inline void ReadText(TextReader& in, std::string& field, unsigned flags) {
    ReadQuickly(in, field, flags, [&] {
        std::string_view text;
        if (!in.cursor.Text(text)) {
            return false;
        }
        field.assign(text);
        return true;
    });
}
template <NamedEnum E>
void ReadText(TextReader& in, E& field, unsigned flags) {
    ReadQuickly(in, field, flags, [&] {
        std::string_view text;
        std::optional<E> value = in.cursor.Text(text) ? EnumFromName<E>(text) : std::nullopt;
        if (value) {
            field = *value;
        }
        return value.has_value();
    });
}
inline void ReadText(TextReader& in, DateTime& field, unsigned flags) {
    ReadQuickly(in, field, flags, [&] {
        std::string_view text;
        if (!in.cursor.Text(text)) {
            return false;
        }
        if (std::optional<DateTime> time = ParseDateTime(text)) {
            field = *time;
        } else if (flags & kLenientDate) {
            field = kMinDateTime;
        } else {
            return false;
        }
        return true;
    });
}

template <typename R>
void ReadRecordText(TextReader& in, R& record) {
    if constexpr (TextRecord<R>) {
        record.ReadJson(in);
    } else {
        ReadRecord(in.Value(), record);
    }
}

template <Record R>
void ReadText(TextReader& in, std::shared_ptr<R>& field, unsigned flags) {
    if (in.cursor.Peek() != '{') {
        ReadValue(in.Value(), field, flags);
    } else if (!field || (flags & kReplace)) {
        auto fresh = std::make_shared<R>();
        ReadRecordText(in, *fresh);
        field = std::move(fresh);
    } else {
        ReadRecordText(in, *field);
    }
}

template <typename T>
void ReadText(TextReader& in, std::vector<T>& field, unsigned flags) {
    if (in.cursor.Peek() != '[') {
        ReadValue(in.Value(), field, flags);
        return;
    }
    std::vector<T> read;
    const bool whole = in.cursor.Elements([&] {
        T item{};
        ReadText(in, item, flags);
        read.push_back(std::move(item));
        return true;
    });
    if (!whole) {
        in.LeaveToTree();
    }
    field = std::move(read);
}

template <Record R>
void ReadText(TextReader& in, std::shared_ptr<std::vector<std::shared_ptr<R>>>& field, unsigned flags) {
    if (!field) {
        field = std::make_shared<std::vector<std::shared_ptr<R>>>();
    }
    ReadText(in, *field, flags);
}

// Reads the value of member `key` into `record` when the table has that key, and answers whether it has.
// A key met twice is left to the tree reader (it takes the last value).
template <typename R, typename... Fields, std::size_t... I>
bool ReadMemberText(TextReader& in, std::string_view key, R& record, const std::tuple<Fields...>& fields,
                    uint64_t& seen, std::index_sequence<I...>) {
    static_assert(sizeof...(Fields) <= 64);
    const auto read = [&](const auto& field, uint64_t bit) {
        if (key != field.key) {
            return false;
        }
        if (seen & bit) {
            in.LeaveToTree();
        }
        seen |= bit;
        ReadText(in, record.*field.member, field.flags);
        return true;
    };
    return (read(std::get<I>(fields), uint64_t{1} << I) || ...);
}
template <typename R, typename... Fields>
bool ReadMemberText(TextReader& in, std::string_view key, R& record, const std::tuple<Fields...>& fields,
                    uint64_t& seen) {
    return ReadMemberText(in, key, record, fields, seen, std::index_sequence_for<Fields...>{});
}

// Whether every required key of the table was read.
template <typename... Fields, std::size_t... I>
bool HasRequired(const std::tuple<Fields...>& fields, uint64_t seen, std::index_sequence<I...>) {
    return (((std::get<I>(fields).flags & kRequired) == 0 || (seen & (uint64_t{1} << I)) != 0) && ...);
}
template <typename... Fields>
bool HasRequired(const std::tuple<Fields...>& fields, uint64_t seen) {
    return HasRequired(fields, seen, std::index_sequence_for<Fields...>{});
}

// Reads the members of the object at the cursor, `member(key)` answering whether it read the value of
// `key`; a value nobody reads is passed over.
template <typename Member>
void ReadMembersText(TextReader& in, Member member) {
    const bool whole =
        in.cursor.Members([&](std::string_view key) { return member(key) || in.cursor.Skip(); });
    if (!whole) {
        in.LeaveToTree();
    }
}

// ReadFields straight from the text at the cursor.
template <typename R, typename... Fields>
void ReadFieldsText(TextReader& in, R& record, const std::tuple<Fields...>& fields) {
    if (in.cursor.Peek() != '{') {
        ReadFields(in.Value(), record, fields);
        return;
    }
    uint64_t seen = 0;
    ReadMembersText(in, [&](std::string_view key) { return ReadMemberText(in, key, record, fields, seen); });
    if (!HasRequired(fields, seen)) {
        in.LeaveToTree();
    }
}

template <std::integral T>
void WriteText(TextWriter& out, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else {
        out.Integer(value);
    }
}
inline void WriteText(TextWriter& out, double value) {
    out.Value(Json(value));
}
inline void WriteText(TextWriter& out, const std::string& value) {
    out.Text(value);
}
template <NamedEnum E>
void WriteText(TextWriter& out, E value) {
    const std::string_view name = EnumName(value);
    if (name.empty()) {
        out.Text(EnumToString(value));
    } else {
        out.Text(name);
    }
}
inline void WriteText(TextWriter& out, DateTime value) {
    out.Text(FormatDateTime(value));
}
inline void WriteText(TextWriter& out, const std::vector<bool>& value) {
    out.BeginArray();
    for (bool item : value) {
        out.Bool(item);
    }
    out.EndArray();
}

template <typename R>
void WriteRecordText(TextWriter& out, const R& record) {
    if constexpr (TextRecord<R>) {
        record.WriteJson(out);
    } else {
        out.Value(record.SaveToJsonData());
    }
}
template <Record R>
void WriteText(TextWriter& out, const std::shared_ptr<R>& value) {
    WriteRecordText(out, value ? *value : R{});
}
template <typename T>
void WriteText(TextWriter& out, const std::vector<T>& value) {
    out.BeginArray();
    for (const T& item : value) {
        if constexpr (requires { item.get(); }) {
            if (!item) {
                continue; // as WriteValue: a list leaves out the records it does not hold
            }
        }
        WriteText(out, item);
    }
    out.EndArray();
}
template <Record R>
void WriteText(TextWriter& out, const std::shared_ptr<std::vector<std::shared_ptr<R>>>& value) {
    if (value) {
        WriteText(out, *value);
    } else {
        out.BeginArray();
        out.EndArray();
    }
}

// Writes the table's members of `record` after the members already written.
template <typename R, typename... Fields>
void WriteMembersText(TextWriter& out, const R& record, const std::tuple<Fields...>& fields) {
    std::apply(
        [&](const auto&... field) {
            const auto write = [&](const auto& one) {
                const auto& value = record.*one.member;
                if ((one.flags & kOmitWhenEmpty) && IsEmpty(value)) {
                    return;
                }
                out.Key(one.key);
                WriteText(out, value);
            };
            (write(field), ...);
        },
        fields);
}

// WriteFields straight to text.
template <typename R, typename... Fields>
void WriteFieldsText(TextWriter& out, const R& record, const std::tuple<Fields...>& fields) {
    out.BeginObject();
    WriteMembersText(out, record, fields);
    out.EndObject();
}

} // namespace qorn::JsonFields
