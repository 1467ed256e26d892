#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers in text, the same on every machine: the decimal point is always "." whatever the locale, and
// no digit grouping is read or written.

// Whether white space (space, tab, line ends) may stand before and after the number.
enum class Spaces { Refuse, Allow };

// Strict forms: the whole text is the number, with an optional "+" or "-" sign; anything else (empty
// text, a decimal point in an integer, a value out of the type's range) answers nothing.
std::optional<std::int32_t> ParseInt(std::string_view text, Spaces spaces = Spaces::Refuse);
std::optional<std::int64_t> ParseLong(std::string_view text, Spaces spaces = Spaces::Refuse);
// Decimal forms take digits with an optional "." and exponent ("1.5", ".5", "5.", "2e-3"); no
// "inf", "nan" or hexadecimal. A value too small for the type reads as zero, one too large fails.
std::optional<float> ParseFloat(std::string_view text, Spaces spaces = Spaces::Refuse);
std::optional<double> ParseDouble(std::string_view text, Spaces spaces = Spaces::Refuse);
// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text, Spaces spaces = Spaces::Refuse);

// Tolerant forms: white space around the number is allowed and a text that is no number gives the
// fallback.
std::int32_t ToInt(std::string_view text, std::int32_t fallback);
std::int64_t ToLong(std::string_view text, std::int64_t fallback);
float ToFloat(std::string_view text, float fallback);
double ToDouble(std::string_view text, double fallback);

// Formatting. Floating values use the shortest text that reads back to the same value ("0.1", "1e+20").
std::string FormatInt(std::int64_t value);
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// Fixed notation with exactly `decimals` digits after the point, rounded as the text formatter's "F"
// is (half away from zero on the shortest digits: 2.675 gives "2.68"); zero has no sign.
std::string FormatFixed(double value, int decimals);

// The same, appended to a buffer the caller reuses.
void AppendInt(std::string& out, std::int64_t value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

// Text with the white space of Spaces::Allow removed from both ends.
std::string_view TrimSpaces(std::string_view text);

} // namespace engine
