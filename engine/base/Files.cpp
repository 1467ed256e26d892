#include "engine/base/Files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string* error) {
    const fs::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty())
        fs::create_directories(folder, ec);
    const fs::path temporary = fs::path(path) += ".tmp";

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, "cannot create " + temporary.string());
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        Fail(error, "cannot write " + temporary.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(error, "cannot write " + temporary.string());
        ::unlink(temporary.c_str());
        return false;
    }
    // A failed rename keeps the temporary file: it holds the newest content.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return Fail(error, "cannot replace " + path.string());
    if (!SyncFolder(folder))
        return Fail(error, "cannot sync " + folder.string());
    return true;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string_view reason) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.filename().string() + "." + std::string(reason) + "-" + stamp;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path target = path.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec)))
            continue;
        // link() then unlink() never replaces a file that appeared meanwhile.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncFolder(path.parent_path());
            return target;
        }
        if (errno == EEXIST)
            continue;
        fs::rename(path, target, ec);
        if (!ec) {
            SyncFolder(path.parent_path());
            return target;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine
