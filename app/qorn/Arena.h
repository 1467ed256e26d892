#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace qorn {

// "qorn arena --headless [--seed N] [--weapon KIND] [--monster ID] [--duels N] [--player idle|fighter]":
// runs the test arena's duel to its end without a window and prints its one line, or with --duels the
// summary of a series. --headless is the game's own option, read wherever it stands.
class ArenaCommand {
public:
    explicit ArenaCommand(CLI::App& app);

    bool Parsed() const;
    // Reads the numbers and refuses what makes no sense with the game's options; nothing when all is
    // well, else the sentence to show.
    std::optional<std::string> Check(bool headless, bool framesGiven);
    int Run(const std::string& dataDir, bool headless) const;

private:
    CLI::App* arena_ = nullptr;
    std::string seedText_, monsterText_, duelsText_;
    std::uint64_t seed_ = 1;
    std::string weapon_;
    int monster_ = 0;
    int duels_ = 0;
    // The window and the headless run play the same hero unless told otherwise.
    std::string player_ = "fighter";
};

} // namespace qorn
