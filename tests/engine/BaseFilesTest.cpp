/*
 * Tests file handling on real files, processes and links in a temporary folder. Saves must replace
 * a file as a whole or leave the old one in place, even when writers compete, are killed or hit a
 * size limit. Other tests cover setting unreadable files aside, clearing leftover temporaries,
 * keeping copies and locking a folder. Where a process limit, a kill or a second lock holder is
 * needed, the test forks a child and judges it by its exit status or by the files it leaves.
 */
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "support/Processes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class BaseFiles : public ::testing::Test {
protected:
    // Directory iteration has no fixed order, so the names are sorted to allow comparison with a
    // literal list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay above folder_, which is bound to this object's path and is therefore initialized
    // after it.
    qorn::test::TempFolder temp_{"qorn-files", qorn::test::FastTempBase()};
    const fs::path& folder_ = temp_.path();
};

void Write(const fs::path& path, const std::string& text) {
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// Waits for a child and answers whether it ended by itself with status 0.
bool ExitedCleanly(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // The first check tells a normal exit from death by a signal, for which the exit status would
    // have no meaning.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(BaseFiles, TwoWritersOfOneStoreNeverTearIt) {
    // Two processes save the same store as fast as they can while this one reads it; every read must
    // find one writer's whole store, and so must the next start after both are killed mid-write.
    const fs::path file = engine::Preferences::FileIn(folder_);
    const std::string filler(1000, 'x');
    // Seeds the file so that the first reads find valid JSON even before a writer has saved.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "{}"));
    int tornReads = 0, tornStores = 0;
    for (int round = 0; round < (qorn::test::kSanitized ? 4 : 20); ++round) {
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            // The child never leaves this block: it saves in an endless loop until the parent
            // kills it, and so never runs the parent's checks.
            if (writers[w] == 0) {
                engine::Preferences store;
                // Forty values of about 1000 characters make a store of some 40 KB, so a
                // half-written one would be cut off and fail to parse.
                for (int i = 0; i < 40; ++i)
                    store.SetString("key" + std::to_string(i), std::to_string(w) + filler);
                store.Open(file);
                for (int generation = 0;; ++generation) {
                    for (int i = 0; i < 40; ++i)
                        store.SetString("key" + std::to_string(i), std::to_string(w) + filler);
                    store.SetInt("generation", generation);
                    store.Save();
                }
            }
        }
        for (int read = 0; read < 300; ++read) {
            std::optional<std::string> text = engine::ReadWholeFile(file);
            // The file must exist at every moment: a writer that deleted the old store before
            // placing the new one would be caught here.
            ASSERT_TRUE(text) << "the store vanished";
            // Adds one for each text that is not valid JSON.
            tornReads += !nlohmann::json::accept(*text);
        }
        // Both writers are killed and waited for before the store is opened again, so nothing can
        // change it during the check below.
        for (pid_t writer : writers) {
            ::kill(writer, SIGKILL);
            ::waitpid(writer, nullptr, 0);
        }
        engine::Preferences store(file);
        // A store set aside on opening could not be read. The file is then seeded again so the
        // next round starts from a valid one.
        if (store.SetAside()) {
            ++tornStores;
            ASSERT_TRUE(engine::WriteFileAtomically(file, "{}"));
        }
    }
    EXPECT_EQ(tornReads, 0);
    EXPECT_EQ(tornStores, 0);
}

TEST_F(BaseFiles, ALinkAtATemporaryNameIsNeverWrittenThrough) {
    // Links planted at the names a writer might pick (the plain one and a guess of the unique form)
    // must not lead the save into another file.
    const fs::path file = folder_ / "preferences.json";
    const fs::path victim = folder_ / "victim";
    Write(victim, "precious");
    // The suffix is appended to a temporary copy of the path, so file itself keeps its name.
    fs::create_symlink(victim, fs::path(file) += ".tmp");
    fs::create_symlink(victim, fs::path(file) += ".tmp-" + std::to_string(::getpid()) + "-1");
    ASSERT_TRUE(engine::WriteFileAtomically(file, "new"));
    EXPECT_EQ(engine::ReadWholeFile(victim), "precious");
    EXPECT_EQ(engine::ReadWholeFile(file), "new");
    // The planted link must still be a link: the save neither replaces it nor cleans it up.
    EXPECT_TRUE(fs::is_symlink(fs::path(file) += ".tmp"));
}

