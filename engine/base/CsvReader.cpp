#include "engine/base/CsvReader.h"

#include <array>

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
    spans_.clear();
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
    for (;;) {
        if (pos_ < text_.size() && text_[pos_] == '"')
            ReadQuotedCell();
        else
            ReadPlainCell();
        if (pos_ >= text_.size())
            break;
        if (text_[pos_] == ',') {
            ++pos_;
            continue;
        }
        SkipLineEnd();
        break;
    }

    // Views are made only now: the scratch buffer may have grown while the row was read.
    cells_.reserve(spans_.size());
    for (const Span& span : spans_)
        cells_.emplace_back(span.inScratch ? std::string_view(scratch_).substr(span.offset, span.length)
                                           : text_.substr(span.offset, span.length));
    return true;
}

void CsvReader::ReadPlainCell() {
    const std::size_t start = pos_;
    const char* data = text_.data();
    const std::size_t size = text_.size();
    std::size_t pos = pos_;
    while (pos < size && !kPlainStops[static_cast<unsigned char>(data[pos])])
        ++pos;
    pos_ = pos;
    spans_.push_back({start, pos - start, false});
}

void CsvReader::ReadQuotedCell() {
    const std::size_t openLine = line_;
    const std::size_t column = spans_.size() + 1;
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
        spans_.push_back({contentStart, pos - contentStart, false});
        pos_ = pos + 1;
        return;
    }

    const std::size_t offset = scratch_.size();
    scratch_.append(data + contentStart, pos - contentStart);
    for (;;) {
        if (pos >= size)
            throw CsvError("quoted cell has no closing quote", openLine, column);
        const char c = data[pos];
        if (c == '"') {
            if (pos + 1 < size && data[pos + 1] == '"') {
                scratch_.push_back('"');
                pos += 2;
            } else {
                ++pos;
                break;
            }
        } else if (c == '\n' || c == '\r') {
            pos += (c == '\r' && pos + 1 < size && data[pos + 1] == '\n') ? 2 : 1;
            ++line_;
            scratch_.push_back('\n');
        } else {
            const std::size_t runStart = pos;
            while (pos < size && !kQuotedStops[static_cast<unsigned char>(data[pos])])
                ++pos;
            scratch_.append(data + runStart, pos - runStart);
        }
    }
    // Text between the closing quote and the next separator belongs to the cell.
    const std::size_t tailStart = pos;
    while (pos < size && !kPlainStops[static_cast<unsigned char>(data[pos])])
        ++pos;
    scratch_.append(data + tailStart, pos - tailStart);
    pos_ = pos;
    spans_.push_back({offset, scratch_.size() - offset, true});
}

void CsvReader::SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
        pos_ += 2;
    else
        ++pos_;
    ++line_;
}

} // namespace engine
