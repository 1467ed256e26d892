// The shipped localisation table row by row: a comma left unquoted in a text splits it, and the table
// reader keeps only the cells under the header, so the text would be cut off on screen without a word.

#include "engine/base/CsvReader.h"
#include "engine/base/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qorn {
namespace {

TEST(LocalizationTable, EveryRowHasOneCellPerLanguage) {
    const auto text = engine::ReadWholeFile(std::filesystem::path(QORN_SOURCE_ASSETS) / "Localization" /
                                            "Localization.csv");
    ASSERT_TRUE(text.has_value());
    engine::CsvReader reader(*text);
    ASSERT_TRUE(reader.ReadRow());
    const std::size_t columns = reader.Size();
    ASSERT_GT(columns, 1u);
    std::string faults;
    while (reader.ReadRow()) {
        if (!reader.Empty() && reader.Size() != columns)
            faults += "  line " + std::to_string(reader.LineNumber()) + " \"" + std::string(reader[0]) +
                      "\": " + std::to_string(reader.Size()) + " cells\n";
    }
    EXPECT_TRUE(faults.empty()) << "rows whose cells are not one per column of the header (" << columns
                                << "):\n"
                                << faults;
}

} // namespace
} // namespace qorn
