#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A quoted cell that never closes: the text ends inside it.
class CsvError : public std::runtime_error {
public:
    CsvError(const std::string& message, std::size_t line, std::size_t column);

    std::size_t Line() const { return line_; }
    std::size_t Column() const { return column_; }

private:
    std::size_t line_;
    std::size_t column_;
};

// Reads comma-separated rows from UTF-8 text, one row at a time.
// - A byte-order mark at the start is skipped; a line ends with LF, CR LF or a lone CR.
// - A cell that begins with a double quote runs to the next lone double quote; two double quotes inside
//   stand for one, and line ends inside become "\n". Text between the closing quote and the next ","
//   is appended to the cell.
// - Other cells are taken exactly as they stand, spaces included.
// - An empty line is a row with no cells; the line end after the last row does not start another row.
// Cells are views into the text or into a buffer the reader reuses: they stay valid until the next
// ReadRow. Reading a row allocates nothing once the buffers have grown to the widest row.
class CsvReader {
public:
    // The text must outlive the reader.
    explicit CsvReader(std::string_view text);
    // The reader keeps the text.
    explicit CsvReader(std::string&& text);

    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Moves to the next row; false once the text is used up. Throws CsvError for an unclosed quote.
    bool ReadRow();

    std::span<const std::string_view> Cells() const { return cells_; }
    std::size_t Size() const { return cells_.size(); }
    bool Empty() const { return cells_.empty(); }
    std::string_view operator[](std::size_t index) const { return cells_[index]; }

    // Where the current row is, for messages: its 1-based number among the rows, and the 1-based line
    // of the text it starts on (they differ once a quoted cell has spanned lines). A cell's column is
    // its index plus one.
    std::size_t RowNumber() const { return rowNumber_; }
    std::size_t LineNumber() const { return rowLine_; }

private:
    void Start();
    void ReadQuotedCell();
    void AppendScratch(const char* from, std::size_t count);
    void SkipLineEnd();

    std::string owned_;
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t rowNumber_ = 0;
    std::size_t rowLine_ = 0;
    std::vector<std::string_view> cells_;
    std::string scratch_;
};

} // namespace engine
