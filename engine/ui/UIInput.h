#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel;

// A text entry. Pressing it selects it and opens the keyboard; what the keyboard types goes into its
// value, at most characterLimit characters (code points; 0: no limit). onChange runs after every
// change of the value, onSubmit when the keyboard submits. While selected, its label shows the value
// followed by a caret.
class UIInput : public UIWidgetContainer, public UIEventHandler {
public:
    Handle<UILabel> label;
    int characterLimit = 0;
    // Shown by the label while the value is empty.
    std::string defaultText;
    std::vector<UIEventDelegate> onChange;
    std::vector<UIEventDelegate> onSubmit;

    // The input the keyboard types into, or null.
    static UIInput* selection;
    static UIInput* current;

    const std::string& value() const { return value_; }
    // Sets the value, cut to the limit; onChange runs when it changed.
    void SetValue(std::string_view value);
    bool isSelected() const { return selection == this; }
    void SetSelected(bool selected);
    // Runs onSubmit and lets the keyboard go.
    void Submit();

    void OnSelect(bool selected) override { SetSelected(selected); }

protected:
    void Start() override;
    void OnDisable() override;

public:
    ~UIInput() override;

private:
    static constexpr std::string_view kCaret = "|";
    void UpdateLabel();
    std::string value_;
    std::string shown_; // the label's text while selected (value and caret), kept to spare allocations
};

// The platform keyboard, as the game sees it: open while a text input is selected. The backend (or a
// test) types into the selected input through it.
class UIKeyboard {
public:
    static bool isVisible() { return UIInput::selection != nullptr; }
    // Appends text (UTF-8) to the selected input, within its limit.
    static void Type(std::string_view text);
    // Removes the last character.
    static void Backspace();
    // Submits the selected input and closes.
    static void Submit();
    // Closes without submitting.
    static void Close();
};

} // namespace engine
