#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named object layers (0 to 31) for physics queries and cameras. "Default" is layer 0; any other
// name gets the next free number the first time it is used, so names are all content has to agree on.
class Layers {
public:
    static constexpr int kCount = 32;
    // The layer of that name, made on first use; -1 when all 32 are taken or the name is empty.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for a layer never named.
    static std::string LayerToName(int layer);
    // A mask with the bits of the named layers set.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
