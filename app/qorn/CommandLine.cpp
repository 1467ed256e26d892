/*
 * Checks command line values and folders before a run depends on them, and words each refusal as a
 * sentence for the user. The functions share no state; an empty optional means the value is good.
 */
#include "CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace qorn {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace

std::optional<std::string> ReadWholeNumber(std::string_view option, const std::string& text,
                                           std::uint64_t least, std::uint64_t most, std::uint64_t& value) {
    const std::string name(option);
    const std::string atLeast = name + " must be " + std::to_string(least) + " or more";
    std::string_view digits(text);
    const bool negative = !digits.empty() && digits.front() == '-';
    // The sign is taken off by hand because from_chars accepts none for an unsigned type. A second
    // sign, as in "+-5", is then refused as not a number.
    if (negative || (!digits.empty() && digits.front() == '+'))
        digits.remove_prefix(1);
    std::uint64_t read = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, ec] = std::from_chars(digits.data(), end, read);
    // A number too large for 64 bits still passes here, since its digits were all consumed; it
    // gets the "at most" message below. "12x" stops early and fails.
    if (digits.empty() || stop != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return name + " must be a whole number, not \"" + text + "\"";
    // With a least value of 0, "-0" is accepted and "-5" is told the lower limit.
    if (negative && (read > 0 || least > 0 || ec == std::errc::result_out_of_range))
        return atLeast;
    if (ec == std::errc::result_out_of_range || read > most)
        return name + " must be at most " + std::to_string(most);
    if (read < least)
        return atLeast;
    // Written on success alone, so after an error the caller's value is unchanged.
    value = read;
    return std::nullopt;
}

std::optional<std::string> CheckContentRoot(const std::filesystem::path& root) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(root, ec);
    if (!std::filesystem::exists(status))
        return "the content root " + Quoted(root) + " does not exist";
    if (!std::filesystem::is_directory(status))
        return "the content root " + Quoted(root) + " is not a folder";
    return std::nullopt;
}

std::optional<std::string> PrepareSaveDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder itself decides, not the error code: one that already existed passes, and the code
    // just adds the reason.
    if (!std::filesystem::is_directory(dir)) {
        return "the save folder " + Quoted(dir) + " cannot be made" +
               (ec ? ": " + ec.message() : std::string(": something that is not a folder is in the way"));
    }
    // A file of our own, made and removed at once: the folder takes new files.
    std::string probe = (dir / ".qorn-write-check-XXXXXX").string();
    // mkstemp writes the real name over the X's in probe, which unlink then needs.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "the save folder " + Quoted(dir) + " cannot be written: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

} // namespace qorn
