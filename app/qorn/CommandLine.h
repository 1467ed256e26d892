#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorn {

// Checks of the command line's values that CLI11 would report in its own words (or not at all). Each
// answers nothing when the value is good, else one sentence for the user.

// A whole number from least to most: "--frames must be 1 or more", "--seed must be at most ...",
// "--duels must be a whole number, not \"x\"".
std::optional<std::string> ReadWholeNumber(std::string_view option, const std::string& text,
                                           std::uint64_t least, std::uint64_t most, std::uint64_t& value);

template <class T>
std::optional<std::string> ReadWholeNumber(std::string_view option, const std::string& text, T least, T most,
                                           T& value) {
    std::uint64_t read = 0;
    std::optional<std::string> error = ReadWholeNumber(option, text, static_cast<std::uint64_t>(least),
                                                       static_cast<std::uint64_t>(most), read);
    if (!error)
        value = static_cast<T>(read);
    return error;
}

// The content root exists and is a folder.
std::optional<std::string> CheckContentRoot(const std::filesystem::path& root);

// Makes the save folder when it is missing and proves that a file can be made in it.
std::optional<std::string> PrepareSaveDir(const std::filesystem::path& dir);

} // namespace qorn
