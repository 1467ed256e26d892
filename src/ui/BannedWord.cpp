/*
 * Checks names and chat texts against three banned-word lists and masks banned pieces in chat.
 * Load fills the lists through SplitLines and Lower, and the checks lower-case their input the
 * same way, so that both sides compare equal. Pieces are grouped by first character, so a check
 * looks just at the groups whose character occurs in the text.
 */
#include "ui/BannedWord.h"

#include "engine/core/Resources.h"
#include "engine/text/Unicode.h"

#include <algorithm>

namespace qorn {
namespace {

std::u32string Lower(std::string_view utf8) {
    std::u32string text = engine::DecodeUtf8(utf8);
    for (char32_t& c : text)
        c = engine::ToLower(c);
    return text;
}

// A missing resource gives an empty text and so an empty list, which bans nothing.
std::string LoadList(const char* path) {
    auto asset = engine::Resources::LoadText(path);
    return asset ? asset->text() : std::string();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

BannedWord& BannedWord::instance() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static BannedWord words = [] {
        BannedWord w;
        w.Load(LoadList("Text/chat_equal"), LoadList("Text/chat_include"), LoadList("Text/name_include"));
        return w;
    }();
    return words;
}

std::vector<std::string> BannedWord::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        // Steps over the LF of a CRLF pair. In "a\r\nb" the CR is at 1, end moves to 2 and the
        // next line starts at 3.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return lines;
}

void BannedWord::AddPieces(std::string_view text, PieceMap& into) {
    for (const std::string& line : SplitLines(text)) {
        std::u32string piece = Lower(line);
        // front() needs a non-empty piece, which is why SplitLines drops blank lines. The key is
        // read before push_back moves the piece away.
        into[piece.front()].push_back(std::move(piece));
    }
}

void BannedWord::Load(std::string_view chatEqual, std::string_view chatIncludeText,
                      std::string_view nameIncludeText) {
    // Clearing first makes a second Load replace the lists instead of adding to them.
    chatEqul.clear();
    chatInclude.clear();
    nameInclude.clear();
    for (const std::string& line : SplitLines(chatEqual))
        chatEqul.insert(Lower(line));
    AddPieces(chatIncludeText, chatInclude);
    AddPieces(nameIncludeText, nameInclude);
}

bool BannedWord::IsPossibleName(std::string_view text) const {
    const std::u32string lower = Lower(text);
    std::vector<char32_t> excludeChar;
    for (char32_t c : lower) {
        if (std::find(excludeChar.begin(), excludeChar.end(), c) != excludeChar.end())
            continue;
        // Remembers characters already handled, so a repeated letter does not search its group
        // again.
        excludeChar.push_back(c);
        auto found = nameInclude.find(c);
        if (found == nameInclude.end())
            continue;
        for (const std::u32string& piece : found->second)
            if (lower.find(piece) != std::u32string::npos)
                return false;
    }
    return true;
}

bool BannedWord::IsPossibleText(std::string_view text) const {
    return !chatEqul.contains(Lower(text));
}

void BannedWord::SetPossibleText(std::string& text) const {
    std::u32string original = engine::DecodeUtf8(text);
    const std::u32string lower = Lower(text);
    std::vector<char32_t> excludeChar;
    for (char32_t c : lower) {
        if (c == U'*' || std::find(excludeChar.begin(), excludeChar.end(), c) != excludeChar.end())
            continue;
        excludeChar.push_back(c);
        auto found = chatInclude.find(c);
        if (found == chatInclude.end())
            continue;
        for (const std::u32string& piece : found->second) {
            // A position in lower is also valid in original: lower-casing swaps one character for
            // one, and masking keeps the length. For piece "bad" in "so Bad", at is 3 and the run
            // is "Bad", giving "so ***".
            const std::size_t at = lower.find(piece);
            if (at == std::u32string::npos)
                continue;
            // The text's own spelling of the piece there; every copy of exactly that run is masked.
            const std::u32string run = original.substr(at, piece.size());
            const std::u32string stars(run.size(), U'*');
            // The search resumes behind the stars, so it ends even when the run itself consists of
            // stars from an earlier piece.
            for (std::size_t pos = original.find(run); pos != std::u32string::npos;
                 pos = original.find(run, pos + stars.size()))
                original.replace(pos, run.size(), stars);
        }
    }
    text = engine::EncodeUtf8(original);
}

} // namespace qorn
