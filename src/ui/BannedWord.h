#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The banned-word lists of hero names and chat texts, from the text resources "Text/chat_equal" (whole
// texts), "Text/chat_include" (pieces of texts) and "Text/name_include" (pieces of names), one entry a
// line. Entries are trimmed and kept lower-cased (locale-free), each piece under its first character,
// so a check finds a piece in any letter case.
class BannedWord {
public:
    // Filled from the content on first use.
    static BannedWord& instance();
    // Refills the lists from texts (a test's, or after the content changed).
    void Load(std::string_view chatEqual, std::string_view chatInclude, std::string_view nameInclude);

    // False when the name contains a banned name piece.
    bool IsPossibleName(std::string_view text) const;
    // False when the whole text is a banned text.
    bool IsPossibleText(std::string_view text) const;
    // Masks every banned piece of a chat text with as many "*" as it has characters.
    void SetPossibleText(std::string& text) const;

    // The lines of a list: split at CR, LF or CRLF, trimmed, empty ones skipped.
    static std::vector<std::string> SplitLines(std::string_view text);

private:
    using PieceMap = std::map<char32_t, std::vector<std::u32string>>;
    static void AddPieces(std::string_view text, PieceMap& into);

    std::set<std::u32string> chatEqul;
    PieceMap chatInclude;
    PieceMap nameInclude;
};

} // namespace qorn
