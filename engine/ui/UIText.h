#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A piece of a label's text drawn in one colour: bytes [start, start + length) of the plain text.
struct UIColorRun {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    glm::vec4 color{1.0f};
};

// Reads the inline colour markup: "[RRGGBB]" (or "[RRGGBBAA]") starts a colour, "[-]" goes back to the
// colour before it. The colour's alpha is multiplied by the base colour's. Brackets that are no markup
// stay in the text. plain receives the text without markup, runs its colours; both are reused.
void ParseColorMarkup(std::string_view text, const glm::vec4& baseColor, std::string& plain,
                      std::vector<UIColorRun>& runs);
// The text without its colour markup.
std::string StripColorMarkup(std::string_view text);
// "RRGGBB" or "RRGGBBAA" in hexadecimal digits of either case (alpha 1 when missing); false, leaving
// color alone, for anything else.
bool ParseHexColor(std::string_view hex, glm::vec4& color);

// Glyph metrics. Headless, every glyph is a box: wide scripts (Hangul, Kana, CJK, full-width forms) one
// font size across, everything else half; the drawing backend installs the metrics of its font.
class UITextMetrics {
public:
    virtual ~UITextMetrics() = default;
    virtual float Advance(char32_t codePoint, int fontSize) const;
    virtual float LineHeight(int fontSize) const { return static_cast<float>(fontSize); }

    static const UITextMetrics& Current();
    // Installs other metrics (null restores the headless ones); the object must outlive its use.
    static void Install(const UITextMetrics* metrics);
};

// A text broken into lines: each line is a byte range of the plain text.
struct UITextLayout {
    struct Line {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    glm::vec2 printedSize{0.0f};
};

struct UITextSettings {
    int fontSize = 20;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    // Lines wrap at this width (0 or less: never); explicit line breaks always start a new line.
    float wrapWidth = 0.0f;
    // At most this many lines are kept (0: no limit).
    int maxLineCount = 0;
};

// Lays plain text (without markup) out into lines: breaks at blanks, or inside a word that is wider
// than the line, and anywhere between wide-script glyphs.
void LayoutText(std::string_view plain, const UITextSettings& settings, UITextLayout& layout);

} // namespace engine
