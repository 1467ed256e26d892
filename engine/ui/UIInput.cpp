/*
 * Keeps the text of an input and routes keyboard actions to the selected one. The keyboard methods
 * read the shared UIInput::selection and do nothing when it is null; typing and backspace go
 * through SetValue, which applies the limit, refreshes the label and then runs onChange. While a
 * delegate list runs, UIInput::current names its input, and the earlier value is restored
 * afterwards so that nested changes work.
 */
#include "engine/ui/UIInput.h"

#include "engine/text/Unicode.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

// The value cut to `limit` code points.
std::string_view Limit(std::string_view text, int limit) {
    if (limit <= 0) {
        return text;
    }
    // Counts code points but cuts at a byte offset, so no character is split: with a limit of 2,
    // "éab" is cut at byte 3.
    std::size_t i = 0;
    int count = 0;
    while (i < text.size() && count < limit) {
        DecodeUtf8At(text, i);
        ++count;
    }
    return text.substr(0, i);
}

} // namespace

UIInput* UIInput::selection = nullptr;
UIInput* UIInput::current = nullptr;

UIInput::~UIInput() {
    if (selection == this) {
        selection = nullptr;
    }
}

void UIInput::SetValue(std::string_view value) {
    const std::string_view limited = Limit(value, characterLimit);
    // Compared after the cut, so typing into a full input does not run onChange.
    if (limited == value_) {
        return;
    }
    value_ = limited;
    UpdateLabel();
    UIInput* previous = current;
    current = this;
    UIEventDelegate::Execute(onChange, *this);
    current = previous;
}

void UIInput::SetSelected(bool selected) {
    if (selected) {
        selection = this;
    } else if (selection == this) {
        selection = nullptr;
    }
    UpdateLabel();
}

void UIInput::Submit() {
    UIInput* previous = current;
    current = this;
    UIEventDelegate::Execute(onSubmit, *this);
    current = previous;
    // Deselected last, so the onSubmit handlers run before the keyboard closes.
    SetSelected(false);
}

void UIInput::Start() {
    // The label's initial text becomes the default; it must be read before UpdateLabel overwrites
    // it.
    if (UILabel* text = label.Get(); text != nullptr && value_.empty() && defaultText.empty()) {
        defaultText = text->text();
    }
    UpdateLabel();
}

void UIInput::OnDisable() {
    SetSelected(false);
}

void UIInput::UpdateLabel() {
    UILabel* text = label.Get();
    if (text == nullptr) {
        return;
    }
    if (isSelected()) {
        // The caret: where typing goes, and that it goes anywhere at all.
        shown_.assign(value_).append(kCaret);
        text->SetText(shown_);
    } else {
        text->SetText(value_.empty() ? std::string_view(defaultText) : std::string_view(value_));
    }
}

void UIKeyboard::Type(std::string_view text) {
    if (UIInput* input = UIInput::selection) {
        input->SetValue(input->value() + std::string(text));
    }
}

void UIKeyboard::Backspace() {
    UIInput* input = UIInput::selection;
    if (input == nullptr || input->value().empty()) {
        return;
    }
    const std::string& value = input->value();
    std::size_t cut = value.size() - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "aé", cut goes
    // from 2 to 1.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    const std::string shorter = value.substr(0, cut);
    input->SetValue(shorter);
}

void UIKeyboard::Submit() {
    if (UIInput* input = UIInput::selection) {
        input->Submit();
    }
}

void UIKeyboard::Close() {
    if (UIInput* input = UIInput::selection) {
        input->SetSelected(false);
    }
}

} // namespace engine
