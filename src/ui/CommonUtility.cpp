/*
 * Measures and checks UTF-8 text by code point rather than by byte, and looks for a folder upwards
 * from the working directory. IsSpecialCharacter is a fixed character class run through
 * IsPatternMatch, which widens both text and pattern first.
 */
#include "ui/CommonUtility.h"

#include "engine/text/Unicode.h"

#include <filesystem>
#include <iterator>
#include <regex>
#include <system_error>

namespace qorn {

namespace {

// Code points as wide characters (32 bits here), so a pattern's ranges run over whole characters.
std::wstring Wide(std::string_view utf8) {
    const std::u32string points = engine::DecodeUtf8(utf8);
    return std::wstring(points.begin(), points.end());
}

} // namespace

int CommonUtility::GetStringBytesLength(std::string_view str) {
    int length = 0;
    for (char32_t c : engine::DecodeUtf8(str)) {
        length += engine::GetUnicodeCategory(c) == engine::UnicodeCategory::OtherLetter ? 2 : 1;
    }
    return length;
}

bool CommonUtility::IsLetterOrNumber(std::string_view str) {
    for (char32_t c : engine::DecodeUtf8(str)) {
        if (!engine::IsLetter(c) && !engine::IsNumber(c)) {
            return false;
        }
    }
    return true;
}

bool CommonUtility::IsPatternMatch(std::string_view str, std::string_view pattern) {
    const std::wstring text = Wide(str);
    std::wregex expression;
    try {
        expression.assign(Wide(pattern));
    } catch (const std::regex_error&) {
        return text.empty();
    }
    // The count equals the length when the pattern takes one character per match: with [a-z],
    // "ab1" gives 2 matches for 3 characters and fails. The pattern "ab" on the text "ab" gives 1
    // match for 2 characters and fails too.
    const auto matches =
        std::distance(std::wsregex_iterator(text.begin(), text.end(), expression), std::wsregex_iterator());
    return static_cast<std::size_t>(matches) == text.size();
}

bool CommonUtility::IsSpecialCharacter(std::string_view str) {
    return IsPatternMatch(str, "[0-9a-zA-Z가-힣]");
}

std::string CommonUtility::FindDirectory(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    // From /a/b this tries /a/b/name, then /a/name, and ends at /, whose length is 1. A failed
    // current_path sets ec, which skips the loop.
    while (!ec && dir.native().size() >= 3) {
        const std::filesystem::path candidate = dir / name;
        std::error_code missing; // a folder that cannot be read counts as absent
        if (std::filesystem::is_directory(candidate, missing)) {
            return candidate.string();
        }
        if (!dir.has_parent_path() || dir.parent_path() == dir) {
            break;
        }
        dir = dir.parent_path();
    }
    return {};
}

} // namespace qorn
