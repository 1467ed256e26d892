#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The Unicode general categories; the order is that of the generated table.
enum class UnicodeCategory : std::uint8_t {
    UppercaseLetter,
    LowercaseLetter,
    TitlecaseLetter,
    ModifierLetter,
    OtherLetter,
    NonSpacingMark,
    SpacingCombiningMark,
    EnclosingMark,
    DecimalDigitNumber,
    LetterNumber,
    OtherNumber,
    ConnectorPunctuation,
    DashPunctuation,
    OpenPunctuation,
    ClosePunctuation,
    InitialQuotePunctuation,
    FinalQuotePunctuation,
    OtherPunctuation,
    MathSymbol,
    CurrencySymbol,
    ModifierSymbol,
    OtherSymbol,
    SpaceSeparator,
    LineSeparator,
    ParagraphSeparator,
    Control,
    Format,
    Surrogate,
    PrivateUse,
    OtherNotAssigned,
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8 into code points. A malformed or truncated sequence, an overlong form, a surrogate or a
// value past U+10FFFF gives one U+FFFD for each byte that cannot start a valid sequence.
std::u32string DecodeUtf8(std::string_view text);
// Decodes the code point that starts at byte i and moves i past it (one byte for a malformed one,
// which gives U+FFFD). i must be below the text's size.
char32_t DecodeUtf8At(std::string_view text, std::size_t& i);

// Whether the text is well-formed UTF-8 (no malformed, truncated or overlong sequence, no surrogate, no
// value past U+10FFFF). Answers the byte offset of the first fault in badByte when it is not.
bool IsValidUtf8(std::string_view text, std::size_t* badByte = nullptr);

// Appends the UTF-8 form of one code point; a surrogate or a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

UnicodeCategory GetUnicodeCategory(char32_t codePoint);
bool IsLetter(char32_t codePoint); // Lu, Ll, Lt, Lm, Lo
bool IsNumber(char32_t codePoint); // Nd, Nl, No
bool IsMark(char32_t codePoint);   // Mn, Mc, Me
bool IsPunctuation(char32_t codePoint);
bool IsSeparator(char32_t codePoint);
bool IsSymbol(char32_t codePoint);

// Simple lower-case mapping of the Unicode data, the same in every locale (no Turkish dotless i).
char32_t ToLower(char32_t codePoint);
std::string ToLower(std::string_view utf8);

// The Unicode version the tables were generated from.
std::string_view UnicodeVersion();

} // namespace engine
