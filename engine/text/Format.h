#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format: a number, a truth value or a text. It only refers to a text, so
// it must not outlive the call it is passed to.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Int, UInt, Float, Double, Bool, Text, Char };

    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T value)
        : kind_(Kind::Int)
        , bytes_(sizeof(T))
        , int_(value) {}
    // A character is written as itself, not as its number.
    FormatArg(char value)
        : kind_(Kind::Char)
        , char_(static_cast<unsigned char>(value)) {}
    FormatArg(char32_t value)
        : kind_(Kind::Char)
        , char_(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char32_t>) FormatArg(T value)
        : kind_(Kind::UInt)
        , bytes_(sizeof(T))
        , uint_(value) {}
    FormatArg(bool value)
        : kind_(Kind::Bool)
        , bool_(value) {}
    FormatArg(float value)
        : kind_(Kind::Float)
        , float_(value) {}
    FormatArg(double value)
        : kind_(Kind::Double)
        , double_(value) {}
    FormatArg(std::string_view value)
        : kind_(Kind::Text)
        , text_(value) {}
    FormatArg(const std::string& value)
        : kind_(Kind::Text)
        , text_(value) {}
    FormatArg(const char* value)
        : kind_(Kind::Text)
        , text_(value ? value : "") {}
    // Enumerations are passed by their number; callers that want the name pass the name.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}

    Kind kind() const { return kind_; }
    // The size of an integer's own type in bytes ("X" writes -1 of an int as "FFFFFFFF").
    int bytes() const { return bytes_; }
    std::int64_t AsInt() const { return int_; }
    std::uint64_t AsUInt() const { return uint_; }
    float AsFloat() const { return float_; }
    double AsDouble() const { return double_; }
    bool AsBool() const { return bool_; }
    char32_t AsChar() const { return char_; }
    std::string_view AsText() const { return text_; }

private:
    Kind kind_;
    std::uint8_t bytes_ = 8;
    union {
        std::int64_t int_;
        std::uint64_t uint_;
        float float_;
        double double_;
        bool bool_;
        char32_t char_;
    };
    std::string_view text_;
};

// Composite formatting: "{index[,alignment][:specifier]}" takes the argument at index, written by specifier
// and padded with blanks to |alignment| (right-aligned when positive, left-aligned when negative). "{{" and
// "}}" stand for single braces. A placeholder that is malformed or names a missing argument is left as
// written, and so is a stray brace.
//
// Specs follow the standard and custom numeric formats of the invariant culture: "." is the decimal
// point, "," the group separator, "-" the sign, "%" and "‰" the percent and per-mille signs, "¤" the
// currency sign, groups of three digits. A precision has one or two digits.
// - "C[n]": currency, n decimals (2): "¤1,234.57", negative "(¤1,234.57)".
// - "D[n]": an integer with at least n digits ("{0:D2}" of 5 is "05"); a real is written as by "G".
// - "E[n]" / "e[n]": one digit, n decimals (6), the exponent with a sign and at least three digits:
//   "1.052033E+003".
// - "F[n]": fixed point with n decimals (2). "N[n]": the same with group separators.
// - "G[n]": n significant digits (all of them without n), in exponent form "1.2E+03" when the exponent
//   is below -4 or not below n (without n: 15 for a double, 7 for a float); trailing zeros dropped. "R"
//   and none: the shortest form that reads back, in exponent form below 1e-4 and from 1e15 up (1e7 for
//   a float): "1E-05", "1E+20"; True / False; a text as it is.
// - "P[n]": times 100, n decimals (2), grouped, " %" after it: "24.68 %".
// - "X[n]" / "x[n]": an integer in hexadecimal digits of its own type's size, at least n of them.
// - anything else is a custom picture: "0" a digit always written, "#" a digit written when
//   significant, "." the decimal point, "," between digit places turns group separators on, and each
//   "," right before the point (or the end) divides by 1000; "%" multiplies by 100 and "‰" by 1000;
//   "E0", "E+0", "E-0" (or "e") write an exponent with at least as many digits as zeros; "\x" and quoted
//   runs are copied, other characters too. Up to three sections split by ";" take positive, negative
//   and zero values; a negative section writes no sign of its own, an empty one falls back on the first.
//   Integer digits the picture has no place for are written before the first place (or the point):
//   ".00" writes 123.456 as "123.46". So "#,#" and "#,###" write nothing for 0, "#,##0" writes "0",
//   "#.##" writes 0.5 as ".5" and 2 as "2", "00" writes 7 as "07".
// Rounding keeps the shortest decimal form of the value (a picture at most 15 significant digits of a
// double, 7 of a float) and rounds it half away from zero: 2.675 with "F2" is "2.68", 99.5 with "00" is
// "100". Zero is written without a sign. A specifier a text or truth value cannot use is ignored; "D" and
// "X" on a real write the default form.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

// Appends one value written by one format specifier (the part of a placeholder after its colon).
void FormatValueTo(std::string& out, const FormatArg& value, std::string_view specifier);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    std::string out;
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatTo(out, format, list);
    return out;
}

// One value as text by a specifier: ToText(1234567, "#,#") is "1,234,567".
inline std::string ToText(const FormatArg& value, std::string_view specifier = {}) {
    std::string out;
    FormatValueTo(out, value, specifier);
    return out;
}

} // namespace engine
