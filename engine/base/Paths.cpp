#include "engine/base/Paths.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

fs::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "qorn";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "qorn";
    return fs::current_path() / "qorn-save";
}

namespace {

fs::path& CurrentSaveDir() {
    static fs::path folder = DefaultSaveDir();
    return folder;
}

} // namespace

const fs::path& SaveDir() {
    return CurrentSaveDir();
}

void SetSaveDir(fs::path folder) {
    CurrentSaveDir() = std::move(folder);
}

fs::path DefaultContentRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec))
            return beside;
    }
    return fs::path(QORN_SOURCE_ASSETS);
}

std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative) {
    fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return std::nullopt;
    for (const auto& part : rel)
        if (part == "..")
            return std::nullopt;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec)
        return std::nullopt;
    fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec)
        return std::nullopt;
    // A link inside the root may still point elsewhere: compare the resolved prefix.
    auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (rootEnd != base.end())
        return std::nullopt;
    return full;
}

} // namespace engine
