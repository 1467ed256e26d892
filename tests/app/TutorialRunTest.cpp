// The headless run with its scripted player: a new save goes from the logo through the character
// creation and every step of the tutorial to the checkpoint hub, and the next run starts there.

#include "support/RunQorn.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace qorn::test {
namespace {

namespace fs = std::filesystem;

class TutorialRun : public testing::Test {
protected:
    void SetUp() override {
        if (!QornIsBuilt())
            GTEST_SKIP() << "the qorn executable is not built";
        dir = fs::temp_directory_path() / ("qorn-tutorial-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(TutorialRun, NewSavePlaysTheTutorialToTheHub) {
    const std::string save = "'" + (dir / "save").string() + "'";
    const RunResult run = RunQorn("--headless --autoplay --save-dir " + save);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = run.output.find("qorn: scene \"Create Character\"");
    ASSERT_NE(at, std::string::npos) << run.output;
    for (int step = 0; step <= 20; ++step) {
        at = run.output.find("qorn: tutorial step " + std::to_string(step) + "\n", at);
        ASSERT_NE(at, std::string::npos) << "step " << step << " in order\n" << run.output;
    }
    EXPECT_EQ(run.output.find("qorn: tutorial step 21"), std::string::npos);
    at = run.output.find("qorn: tutorial cleared after 21 steps, reward of ", at);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("qorn: waiting for the player in \"Checkpoint\"", at), std::string::npos)
        << run.output;

    // The clear was saved: the next run goes straight to the hub.
    const RunResult again = RunQorn("--headless --autoplay --save-dir " + save);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("qorn: scene \"Tutorial\""), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("qorn: waiting for the player in \"Checkpoint\""), std::string::npos);

    const RunResult windowed = RunQorn("--autoplay --save-dir " + save);
    EXPECT_EQ(windowed.exitCode, 2);
    EXPECT_NE(windowed.output.find("--autoplay needs --headless"), std::string::npos) << windowed.output;
}

} // namespace
} // namespace qorn::test
