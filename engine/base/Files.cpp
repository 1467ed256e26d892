/*
 * Reads, replaces and sets aside whole files through POSIX calls, and holds a folder with an
 * advisory lock. A replacement is written to a temporary file beside its goal, synced and renamed
 * over it, and then the folder is synced so that the new name lasts too. ReadWholeFile hands out
 * the device and inode numbers of what it read, and MoveAside compares them before it moves
 * anything. Failures come back as false or nothing, with a reason in the functions that take an
 * error string.
 */
#include "engine/base/Files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Returns false in every case, so a caller can report and leave in one statement. The code is
// passed by value because later calls may overwrite errno.
bool Fail(std::string* error, const std::string& what, int code) {
    if (error)
        *error = what + ": " + std::strerror(code);
    return false;
}

// write() may take fewer bytes than asked: of 10 bytes it may take 6, and the next round then
// sends the remaining 4. Empty content succeeds without a call. On failure errno is left for the
// caller to report.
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

// Syncing a file does not make its directory entry durable; that takes an fsync of the folder
// itself. An empty folder, as parent_path() gives for a bare file name, means the current one.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// lstat does not follow a symbolic link, so a link at the path yields its own inode and does not
// match the identity of the file it points to.
std::optional<FileIdentity> IdentityAt(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

// A write past the file-size limit raises SIGXFSZ, whose default ends the process. Ignored, the write
// fails with EFBIG instead and the caller reports it. A handler someone installed is left alone.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        // With a null new action sigaction only reports the present one. The disposition belongs
        // to the whole process, so checking it once is enough.
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
    });
}

