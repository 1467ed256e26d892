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
    int Run(const std::filesystem::path& contentRoot) const;

private:
    CLI::App* data_ = nullptr;
    CLI::App* check_ = nullptr;
};

// Loads the pack under the root and reports as above; answers the exit code.
int CheckDataPack(const std::filesystem::path& contentRoot);

} // namespace qorn
