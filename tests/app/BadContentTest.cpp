// The game on a damaged copy of its content pack: each fault is reported with its place, and the run
// either goes on where the game can do without the piece or stops with a clear message. Never a crash.
#include "support/RunQorn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace qorn::test {
namespace {

namespace fs = std::filesystem;

// The temporary stream is closed at the end of the statement, so the text is on file before the
// game starts. It does not create folders, so the parent must exist.
void Overwrite(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

// Replaces the first occurrence of `from` in the file; the case fails when there is none, so a
// change of the pack cannot turn a case into a run on sound content.
bool Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    // Only the matched characters are replaced, so the rest of the file stays sound and the fault
    // has a single place.
    text.replace(at, from.size(), to);
    Overwrite(file, text);
    return true;
}

class BadContent : public testing::Test {
protected:
    void SetUp() override {
        if (!QornIsBuilt())
            GTEST_SKIP() << "the qorn executable is not built";
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("qorn-bad-content-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    // GoogleTest calls this after a failed ASSERT as well, so the damaged copy does not stay
    // behind.
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(BadContent, EachFaultIsReportedWithItsPlaceAndNoneCrashes) {
    enum class Outcome { GoesOn, Stops };
    struct Case {
        const char* what;
        // Returns whether the damage took hold; fs::remove returns false for a file that was not
        // there, which guards its rows the way Replace guards the others.
        std::function<bool(const fs::path& pack)> damage;
        // Left empty, the row runs the whole game with the default arguments below.
        const char* arguments;
        Outcome outcome;
        // A part of the expected message, searched for anywhere in the output, so rows can leave
        // out changing pieces such as a row number or a path.
        const char* report;
    };
    const std::string game = "--headless --skip-intro --frames 600";
    // Faults in the design tables, the start scene or the pattern table must stop the run, since
    // nothing can be built without them. A scene or panel met later, or a settings store, is
    // reported and the run continues. The pattern table row uses the arena, as its fault is to be
    // reported there.
    const Case cases[] = {
        {"a design table row with a word for a number",
         [](const fs::path& pack) { return Replace(pack / "CSV/Monster.csv", "\n1", "\nx1"); }, "",
         Outcome::Stops, "the design tables stopped loading at Monster: row "},
        {"a missing design table", [](const fs::path& pack) { return fs::remove(pack / "CSV/Skill.csv"); },
         "", Outcome::Stops, "Skill: the table is missing (CSV/Skill.csv)"},
        {"a design table that breaks off in a quoted cell",
         [](const fs::path& pack) { return Replace(pack / "CSV/Level.csv", "\n", "\n\""); }, "",
         Outcome::Stops, "the design tables stopped loading at Level"},
        {"a missing start scene", [](const fs::path& pack) { return fs::remove(pack / "Scenes/CI.json"); },
         "", Outcome::Stops, "the start scene \"CI\" is missing"},
        {"a start scene that is not JSON",
         [](const fs::path& pack) {
             Overwrite(pack / "Scenes/CI.json", "{\"objects\": [");
             return true;
         },
         "", Outcome::Stops, "the start scene \"CI\" in "},
        {"a missing scene on the way",
         [](const fs::path& pack) { return fs::remove(pack / "Scenes/Login.json"); }, "", Outcome::GoesOn,
         "the scene \"Login\" is missing"},
        {"a scene on the way that is not JSON",
         [](const fs::path& pack) {
             Overwrite(pack / "Scenes/Create Character.json", "{");
             return true;
         },
         "", Outcome::GoesOn, "Scenes/Create Character.json: /: not a JSON object"},
        {"a missing panel template",
         [](const fs::path& pack) { return fs::remove(pack / "UI/Panel Login.template.json"); }, "",
         Outcome::GoesOn, "the panel \"Panel Login\" could not be shown"},
        {"a panel template that is not JSON",
         [](const fs::path& pack) {
             Overwrite(pack / "UI/Panel CreateCharacter.template.json", "[1, 2");
             return true;
         },
         "", Outcome::GoesOn, "UI/Panel CreateCharacter.template.json: /: not a JSON object"},
        {"a monster pattern table without its numbers",
         [](const fs::path& pack) {
             Overwrite(pack / "AI/Patterns.txt", "attack, guard\n");
             return true;
         },
         "arena --headless", Outcome::Stops, "AI/Patterns.txt: line 1:"},
        // The save folder's settings store: said on the terminal, the run goes on.
        {"a settings store cut in half",
         [](const fs::path& pack) {
             // The save folder lies beside the pack and is the one passed as --save-dir below. It
             // has to be created here, since the writer does not make folders.
             fs::create_directories(pack.parent_path() / "save");
             Overwrite(pack.parent_path() / "save/preferences.json", R"({"Language": {"str)");
             return true;
         },
         "", Outcome::GoesOn, "cannot be read (it is not JSON text); it is kept as "},
        {"a settings store with one bad value",
         [](const fs::path& pack) {
             fs::create_directories(pack.parent_path() / "save");
             // This text is valid JSON and its "Language" entry is sound; only a word in place of
             // a float is wrong, so the report must name that one key.
             Overwrite(pack.parent_path() / "save/preferences.json",
                       R"({"Language": {"string": "English"}, "qorn_frame": {"float": "fast"}})");
             return true;
         },
         "", Outcome::GoesOn,
         "holds the value of \"qorn_frame\" that cannot be read; the file as it was is kept as "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the pack and the save folder of the previous row, so one fault cannot show up in
        // the next run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path pack = dir / "assets";
        fs::copy(QORN_SOURCE_ASSETS, pack, fs::copy_options::recursive);
        // Ends the whole loop, not just this row, because a run on an undamaged pack would prove
        // nothing.
        ASSERT_TRUE(c.damage(pack)) << "the damage did not apply: the pack changed";

        // The quotes keep a path that contains spaces together as one argument.
        const std::string arguments = std::string(*c.arguments ? c.arguments : game.c_str()) + " --data '" +
                                      pack.string() + "' --save-dir '" + (dir / "save").string() + "'";
        const RunResult run = RunQorn(arguments);
        // An exit code of -1 stands for a run that crashed or hung, which is kept apart from the
        // deliberate stop with code 1.
        ASSERT_NE(run.exitCode, -1) << "the run crashed or hung:\n" << run.output;
        EXPECT_EQ(run.exitCode, c.outcome == Outcome::Stops ? 1 : 0) << run.output;
        EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace qorn::test
