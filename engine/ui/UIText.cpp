/*
 * Turns label text into what a renderer needs in two separate passes. ParseColorMarkup strips the
 * colour tags and returns plain text with colour runs; LayoutText then breaks that plain text into
 * lines. Both results are byte ranges into the same plain string, so they can be combined by
 * offset. Widths come from the metrics object installed at the time of the layout, so a layout
 * made before another Install keeps its old measures.
 */
#include "engine/ui/UIText.h"

#include <algorithm>

#include "engine/text/Unicode.h"

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

bool ParseHexColor(std::string_view hex, glm::vec4& color) {
    if (hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.50. With
        // six digits the fourth channel keeps its initial 1.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only after all digits have parsed, so a failed call leaves the caller's colour as it
    // was.
    color = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

namespace {

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

const UITextMetrics kHeadlessMetrics;
// Never null: Install puts the headless metrics back when given null, so Current can dereference
// it unchecked.
const UITextMetrics* gMetrics = &kHeadlessMetrics;

} // namespace

void ParseColorMarkup(std::string_view text, const glm::vec4& baseColor, std::string& plain,
                      std::vector<UIColorRun>& runs) {
    // Example: "a[FF0000]b[-]c" gives plain "abc" and three runs of length 1, starting at 0 in the
    // base colour, at 1 in red and at 2 in the base colour again.
    plain.clear();
    runs.clear();
    glm::vec4 stack[16];
    int depth = 0;
    glm::vec4 color = baseColor;
    auto startRun = [&] {
        // Tags that follow each other with no text between recolour the same empty run, so no
        // zero-length runs pile up in the middle.
        if (!runs.empty() && runs.back().length == 0) {
            runs.back().color = color;
            return;
        }
        runs.push_back({static_cast<std::uint32_t>(plain.size()), 0, color});
    };
    startRun();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const std::size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view inner = text.substr(i + 1, close - i - 1);
                glm::vec4 parsed;
                if (inner == "-") {
                    // A "[-]" with nothing to go back to falls to the base colour and is still
                    // removed from the text.
                    color = depth > 0 ? stack[--depth] : baseColor;
                    startRun();
                    i = close + 1;
                    continue;
                }
                if (ParseHexColor(inner, parsed)) {
                    if (depth < 16) {
                        stack[depth++] = color;
                    }
                    color = glm::vec4(parsed.r, parsed.g, parsed.b, parsed.a * baseColor.a);
                    startRun();
                    i = close + 1;
                    continue;
                }
            }
        }
        // A bracket that opens no markup is copied as a single byte and scanning goes on right
        // behind it. In "[[FF0000]x" the first bracket stays as text and the second one still
        // starts the colour.
        plain.push_back(text[i]);
        ++runs.back().length;
        ++i;
    }
    // A closing tag at the end leaves an empty run, which is dropped. The first run always stays,
    // so empty text yields one run of length 0.
    if (runs.size() > 1 && runs.back().length == 0) {
        runs.pop_back();
    }
}

std::string StripColorMarkup(std::string_view text) {
    std::string plain;
    std::vector<UIColorRun> runs;
    ParseColorMarkup(text, glm::vec4(1.0f), plain, runs);
    return plain;
}

float UITextMetrics::Advance(char32_t cp, int fontSize) const {
    if (cp == '\n') {
        return 0.0f;
    }
    return static_cast<float>(fontSize) * (IsWide(cp) ? 1.0f : 0.5f);
}

const UITextMetrics& UITextMetrics::Current() {
    return *gMetrics;
}

void UITextMetrics::Install(const UITextMetrics* metrics) {
    gMetrics = metrics ? metrics : &kHeadlessMetrics;
}

void LayoutText(std::string_view plain, const UITextSettings& settings, UITextLayout& layout) {
    layout.lines.clear();
    const UITextMetrics& metrics = UITextMetrics::Current();
    const bool wrap = settings.wrapWidth > 0.0f;

    UITextLayout::Line line;
    std::size_t breakAt = std::string_view::npos; // byte after the last blank or wide glyph of the line
    float widthAtBreak = 0.0f;
    std::size_t glyphs = 0;
    auto finish = [&](std::size_t end) {
        line.length = static_cast<std::uint32_t>(end - line.start);
        layout.lines.push_back(line);
    };

    std::size_t i = 0;
    while (i < plain.size()) {
        // DecodeUtf8At moves i past the code point, so from here at is the glyph's first byte and
        // i the byte behind it.
        const std::size_t at = i;
        const char32_t cp = DecodeUtf8At(plain, i);
        if (cp == '\n') {
            finish(at);
            line = {static_cast<std::uint32_t>(i), 0, 0.0f};
            breakAt = std::string_view::npos;
            glyphs = 0;
            continue;
        }
        // Spacing goes between glyphs, so the first glyph of a line adds none.
        const float advance =
            metrics.Advance(cp, settings.fontSize) + (glyphs > 0 ? settings.spacingX : 0.0f);
        // The glyphs > 0 test lets a line take at least one glyph even when it is wider than
        // wrapWidth; without it the loop would never advance. The 0.001 absorbs rounding in the
        // summed widths.
        if (wrap && glyphs > 0 && line.width + advance > settings.wrapWidth + 0.001f) {
            if (cp == ' ') {
                // A blank at the wrap point is dropped.
                finish(at);
                line = {static_cast<std::uint32_t>(i), 0, 0.0f};
                breakAt = std::string_view::npos;
                glyphs = 0;
                continue;
            }
            // Goes back to the last break point, or cuts the word here if the line has none. With
            // 10-unit glyphs and wrapWidth 50, "ab cdef" overflows at "e": the line ends at byte 2
            // with width 20, the blank is skipped, and i returns to byte 3 to measure "cdef"
            // afresh.
            std::size_t end = breakAt != std::string_view::npos ? breakAt : at;
            float width = breakAt != std::string_view::npos ? widthAtBreak : line.width;
            std::size_t next = end;
            while (next < plain.size() && plain[next] == ' ') {
                ++next;
            }
            line.width = width;
            finish(end);
            // Re-measure what moved to the new line.
            line = {static_cast<std::uint32_t>(next), 0, 0.0f};
            breakAt = std::string_view::npos;
            glyphs = 0;
            i = next;
            continue;
        }
        if (cp == ' ') {
            // The break lies before the blank, so neither its byte nor its width counts in the
            // line that ends there.
            breakAt = at;
            widthAtBreak = line.width;
        }
        line.width += advance;
        ++glyphs;
        if (IsWide(cp)) {
            // The break lies after a wide glyph, so its width is included.
            breakAt = i;
            widthAtBreak = line.width;
        }
    }
    // Runs even for empty text or after a final line break, so there is always at least one line,
    // possibly empty.
    finish(plain.size());

    // Cut before measuring, so printedSize covers the kept lines only.
    if (settings.maxLineCount > 0 && static_cast<int>(layout.lines.size()) > settings.maxLineCount) {
        layout.lines.resize(static_cast<std::size_t>(settings.maxLineCount));
    }
    float width = 0.0f;
    for (const auto& l : layout.lines) {
        width = std::max(width, l.width);
    }
    const auto count = static_cast<float>(layout.lines.size());
    const bool empty = plain.empty();
    layout.printedSize = empty ? glm::vec2(0.0f)
                               : glm::vec2(width, count * metrics.LineHeight(settings.fontSize) +
                                                      (count - 1.0f) * settings.spacingY);
}

} // namespace engine
