/*
 * Backs the log-in panel and the policy panel and registers both with their fields and messages. A
 * tap on the log-in button arrives as the "Login" message and goes on to the listener that Setup
 * stored. On the policy panel a press disables its own button, and a disabled button is what
 * counts as agreement, so AgreeCheck reads both buttons after each press.
 */
#include "ui/UIPanelLogin.h"

#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace qorn {

void UIPanelLogin::Setup(UIPanelLoginListener* listener) {
    listener_ = listener;
    if (engine::UILabel* label = labelState.Get())
        label->SetKey("tap_to_connect");
    if (engine::GameObject* button = buttonLogin.Get())
        button->SetActive(true);
}

void UIPanelLogin::Login() {
    if (listener_ != nullptr)
        listener_->OnLogin();
}

void UIPanelLogin::OnDeactive() {
    UIPanelBase::OnDeactive();
    // The listener belongs to the scene that showed the panel; the panel may outlive it.
    listener_ = nullptr;
}

void UIPanelPolicy::OnCheckService() {
    if (engine::UIButton* button = buttonService.Get())
        button->SetIsEnabled(false);
    AgreeCheck();
}

void UIPanelPolicy::OnCheckPrivate() {
    if (engine::UIButton* button = buttonPrivate.Get())
        button->SetIsEnabled(false);
    AgreeCheck();
}

void UIPanelPolicy::AgreeCheck() {
    // A button that is not bound counts as not agreed, so nothing is broadcast unless both are
    // there.
    const engine::UIButton* service = buttonService.Get();
    const engine::UIButton* privacy = buttonPrivate.Get();
    if (service == nullptr || privacy == nullptr || service->isEnabled() || privacy->isEnabled())
        return;
    // Both pressed: agreed once, however often a disabled button is reached again.
    if (agreed_)
        return;
    // Set before the broadcast, so a receiver that leads back into AgreeCheck does not send it
    // twice.
    agreed_ = true;
    engine::EventBus::Global().Broadcast<>("PolicyAgree");
}

void UIPanelPolicy::OnButtonReset(bool reset) {
    if (engine::UIButton* button = buttonService.Get())
        button->SetIsEnabled(reset);
    if (engine::UIButton* button = buttonPrivate.Get())
        button->SetIsEnabled(reset);
    // Only enabling the buttons starts a new round. OnButtonReset(false) disables both without a
    // broadcast and leaves agreed_ as it was.
    if (reset)
        agreed_ = false;
}

void RegisterStartupPanels() {
    engine::RegisterComponent<UIPanelLogin>("UIPanelLogin")
        .Inherits<UIPanelBase>()
        .Field("buttonLogin", &UIPanelLogin::buttonLogin)
        .Field("labelState", &UIPanelLogin::labelState)
        .Message("Login", &UIPanelLogin::Login);
    engine::RegisterComponent<UIPanelPolicy>("UIPanelPolicy")
        .Inherits<UIPanelBase>()
        .Field("buttonService", &UIPanelPolicy::buttonService)
        .Field("buttonPrivate", &UIPanelPolicy::buttonPrivate)
        .Message("OnCheckService", &UIPanelPolicy::OnCheckService)
        .Message("OnCheckPrivate", &UIPanelPolicy::OnCheckPrivate)
        .Message("OnButtonReset", &UIPanelPolicy::OnButtonReset);
}

} // namespace qorn
