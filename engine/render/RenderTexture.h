#pragma once

// A texture a camera draws into (the blurred panel backgrounds). Pixels belong to the drawing
// backend; headless, it is its size, format and how often it was drawn.

#include <cstdint>

namespace engine {

enum class RenderTextureFormat : std::uint8_t {
    ARGB32,
    RGB565,
    Depth,
};

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
        : width_(width)
        , height_(height)
        , depthBits_(depthBits)
        , format_(format) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    RenderTextureFormat format() const { return format_; }
    // How many camera passes have drawn into it.
    std::uint64_t drawCount() const { return drawCount_; }
    void MarkDrawn() { ++drawCount_; }

private:
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 24;
    RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
    std::uint64_t drawCount_ = 0;
};

} // namespace engine
