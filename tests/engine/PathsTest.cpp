/*
 * Exercises path resolution and file reading confined to a root folder, against real folders,
 * links and a pipe built under the system's temporary directory. The first test asks only whether
 * a relative path may be resolved. The fixture tests go on to read: one checks the fault reported
 * for each kind of path, the other reads while a second thread keeps exchanging a folder with a
 * link. Files inside and outside hold different text, so the bytes returned tell which one was
 * opened.
 */
#include "engine/base/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(Paths, ResolveInsideRefusesPathsLeavingTheRoot) {
    fs::path root = fs::temp_directory_path() / "qorn-paths-test";
    fs::remove_all(root);
    fs::create_directories(root / "CSV");
    std::ofstream(root / "CSV" / "Level.csv") << "a\n";
    fs::create_directories(root.parent_path() / "qorn-paths-outside");
    // The link's own name lies under the root but its target does not, so "escape/file" can be
    // refused only by following links, not by looking for dots in the text.
    fs::create_directory_symlink(root.parent_path() / "qorn-paths-outside", root / "escape");

    EXPECT_TRUE(engine::ResolveInside(root, "CSV/Level.csv").has_value());
    EXPECT_TRUE(engine::ResolveInside(root, "CSV/Missing.csv").has_value()); // inside, merely absent
    // "CSV/../../x" goes down one folder and up two, ending beside the root although it starts
    // inside.
    for (const char* bad : {"../etc/passwd", "CSV/../../x", "/etc/passwd", "", "escape/file"})
        EXPECT_FALSE(engine::ResolveInside(root, bad).has_value()) << bad;
    fs::remove_all(root);
}

class PathsRead : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from deleting each other's
        // folders.
        base = fs::temp_directory_path() / ("qorn-paths-read-" + std::to_string(::getpid()));
        fs::remove_all(base);
        root = base / "root";
        fs::create_directories(root / "inside");
        fs::create_directories(base / "outside");
        std::ofstream(root / "inside" / "file.txt") << "inside";
        std::ofstream(base / "outside" / "file.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base, root;
};

TEST_F(PathsRead, ReadsFilesInsideAndSaysWhyOthersAreNotRead) {
    fs::create_directory_symlink(base / "outside", root / "escape");
    fs::create_symlink(root / "inside" / "file.txt", root / "alias.txt");
    ::mkfifo((root / "pipe").c_str(), 0600);
    struct Case {
        const char* relative;
        engine::PathFault fault;
    };
    // A link that stays under the root is read like a plain file, while one that leaves it is
    // Refused. A folder and a pipe count as Missing, and opening a pipe with no writer must not
    // block the read.
    const Case cases[] = {
        {"inside/file.txt", engine::PathFault::None},
        {"alias.txt", engine::PathFault::None},
        {"inside/none.txt", engine::PathFault::Missing},
        {"inside", engine::PathFault::Missing},
        {"pipe", engine::PathFault::Missing},
        {"escape/file.txt", engine::PathFault::Refused},
        {"../outside/file.txt", engine::PathFault::Refused},
    };
    for (const Case& c : cases) {
        // No case expects Unreadable, so a call that leaves the fault unset fails the comparison,
        // even on success.
        engine::PathFault fault = engine::PathFault::Unreadable;
        const auto bytes = engine::ReadFileInside(root, c.relative, &fault);
        EXPECT_EQ(fault, c.fault) << c.relative;
        EXPECT_EQ(bytes.has_value(), c.fault == engine::PathFault::None) << c.relative;
        if (bytes) {
            EXPECT_EQ(*bytes, "inside") << c.relative;
        }
    }
    EXPECT_NE(engine::DescribePathFault(engine::PathFault::Refused).find("refused"), std::string_view::npos);
}

// A folder swapped for a link between the path's check and the open must not lead the read outside.
TEST_F(PathsRead, AFolderSwappedForALinkNeverLeadsTheReadOutside) {
    fs::create_directory_symlink(base / "outside", root / "swap");
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        // "inside" is a folder and "swap" a link out; each exchange trades their names at once.
        while (!done)
            ::renameat2(AT_FDCWD, (root / "inside").c_str(), AT_FDCWD, (root / "swap").c_str(),
                        RENAME_EXCHANGE);
    });
    int outside = 0;
    for (int i = 0; i < 5000; ++i) {
        // An empty result is accepted, since the name may be a link at that moment; only text
        // other than "inside" counts as a read that got out.
        if (auto bytes = engine::ReadFileInside(root, "inside/file.txt"); bytes && *bytes != "inside")
            ++outside;
    }
    // The swapper loops until this is set, so joining first would never return.
    done = true;
    swapper.join();
    EXPECT_EQ(outside, 0);
}
