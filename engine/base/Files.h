#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which file a path named when it was read: a later check can tell whether the same file still lies
// there or another one took its place.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool Known() const { return device != 0 || inode != 0; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The whole content of a file; nothing when it is missing or cannot be read. `identity`, when given,
// receives which file was read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, FileIdentity* identity = nullptr);

// Replaces a file's content so that a crash at any moment leaves either the old content or the new one:
// writes a temporary file of a name no one else uses beside it (created exclusively, never through a
// link), syncs it, renames it over the file and syncs the folder. Makes the folder when it is missing.
// Any failure, a full disk or a file-size limit included, answers false, says why in `error` (when
// given), removes the temporary file and leaves the old file untouched; it never ends the process.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

// Removes the temporary files that writes of `path` killed midway left beside it. Only for a folder no
// other writer uses at the same time (one held by a FolderLock): a live writer's file would go too.
// Answers how many were removed.
int RemoveLeftTemporaries(const std::filesystem::path& path);

// Keeps a file that cannot be read out of the way without losing it: renames it to
// "<name>.<reason>-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"... when taken) in the same folder. Only the file
// that `expected` names is moved: when another file has taken its place meanwhile, that one is left
// where it is. Answers the new path, or nothing when nothing was moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view reason,
                                               const FileIdentity& expected);

// Writes `content` to a new file "<name>-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"... when taken) in `folder`,
// never replacing one that exists. Answers its path, or nothing when it could not be written.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& folder, std::string_view name,
                                              std::string_view content);

// An exclusive hold on a folder for the life of the object (an advisory lock on "<folder>/qorn.lock"),
// so two processes never share one save folder. The lock ends with the object or the process.
class FolderLock {
public:
    // The lock, or nothing when another process holds it or it cannot be taken; `error` then says which.
    static std::optional<FolderLock> TryAcquire(const std::filesystem::path& folder, std::string* error);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd)
        : fd_(fd) {}
    int fd_ = -1;
};

} // namespace engine
