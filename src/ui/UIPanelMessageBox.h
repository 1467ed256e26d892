#pragma once

#include "engine/base/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "ui/PanelTypes.h"
#include "ui/UIPanelBase.h"

#include <string_view>

namespace qorn {

// "Panel MessageBox": a title, a message and the buttons of a layout. A press reads its callback,
// hides the box with its tweens and then runs the callback, so onDeactive runs after it, once the
// box has run back.
class UIPanelMessageBox : public UIPanelBase {
public:
    engine::Callback<> onOK, onCancel, onYes, onNo, onCustom_1, onCustom_2, onDeactive;
    engine::Handle<engine::UILabel> labelTitle, labelMessage, labelCustom_1, labelCustom_2;
    engine::Handle<engine::GameObject> buttonOK, buttonCancel, buttonYes, buttonNo, buttonCustom_1,
        buttonCustom_2;

    // The title and message are shown as given (callers pass localised texts).
    void Setup(std::string_view title, std::string_view message, MessageBoxType type);
    void SetupCustom(std::string_view title, std::string_view message, std::string_view buttonMessage_1,
                     std::string_view buttonMessage_2);
    // Every button hidden and every callback cleared.
    void Reset();

    void OnOK();
    void OnCancel();
    void OnYes();
    void OnNo();
    void OnCustomButton_1();
    void OnCustomButton_2();
    void OnClickFunction(engine::Callback<> callback);
    void OnClose();

    void OnDeactive() override;

protected:
    void OnDestroy() override;

private:
    void SetLabels(std::string_view title, std::string_view message);
    void Press(engine::Callback<>& callback);
};

} // namespace qorn
