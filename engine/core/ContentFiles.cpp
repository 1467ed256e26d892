/*
 * Checks resource paths segment by segment and reads whole files below the current engine's
 * content root. The reader runs the check before it touches the file system, so a refused path
 * leaves the output string as it was.
 */
#include "engine/core/ContentFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        // One segment per pass: "a/../b" gives "a", then "..", which fails. A doubled or trailing
        // slash gives an empty part and fails too.
        std::size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

bool ReadContentFile(std::string_view file, std::string& out) {
    if (!IsSafeResourcePath(file)) {
        return false;
    }
    std::ifstream stream(Engine::Current().contentRoot() / std::filesystem::path(std::string(file)),
                         std::ios::binary);
    if (!stream) {
        return false;
    }
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    out = buffer.str();
    return static_cast<bool>(stream) || stream.eof();
}

} // namespace engine
