// Runs the game's own "qorn data check" on a copy of the shipped pack, whole and broken.
#include "support/RunQorn.h"

#include "engine/base/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qorn::test::RunQorn;
using qorn::test::RunResult;

// Each test damages a private copy of the CSV folder, runs the check on it as a user would, and
// judges it by exit code and printed text.
class DataCheck : public testing::Test {
protected:
    void SetUp() override {
        if (!qorn::test::QornIsBuilt()) {
            GTEST_SKIP() << "the qorn executable is not built";
        }
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so whatever is left there is removed before copying.
        pack = fs::temp_directory_path() / ("qorn-data-check-" + std::to_string(::getpid()));
        fs::remove_all(pack);
        fs::create_directories(pack);
        fs::copy(fs::path(QORN_SOURCE_ASSETS) / "CSV", pack / "CSV", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(pack); }

    RunResult Check() const { return RunQorn("data check --data '" + pack.string() + "'"); }
    // The number of data rows of a table (the lines after its heading).
    int Rows(const std::string& table) const {
        // Counts non-empty lines and takes one off for the heading. A quoted cell with a line
        // break inside would count as two rows, so this suits tables without such cells.
        std::ifstream in(pack / "CSV" / (table + ".csv"));
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            lines += line.empty() ? 0 : 1;
        return lines - 1;
    }
    // Changes the first match alone. If the text is not found, the assertion fails and the file
    // stays as it was.
    void Replace(const std::string& table, const std::string& from, const std::string& to) const {
        const fs::path file = pack / "CSV" / (table + ".csv");
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream is flushed and closed at the end of this statement, so the program
        // started next reads the whole text.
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
    // With 10 data rows the heading is row 1 and the last row is 11, so the appended one is row
    // 12. This relies on the table ending in a line break; otherwise the new text would join the
    // last row.
    const int row = rows + 2;
    // The seventh cell, "ten", stands where an integer is expected; the cells before it are well
    // formed, so the fault must be reported there.
    std::ofstream(pack / "CSV" / "Dungeon.csv", std::ios::app) << "1999,10011,10016,5,cave,0,ten,0,1,1\n";
    RunResult run = Check();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("error: Dungeon: row " + std::to_string(row) + ", cell 7: \"ten\" is no integer"),
        std::string::npos)
        << run.output;
    // The count covers the rows before the appended one, which is why it is rows and not rows + 1.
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
    // Here "row" in the message is the id in the first cell, not a line number. The line break at
    // the start of the Reward pattern ties the match to the beginning of a line, so that an id
    // such as 17 cannot match; the replacement puts a new row 7 ahead of the old one.
    const Case cases[] = {
        {"Dungeon", "1001,10011,", "1001,99999,",
         "error: Dungeon, row 1001: the entry room 99999 reaches no exit"},
        {"Reward", "\n7,1,", "\n7,1,Combinable,99999,0,1,10\n7,1,",
         "error: Reward, row 7: slot 1 names item Combinable 99999"},
    };
    for (const Case& c : cases) {
        // Restores a whole pack, so that the damage of the previous case cannot be what gets
        // reported.
        SetUp();
        Replace(c.table, c.from, c.to);
        RunResult run = Check();
        EXPECT_EQ(run.exitCode, 1) << c.table << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ok\n"), std::string::npos);
    }
}

TEST_F(DataCheck, AnEmptyMonsterTableIsReported) {
    // Keeps the heading and drops every row. Such a table loads without a fault, so this one comes
    // from the check itself.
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
    // Lies beside the pack and not in it, so the link leads out of the data folder. TearDown would
    // not remove it, hence the removal straight after the run and before the expectations.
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
    // The link does exist, so calling the table missing would send the reader looking for the
    // wrong fault.
    EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
}

TEST_F(DataCheck, MissingTableIsNamed) {
    fs::remove(pack / "CSV" / "Reward.csv");
    RunResult run = Check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("error: Reward: the table is missing"), std::string::npos) << run.output;
}

