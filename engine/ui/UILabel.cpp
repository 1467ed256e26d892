/*
 * Holds a label's text and settings and turns them into plain text, colour runs and laid-out lines
 * when these are read. Setters that change something call Invalidate, which marks the cached
 * results stale, and Rebuild computes them again on demand. The resizing overflow modes rebuild at
 * once, because the widget's size follows the printed size. A label with a key also listens to the
 * Localization table while enabled, and Localize puts the new text through the same path.
 */
#include "engine/ui/UILabel.h"

#include <cmath>

#include "engine/text/Localization.h"

namespace engine {

UILabel::~UILabel() {
    Listen(false);
}

void UILabel::SetText(std::string_view text) {
    // Done before the comparison below, so that setting the text already shown still detaches the
    // label from its key.
    if (!key_.empty()) {
        key_.clear();
        Listen(false);
    }
    if (text == text_) {
        return;
    }
    text_ = text;
    Invalidate();
}

void UILabel::SetKey(std::string_view key) {
    if (key == key_) {
        Localize();
        return;
    }
    key_ = key;
    // A label that is not enabled reads its text now but does not register; OnEnable does that
    // later.
    Listen(!key_.empty() && isActiveAndEnabled());
    Localize();
}

void UILabel::Localize() {
    if (key_.empty()) {
        return;
    }
    const std::string_view text = Localization::Main().Get(key_);
    if (text != text_) {
        text_ = text;
        Invalidate();
    }
}

void UILabel::SetFontSize(int size) {
    size = std::max(size, 1);
    if (size != fontSize_) {
        fontSize_ = size;
        Invalidate();
    }
}

void UILabel::SetMultiLine(bool multiLine) {
    if (multiLine != multiLine_) {
        multiLine_ = multiLine;
        Invalidate();
    }
}

void UILabel::SetMaxLineCount(int count) {
    count = std::max(count, 0);
    if (count != maxLineCount_) {
        maxLineCount_ = count;
        Invalidate();
    }
}

void UILabel::SetOverflow(Overflow overflow) {
    if (overflow != overflow_) {
        overflow_ = overflow;
        Invalidate();
    }
}

const std::string& UILabel::processedText() const {
    Rebuild();
    return processed_;
}

const std::vector<UIColorRun>& UILabel::colorRuns() const {
    Rebuild();
    return runs_;
}

const UITextLayout& UILabel::layout() const {
    Rebuild();
    return layout_;
}

void UILabel::MakePixelPerfect() {
    // The natural size: the text laid out without wrapping.
    Rebuild();
    UITextSettings settings;
    settings.fontSize = fontSize_;
    settings.spacingX = spacingX;
    settings.spacingY = spacingY;
    settings.maxLineCount = multiLine_ ? maxLineCount_ : 1;
    UITextLayout natural;
    LayoutText(processed_, settings, natural);
    // Rounded up so that the box is not smaller than the text: a printed width of 40.2 gives 41.
    SetDimensions(static_cast<int>(std::ceil(natural.printedSize.x)),
                  static_cast<int>(std::ceil(natural.printedSize.y)));
}

void UILabel::Awake() {
    UIWidget::Awake();
    Localize();
}

void UILabel::OnEnable() {
    UIWidget::OnEnable();
    if (!key_.empty()) {
        Listen(true);
        // The language may have changed while the label was disabled and not listening.
        Localize();
    }
}

void UILabel::OnDisable() {
    Listen(false);
    UIWidget::OnDisable();
}

void UILabel::OnDimensionsChanged() {
    // Only the flag is set: Invalidate could call SetDimensions again from within a size change.
    dirty_ = true;
}

void UILabel::Invalidate() {
    dirty_ = true;
    MarkAsChanged();
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) {
        Rebuild();
        // ResizeHeight keeps the width because the text wraps at it; ResizeFreely lays the text
        // out unwrapped and takes both sizes from it.
        const int w = overflow_ == Overflow::ResizeFreely ? static_cast<int>(std::ceil(layout_.printedSize.x))
                                                          : width();
        SetDimensions(w, static_cast<int>(std::ceil(layout_.printedSize.y)));
    }
}

void UILabel::Rebuild() const {
    // The runs carry the widget's colour, so a new colour forces a rebuild even when dirty_ is
    // false.
    if (!dirty_ && runsColor_ == color()) {
        return;
    }
    dirty_ = false;
    runsColor_ = color();
    if (supportEncoding) {
        ParseColorMarkup(text_, color(), processed_, runs_);
    } else {
        processed_ = text_;
        runs_.assign(1, UIColorRun{0, static_cast<std::uint32_t>(text_.size()), color()});
    }
    UITextSettings settings;
    settings.fontSize = fontSize_;
    settings.spacingX = spacingX;
    settings.spacingY = spacingY;
    const bool wraps = multiLine_ && overflow_ != Overflow::ResizeFreely;
    settings.wrapWidth = wraps ? static_cast<float>(width()) : 0.0f;
    settings.maxLineCount = multiLine_ ? maxLineCount_ : 1;
    LayoutText(processed_, settings, layout_);
    if (overflow_ == Overflow::ClampContent && multiLine_) {
        // There is one gap fewer than there are lines, so one spacing is added to the height
        // before dividing. With height 70, line height 20 and spacing 5, 75 / 25 gives 3 lines,
        // which print at 3 * 20 + 2 * 5 = 70. One line is kept however low the box is.
        const float line = UITextMetrics::Current().LineHeight(fontSize_) + spacingY;
        const auto fit = static_cast<std::size_t>(
            std::max(1.0f, std::floor((static_cast<float>(height()) + spacingY) / line)));
        if (layout_.lines.size() > fit) {
            layout_.lines.resize(fit);
            const auto count = static_cast<float>(fit);
            layout_.printedSize.y =
                count * UITextMetrics::Current().LineHeight(fontSize_) + (count - 1.0f) * spacingY;
        }
    }
}

// A listener_ of 0 means none is registered, so repeated calls are harmless. The callback captures
// this, which is why the destructor must remove it.
void UILabel::Listen(bool listen) {
    Localization& table = Localization::Main();
    if (listen && listener_ == 0) {
        listener_ = table.AddListener([this] { Localize(); });
    } else if (!listen && listener_ != 0) {
        table.RemoveListener(listener_);
        listener_ = 0;
    }
}

} // namespace engine
