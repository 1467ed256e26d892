// The README's package table names the packages that scripts/deps.sh installs, no more and no fewer.
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

} // namespace
