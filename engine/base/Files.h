#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole content of a file; nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces a file's content so that a crash at any moment leaves either the old content or the new one:
// writes "<name>.tmp" beside it, syncs it, renames it over the file and syncs the folder. Makes the
// folder when it is missing. On failure answers false and says why in `error` (when given); the old
// file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

// Keeps a file that cannot be read out of the way without losing it: renames it to
// "<name>.<reason>-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"... when taken) in the same folder. Answers the new
// path, or nothing when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view reason);

} // namespace engine
