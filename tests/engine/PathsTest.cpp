#include "engine/base/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Paths, ResolveInsideRefusesPathsLeavingTheRoot) {
    fs::path root = fs::temp_directory_path() / "qorn-paths-test";
    fs::remove_all(root);
    fs::create_directories(root / "CSV");
    std::ofstream(root / "CSV" / "Level.csv") << "a\n";
    fs::create_directories(root.parent_path() / "qorn-paths-outside");
    fs::create_directory_symlink(root.parent_path() / "qorn-paths-outside", root / "escape");

    EXPECT_TRUE(engine::ResolveInside(root, "CSV/Level.csv").has_value());
    EXPECT_TRUE(engine::ResolveInside(root, "CSV/Missing.csv").has_value()); // inside, merely absent
    for (const char* bad : {"../etc/passwd", "CSV/../../x", "/etc/passwd", "", "escape/file"})
        EXPECT_FALSE(engine::ResolveInside(root, bad).has_value()) << bad;
    fs::remove_all(root);
}
