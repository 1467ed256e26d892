#pragma once

// Glyphs of the desktop fonts baked on demand into one 8-bit atlas with stb_truetype. The first font
// that has a glyph draws it (DejaVu Sans for Latin, Cyrillic and Greek; Noto Sans CJK, when installed,
// for Hangul, Kana and Han). Glyphs are baked once at kBakeSize pixels and scaled to each font size;
// these metrics are the ones labels lay out with (UITextMetrics).

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UIText.h"

namespace engine {

class GlyphAtlas final : public UITextMetrics {
public:
    static constexpr int kBakeSize = 32;
    static constexpr int kAtlasSize = 1024;

    struct Glyph {
        // Atlas rectangle in pixels; empty for blanks.
        int x = 0, y = 0, w = 0, h = 0;
        // Offset of the bitmap's top-left from the pen on the baseline, y down, at kBakeSize.
        float offsetX = 0.0f, offsetY = 0.0f;
        float advance = 0.0f;
    };

    GlyphAtlas();
    ~GlyphAtlas() override;
    // Loads the fonts found among `files` (missing ones are skipped). False when none loaded.
    bool Load(const std::vector<std::filesystem::path>& files);
    // The Debian font files the desktop uses, in order of preference.
    static std::vector<std::filesystem::path> DefaultFonts();

    const Glyph& Get(char32_t codePoint) const;
    // Ascent above the baseline at kBakeSize.
    float ascent() const { return ascent_; }

    float Advance(char32_t codePoint, int fontSize) const override;
    float LineHeight(int fontSize) const override;

    // The atlas pixels (kAtlasSize squared); `dirty` says they changed since the last upload.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

private:
    struct Font;
    const Glyph& Bake(char32_t codePoint) const;

    std::vector<std::unique_ptr<Font>> fonts_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    mutable bool dirty_ = true;
    float ascent_ = 24.0f;
    float lineGap_ = 37.0f;
};

} // namespace engine
