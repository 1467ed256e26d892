#pragma once

// "qorn dungeon [--id N] [--room ID] [--weapon KIND] [--seed N] [--player mouse|fighter]": a dungeon
// of the shipped pack in the window, played with the mouse by a new hero (level 1, the starting weapon
// of the kind and the first avatar). The stage runs as the game's own scene "Dungeon"; the HUD's stick
// walks the hero, the camera follows and the duel starts on approach, its controls on the HUD. With
// "--player fighter" the hero walks and fights by itself. The run saves into a scratch folder.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace qorn {

struct LaunchOptions;

class DungeonCommand {
public:
    explicit DungeonCommand(CLI::App& app);

    bool Parsed() const;
    // Reads the numbers and refuses what makes no sense; nothing when all is well, else the sentence.
    std::optional<std::string> Check(bool headless);
    int Run(const LaunchOptions& launch) const;

private:
    CLI::App* dungeon_ = nullptr;
    std::string idText_, roomText_, seedText_;
    std::string weapon_ = "Sword";
    std::string player_ = "mouse";
    int id_ = 1001;
    int room_ = 0;
    std::uint64_t seed_ = 1;
};

} // namespace qorn
