// The install script as a fresh clone meets it: the README's package table names the packages that
// scripts/deps.sh installs, and a failed install keeps its log in a file of its own.
#include "support/BuildPaths.h"
#include "support/RunQorn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <cstdio>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Words(const std::string& text, const std::regex& separators) {
    std::set<std::string> words;
    for (std::sregex_token_iterator it(text.begin(), text.end(), separators, -1), end; it != end; ++it) {
        if (!it->str().empty())
            words.insert(it->str());
    }
    return words;
}

TEST(Readme, ThePackageTableMatchesTheInstallScript) {
    const fs::path root = fs::path(QORN_SOURCE_ASSETS).parent_path();
    const std::string script = Read(root / "scripts" / "deps.sh");
    const std::string readme = Read(root / "README.md");

    std::set<std::string> installed;
    const std::size_t open = script.find("qorn_packages=(");
    const std::size_t close = script.find("\n)", open);
    ASSERT_NE(open, std::string::npos);
    std::istringstream lines(script.substr(open + 15, close - open - 15));
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        installed.merge(Words(line, std::regex("\\s+")));
    }

    std::set<std::string> listed;
    const std::size_t table = readme.find("| Debian package | why |");
    ASSERT_NE(table, std::string::npos);
    std::istringstream rows(readme.substr(table));
    std::string row;
    std::getline(rows, row); // the heading
    std::getline(rows, row); // the rule under it
    while (std::getline(rows, row) && row.rfind("| ", 0) == 0) {
        const std::string cell = row.substr(2, row.find(" |", 2) - 2);
        listed.merge(Words(cell, std::regex("[,\\s]+")));
    }
    EXPECT_EQ(listed, installed);
}

// Every option the game's help lists has its row in the README's command-line table.
TEST(Readme, TheCommandLineTableListsEveryOptionOfTheHelp) {
    if (!qorn::test::QornIsBuilt())
        GTEST_SKIP() << "the qorn executable is not built";
    const fs::path root = fs::path(QORN_SOURCE_ASSETS).parent_path();
    const std::string readme = Read(root / "README.md");
    const std::size_t open = readme.find("| option | meaning |");
    ASSERT_NE(open, std::string::npos);
    const std::string table = readme.substr(open, readme.find("\n\n", open) - open);
    std::string help = qorn::test::RunQorn("--help").output;
    help = help.substr(0, help.find("Subcommands:"));
    const std::regex option(R"(^\s+(?:-\w,)?(--[a-z-]+))");
    int options = 0;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, option))
            continue;
        ++options;
        EXPECT_NE(table.find("`" + match[1].str()), std::string::npos) << match[1] << " has no row";
    }
    EXPECT_GT(options, 5) << help;
}

// With apt-get failing (a stand-in that prints noise), the log is shown and kept in a new file under
// TMPDIR; no fixed name such as /tmp/qorn-apt.log is written, so a link placed there is never followed.
TEST(InstallScript, AFailedInstallKeepsItsLogInAFileOfItsOwn) {
    const fs::path root = fs::path(QORN_SOURCE_ASSETS).parent_path();
    const fs::path tmp = fs::temp_directory_path() / ("qorn-deps-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    const std::string script = "set -u; id() { echo 0; }; dpkg-query() { return 1; }; "
                               "apt-get() { echo apt-noise; return 100; }; "
                               "source '" +
                               (root / "scripts" / "deps.sh").string() + "'; qorn_install_deps";
    const std::string command = "TMPDIR='" + tmp.string() + "' bash -c \"" + script + "\" 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        EXPECT_NE(pclose(pipe), 0) << output;
    }
    EXPECT_NE(output.find("apt-noise"), std::string::npos) << output;
    EXPECT_NE(output.find("log kept in " + tmp.string() + "/qorn-apt."), std::string::npos) << output;
    int logs = 0;
    for (const auto& entry : fs::directory_iterator(tmp))
        logs += entry.path().filename().string().rfind("qorn-apt.", 0) == 0 ? 1 : 0;
    EXPECT_EQ(logs, 1);
    fs::remove_all(tmp);
}

} // namespace
