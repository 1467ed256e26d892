#pragma once

#include "engine/base/Callback.h"

#include <string>
#include <string_view>

namespace engine {

// A problem found in a content file: which file, where in it (a JSON pointer such as
// "/children/0/components/1/speed"), and what. Loading goes on after a report.
struct ContentIssue {
    std::string file;
    std::string path;
    std::string message;
};

// Where content problems go. By default they are written to standard error as "file: path: message";
// tests and tools replace the sink.
class ContentLog {
public:
    static void Report(std::string_view file, std::string_view path, std::string_view message);
    // Replaces the sink; an empty sink restores the default. Answers the previous one.
    static Callback<const ContentIssue&> SetSink(Callback<const ContentIssue&> sink);
};

} // namespace engine
