/*
 * Turns code points into glyph rectangles packed in a single-channel atlas, baking a glyph when it
 * is first asked for and caching it from then on. Load maps the font files and keeps them in order
 * of preference; Get looks in the cache and falls back to Bake, which picks a font, finds room on
 * the current row and rasterises there. Get and Advance are const yet can change the cache, the
 * pixels and the pen without a lock, so threads must not call them at the same time.
 */
#include "engine/desktop/GlyphAtlas.h"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>

namespace engine {

// The font info keeps pointing into the mapped bytes, so the mapping must live as long as the
// font. Copying is off because two owners would unmap the same range twice.
struct GlyphAtlas::Font {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    stbtt_fontinfo info{};
    float scale = 1.0f;

    bool Map(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                data = static_cast<const unsigned char*>(at);
                size = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
        return data != nullptr;
    }
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() {
        if (data != nullptr)
            ::munmap(const_cast<unsigned char*>(data), size);
    }
};

GlyphAtlas::GlyphAtlas()
    : pixels_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
    // A white block at the origin: flat widgets draw from it with the same shader as text.
    for (int y = 0; y < 1; ++y)
        pixels_[static_cast<std::size_t>(y) * kAtlasSize] = 255;
    penX_ = 2;
}

GlyphAtlas::~GlyphAtlas() = default;

std::vector<std::filesystem::path> GlyphAtlas::DefaultFonts() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

bool GlyphAtlas::Load(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        // Mapped, not read: the CJK collection is some 20 MB of which a few glyphs are used, and the
        // window waits for the fonts at start.
        auto font = std::make_unique<Font>();
        if (!font->Map(file))
            continue;
        const int offset = stbtt_GetFontOffsetForIndex(font->data, 0);
        if (offset < 0 || !stbtt_InitFont(&font->info, font->data, offset))
            continue;
        font->scale = stbtt_ScaleForPixelHeight(&font->info, static_cast<float>(kBakeSize));
        if (fonts_.empty()) {
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
            ascent_ = static_cast<float>(ascent) * font->scale;
            // Descent is negative below the baseline, so subtracting it adds to the height. Only
            // the first font that loads sets these, which keeps line spacing the same whichever
            // font draws a glyph.
            lineGap_ = static_cast<float>(ascent - descent + gap) * font->scale;
        }
        fonts_.push_back(std::move(font));
    }
    return !fonts_.empty();
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it != glyphs_.end() ? it->second : Bake(codePoint);
}

const GlyphAtlas::Glyph& GlyphAtlas::Bake(char32_t codePoint) const {
    Glyph glyph;
    const Font* font = nullptr;
    int index = 0;
    for (const auto& f : fonts_) {
        index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codePoint));
        if (index != 0) {
            font = f.get();
            break;
        }
    }
    if (font == nullptr && !fonts_.empty()) {
        font = fonts_.front().get();
        // No font has the character: the first one draws U+FFFD, or its own missing glyph (index
        // 0) when it lacks that as well.
        index = stbtt_FindGlyphIndex(&font->info, 0xFFFD);
    }
    if (font != nullptr) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * font->scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font->info, index, font->scale, font->scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            // Glyphs fill rows from left to right with a blank pixel between them. With the pen at
            // 1000 a glyph 24 wide needs 1025 pixels, more than 1024, so it opens a new row below
            // the tallest glyph of this one.
            if (penX_ + w + 1 > kAtlasSize) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            // A full atlas keeps the glyph's advance and draws it blank.
            if (penY_ + h + 1 <= kAtlasSize) {
                stbtt_MakeGlyphBitmap(&font->info,
                                      &pixels_[static_cast<std::size_t>(penY_) * kAtlasSize + penX_], w, h,
                                      kAtlasSize, font->scale, font->scale, index);
                glyph.x = penX_;
                glyph.y = penY_;
                glyph.w = w;
                glyph.h = h;
                glyph.offsetX = static_cast<float>(x0);
                glyph.offsetY = static_cast<float>(y0);
                penX_ += w + 1;
                rowHeight_ = std::max(rowHeight_, h);
                dirty_ = true;
            }
        }
    } else {
        glyph.advance = kBakeSize * 0.5f;
    }
    // Blank glyphs are cached as well, so they are not tried again. References handed out stay
    // valid as the map grows, since it does not move its elements.
    return glyphs_.emplace(codePoint, glyph).first->second;
}

float GlyphAtlas::Advance(char32_t codePoint, int fontSize) const {
    // An advance of 20 at the bake size of 32 gives 10 at font size 16.
    return Get(codePoint).advance * static_cast<float>(fontSize) / kBakeSize;
}

float GlyphAtlas::LineHeight(int fontSize) const {
    return lineGap_ * static_cast<float>(fontSize) / kBakeSize;
}

} // namespace engine
