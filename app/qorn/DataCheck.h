#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

namespace qorn {

// "qorn data check [--data DIR]": loads the design tables of a content root, prints each table's row
// count, then "ok" or the first error with its table, row and cell (exit code 1).
class DataCommand {
public:
    explicit DataCommand(CLI::App& app);

    bool Parsed() const;
    // The content root is the command's own --data, else the one given before it, else the shipped one.
    int Run(const std::string& outerDataDir) const;

private:
    CLI::App* data_ = nullptr;
    CLI::App* check_ = nullptr;
    std::string dataDir_;
};

// Loads the pack under the root and reports as above; answers the exit code.
int CheckDataPack(const std::filesystem::path& contentRoot);

} // namespace qorn
