#pragma once

// A quick reader for the plain JSON the game writes itself (saved accounts, the preference store): texts
// of printable ASCII without escapes, numbers, true, false, null, objects and arrays. It answers the
// document the JSON library's parser gives for the same text, or nothing as soon as the text holds
// anything else (an escape, a byte outside printable ASCII, a number past a double, an error), for that
// parser to read: so whatever it accepts reads exactly as before, and every error is still the library's.
// Each object and array is made at its full size once its members are read; a repeated key keeps its
// first place and takes the last value, as the library's parser does.
//
// The same plain JSON can be walked a token at a time (PlainJsonCursor), by a caller that reads a
// document straight into its own records, and written a token at a time (PlainJsonWriter).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// The end of the run of text bytes from `at` that a plain text holds as they stand: printable ASCII other
// than the quote and the backslash. Eight bytes are tested at once (a saved account's enciphered text is
// a run of some 120 KB); a word that may hold another byte is walked one byte at a time.
inline const char* PlainTextRun(const char* at, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const auto anyZero = [](std::uint64_t word) {
        return (word - kOnes) & ~word & kHigh;
    };
    while (end - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHigh; // a byte under 0x20
        const std::uint64_t above = ((word + kOnes) | word) & kHigh;       // a byte over 0x7E
        if ((below | above | anyZero(word ^ (kOnes * 0x22)) | anyZero(word ^ (kOnes * 0x5C))) != 0)
            break;
        at += 8;
    }
    while (at != end && *at >= 0x20 && *at <= 0x7E && *at != '"' && *at != '\\')
        ++at;
    return at;
}

// A number as the library keeps it: an integer at or above zero unsigned, below zero signed (within 64
// bits), one with a fraction or an exponent a double (finite, and not so small it rounds away).
struct PlainNumber {
    enum class Kind { Unsigned, Signed, Fraction };
    Kind kind = Kind::Unsigned;
    std::uint64_t whole = 0;   // Unsigned
    std::int64_t negative = 0; // Signed
    double fraction = 0;       // Fraction
};

// Walks plain JSON a token at a time. Each reading call takes its token and answers true, or answers
// false when the text holds no plain token of that kind there (the position is then unspecified:
// Mark and Restore go back).
class PlainJsonCursor {
public:
    explicit PlainJsonCursor(std::string_view text)
        : at_(text.data())
        , end_(text.data() + text.size()) {}

    // The next byte past white space ('\0' at the end), not taken.
    char Peek() {
        SkipSpace();
        return at_ == end_ ? '\0' : *at_;
    }

