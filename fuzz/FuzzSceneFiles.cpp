// Fuzzes the scene and template readers: the first byte picks a scene file or an object template, the
// rest is its text. The reader must report what it cannot use and build the rest; the objects it builds
// must run a few frames and be destroyed without faults.
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/UI.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& ContentRoot() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "qorn-fuzz-scenes-XXXXXX").string();
        fs::path made = ::mkdtemp(pattern.data());
        fs::create_directories(made / "Scenes");
        return made;
    }();
    return root;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const bool registered = [] {
        engine::RegisterPresentationComponents();
        engine::RegisterUIComponents();
        // Problems are the expected answer here; printing each would only slow the run.
        engine::ContentLog::SetSink([](const engine::ContentIssue&) {});
        return true;
    }();
    (void)registered;

    const bool scene = (data[0] & 1) == 0;
    const fs::path file = ContentRoot() / (scene ? "Scenes/Fuzz.json" : "Fuzz.template.json");
    Write(file, data + 1, size - 1);

    engine::Engine engine(ContentRoot());
    if (scene) {
        engine::SceneManager::LoadScene("Fuzz");
    } else if (auto original = engine::Resources::LoadTemplate("Fuzz")) {
        engine::Instantiate(original);
        engine::Instantiate(original); // a second copy from the cached template
    }
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(1.0f / 60.0f);
    }
    engine.Shutdown();
    return 0;
}
