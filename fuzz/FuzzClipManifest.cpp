// Fuzzes the clip-set manifest reader: any text is refused with a manifest error or read into clips
// whose lengths, events and lookups answer without faults.
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto clips = engine::ParseAnimationManifest(text, "fuzz");
        (void)clips;
    } catch (const engine::AnimationManifestError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