    // Takes `c` when it is the next byte past white space.
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++at_;
        return true;
    }

    // Nothing but white space is left.
    bool AtEnd() { return Peek() == '\0' && at_ == end_; }

    const char* Mark() const { return at_; }
    void Restore(const char* mark) { at_ = mark; }

    bool Literal(std::string_view word) {
        SkipSpace();
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // A text: its contents between the quotes, printable ASCII other than the backslash.
    bool Text(std::string_view& out) {
        if (!Take('"'))
            return false;
        const char* start = at_;
        at_ = PlainTextRun(at_, end_);
        if (at_ == end_ || *at_ != '"')
            return false;
        out = std::string_view(start, static_cast<std::size_t>(at_ - start));
        ++at_;
        return true;
    }

    // A text of any kind, quotes and all, unchecked: from its opening quote to the first quote after it
    // that no backslash escapes.
    bool QuotedToken(std::string_view& out) {
        SkipSpace();
        const char* start = at_;
        if (at_ == end_ || *at_ != '"')
            return false;
        for (++at_; at_ != end_ && *at_ != '"'; ++at_) {
            if (*at_ == '\\' && ++at_ == end_)
                return false;
        }
        if (at_ == end_)
            return false;
        ++at_;
        out = std::string_view(start, static_cast<std::size_t>(at_ - start));
        return true;
    }

    bool Number(PlainNumber& out) {
        SkipSpace();
        const char* start = at_;
        if (at_ != end_ && *at_ == '-')
            ++at_;
        const char* digits = at_;
        while (at_ != end_ && IsDigit(*at_))
            ++at_;
        if (at_ == digits || (*digits == '0' && at_ - digits > 1))
            return false;
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            const char* fraction = ++at_;
            while (at_ != end_ && IsDigit(*at_))
                ++at_;
            if (at_ == fraction)
                return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-'))
                ++at_;
            const char* exponent = at_;
            while (at_ != end_ && IsDigit(*at_))
                ++at_;
            if (at_ == exponent)
                return false;
        }
        if (!whole) {
            out.kind = PlainNumber::Kind::Fraction;
            return Convert(start, out.fraction);
        }
        if (*start == '-') {
            out.kind = PlainNumber::Kind::Signed;
            return Convert(start, out.negative);
        }
        out.kind = PlainNumber::Kind::Unsigned;
        return Convert(start, out.whole);
    }

    // A whole number within 64 bits, signed.
    bool Integer(std::int64_t& out) {
        PlainNumber number;
        if (!Number(number))
            return false;
        if (number.kind == PlainNumber::Kind::Signed)
            out = number.negative;
        else if (number.kind == PlainNumber::Kind::Unsigned &&
                 number.whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            out = static_cast<std::int64_t>(number.whole);
        else
            return false;
        return true;
    }

    // The members of an object (`member` reads each value, its key given) or the elements of an array
    // (`element` reads each), up to the closing bracket. Either answers false to stop.
    template <typename Member>
    bool Members(Member member) {
        return List('{', '}', [&] {
            std::string_view key;
            return Text(key) && Take(':') && member(key);
        });
    }
    template <typename Element>
    bool Elements(Element element) {
        return List('[', ']', element);
    }

    // Passes over one plain value of any kind.
    bool Skip() {
        if (++depth_ > kMaxDepth) {
            --depth_;
            return false;
        }
        bool passed = false;
        std::string_view text;
        PlainNumber number;
        switch (Peek()) {
        case '{':
            passed = Members([&](std::string_view) { return Skip(); });
            break;
        case '[':
            passed = Elements([&] { return Skip(); });
            break;
        case '"':
            passed = Text(text);
            break;
        case 't':
            passed = Literal("true");
            break;
        case 'f':
            passed = Literal("false");
            break;
        case 'n':
            passed = Literal("null");
            break;
        default:
            passed = Number(number);
            break;
        }
        --depth_;
        return passed;
    }

    // Deeper documents are left to the library's parser, which keeps no call stack per level.
    static constexpr int kMaxDepth = 256;

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    template <typename T>
    bool Convert(const char* start, T& value) {
        const auto [end, error] = std::from_chars(start, at_, value);
        return error == std::errc() && end == at_;
    }

    template <typename Item>
    bool List(char open, char close, Item item) {
        if (!Take(open))
            return false;
        if (Take(close))
            return true;
        for (;;) {
            if (!item())
                return false;
            if (Take(','))
                continue;
            return Take(close);
        }
    }

    const char* at_;
    const char* end_;
    int depth_ = 0;
};

template <typename Json>
class PlainJsonReader {
public:
    explicit PlainJsonReader(PlainJsonCursor& cursor)
        : cursor_(cursor) {}

    // The whole text: one value and nothing after it.
    std::optional<Json> Read() {
        std::optional<Json> value = ReadValue();
        if (!value || !cursor_.AtEnd())
            return std::nullopt;
        return value;
    }

    // The value at the cursor; the cursor stays after it.
    std::optional<Json> ReadValue() {
        if (!Value() || values_.size() != 1)
            return std::nullopt;
        std::optional<Json> value = std::move(values_.back());
        values_.clear();
        return value;
    }

private:
    bool Value() {
        if (++depth_ > PlainJsonCursor::kMaxDepth) {
            --depth_;
            return false;
        }
        bool read = false;
        switch (cursor_.Peek()) {
        case '{':
            read = Object();
            break;
        case '[':
            read = Array();
            break;
        case '"': {
            std::string_view text;
            read = cursor_.Text(text);
            if (read)
                values_.emplace_back(std::string(text));
            break;
        }
        case 't':
            read = cursor_.Literal("true");
            if (read)
                values_.emplace_back(true);
            break;
        case 'f':
            read = cursor_.Literal("false");
            if (read)
                values_.emplace_back(false);
            break;
        case 'n':
            read = cursor_.Literal("null");
            if (read)
                values_.emplace_back(nullptr);
            break;
        default: {
            PlainNumber number;
            read = cursor_.Number(number);
            if (!read)
                break;
            if (number.kind == PlainNumber::Kind::Fraction)
                values_.emplace_back(number.fraction);
            else if (number.kind == PlainNumber::Kind::Signed)
                values_.emplace_back(number.negative);
            else
                values_.emplace_back(number.whole);
            break;
        }
        }
        --depth_;
        return read;
    }

