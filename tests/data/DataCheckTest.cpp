// Runs the game's own "qorn data check" on a copy of the shipped pack, whole and broken.
#include "support/RunQorn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qorn::test::RunQorn;
using qorn::test::RunResult;

class DataCheck : public testing::Test {
protected:
    void SetUp() override {
        if (!qorn::test::QornIsBuilt()) {
            GTEST_SKIP() << "the qorn executable is not built";
        }
        pack = fs::temp_directory_path() / ("qorn-data-check-" + std::to_string(::getpid()));
        fs::remove_all(pack);
        fs::create_directories(pack);
        fs::copy(fs::path(QORN_SOURCE_ASSETS) / "CSV", pack / "CSV", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(pack); }

    RunResult Check() const { return RunQorn("data check --data '" + pack.string() + "'"); }
    // The number of data rows of a table (the lines after its heading).
    int Rows(const std::string& table) const {
        std::ifstream in(pack / "CSV" / (table + ".csv"));
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            lines += line.empty() ? 0 : 1;
        return lines - 1;
    }
    void Replace(const std::string& table, const std::string& from, const std::string& to) const {
        const fs::path file = pack / "CSV" / (table + ".csv");
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << text;
    }

    fs::path pack;
};

TEST_F(DataCheck, GoodPackSaysOk) {
    RunResult run = Check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Monster"), std::string::npos);
    EXPECT_NE(run.output.find("ok\n"), std::string::npos);
}

TEST_F(DataCheck, BrokenPackNamesTableRowAndCellAndWhereTheLoadStopped) {
    // Rows are numbered as lines of the file, the heading being row 1.
    const int rows = Rows("Dungeon");
    const int row = rows + 2;
    std::ofstream(pack / "CSV" / "Dungeon.csv", std::ios::app) << "1999,10011,10016,5,cave,0,ten,0,1,1\n";
    RunResult run = Check();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("error: Dungeon: row " + std::to_string(row) + ", cell 7: \"ten\" is no integer"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(std::to_string(rows) + " rows read before the fault; the load stopped here"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("ok\n"), std::string::npos);
}

// Packs that load but cannot be played: each broken rule is named with its table and row.
TEST_F(DataCheck, RulesBetweenTablesAreChecked) {
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* reported;
    };
    const Case cases[] = {
        {"Dungeon", "1001,10011,", "1001,99999,",
         "error: Dungeon, row 1001: the entry room 99999 reaches no exit"},
        {"Reward", "\n7,1,", "\n7,1,Combinable,99999,0,1,10\n7,1,",
         "error: Reward, row 7: slot 1 names item Combinable 99999"},
    };
    for (const Case& c : cases) {
        SetUp();
        Replace(c.table, c.from, c.to);
        RunResult run = Check();
        EXPECT_EQ(run.exitCode, 1) << c.table << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ok\n"), std::string::npos);
    }
}

TEST_F(DataCheck, AnEmptyMonsterTableIsReported) {
    std::ifstream in(pack / "CSV" / "Monster.csv");
    std::string heading;
    std::getline(in, heading);
    in.close();
    std::ofstream(pack / "CSV" / "Monster.csv", std::ios::trunc) << heading << "\n";
    RunResult run = Check();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("error: Monster: the table holds no row"), std::string::npos) << run.output;
}

TEST_F(DataCheck, ATableLinkedFromOutsideIsRefusedNotMissing) {
    const fs::path outside = pack.string() + "-outside.csv";
    fs::copy_file(pack / "CSV" / "Level.csv", outside, fs::copy_options::overwrite_existing);
    fs::remove(pack / "CSV" / "Level.csv");
    fs::create_symlink(outside, pack / "CSV" / "Level.csv");
    RunResult run = Check();
    fs::remove(outside);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("error: Level: the table cannot be read: CSV/Level.csv: refused"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
}

TEST_F(DataCheck, MissingTableIsNamed) {
    fs::remove(pack / "CSV" / "Reward.csv");
    RunResult run = Check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("error: Reward: the table is missing"), std::string::npos) << run.output;
}

} // namespace
