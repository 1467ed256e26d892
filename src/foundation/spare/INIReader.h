#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qorn {

// Reads and writes INI-style profile files with a parser of its own:
//   [section]
//   key=value        ; lines starting with ";" or "#" are comments
// Section and key names match in any letter case; spaces around names and values are dropped, and a
// value wrapped in matching quotes loses them. The first of repeated keys counts.
class INIReader {
public:
    // The value text (at most 254 characters), or `def` when the file, section or key is missing.
    static std::string GetValue(std::string_view section, std::string_view key, std::string_view def,
                                const std::filesystem::path& filePath);
    // The value as an integer, or `def` when it is missing or no integer.
    static int32_t GetValue(std::string_view section, std::string_view key, int32_t def,
                            const std::filesystem::path& filePath);

    // Writes the value, adding the section and key when they are missing and keeping every other line.
    // Names and values holding a line break (or a key holding "=", a section "]") are refused with
    // std::invalid_argument, since they would change other entries; a failed write throws
    // std::runtime_error and leaves the file whole.
    static void SetValue(std::string_view section, std::string_view key, std::string_view value,
                         const std::filesystem::path& filePath);
    static void SetValue(std::string_view section, std::string_view key, int32_t value,
                         const std::filesystem::path& filePath);
};

} // namespace qorn