// A name beside `path` that no other writer, in this process or another, picks.
fs::path TemporaryName(const fs::path& path) {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = std::random_device{}();
    std::uint64_t n = counter.fetch_add(1) + 1;
    // The process id keeps running processes apart and the counter keeps calls within one process
    // apart; the upper half of this mix adds eight hex digits that differ between runs.
    std::uint64_t mix = (seed ^ (n * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%llu-%08llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(n), static_cast<unsigned long long>(mix >> 32));
    // Appending to the path itself, not joining with "/", keeps the name in the same folder, so
    // rename() stays within one file system. RemoveLeftTemporaries looks for the same ".tmp-"
    // part, so the two must change together.
    return fs::path(path) += suffix;
}

// The stamp counts whole seconds, so two calls in one second give the same text; callers tell the
// names apart with Numbered.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

// Attempt 1 gives the bare base, attempt 2 gives "base-2".
fs::path Numbered(const fs::path& folder, const std::string& base, int attempt) {
    return folder / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path, FileIdentity* identity) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // A directory can be opened read-only, so it has to be turned away here.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    // The size is only a hint for the allocation. The loop reads to the end, so a file that grows
    // or reports size 0 is still read in full.
    if (info.st_size > 0)
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Taken from the open descriptor, so it names the file these bytes came from even if the path
    // was replaced meanwhile. It is not written on failure.
    if (identity)
        *identity = IdentityOf(info);
    return content;
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string* error) {
    IgnoreFileSizeSignal();
    const fs::path folder = path.parent_path();
    std::error_code ec;
    // An error here is not reported on its own; if the folder is still missing, creating the
    // temporary file below fails and gives the reason.
    if (!folder.empty())
        fs::create_directories(folder, ec);

    fs::path temporary;
    int fd = -1;
    // Only a name already taken is worth another try with a new name; other errors stop the loop
    // at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        // O_EXCL with O_NOFOLLOW: a file or a link left at the name is never written through.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(error, "cannot create " + temporary.string(), errno);

    // The error code arrives as an argument, so it is read before close() and unlink() can change
    // errno.
    auto abandon = [&](const std::string& what, int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(error, what, code);
    };
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on a file whose content was never stored.
    if (!WriteAll(fd, content) || ::fsync(fd) != 0)
        return abandon("cannot write " + temporary.string(), errno);
    int closed = ::close(fd);
    // The descriptor is given up even when close() fails, so abandon must not close that number
    // again.
    fd = -1;
    if (closed != 0)
        return abandon("cannot write " + temporary.string(), errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("cannot replace " + path.string(), errno);
    if (!SyncFolder(folder))
        return Fail(error, "cannot sync " + folder.string(), errno);
    return true;
}

int RemoveLeftTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Searching backwards from position 0 tests only the start of the name: for "a.sav" it
        // must begin with "a.sav.tmp-".
        if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec) && ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string_view reason,
                                  const FileIdentity& expected) {
    // A default identity, both numbers zero, names no file, so nothing could be compared and
    // nothing is moved.
    if (!expected.Known())
        return std::nullopt;
    const fs::path folder = path.parent_path();
    const std::string base = path.filename().string() + "." + std::string(reason) + "-" + UtcStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path target = Numbered(folder, base, attempt);
        // link() never replaces a file that appeared meanwhile; the target then names the file that lay
        // at the path at that moment, which must be the one that was read.
        if (::link(path.c_str(), target.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        // The link may have caught a newer file. Only the extra name is removed then; that file
        // stays at its path.
        if (IdentityAt(target) != expected) {
            ::unlink(target.c_str());
            return std::nullopt;
        }
        // Take the path's entry away under a private name first: only if it still is the set-aside file
        // is it dropped (the file lives on under the target); a newer file that came in between is put
        // back, or kept under its private name when the path is taken again.
        fs::path grabbed = TemporaryName(path);
        // A failed rename is accepted, since the file already has its set-aside name.
        if (::rename(path.c_str(), grabbed.c_str()) == 0) {
            if (IdentityAt(grabbed) == expected)
                ::unlink(grabbed.c_str());
            else if (::link(grabbed.c_str(), path.c_str()) == 0)
                ::unlink(grabbed.c_str());
        }
        SyncFolder(folder);
        return target;
    }
    return std::nullopt;
}

std::optional<fs::path> KeepCopy(const fs::path& folder, std::string_view name, std::string_view content) {
    IgnoreFileSizeSignal();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string base = std::string(name) + "-" + UtcStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path target = Numbered(folder, base, attempt);
        // O_EXCL makes a taken name fail with EEXIST, which leads to the next number. Mode 0600
        // lets only the owner read the copy.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
        // close() stands first so that it runs even after a failed write; its own failure counts
        // as a failed copy.
        written = ::close(fd) == 0 && written;
        if (!written) {
            ::unlink(target.c_str());
            return std::nullopt;
        }
        SyncFolder(folder);
        return target;
    }
    return std::nullopt;
}

std::optional<FolderLock> FolderLock::TryAcquire(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / "qorn.lock";
    // Opened without O_TRUNC, because the file may hold the process id of the present holder,
    // which a failed attempt reads below.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(error, "cannot open " + file.string(), errno);
        return std::nullopt;
    }
    // LOCK_NB answers at once with EWOULDBLOCK instead of waiting for the holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int code = errno;
        if (error) {
            if (code == EWOULDBLOCK) {
                char holder[32] = {};
                ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
                *error = folder.string() + " is in use by another running game";
                if (got > 0)
                    *error += " (process " + std::string(holder, static_cast<std::size_t>(got)) + ")";
            } else {
                Fail(error, "cannot lock " + file.string(), code);
            }
        }
        ::close(fd);
        return std::nullopt;
    }
    // Who holds it, for the message a second instance prints.
    std::string pid = std::to_string(::getpid());
    // Emptied first, since a shorter id would leave old digits behind: "678" over "12345" would
    // read "67845". The id serves only the message, so a failed write does not cost the lock.
    if (::ftruncate(fd, 0) == 0) [[maybe_unused]]
        ssize_t put = ::pwrite(fd, pid.data(), pid.size(), 0);
    // The lock lives as long as this descriptor, which the returned object now owns.
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_) {
    // Without this both objects would close the same descriptor, and the moved-from one would end
    // the lock.
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the other one is taken over.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Closing the descriptor drops the lock; the lock file itself stays in the folder.
FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace engine
