#pragma once

// A quick reader for the plain JSON the game writes itself (saved accounts, the preference store): texts
// of printable ASCII without escapes, numbers, true, false, null, objects and arrays. It answers the
// document the JSON library's parser gives for the same text, or nothing as soon as the text holds
// anything else (an escape, a byte outside printable ASCII, a number past a double, an error), for that
// parser to read: so whatever it accepts reads exactly as before, and every error is still the library's.
// Each object and array is made at its full size once its members are read; a repeated key keeps its
// first place and takes the last value, as the library's parser does.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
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

template <typename Json>
class PlainJsonReader {
public:
    explicit PlainJsonReader(std::string_view text)
        : at_(text.data())
        , end_(text.data() + text.size()) {}

    std::optional<Json> Read() {
        SkipSpace();
        if (!Value())
            return std::nullopt;
        SkipSpace();
        if (at_ != end_ || values_.size() != 1)
            return std::nullopt;
        return std::move(values_.back());
    }

private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // A text's contents up to its closing quote: printable ASCII other than the backslash.
    bool Text(std::string& out) {
        ++at_; // the opening quote
        const char* start = at_;
        at_ = PlainTextRun(at_, end_);
        if (at_ == end_ || *at_ != '"')
            return false;
        out.assign(start, at_);
        ++at_;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // A number as the library keeps it: an integer at or above zero unsigned, below zero signed (within
    // 64 bits), one with a fraction or an exponent a double (finite, and not so small it rounds away).
    bool Number() {
        const char* start = at_;
        if (*at_ == '-')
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
        if (!whole)
            return Put<double>(start);
        return *start == '-' ? Put<std::int64_t>(start) : Put<std::uint64_t>(start);
    }

    template <typename T>
    bool Put(const char* start) {
        T value{};
        const auto [end, error] = std::from_chars(start, at_, value);
        if (error != std::errc() || end != at_)
            return false;
        values_.emplace_back(value);
        return true;
    }

    bool Value() {
        if (at_ == end_ || ++depth_ > kMaxDepth)
            return false;
        bool read = false;
        switch (*at_) {
        case '{':
            read = Object();
            break;
        case '[':
            read = Array();
            break;
        case '"': {
            std::string text;
            read = Text(text);
            if (read)
                values_.emplace_back(std::move(text));
            break;
        }
        case 't':
            read = Literal("true");
            if (read)
                values_.emplace_back(true);
            break;
        case 'f':
            read = Literal("false");
            if (read)
                values_.emplace_back(false);
            break;
        case 'n':
            read = Literal("null");
            if (read)
                values_.emplace_back(nullptr);
            break;
        default:
            read = (*at_ == '-' || (*at_ >= '0' && *at_ <= '9')) && Number();
            break;
        }
        --depth_;
        return read;
    }

    // The members of an object or the elements of an array, each read by `member`, up to `close`.
    template <typename Member>
    bool List(char close, Member member) {
        ++at_;
        SkipSpace();
        if (at_ != end_ && *at_ == close) {
            ++at_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (!member())
                return false;
            SkipSpace();
            if (at_ != end_ && *at_ == ',') {
                ++at_;
                continue;
            }
            if (at_ != end_ && *at_ == close) {
                ++at_;
                return true;
            }
            return false;
        }
    }

    bool Object() {
        const std::size_t firstValue = values_.size(), firstKey = keys_.size();
        const bool read = List('}', [&] {
            if (at_ == end_ || *at_ != '"')
                return false;
            keys_.emplace_back();
            if (!Text(keys_.back()))
                return false;
            SkipSpace();
            if (at_ == end_ || *at_ != ':')
                return false;
            ++at_;
            SkipSpace();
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
        if (!List(']', [&] { return Value(); }))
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

    // Deeper documents are left to the library's parser, which keeps no call stack per level.
    static constexpr int kMaxDepth = 256;

    const char* at_;
    const char* end_;
    int depth_ = 0;
    std::vector<Json> values_;
    std::vector<std::string> keys_;
};

// The document of `text` when it is plain JSON as above, else nothing.
template <typename Json>
std::optional<Json> ReadPlainJson(std::string_view text) {
    return PlainJsonReader<Json>(text).Read();
}

// Appends `text` quoted as the library writes it: printable ASCII (every enciphered text is Base64) as it
// stands, anything else escaped by the library, text that is not UTF-8 replaced.
template <typename Json>
void AppendJsonText(const std::string& text, std::string& out) {
    const bool plain = PlainTextRun(text.data(), text.data() + text.size()) == text.data() + text.size();
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// Appends `value` as the library's compact dump writes it (dump(-1, ' ', false, replace): no spaces,
// text that is not UTF-8 replaced), without its character-by-character pass over plain texts and
// integers. Texts that need escaping, fractions and anything unusual are written by the library itself.
template <typename Json>
void WritePlainJson(const Json& value, std::string& out) {
    const auto text = [&out](const std::string& words) {
        AppendJsonText<Json>(words, out);
    };
    const auto integer = [&out](auto number) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        out.append(digits, end);
    };
    switch (value.type()) {
    case nlohmann::detail::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            text(key);
            out += ':';
            WritePlainJson(member, out);
        }
        out += '}';
        break;
    }
    case nlohmann::detail::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ',';
            first = false;
            WritePlainJson(element, out);
        }
        out += ']';
        break;
    }
    case nlohmann::detail::value_t::string:
        text(value.template get_ref<const std::string&>());
        break;
    case nlohmann::detail::value_t::number_integer:
        integer(value.template get<std::int64_t>());
        break;
    case nlohmann::detail::value_t::number_unsigned:
        integer(value.template get<std::uint64_t>());
        break;
    case nlohmann::detail::value_t::boolean:
        out += value.template get<bool>() ? "true" : "false";
        break;
    case nlohmann::detail::value_t::null:
        out += "null";
        break;
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
    }
}

} // namespace engine