// Every shipped table damaged in the usual ways of a hand edit: "data check" either says ok or names
// faults and exits 1, never aborts; the game then starts (or refuses the tables with the check's
// pointer) and the arena plays, neither crashing, on the same content.
TEST(DataCheckSweep, EveryTableDamagedIsCheckedAndNothingCrashes) {
    if (!qorn::test::QornIsBuilt())
        GTEST_SKIP() << "the qorn executable is not built";
    const fs::path shipped = fs::path(QORN_SOURCE_ASSETS);
    std::vector<std::string> tables;
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "CSV")) {
        // The path is kept relative to CSV so that tables in subfolders keep their folder name.
        if (entry.path().extension() == ".csv")
            tables.push_back(fs::relative(entry.path(), shipped / "CSV").string());
    }
    // Directory iteration has no fixed order; sorting makes the job list the same from run to run.
    std::sort(tables.begin(), tables.end());
    // Guards against a sweep that passes because it found few or no tables.
    ASSERT_GT(tables.size(), 60u);

    // One kind of damage. apply edits the cells in place and returns empty text, or returns "drop"
    // to have the whole row removed.
    struct Damage {
        const char* what;
        bool middleRow; // else the first row, which the tutorial and hero creation read
        std::string (*apply)(std::vector<std::string>& cells);
    };
    // Static, so the lambdas below can use it without a capture; one with a capture would not
    // convert to the function pointer in Damage.
    static const auto isNumber = [](const std::string& cell) {
        return !cell.empty() && cell.find_first_not_of("-0123456789.") == std::string::npos;
    };
    const Damage damages[] = {
        {"a cell emptied", false,
         [](std::vector<std::string>& c) {
             // Takes the second cell, or the only one in a row of a single cell. Splitting always
             // yields at least one cell, so size() - 1 cannot go below zero.
             return c[std::min<std::size_t>(1, c.size() - 1)] = "", std::string();
         }},
        {"a name changed", true,
         [](std::vector<std::string>& c) {
             // Picks the first cell that is neither empty nor a number: "3,goblin,5" becomes
             // "3,goblin_renamed,5". A row of numbers alone has its first cell changed, so "3,4"
             // becomes "3_renamed,4".
             auto named = std::find_if(c.begin(), c.end(),
                                       [](const std::string& x) { return !x.empty() && !isNumber(x); });
             (named == c.end() ? c.front() : *named) += "_renamed";
             return std::string();
         }},
        {"a quote inserted", true,
         [](std::vector<std::string>& c) {
             // Opens a quote in front of the third cell, or the last one in a shorter row, without
             // adding a closing one.
             return c[std::min<std::size_t>(2, c.size() - 1)].insert(0, "\""), std::string();
         }},
        {"a row dropped", false,
         [](std::vector<std::string>&) {
             return std::string("drop");
         }},
    };

    // Points into the damages array, which outlives the workers because they are joined before
    // this function returns.
    struct Job {
        std::string table;
        const Damage* damage;
    };
    std::vector<Job> jobs;
    for (const std::string& table : tables) {
        for (const Damage& damage : damages)
            jobs.push_back({table, &damage});
    }
    // Shared by the workers: each fetch and increment hands out a different index, so a job is run
    // once and a fast worker simply takes more of them.
    std::atomic<std::size_t> next{0};
    std::mutex failuresLock;
    std::vector<std::string> failures;
    auto worker = [&](int index) {
        // Each worker edits its own pack, named by process and worker index, so one job's damage
        // cannot show up in another worker's run.
        const fs::path pack = fs::temp_directory_path() /
                              ("qorn-data-sweep-" + std::to_string(::getpid()) + "-" + std::to_string(index));
        fs::remove_all(pack);
        // The whole asset folder is copied, not just CSV, because the game and the arena are
        // started on it as well.
        fs::copy(shipped, pack, fs::copy_options::recursive);
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            const fs::path file = pack / "CSV" / job.table;
            const std::string original = *engine::ReadWholeFile(shipped / "CSV" / job.table);
            std::vector<std::string> lines;
            // The condition at <= size() keeps the empty piece after a final line break: "a\nb\n"
            // splits into "a", "b" and "", and joining them gives the same text back.
            for (std::size_t at = 0; at <= original.size();) {
                const std::size_t end = std::min(original.find('\n', at), original.size());
                lines.push_back(original.substr(at, end - at));
                at = end + 1;
            }
            std::vector<std::size_t> rows;
            // Starts at 1 to leave the heading alone, and passes over empty lines so that the
            // damage falls on a real row.
            for (std::size_t l = 1; l < lines.size(); ++l) {
                if (!lines[l].empty())
                    rows.push_back(l);
            }
            if (rows.empty())
                continue;
            // With five rows the middle one is rows[2], the third.
            const std::size_t row = job.damage->middleRow ? rows[rows.size() / 2] : rows.front();
            std::vector<std::string> cells;
            // Splits at every comma, even inside quotes. Joining with commas undoes this exactly,
            // so just the damaged cell differs.
            for (std::size_t at = 0; at <= lines[row].size();) {
                const std::size_t end = std::min(lines[row].find(',', at), lines[row].size());
                cells.push_back(lines[row].substr(at, end - at));
                at = end + 1;
            }
            if (job.damage->apply(cells) == "drop") {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
            } else {
                std::string joined;
                for (std::size_t c = 0; c < cells.size(); ++c)
                    joined += (c ? "," : "") + cells[c];
                lines[row] = joined;
            }
            std::string damaged;
            for (std::size_t l = 0; l < lines.size(); ++l)
                damaged += (l ? "\n" : "") + lines[l];
            std::ofstream(file, std::ios::trunc | std::ios::binary) << damaged;

            // row is an index from 0, the reported line counts from 1.
            const std::string where =
                job.table + ", " + job.damage->what + " (line " + std::to_string(row + 1) + ")";
            const fs::path save = pack.string() + "-save";
            // An empty save folder for every job makes the game start anew instead of from what an
            // earlier job saved.
            fs::remove_all(save);
            fs::create_directories(save);
            const std::string data = " --data '" + pack.string() + "' --save-dir '" + save.string() + "'";
            const RunResult check = RunQorn("data check --data '" + pack.string() + "'");
            const RunResult game = RunQorn("--headless --autoplay --frames 20000" + data);
            const RunResult arena = RunQorn("arena --headless" + data);
            std::vector<std::string> wrong;
            const bool ok = check.exitCode == 0 && check.output.find("ok\n") != std::string::npos;
            const bool faulted = check.exitCode == 1 && check.output.find("error: ") != std::string::npos;
            if (!ok && !faulted)
                wrong.push_back("data check exited " + std::to_string(check.exitCode) + ": " + check.output);
            // The check decides what is expected of the game: after "ok" it must exit 0, otherwise
            // it must exit 1 and point to the check.
            if (ok ? game.exitCode != 0
                   : game.exitCode != 1 ||
                         game.output.find("'qorn data check' lists the faults") == std::string::npos)
                wrong.push_back("the game exited " + std::to_string(game.exitCode) + ": " + game.output);
            // The arena may accept or refuse the tables whatever the check said; any other exit
            // code counts as a crash.
            if (arena.exitCode != 0 && arena.exitCode != 1)
                wrong.push_back("the arena exited " + std::to_string(arena.exitCode) + ": " + arena.output);
            // Puts the table back before the next job, so each job sees a single damage.
            std::ofstream(file, std::ios::trunc | std::ios::binary) << original;
            if (!wrong.empty()) {
                std::lock_guard lock(failuresLock);
                for (const std::string& w : wrong)
                    failures.push_back(where + ": " + w.substr(0, 600));
            }
        }
        fs::remove_all(pack);
        fs::remove_all(pack.string() + "-save");
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(worker, i);
    for (std::thread& t : workers)
        t.join();
    // The workers have been joined, so the list can be read here without the lock.
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
}

} // namespace
