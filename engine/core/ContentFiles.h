#pragma once

// Reading files of the content pack that the core resource loader does not know (audio clips,
// materials), with the same rule: a resource path is relative and never leaves the content root.

#include <string>
#include <string_view>

namespace engine {

// "UI/Button Field" passes; "", "/etc/x", "a/../b", "a\\b" and "c:x" do not.
bool IsSafeResourcePath(std::string_view path);

// Reads `<content root>/<file>` whole; false when it does not exist or cannot be read. `file` is a
// safe resource path followed by its extension.
bool ReadContentFile(std::string_view file, std::string& out);

} // namespace engine
