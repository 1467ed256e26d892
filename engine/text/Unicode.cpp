/*
 * Converts between UTF-8 and code points and classifies or lower-cases code points by binary
 * search in sorted tables. Whole-text decoding and validation both step through DecodeUtf8At, so
 * they agree on what is malformed, and encoding goes through AppendUtf8. Faulty input is replaced
 * by U+FFFD rather than raising an error. The functions keep no state between calls.
 */
#include "engine/text/Unicode.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Stores no end: a range reaches up to the start of the next one.
struct CategoryRange {
    std::uint32_t start;
    std::uint8_t category;
};

// Maps every stride-th code point from start to end, end included, by adding delta.
struct LowerRun {
    std::uint32_t start;
    std::uint32_t end;
    std::int32_t delta;
    std::uint32_t stride;
};

#include "engine/text/UnicodeTables.inc"

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// The lead byte gives the length and the first bits, and each continuation byte adds six more: E2
// 82 AC goes 2, 0x82, 0x20AC. minimum is the smallest value that needs this length, which rules
// out overlong forms such as C0 80.
char32_t DecodeUtf8At(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    // A length of 0 means the byte cannot lead a sequence, such as a stray continuation byte. The
    // size is tested first, so the loop never reads past the end.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        valid = IsContinuation(byte);
        value = (value << 6) | (byte & 0x3F);
    }
    if (!valid || value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // Moves one byte only, so the bytes after a broken lead are tried again: E2 82 41 gives
        // U+FFFD twice and then "A".
        ++i;
        return kReplacementCharacter;
    }
    i += length;
    return value;
}

bool IsValidUtf8(std::string_view text, std::size_t* badByte) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // A decoded U+FFFD is a fault unless the text spells it out.
        if (DecodeUtf8At(text, i) == kReplacementCharacter && text.substr(start, 3) != "\xEF\xBF\xBD") {
            if (badByte)
                *badByte = start;
            return false;
        }
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        out.push_back(DecodeUtf8At(text, i));
    }
    return out;
}

// Picks the shortest form and writes the high bits first, six per continuation byte: U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacementCharacter;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        AppendUtf8(out, cp);
    }
    return out;
}

UnicodeCategory GetUnicodeCategory(char32_t cp) {
    if (cp > 0x10FFFF) {
        return UnicodeCategory::OtherNotAssigned;
    }
    // Finds the first range that starts after cp; the one before it holds cp. This needs the table
    // sorted and its first range to start at 0, or prev would step before the beginning. The
    // stored number is cast directly, so the enum's order must match the table's.
    const auto* end = std::end(kCategoryRanges);
    const auto* it =
        std::upper_bound(std::begin(kCategoryRanges), end, static_cast<std::uint32_t>(cp),
                         [](std::uint32_t value, const CategoryRange& r) { return value < r.start; });
    return static_cast<UnicodeCategory>(std::prev(it)->category);
}

namespace {
// Works because the categories of one group stand next to each other in the enum; reordering it
// would break the tests below.
bool InCategories(char32_t cp, UnicodeCategory first, UnicodeCategory last) {
    const auto c = GetUnicodeCategory(cp);
    return c >= first && c <= last;
}
} // namespace

bool IsLetter(char32_t cp) {
    return InCategories(cp, UnicodeCategory::UppercaseLetter, UnicodeCategory::OtherLetter);
}
bool IsNumber(char32_t cp) {
    return InCategories(cp, UnicodeCategory::DecimalDigitNumber, UnicodeCategory::OtherNumber);
}
bool IsMark(char32_t cp) {
    return InCategories(cp, UnicodeCategory::NonSpacingMark, UnicodeCategory::EnclosingMark);
}
bool IsPunctuation(char32_t cp) {
    return InCategories(cp, UnicodeCategory::ConnectorPunctuation, UnicodeCategory::OtherPunctuation);
}
bool IsSymbol(char32_t cp) {
    return InCategories(cp, UnicodeCategory::MathSymbol, UnicodeCategory::OtherSymbol);
}
bool IsSeparator(char32_t cp) {
    return InCategories(cp, UnicodeCategory::SpaceSeparator, UnicodeCategory::ParagraphSeparator);
}

char32_t ToLower(char32_t cp) {
    if (cp < 0x80) {
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    }
    const auto* end = std::end(kLowerRuns);
    const auto* it = std::upper_bound(std::begin(kLowerRuns), end, static_cast<std::uint32_t>(cp),
                                      [](std::uint32_t value, const LowerRun& r) { return value < r.start; });
    if (it == std::begin(kLowerRuns)) {
        return cp;
    }
    // The nearest run that starts at or below cp may end before it or step over it. A run from
    // 0x100 with stride 2 and delta 1 would map 0x102 to 0x103 and leave 0x103 alone.
    const LowerRun& run = *std::prev(it);
    if (cp > run.end || (cp - run.start) % run.stride != 0) {
        return cp;
    }
    return static_cast<char32_t>(static_cast<std::int64_t>(cp) + run.delta);
}

// Pure ASCII text skips decoding and keeps its length. Otherwise the length may change, and
// malformed bytes come out as U+FFFD.
std::string ToLower(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        for (char c : utf8) {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
        }
        return out;
    }
    for (char32_t cp : DecodeUtf8(utf8)) {
        AppendUtf8(out, ToLower(cp));
    }
    return out;
}

std::string_view UnicodeVersion() {
    return kUnicodeVersion;
}

} // namespace engine
