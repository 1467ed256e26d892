#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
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

// Why a file inside a content root could not be had.
enum class PathFault : std::uint8_t {
    None,
    Missing,    // no such file, or not a regular file
    Refused,    // absolute, climbing out with "..", or leading outside the root through a link
    Unreadable, // there, but opening or reading it failed
};
// "refused: the path leads outside the content root", "no such file", ...
std::string_view DescribePathFault(PathFault fault);

// Resolves a relative resource path inside a content root. Refuses (answers nothing for, with
// PathFault::Refused) a path that is absolute, climbs out with "..", or reaches outside the root through
// a symbolic link. A path inside the root is answered whether or not the file exists.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   std::string_view relative, PathFault* fault = nullptr);

// Reads the whole regular file at a relative path inside the root; nothing, with the fault, otherwise.
// The file that was opened is itself checked to lie inside the root, so a link changed between the
// path's check and the open cannot lead the read outside.
std::optional<std::string> ReadFileInside(const std::filesystem::path& root, std::string_view relative,
                                          PathFault* fault = nullptr);

// A refusal passed up as an exception, for readers whose callers only know "there or not there".
class PathRefused : public std::runtime_error {
public:
    explicit PathRefused(std::string_view relative);
};

} // namespace engine
