/*
 * Chooses the save folder and the content root, and reads content files without leaving that root.
 * ResolveInside checks a relative path as text, then resolves links and compares the result with
 * the root. ReadFileInside opens that result and checks again where the opened file lies, because
 * links can change between the two steps. The reason for a refusal goes through an optional
 * PathFault, for which DescribePathFault has the words.
 */
#include "engine/base/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

// A variable set to an empty string counts as unset and the next choice is tried.
fs::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "qorn";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "qorn";
    return fs::current_path() / "qorn-save";
}

namespace {

fs::path& CurrentSaveDir() {
    // Filled on the first call from any function here, so the environment is read once and later
    // changes to it have no effect.
    static fs::path folder = DefaultSaveDir();
    return folder;
}

} // namespace

// The reference names the one stored path, so a later SetSaveDir changes what an earlier caller
// sees through it. Copy it to keep the old value.
const fs::path& SaveDir() {
    return CurrentSaveDir();
}

void SetSaveDir(fs::path folder) {
    CurrentSaveDir() = std::move(folder);
}

fs::path DefaultContentRoot() {
    std::error_code ec;
    // The link names the running executable, so the assets beside it are found whatever the
    // current folder is. If it cannot be read or there is no such folder, the path fixed at build
    // time is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec))
            return beside;
    }
    return fs::path(QORN_SOURCE_ASSETS);
}

namespace {

// Compares whole path components, not characters: "/data/assets2/x" is not under "/data/assets",
// though the text begins the same. The base itself counts as under it. Both paths should be
// resolved first.
bool LiesUnder(const fs::path& base, const fs::path& full) {
    auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return rootEnd == base.end();
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string_view DescribePathFault(PathFault fault) {
    switch (fault) {
    case PathFault::None:
        return "found";
    case PathFault::Missing:
        return "no such file";
    case PathFault::Refused:
        return "refused: the path leads outside the content root";
    case PathFault::Unreadable:
        return "the file cannot be read";
    }
    // Reached only by a value that is none of the enumerators.
    return "the file cannot be read";
}

PathRefused::PathRefused(std::string_view relative)
    : std::runtime_error(std::string(relative) + ": " + std::string(DescribePathFault(PathFault::Refused))) {}

std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative, PathFault* fault) {
    PathFault ignored = PathFault::None;
    PathFault& out = fault ? *fault : ignored;
    // Set ahead of the checks, so each early return below reports a refusal.
    out = PathFault::Refused;
    fs::path rel(relative);
    // Joining an absolute path to the root would drop the root altogether, so such paths are
    // turned away first.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return std::nullopt;
    // Any ".." is refused, even in "a/../b", which would stay inside.
    for (const auto& part : rel)
        if (part == "..")
            return std::nullopt;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec)
        return std::nullopt;
    // The weak form accepts parts that do not exist, so a missing file still resolves here and is
    // reported when it is opened.
    fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec)
        return std::nullopt;
    // A link inside the root may still point elsewhere: compare the resolved prefix.
    if (!LiesUnder(base, full))
        return std::nullopt;
    out = PathFault::None;
    return full;
}

std::optional<std::string> ReadFileInside(const fs::path& root, std::string_view relative, PathFault* fault) {
    PathFault ignored = PathFault::None;
    PathFault& out = fault ? *fault : ignored;
    std::optional<fs::path> file = ResolveInside(root, relative, &out);
    if (!file)
        return std::nullopt;
    Descriptor opened;
    // Non-blocking, so that a pipe put in a file's place cannot hold the read.
    opened.fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (opened.fd < 0) {
        out = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? PathFault::Missing
                                                                    : PathFault::Unreadable;
        return std::nullopt;
    }
    // Where the opened file really lies, whatever links the path went through when it was opened.
    char target[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(opened.fd);
    // readlink adds no terminating zero, so the text is built from the returned length.
    const ssize_t length = ::readlink(self.c_str(), target, sizeof(target) - 1);
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (length <= 0 || ec ||
        !LiesUnder(base, fs::path(std::string(target, static_cast<std::size_t>(length))))) {
        out = PathFault::Refused;
        return std::nullopt;
    }
    struct stat info {};
    // Folders, pipes and devices are reported as missing, and the check comes before the first
    // read.
    if (::fstat(opened.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out = PathFault::Missing;
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(opened.fd, buffer, sizeof(buffer));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            out = PathFault::Unreadable;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // Set only after the last read, when the whole content is in hand.
    out = PathFault::None;
    return bytes;
}

} // namespace engine
