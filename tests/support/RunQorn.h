#pragma once

#include <string>

namespace qorn::test {

struct RunResult {
    int exitCode = -1;  // -1 when the program did not exit by itself
    std::string output; // standard output and standard error together
};

// Runs the built game executable with the arguments (shell words, quoted by the caller).
RunResult RunQorn(const std::string& arguments);
// Whether the game executable is built (tests that run it skip without it).
bool QornIsBuilt();

} // namespace qorn::test
