#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UIText.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// A text widget. The text may carry colour markup ("[FF0000]red[-]"), drawn as coloured runs. With a
// localisation key the text is the key's text in the current language, read again whenever the
// language changes while the label is enabled.
class UILabel : public UIWidget {
public:
    enum class Overflow : std::uint8_t {
        ShrinkContent, // the text keeps to the widget's box (drawn smaller by the backend when it must)
        ClampContent,  // lines that do not fit the height are dropped
        ResizeFreely,  // the widget takes the size of the printed text
        ResizeHeight,  // the width stays, the height follows the text
    };

    ~UILabel() override;

    const std::string& text() const { return text_; }
    // Shows this text; a localisation key set before is dropped, as the text now says what to show.
    void SetText(std::string_view text);
    const std::string& key() const { return key_; }
    // Shows the key's text and follows language changes; an empty key keeps the current text.
    void SetKey(std::string_view key);
    // Reads the key's text again (nothing without a key).
    void Localize();

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool multiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    int maxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int count);
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow overflow);
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    // Whether colour markup is read (off: brackets are shown as they are).
    bool supportEncoding = true;

    // The text without markup, its coloured runs and its lines, and the size it prints at.
    const std::string& processedText() const;
    const std::vector<UIColorRun>& colorRuns() const;
    const UITextLayout& layout() const;
    glm::vec2 printedSize() const { return layout().printedSize; }

    // Width and height become the printed size (at least 2 x 2).
    void MakePixelPerfect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDimensionsChanged() override;

private:
    friend void RegisterUIComponents();
    void Invalidate();
    void Rebuild() const;
    void Listen(bool listen);

    std::string text_;
    std::string key_;
    int fontSize_ = 20;
    int maxLineCount_ = 0;
    Overflow overflow_ = Overflow::ShrinkContent;
    bool multiLine_ = true;
    std::uint32_t listener_ = 0;

    mutable bool dirty_ = true;
    mutable glm::vec4 runsColor_{1.0f};
    mutable std::string processed_;
    mutable std::vector<UIColorRun> runs_;
    mutable UITextLayout layout_;
};

} // namespace engine
