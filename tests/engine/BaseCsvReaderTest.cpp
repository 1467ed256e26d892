/*
 * Runs the CSV reader over small texts and compares the rows, their numbering and its errors. Most
 * rules sit in one table of text and expected rows, which a helper reads to the end. The remaining
 * tests step through a reader row by row, because numbering, error positions and the lifetime of
 * cells show only while it is in use.
 */
#include "engine/base/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies the cells into strings before the next row is read, so the result does not depend on the
// reader's own storage.
Rows ReadAll(std::string_view text) {
    engine::CsvReader reader(text);
    Rows rows;
    while (reader.ReadRow())
        rows.emplace_back(reader.Cells().begin(), reader.Cells().end());
    return rows;
}

struct CsvCase {
    const char* name;
    std::string_view text;
    Rows rows;
};

// An empty line gives a row with no cells, whereas commas alone give empty cells. A line end
// closes a row rather than opening one, so "a\n" is one row and "a\n\n" is two. Inside quotes CR
// LF becomes a plain LF.
const CsvCase kCases[] = {
    {"empty text has no rows", "", {}},
    {"byte-order mark alone", "\xEF\xBB\xBF", {}},
    {"byte-order mark skipped", "\xEF\xBB\xBFid,name\n", {{"id", "name"}}},
    {"last row without line end", "a,b", {{"a", "b"}}},
    {"LF, CR LF and lone CR end lines", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
    {"plain cells keep their spaces", " a , b ", {{" a ", " b "}}},
    {"empty cells around commas", ",a,", {{"", "a", ""}}},
    {"empty line is a row with no cells", "a\n\nb\n", {{"a"}, {}, {"b"}}},
    {"two line ends at the end give an empty row", "a\n\n", {{"a"}, {}}},
    {"lone line end", "\r\n", {{}}},
    {"quoted cell holds commas", "\"a,b\",c", {{"a,b", "c"}}},
    {"two quotes stand for one", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
    {"quoted cell spans lines", "\"one\r\ntwo\nthree\",x\ny", {{"one\ntwo\nthree", "x"}, {"y"}}},
    {"empty quoted cell", "\"\",\"\"\"\"", {{"", "\""}}},
    {"text after the closing quote is appended", "\"ab\"cd,e", {{"abcd", "e"}}},
    {"quote inside a plain cell is kept", "a\"b,c", {{"a\"b", "c"}}},
    {"quoted cell at the end of the text", "x,\"y\"", {{"x", "y"}}},
    {"UTF-8 passes through", "\xE6\x96\xA7,\"\xC3\xA9\"", {{"\xE6\x96\xA7", "\xC3\xA9"}}},
};

} // namespace

TEST(BaseCsvReader, ReadsRowsByTheTableRules) {
    for (const CsvCase& c : kCases)
        EXPECT_EQ(ReadAll(c.text), c.rows) << c.name;
}

TEST(BaseCsvReader, NumbersRowsAndLines) {
    engine::CsvReader reader(std::string("h1,h2\n\"multi\nline\",2\n\nlast,4\n"));
    ASSERT_TRUE(reader.ReadRow());
    EXPECT_EQ(reader.RowNumber(), 1u);
    EXPECT_EQ(reader.LineNumber(), 1u);
    ASSERT_TRUE(reader.ReadRow());
    EXPECT_EQ(reader.RowNumber(), 2u);
    EXPECT_EQ(reader.LineNumber(), 2u);
    ASSERT_TRUE(reader.ReadRow());
    EXPECT_TRUE(reader.Empty());
    EXPECT_EQ(reader.LineNumber(), 4u);
    ASSERT_TRUE(reader.ReadRow());
    EXPECT_EQ(reader.RowNumber(), 4u);
    EXPECT_EQ(reader.LineNumber(), 5u);
    EXPECT_EQ(reader[0], "last");
    EXPECT_FALSE(reader.ReadRow());
    // Asking again after the end must go on answering false.
    EXPECT_FALSE(reader.ReadRow());
}

TEST(BaseCsvReader, UnclosedQuoteNamesWhereItOpened) {
    engine::CsvReader reader(std::string_view("a,b\nc,\"open\nnever closed"));
    ASSERT_TRUE(reader.ReadRow());
    try {
        reader.ReadRow();
        FAIL() << "an unclosed quote must be an error";
    } catch (const engine::CsvError& error) {
        EXPECT_EQ(error.Line(), 2u);
        EXPECT_EQ(error.Column(), 2u);
    }
}

TEST(BaseCsvReader, CellsStayValidWhileScratchGrows) {
    // Many escaped cells in one row force the reader's buffer to grow mid-row.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\"cell \"\"" + std::to_string(i) + "\"\"\",";
    text += "end";
    engine::CsvReader reader(text);
    ASSERT_TRUE(reader.ReadRow());
    // Each of the 200 cells ends in a comma and "end" adds one more. They are compared only after
    // the whole row is read, so cells stored before the buffer grew must still be intact.
    ASSERT_EQ(reader.Size(), 201u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(reader[i], "cell \"" + std::to_string(i) + "\"");
    EXPECT_EQ(reader[200], "end");
}
