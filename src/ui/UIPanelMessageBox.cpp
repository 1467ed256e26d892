/*
 * Shows a title, a message and a chosen set of buttons, and runs the callback that belongs to the
 * pressed one. Setup and SetupCustom clear the callbacks first, so a caller assigns its own after
 * them, not before. The button handlers all go through Press, which allows one answer for each
 * showing and starts the hide before the answer runs.
 */
#include "ui/UIPanelMessageBox.h"

#include "ui/UISystem.h"

#include <glm/vec3.hpp>

#include <utility>

namespace qorn {

namespace {

// Sets the whole local position, so y and z go back to 0. A button that is not bound is skipped.
void Place(const engine::Handle<engine::GameObject>& button, float x) {
    if (button) {
        button->transform().SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
        button->SetActive(true);
    }
}

void SetText(const engine::Handle<engine::UILabel>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

} // namespace

void UIPanelMessageBox::Reset() {
    for (auto* button : {&buttonOK, &buttonCancel, &buttonYes, &buttonNo, &buttonCustom_1, &buttonCustom_2}) {
        if (*button) {
            (*button)->SetActive(false);
        }
    }
    // onDeactive is cleared without being run: setting up a box that is still open drops its
    // closing callback.
    for (auto* callback : {&onOK, &onCancel, &onYes, &onNo, &onCustom_1, &onCustom_2, &onDeactive}) {
        *callback = {};
    }
}

void UIPanelMessageBox::SetLabels(std::string_view title, std::string_view message) {
    SetText(labelTitle, title);
    SetText(labelMessage, message);
}

void UIPanelMessageBox::Setup(std::string_view title, std::string_view message, MessageBoxType type) {
    Reset();
    SetLabels(title, message);
    switch (type) {
    case MessageBoxType::OK:
        Place(buttonOK, 0.0f);
        break;
    // The confirming button sits at positive x and the refusing one at negative x, 330 units
    // apart.
    case MessageBoxType::OKCANCEL:
        Place(buttonOK, 165.0f);
        Place(buttonCancel, -165.0f);
        break;
    case MessageBoxType::YESNO:
        Place(buttonYes, 165.0f);
        Place(buttonNo, -165.0f);
        break;
    case MessageBoxType::YESNOCANCEL:
        Place(buttonYes, 115.0f);
        Place(buttonNo, 0.0f);
        Place(buttonCancel, -115.0f);
        break;
    // Any other type leaves the buttons as Reset left them: hidden.
    default:
        break;
    }
}

void UIPanelMessageBox::SetupCustom(std::string_view title, std::string_view message,
                                    std::string_view buttonMessage_1, std::string_view buttonMessage_2) {
    Reset();
    SetLabels(title, message);
    SetText(labelCustom_1, buttonMessage_1);
    SetText(labelCustom_2, buttonMessage_2);
    Place(buttonCustom_1, 165.0f);
    Place(buttonCustom_2, -165.0f);
}

void UIPanelMessageBox::Press(engine::Callback<>& callback) {
    // Taken first: the callback may open a new box, whose Setup fills the fields again. A box answers
    // once: every other button of this showing has nothing left to run.
    engine::Callback<> run = std::move(callback);
    // callback refers to one of these fields, so it has to be moved out before the loop.
    // onDeactive is not in the list, because it still has to run when the box closes.
    for (auto* answer : {&onOK, &onCancel, &onYes, &onNo, &onCustom_1, &onCustom_2})
        *answer = {};
    OnClickFunction(std::move(run));
}

void UIPanelMessageBox::OnOK() {
    Press(onOK);
}
void UIPanelMessageBox::OnCancel() {
    Press(onCancel);
}
void UIPanelMessageBox::OnYes() {
    Press(onYes);
}
void UIPanelMessageBox::OnNo() {
    Press(onNo);
}
void UIPanelMessageBox::OnCustomButton_1() {
    Press(onCustom_1);
}
void UIPanelMessageBox::OnCustomButton_2() {
    Press(onCustom_2);
}

void UIPanelMessageBox::OnClickFunction(engine::Callback<> callback) {
    OnClose();
    callback();
}

void UIPanelMessageBox::OnClose() {
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(&transform(), false);
    }
}

void UIPanelMessageBox::OnDeactive() {
    UIPanelBase::OnDeactive();
    // Emptied before the call, so a callback that sets the box up again can store a new one, and
    // OnDestroy does not repeat this one.
    engine::Callback<> once = std::move(onDeactive);
    onDeactive = {};
    once();
}

// Covers a box destroyed before its hide finished; after a finished hide the callback has already
// been taken.
void UIPanelMessageBox::OnDestroy() {
    engine::Callback<> once = std::move(onDeactive);
    onDeactive = {};
    once();
}

} // namespace qorn
