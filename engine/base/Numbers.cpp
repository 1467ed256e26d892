/*
 * Turns text into numbers and back with from_chars and to_chars, which ignore the locale. Parsing
 * first goes through Prepare, which handles spaces and a plus sign, and then through one template
 * for integers or one for decimals, which accept the text only if it is used up to its end. The
 * tolerant forms wrap the strict ones and put a fallback in place of nothing. Formatting appends
 * to a string, and the forms that return a string build on the appending ones.
 */
#include "engine/base/Numbers.h"

#include "engine/base/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
// Unlike std::isspace, it does not depend on the locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips the spaces when allowed and a leading "+" (from_chars takes only "-"). Answers nothing when
// the text cannot be a number at all.
std::optional<std::string_view> Prepare(std::string_view text, Spaces spaces) {
    if (spaces == Spaces::Allow)
        text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5. "++5" needs no check, as
        // from_chars refuses the plus that is left.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

// "12a" fails because parsing stops before the end, and 3000000000 fails as a 32-bit value because
// from_chars reports it out of range.
template <class T>
std::optional<T> ParseInteger(std::string_view text, Spaces spaces) {
    auto prepared = Prepare(text, spaces);
    if (!prepared)
        return std::nullopt;
    T value{};
    const char* end = prepared->data() + prepared->size();
    auto [ptr, ec] = std::from_chars(prepared->data(), end, value, 10);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Reads as T, and turns to Wider only when T is out of range, to tell too small from too large. As
// a float, "1e-50" is out of range, but as a double it is below 1, so the answer is 0; "1e50" is
// also a valid double but not below 1, so it fails.
template <class T, class Wider>
std::optional<T> ParseDecimal(std::string_view text, Spaces spaces) {
    auto prepared = Prepare(text, spaces);
    if (!prepared)
        return std::nullopt;
    std::string_view body = *prepared;
    // Index of the first character after a minus sign; it also picks the sign of a zero result, so
    // "-1e-50" as a float gives -0.
    std::size_t lead = body.front() == '-' ? 1 : 0;
    // from_chars also reads "inf", "nan" and "infinity": only digits and a point may start a number.
    if (lead >= body.size() || !(IsDigit(body[lead]) || body[lead] == '.'))
        return std::nullopt;
    const char* end = body.data() + body.size();
    T value{};
    auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
    if (ptr != end)
        return std::nullopt;
    if (ec == std::errc())
        return value;
    if (ec != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range: a value too small for T reads as zero, a value too large fails.
    Wider wide{};
    auto [widePtr, wideEc] = std::from_chars(body.data(), end, wide, std::chars_format::general);
    // A value that T cannot hold is either far below 1 or far above it, so 1 divides the two
    // cases.
    if (wideEc == std::errc() && widePtr == end && std::fabs(wide) < Wider(1))
        return lead ? -T(0) : T(0);
    if (wideEc == std::errc::result_out_of_range && widePtr == end) {
        // Beyond even the wider type: decide by the sign of the exponent.
        auto e = body.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-')
            return lead ? -T(0) : T(0);
    }
    return std::nullopt;
}

// 64 characters hold any 64-bit integer and the shortest form of any double. If to_chars did fail,
// the range would be empty and nothing would be appended.
template <class T>
void AppendChars(std::string& out, T value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? ptr : buffer);
}

} // namespace

// The result is a view into the caller's text, so it lasts only as long as that text.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> ParseInt(std::string_view text, Spaces spaces) {
    return ParseInteger<std::int32_t>(text, spaces);
}

std::optional<std::int64_t> ParseLong(std::string_view text, Spaces spaces) {
    return ParseInteger<std::int64_t>(text, spaces);
}

std::optional<float> ParseFloat(std::string_view text, Spaces spaces) {
    return ParseDecimal<float, double>(text, spaces);
}

std::optional<double> ParseDouble(std::string_view text, Spaces spaces) {
    return ParseDecimal<double, long double>(text, spaces);
}

std::optional<bool> ParseBool(std::string_view text, Spaces spaces) {
    if (spaces == Spaces::Allow)
        text = TrimSpaces(text);
    // Only the input is lowered, and only A to Z, so the word compared with must be given in lower
    // case.
    auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i])
                return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true"))
        return true;
    if (equalsIgnoringCase("false"))
        return false;
    return std::nullopt;
}

// The fallback also stands in for a number out of range, not only for text that is no number.
std::int32_t ToInt(std::string_view text, std::int32_t fallback) {
    return ParseInt(text, Spaces::Allow).value_or(fallback);
}

std::int64_t ToLong(std::string_view text, std::int64_t fallback) {
    return ParseLong(text, Spaces::Allow).value_or(fallback);
}

float ToFloat(std::string_view text, float fallback) {
    return ParseFloat(text, Spaces::Allow).value_or(fallback);
}

double ToDouble(std::string_view text, double fallback) {
    return ParseDouble(text, Spaces::Allow).value_or(fallback);
}

void AppendInt(std::string& out, std::int64_t value) {
    AppendChars(out, value);
}

void AppendFloat(std::string& out, float value) {
    AppendChars(out, value);
}

void AppendDouble(std::string& out, double value) {
    AppendChars(out, value);
}

std::string FormatInt(std::int64_t value) {
    std::string out;
    AppendInt(out, value);
    return out;
}

std::string FormatFloat(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

std::string FormatDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

std::string FormatFixed(double value, int decimals) {
    // Infinity and NaN have no digits to round, so they take the text that to_chars gives them.
    if (!std::isfinite(value))
        return FormatDouble(value);
    std::string out;
    // A negative count of decimals is treated as 0.
    AppendFixedDigits(out, DigitsOfReal(value), decimals < 0 ? 0 : decimals, false);
    return out;
}

} // namespace engine
