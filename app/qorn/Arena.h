#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace qorn {

// "qorn arena --headless [--seed N] [--weapon KIND] [--monster ID] [--duels N] [--player idle|fighter]":
// runs the test arena's duel to its end without a window and prints its one line, or with --duels the
// summary of a series.
class ArenaCommand {
public:
    explicit ArenaCommand(CLI::App& app);

    bool Parsed() const;
    int Run(const std::string& dataDir) const;

private:
    CLI::App* arena_ = nullptr;
    bool headless_ = false;
    std::uint64_t seed_ = 1;
    std::string weapon_;
    int monster_ = 0;
    int duels_ = 0;
    std::string player_ = "idle";
};

} // namespace qorn