TEST_F(BaseFiles, AFileSizeLimitFailsTheWriteWithoutEndingTheProcess) {
    const fs::path file = folder_ / "store";
    Write(file, "old");
    // The limit is set in a child because it would otherwise hold for the rest of the test
    // process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child may write 1024 bytes and tries 100000. Going over the limit raises a signal
        // that ends a process by default, so the write has to hold that off and return an error
        // text.
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool written = engine::WriteFileAtomically(file, std::string(100000, 'n'), &error);
        ::_exit(!written && !error.empty() ? 0 : 1);
    }
    EXPECT_TRUE(ExitedCleanly(child)) << "the write did not fail cleanly";
    EXPECT_EQ(engine::ReadWholeFile(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"store"}) << "the temporary file was left behind";
}

TEST_F(BaseFiles, MoveAsideTakesOnlyTheFileThatWasRead) {
    const fs::path file = folder_ / "store";
    Write(file, "garbage");
    // Records which file was read, so that a later move can tell it from another file at the same
    // path.
    engine::FileIdentity read;
    ASSERT_EQ(engine::ReadWholeFile(file, &read), "garbage");

    // Another writer replaces the file before it is set aside: the newcomer stays in place.
    Write(folder_ / "next", "good");
    // The rename puts a different file under the old name, so the identity taken above no longer
    // matches and the move must be refused.
    fs::rename(folder_ / "next", file);
    EXPECT_FALSE(engine::MoveAside(file, "unreadable", read));
    EXPECT_EQ(engine::ReadWholeFile(file), "good");
    EXPECT_EQ(Names(), std::vector<std::string>{"store"});

    // The file that was read is set aside whole, and the path is free.
    engine::FileIdentity good;
    ASSERT_TRUE(engine::ReadWholeFile(file, &good));
    std::optional<fs::path> aside = engine::MoveAside(file, "unreadable", good);
    ASSERT_TRUE(aside);
    EXPECT_EQ(engine::ReadWholeFile(*aside), "good");
    EXPECT_FALSE(fs::exists(file));
    // Searching backwards from position 0 matches only at the start, so this checks the prefix and
    // leaves the unique ending open.
    EXPECT_EQ(aside->filename().string().rfind("store.unreadable-", 0), 0u);
}

TEST_F(BaseFiles, TemporariesOfKilledWritesAreRemoved) {
    const fs::path file = folder_ / "store";
    Write(file, "kept");
    Write(fs::path(file) += ".tmp-1-1-ab", "left by a killed save");
    Write(fs::path(file) += ".tmp-2-7-cd", "and another");
    Write(folder_ / "other.tmp-1-1-ab", "another file's");
    fs::create_symlink(folder_ / "elsewhere", fs::path(file) += ".tmp-3-1-ef");
    // Only the two regular files named after this store count. The other store's temporary stays,
    // and so does the link, though its name fits the pattern.
    EXPECT_EQ(engine::RemoveLeftTemporaries(file), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other.tmp-1-1-ab", "store", "store.tmp-3-1-ef"}));
}

TEST_F(BaseFiles, KeepCopyNeverReplacesAnEarlierCopy) {
    std::optional<fs::path> first = engine::KeepCopy(folder_, "account", "one");
    std::optional<fs::path> second = engine::KeepCopy(folder_, "account", "two");
    ASSERT_TRUE(first && second);
    // Both copies are asked for under the same name, so the second has to find a path of its own.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(engine::ReadWholeFile(*first), "one");
    EXPECT_EQ(engine::ReadWholeFile(*second), "two");
}

TEST_F(BaseFiles, OneHolderOfASaveFolderAtATime) {
    std::string error;
    std::optional<engine::FolderLock> first = engine::FolderLock::TryAcquire(folder_, &error);
    ASSERT_TRUE(first) << error;

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string why;
        // The refusal must also say who holds the folder. The holder is this child's parent, hence
        // the search for the parent's process id.
        bool refused = !engine::FolderLock::TryAcquire(folder_, &why) &&
                       why.find("in use") != std::string::npos &&
                       why.find(std::to_string(::getppid())) != std::string::npos;
        ::_exit(refused ? 0 : 1);
    }
    EXPECT_TRUE(ExitedCleanly(child)) << "a second process took the held folder";

    // Dropping the lock object releases the folder, so taking it again must succeed at once.
    first.reset();
    EXPECT_TRUE(engine::FolderLock::TryAcquire(folder_, &error)) << error;
}

} // namespace
