#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the game keeps its per-user files: $XDG_DATA_HOME/qorn, else ~/.local/share/qorn.
std::filesystem::path DefaultSaveDir();

// The save folder of this run: DefaultSaveDir() until the app sets the one its command line names.
// Files the game keeps for the player (preferences, data files) live under it.
const std::filesystem::path& SaveDir();
void SetSaveDir(std::filesystem::path folder);

// The content root shipped with the build: the assets/ folder beside the executable when installed,
// else the source tree's assets/ that the build was configured from.
std::filesystem::path DefaultContentRoot();

// Resolves a relative resource path inside a content root. Refuses (answers nothing for) a path that is
// absolute, climbs out with "..", or reaches outside the root through a symbolic link.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   std::string_view relative);

} // namespace engine
