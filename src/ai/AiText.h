/*
 * Reads one line of table text from left to right without copying it. A read that fails leaves the
 * position where it was, so a caller can try another form at the same place.
 */
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace qorn::Battle::AiText {

// The carriage return counts as a blank, so a line ending in one trims properly; a line feed does
// not.
inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A cursor over one line of table text.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The null character stands for the end, so Take needs no bounds test of its own for ordinary
    // characters.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }
    // Matches a prefix, not a whole word: "ab" is taken from "abc" and leaves the cursor on "c".
    bool TakeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }
    template <class T>
    std::optional<T> Number() {
        // Leading blanks are not skipped, and a value too large for T gives nullopt. "12x" gives
        // 12 with the cursor on "x".
        T value{};
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        auto [next, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || next == begin)
            return std::nullopt;
        pos_ += static_cast<std::size_t>(next - begin);
        return value;
    }
    // The text from the cursor to the next blank (for messages).
    std::string_view Word() const {
        std::size_t end = pos_;
        while (end < text_.size() && !IsSpace(text_[end]))
            ++end;
        return text_.substr(pos_, end - pos_);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace qorn::Battle::AiText
