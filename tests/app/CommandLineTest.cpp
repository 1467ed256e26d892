// The game's command line as a user types it: options anywhere, refusals in sentences, the save folder.
#include "support/RunQorn.h"

#include "ai/AiTables.h"
#include "data/GameData.h"
#include "stages/ArenaDuel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace qorn::test {
namespace {

namespace fs = std::filesystem;

// Runs the built qorn executable with a line of arguments and judges it by its exit code and
// printed text. Before each test the fixture makes an empty scratch folder, which holds the save
// folders, broken content roots and blocking files the test needs, and it removes the folder
// afterwards. Refused arguments and an unusable content root are expected to exit with 2, while a
// run that fails on an unknown monster, a save folder or a start scene exits with 1. One test also
// plays the duels inside the test process to get the text the executable must print.
class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        if (!QornIsBuilt())
            GTEST_SKIP() << "the qorn executable is not built";
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, so the folder is emptied before it is made.
        dir = fs::temp_directory_path() / ("qorn-command-line-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Also runs after a skipped SetUp; dir is then still an empty path, and there is nothing to
    // delete.
    void TearDown() override { fs::remove_all(dir); }

    // The quotes keep a path with spaces one argument. They are part of the result, so it fits
    // only in RunQorn's arguments; file calls in the tests use dir / name.
    std::string In(const std::string& name) const { return "'" + (dir / name).string() + "'"; }

    fs::path dir;
};

TEST_F(CommandLine, NonsenseIsRefusedInASentence) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Some values sit just past a limit: 18446744073709551616 is 2^64, one more than a 64-bit seed
    // holds. 2026-02-30 has the right form but is no day of the calendar. A message may be just
    // the start of the sentence printed.
    const Case cases[] = {
        {"arena --duels 3", "--duels needs --headless"},
        {"arena --duels 0 --headless", "--duels must be 1 or more"},
        {"arena --frames 0", "--frames must be 1 or more"},
        {"--frames 99999999999999999999999 arena", "--frames must be at most 2147483647"},
        {"--frames ten", "--frames must be a whole number, not \"ten\""},
        {"arena --headless --seed -1", "--seed must be 0 or more"},
        {"arena --headless --seed 18446744073709551616", "--seed must be at most 18446744073709551615"},
        {"arena --headless --monster -3", "--monster must be 0 or more"},
        {"arena --frames 240 --screenshot x.png --headless", "--screenshot needs the window"},
        {"--screenshot x.png arena", "--screenshot needs --frames N"},
        {"arena --headless --frames 5", "--frames is for the window"},
        {"data check --frames 3", "'data check' runs no frames"},
        {"arena --sword", "The following argument was not expected: --sword"},
        {"dungeon --headless", "'dungeon' is played in the window"},
        {"dungeon --id 0", "--id must be 1 or more"},
        {"dungeon --room x", "--room must be a whole number, not \"x\""},
        {"--advert-sample --headless", "--advert-sample with --headless needs --frames N"},
        {"--advert-sample --headless --autoplay --frames 3", "--advert-sample starts at the advert harness"},
        {"arena --advert-sample", "--advert-sample is an option of the game itself"},
        {"--clock tomorrow", "--clock takes a local time as \"YYYY-MM-DD HH:MM:SS\", not \"tomorrow\""},
        {"--clock '2026-02-30 09:00:00'", "--clock takes a local time"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunQorn(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(std::string("qorn: ") + c.message), std::string::npos)
            << c.arguments << "\n"
            << run.output;
        // The largest double is about 1.8e308, so a range message built from it would contain
        // these digits. No argument or expected message above does.
        EXPECT_EQ(run.output.find("308"), std::string::npos) << "no limit of a double: " << run.output;
    }
}

TEST_F(CommandLine, OptionsCountWhereverTheyStand) {
    const RunResult before = RunQorn("--headless arena --seed 4");
    const RunResult after = RunQorn("arena --seed 4 --headless --save-dir " + In("new/deeper"));
    EXPECT_EQ(before.exitCode, 0) << before.output;
    EXPECT_EQ(after.exitCode, 0) << after.output;
    // rfind from position 0 matches only at the very start, so nothing may be printed ahead of the
    // result.
    EXPECT_EQ(before.output.rfind("winner=", 0), 0u) << before.output;
    EXPECT_EQ(before.output, after.output);
    EXPECT_TRUE(fs::is_directory(dir / "new" / "deeper")) << "a named save folder is made when missing";
}

TEST_F(CommandLine, TheHeadlessDuelPlaysTheFighterByDefault) {
    const RunResult plain = RunQorn("arena --headless --seed 2");
    const RunResult fighter = RunQorn("arena --headless --seed 2 --player fighter");
    const RunResult idle = RunQorn("arena --headless --seed 2 --player idle");
    EXPECT_EQ(plain.output, fighter.output);
    // Without this difference, the match with the fighter would not show that --player has any
    // effect.
    EXPECT_NE(plain.output, idle.output);
}

// A series long enough to be spread over worker processes prints the summary one process gives.
TEST_F(CommandLine, ASeriesOverWorkersPrintsTheSummaryOfOneProcess) {
    std::string error;
    ASSERT_TRUE(LoadArenaContent(QORN_SOURCE_ASSETS, error)) << error;
    // These options must describe the same series as the command line below: seed 5, 300 duels and
    // the default fighter. A change to one side needs the same change on the other.
    ArenaDuelOptions options;
    options.seed = 5;
    options.weaponType = WeaponType::None;
    options.player = ArenaPlayer::Fighter;
    const std::string expected = FormatSummary(RunDuels(options, 300));
    // The content was loaded into this process's global tables; they are dropped so that later
    // tests do not find it there. The executable runs as its own process and is unaffected.
    GameData::ReplaceInstance(nullptr);
    Battle::AiTables::Replace(nullptr);
    const RunResult run = RunQorn("arena --headless --duels 300 --seed 5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, expected + "\n");
    const RunResult bad = RunQorn("arena --headless --duels 300 --monster 999999");
    // 999999 is a valid number, so the arguments pass and the run fails later, with 1 instead of
    // 2. Comparing the whole output also proves that the message appears just once.
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_EQ(bad.output, "qorn arena: no monster record 999999\n");
}

TEST_F(CommandLine, ABadContentRootReadsTheSameBeforeAndAfterTheCommand) {
    std::ofstream(dir / "file") << "not a folder";
    for (const std::string& root : {In("missing"), In("file")}) {
        const RunResult before = RunQorn("--data " + root + " data check");
        const RunResult after = RunQorn("data check --data " + root);
        const RunResult arena = RunQorn("arena --headless --data " + root);
        EXPECT_EQ(before.exitCode, 2) << before.output;
        EXPECT_EQ(before.output, after.output);
        EXPECT_EQ(before.output, arena.output);
        EXPECT_NE(before.output.find("the content root"), std::string::npos) << before.output;
    }
}

TEST_F(CommandLine, ASaveFolderThatCannotBeMadeStopsTheRunBeforeItStarts) {
    std::ofstream(dir / "file") << "in the way";
    // The first path is itself a regular file; the second would need a folder inside that file.
    for (const std::string& save : {In("file"), In("file/save")}) {
        const RunResult run = RunQorn("--headless --frames 1 --save-dir " + save);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("qorn: the save folder"), std::string::npos) << run.output;
    }
}

// The developer's way into the advert test harness: the run starts at its scene, not at the logo.
TEST_F(CommandLine, TheAdvertSampleOptionStartsAtTheHarnessScene) {
    const RunResult run = RunQorn("--headless --advert-sample --frames 120 --save-dir " + In("save"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("qorn: scene \"Sample Advertisement\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("qorn: scene \"CI\""), std::string::npos) << run.output;
}

TEST_F(CommandLine, AStartSceneThatIsMissingOrCutShortStopsTheRun) {
    struct Case {
        const char* scene; // nullptr: no file
        const char* message;
    };
    const Case cases[] = {{nullptr, "is missing from"},
                          {"{\"objects\": [{\"name\": \"a\"", "cannot be read"}};
    for (const Case& c : cases) {
        // Rebuilt for each case, so no scene file is left over from the one before. With a null
        // scene the Scenes folder stays empty.
        fs::remove_all(dir / "pack");
        fs::create_directories(dir / "pack" / "Scenes");
        // The pack holds what the start needs before its scene: the save cipher's setting.
        fs::copy(fs::path(QORN_SOURCE_ASSETS) / "Config", dir / "pack" / "Config",
                 fs::copy_options::recursive);
        if (c.scene)
            std::ofstream(dir / "pack" / "Scenes" / "CI.json") << c.scene;
        const RunResult run =
            RunQorn("--headless --frames 1 --data " + In("pack") + " --save-dir " + In("save"));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("qorn: the start scene \"CI\" ")), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace qorn::test