    bool Object() {
        const std::size_t firstValue = values_.size(), firstKey = keys_.size();
        const bool read = cursor_.Members([&](std::string_view key) {
            keys_.emplace_back(key);
            return Value();
        });
        if (!read)
            return false;
        Json object(nlohmann::detail::value_t::object);
        auto& members = object.template get_ref<typename Json::object_t&>();
        // An ordered object is a vector: sized once, appended to without a second search.
        constexpr bool kOrdered = requires {
            members.reserve(std::size_t{});
        };
        if constexpr (kOrdered)
            members.reserve(values_.size() - firstValue);
        for (std::size_t i = 0; firstValue + i < values_.size(); ++i) {
            std::string& key = keys_[firstKey + i];
            Json& value = values_[firstValue + i];
            // The library's parser: the first place of a repeated key, the last value.
            auto found = members.find(key);
            if (found != members.end())
                found->second = std::move(value);
            else if constexpr (kOrdered)
                members.emplace_back(std::move(key), std::move(value));
            else
                members.emplace(std::move(key), std::move(value));
        }
        values_.resize(firstValue);
        keys_.resize(firstKey);
        values_.push_back(std::move(object));
        return true;
    }

    bool Array() {
        const std::size_t first = values_.size();
        if (!cursor_.Elements([&] { return Value(); }))
            return false;
        Json array(nlohmann::detail::value_t::array);
        auto& elements = array.template get_ref<typename Json::array_t&>();
        elements.reserve(values_.size() - first);
        for (std::size_t i = first; i < values_.size(); ++i)
            elements.push_back(std::move(values_[i]));
        values_.resize(first);
        values_.push_back(std::move(array));
        return true;
    }

    PlainJsonCursor& cursor_;
    int depth_ = 0;
    std::vector<Json> values_;
    std::vector<std::string> keys_;
};

// The document of `text` when it is plain JSON as above, else nothing.
template <typename Json>
std::optional<Json> ReadPlainJson(std::string_view text) {
    PlainJsonCursor cursor(text);
    return PlainJsonReader<Json>(cursor).Read();
}

// Appends `text` quoted as the library writes it: printable ASCII (every enciphered text is Base64) as it
// stands, anything else escaped by the library, text that is not UTF-8 replaced.
template <typename Json>
void AppendJsonText(std::string_view text, std::string& out) {
    const bool plain = PlainTextRun(text.data(), text.data() + text.size()) == text.data() + text.size();
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// Writes JSON a token at a time, as the library's compact dump writes it (dump(-1, ' ', false, replace):
// no spaces, text that is not UTF-8 replaced), the commas between members and elements its own.
template <typename Json>
class PlainJsonWriter {
public:
    explicit PlainJsonWriter(std::string& out)
        : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // The key of the object member whose value comes next.
    void Key(std::string_view key) {
        Separate();
        AppendJsonText<Json>(key, out_);
        out_ += ':';
        separate_ = false;
    }

    void Text(std::string_view text) {
        Separate();
        AppendJsonText<Json>(text, out_);
    }
    template <typename Number>
    requires std::is_integral_v<Number> &&(!std::is_same_v<Number, bool>)void Integer(Number number) {
        Separate();
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        out_.append(digits, end);
    }
    void Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
    }

    // Any value of the library's, without its character-by-character pass over plain texts and integers.
    // Texts that need escaping, fractions and anything unusual are written by the library itself.
    void Value(const Json& value) {
        switch (value.type()) {
        case nlohmann::detail::value_t::object:
            BeginObject();
            for (const auto& [key, member] : value.items()) {
                Key(key);
                Value(member);
            }
            EndObject();
            break;
        case nlohmann::detail::value_t::array:
            BeginArray();
            for (const Json& element : value)
                Value(element);
            EndArray();
            break;
        case nlohmann::detail::value_t::string:
            Text(value.template get_ref<const std::string&>());
            break;
        case nlohmann::detail::value_t::number_integer:
            Integer(value.template get<std::int64_t>());
            break;
        case nlohmann::detail::value_t::number_unsigned:
            Integer(value.template get<std::uint64_t>());
            break;
        case nlohmann::detail::value_t::boolean:
            Bool(value.template get<bool>());
            break;
        case nlohmann::detail::value_t::null:
            Separate();
            out_ += "null";
            break;
        default:
            Separate();
            out_ += value.dump(-1, ' ', false, Json::error_handler_t::replace);
            break;
        }
    }

private:
    // A comma before every member or element but the first of its object or array.
    void Separate() {
        if (separate_)
            out_ += ',';
        separate_ = true;
    }
    void Open(char bracket) {
        Separate();
        out_ += bracket;
        separate_ = false;
    }
    void Close(char bracket) {
        out_ += bracket;
        separate_ = true;
    }

    std::string& out_;
    bool separate_ = false;
};

// Appends `value` as the library's compact dump writes it (see PlainJsonWriter).
template <typename Json>
void WritePlainJson(const Json& value, std::string& out) {
    PlainJsonWriter<Json>(out).Value(value);
}

} // namespace engine
