/*
 * Splits comma-separated text into rows of string views, copying only the quoted cells that can't
 * be shown as they stand. ReadRow moves pos_ through the text and handles plain cells itself; at
 * an opening quote it hands over to ReadQuotedCell, which leaves pos_ on the separator or at the
 * end of the text. Rewritten cells share one buffer, scratch_, which AppendScratch grows while
 * keeping the row's earlier views correct. line_ advances at line ends both between rows and
 * inside quotes.
 */
#include "engine/base/CsvReader.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Characters that end a plain cell.
constexpr std::array<bool, 256> kPlainStops = [] {
    std::array<bool, 256> stops{};
    stops[static_cast<unsigned char>(',')] = true;
    stops[static_cast<unsigned char>('\n')] = true;
    stops[static_cast<unsigned char>('\r')] = true;
    return stops;
}();

// Characters a quoted cell must look at: its quotes and line ends (counted for line numbers).
constexpr std::array<bool, 256> kQuotedStops = [] {
    std::array<bool, 256> stops{};
    stops[static_cast<unsigned char>('"')] = true;
    stops[static_cast<unsigned char>('\n')] = true;
    stops[static_cast<unsigned char>('\r')] = true;
    return stops;
}();

} // namespace

CsvError::CsvError(const std::string& message, std::size_t line, std::size_t column)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                         message)
    , line_(line)
    , column_(column) {}

CsvReader::CsvReader(std::string_view text)
    : text_(text) {
    Start();
}

// text_ views owned_, so owned_ must be initialised first; the declaration order in the class
// ensures that.
CsvReader::CsvReader(std::string&& text)
    : owned_(std::move(text))
    , text_(owned_) {
    Start();
}

void CsvReader::Start() {
    if (text_.starts_with(kByteOrderMark))
        pos_ = kByteOrderMark.size();
}

bool CsvReader::ReadRow() {
    // From here on the views of the previous row are no longer valid, even if this call returns
    // false.
    cells_.clear();
    scratch_.clear();
    if (pos_ >= text_.size())
        return false;
    ++rowNumber_;
    rowLine_ = line_;

    const char first = text_[pos_];
    if (first == '\n' || first == '\r') {
        SkipLineEnd();
        return true;
    }
    const char* data = text_.data();
    const std::size_t size = text_.size();
    // Each pass adds one cell, and a comma leads to another pass even at the end of the text. So
    // "a," gives two cells, the second empty.
    for (;;) {
        if (pos_ < size && data[pos_] == '"') {
            ReadQuotedCell();
        } else {
            // Plain cell, inline: most cells of a design table are short plain numbers and names.
            std::size_t pos = pos_;
            while (pos < size && !kPlainStops[static_cast<unsigned char>(data[pos])])
                ++pos;
            cells_.emplace_back(data + pos_, pos - pos_);
            pos_ = pos;
        }
        if (pos_ >= size)
            break;
        if (data[pos_] == ',') {
            ++pos_;
            continue;
        }
        SkipLineEnd();
        break;
    }
    return true;
}

// Growing scratch_ can move its buffer, which would leave earlier cells of the row pointing at
// freed memory. Those whose address lies in the old range are rebuilt at the same offset; cells
// that view the text stay as they are.
void CsvReader::AppendScratch(const char* from, std::size_t count) {
    const char* before = scratch_.data();
    const std::size_t beforeSize = scratch_.size();
    scratch_.append(from, count);
    if (scratch_.data() == before)
        return;
    // The buffer moved: cells of this row that pointed into it follow. Only addresses are compared.
    const auto low = reinterpret_cast<std::uintptr_t>(before);
    const auto high = low + beforeSize;
    for (std::string_view& cell : cells_) {
        const auto at = reinterpret_cast<std::uintptr_t>(cell.data());
        if (at >= low && at <= high && !cell.empty())
            cell = std::string_view(scratch_.data() + (at - low), cell.size());
    }
}

// Stores the opening line for the error, as line_ moves on inside the cell. A cell such as "a""b"
// fails the quick check, because its second quote is followed by another quote, and is built in
// scratch_ as a"b.
void CsvReader::ReadQuotedCell() {
    const std::size_t openLine = line_;
    const std::size_t column = cells_.size() + 1;
    const char* data = text_.data();
    const std::size_t size = text_.size();
    std::size_t pos = pos_ + 1;
    const std::size_t contentStart = pos;

    // Common case: no doubled quote, no line end and nothing after the closing quote, so the cell is
    // a plain view of the text.
    while (pos < size && !kQuotedStops[static_cast<unsigned char>(data[pos])])
        ++pos;
    if (pos < size && data[pos] == '"' &&
        (pos + 1 >= size || kPlainStops[static_cast<unsigned char>(data[pos + 1])])) {
        cells_.emplace_back(data + contentStart, pos - contentStart);
        pos_ = pos + 1;
        return;
    }

    static constexpr char kQuote = '"';
    static constexpr char kLineBreak = '\n';
    // An offset rather than a pointer, because the appends below may move the buffer.
    const std::size_t offset = scratch_.size();
    AppendScratch(data + contentStart, pos - contentStart);
    for (;;) {
        if (pos >= size)
            throw CsvError("quoted cell has no closing quote", openLine, column);
        const char c = data[pos];
        if (c == '"') {
            if (pos + 1 < size && data[pos + 1] == '"') {
                AppendScratch(&kQuote, 1);
                pos += 2;
            } else {
                ++pos;
                break;
            }
        } else if (c == '\n' || c == '\r') {
            // CR LF is consumed as one line end, so it adds one "\n" and counts one line.
            pos += (c == '\r' && pos + 1 < size && data[pos + 1] == '\n') ? 2 : 1;
            ++line_;
            AppendScratch(&kLineBreak, 1);
        } else {
            const std::size_t runStart = pos;
            while (pos < size && !kQuotedStops[static_cast<unsigned char>(data[pos])])
                ++pos;
            AppendScratch(data + runStart, pos - runStart);
        }
    }
    // Text between the closing quote and the next separator belongs to the cell.
    const std::size_t tailStart = pos;
    // Quotes in this tail are ordinary characters: only a comma or a line end stops it.
    while (pos < size && !kPlainStops[static_cast<unsigned char>(data[pos])])
        ++pos;
    AppendScratch(data + tailStart, pos - tailStart);
    pos_ = pos;
    cells_.emplace_back(scratch_.data() + offset, scratch_.size() - offset);
}

void CsvReader::SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
        pos_ += 2;
    else
        ++pos_;
    ++line_;
}

} // namespace engine
