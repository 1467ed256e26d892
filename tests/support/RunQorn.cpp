/*
 * Runs the built executable through a shell pipe, gathers its output and turns its wait status
 * into an exit code.
 */
#include "support/RunQorn.h"

#include "support/BuildPaths.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include <sys/wait.h>

namespace qorn::test {

namespace {

std::filesystem::path Binary() {
    return std::filesystem::path(QORN_BINARY_DIR) / "app" / "qorn";
}

} // namespace

bool QornIsBuilt() {
    return std::filesystem::exists(Binary());
}

RunResult RunQorn(const std::string& arguments) {
    RunResult run;
    const std::string command = "'" + Binary().string() + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // When no pipe opens, the caller gets exit code -1 and empty output.
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    // Reads to the end before pclose, since closing early could end the program with SIGPIPE.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace qorn::test
