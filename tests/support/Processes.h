#pragma once

// Helpers for tests that need a folder of their own or a process killed in the middle of its work.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qorn::test {

// Under the address sanitizer a fork costs tens of milliseconds: the crash tests run fewer rounds there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A folder in memory where there is one: tests that save over and over then wait for no disk.
inline std::filesystem::path FastTempBase() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

// An empty folder named after the running test (and the process), removed again when done.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix,
                        const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : path_(base / (prefix + "-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Forks a child that runs `step` again and again (a false answer ends it with status 1) and kills it
// with SIGKILL `delay` after its first step finished, so the kill lands among later steps. Answers
// false when the child could not finish a first step.
inline bool KillMidWork(const std::function<bool()>& step, std::chrono::microseconds delay) {
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(ready[0]);
        for (bool first = true;; first = false) {
            if (!step())
                ::_exit(1);
            if (first) {
                [[maybe_unused]] auto sent = ::write(ready[1], "r", 1);
                ::close(ready[1]);
            }
        }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started)
        std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return started;
}

} // namespace qorn::test
