// Runs the game's own "qorn data check" on a good and a broken copy of a pack.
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
        fs::copy(fs::path(QORN_TEST_DATA) / "data" / "mini", pack, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(pack); }
    fs::path pack;
};

TEST_F(DataCheck, GoodPackSaysOk) {
    RunResult run = RunQorn("data check --data '" + pack.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Monster"), std::string::npos);
    EXPECT_NE(run.output.find("ok\n"), std::string::npos);
}

TEST_F(DataCheck, BrokenPackNamesTableRowAndCell) {
    std::ofstream(pack / "CSV" / "Dungeon.csv", std::ios::app) << "103,3,1003,5,cave,0,ten,0,1,1\n";
    RunResult run = RunQorn("data check --data '" + pack.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("error: Dungeon: row 4, cell 7: \"ten\" is no integer"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("ok\n"), std::string::npos);
}

TEST_F(DataCheck, MissingTableIsNamed) {
    fs::remove(pack / "CSV" / "Reward.csv");
    RunResult run = RunQorn("data check --data '" + pack.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("error: Reward: the table is missing"), std::string::npos) << run.output;
}

} // namespace
