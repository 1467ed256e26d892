/*
 * Turns clicks on menu buttons into calls to the UI system, the lobby route, the scene move or the
 * device. The checkpoint menu also listens on the global event bus while enabled, and shows its
 * package button only when the bound check answers yes. RegisterMenuButtons gives the components,
 * their fields and their handlers the text names by which panel templates reach them.
 */
#include "ui/UIMenuButtons.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "ui/HudServices.h"
#include "ui/UIButtonSettings.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

void UICheckpointMenu::OnEnable() {
    // The lambda holds this, so the subscription sits in a member that OnDisable resets.
    listener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { Refresh(); }));
    // Brings the button up to date at once, as an UpdateItem sent while the menu was disabled was
    // not heard.
    Refresh();
}

void UICheckpointMenu::Refresh() {
    // With no check bound the function pointer is null and the button is hidden.
    if (engine::GameObject* button = buttonPackage.Get())
        button->SetActive(hasSpecialPackage && hasSpecialPackage());
}

void UICheckpointMenu::OnMovePakageShopInLobby() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel SpecialCashPackage");
}

void UICheckpointMenu::OnMoveChallengeInLobby() {
    Utility::SetLobbyMenuTab(UIMenuList::TabType::Arena, {});
}

void UICheckpointMenu::OnMoveLobby() {
    Utility::lobbyRoute().moveLobby();
}

void UIButtonTown::OnClick() {
    HudServices::instance().moveScene("Town", "Spawn Default");
}

void UIButtonOpenURL::OnClick() {
    if (!url_.empty())
        engine::Device::Instance().OpenURL(url_);
}

void UISocialButtons::OnEnable() {
    if (engine::GameObject* button = googleAchievementUI.Get())
        button->SetActive(true);
}

void UIContentLevel::OnEnable() {
    // Nothing changes on a level change: the marker shows no level itself.
    listener_ = engine::EventSubscription(engine::EventBus::Global(),
                                          engine::EventBus::Global().AddListener<>("UpdateExp", [] {}));
}

void RegisterMenuButtons() {
    // These names are keys, so respelling one, even Pakage, means changing the templates too.
    engine::RegisterComponent<UICheckpointMenu>("UICheckpointMenu")
        .Field("buttonPackage", &UICheckpointMenu::buttonPackage)
        .Message("OnMovePakageShopInLobby", &UICheckpointMenu::OnMovePakageShopInLobby)
        .Message("OnMoveChallengeInLobby", &UICheckpointMenu::OnMoveChallengeInLobby)
        .Message("OnMoveLobby", &UICheckpointMenu::OnMoveLobby)
        .Message("OnShowEvent", &UICheckpointMenu::OnShowEvent);
    RegisterButtonSettings();
    engine::RegisterComponent<UIButtonTown>("UIButtonTown").Message("OnClick", &UIButtonTown::OnClick);
    engine::RegisterComponent<UIButtonOpenURL>("UIButtonOpenURL")
        .Field("url_", &UIButtonOpenURL::url_)
        .Message("OnClick", &UIButtonOpenURL::OnClick);
    engine::RegisterComponent<UISocialButtons>("UISocialButtons")
        .Field("googleAchievementUI", &UISocialButtons::googleAchievementUI)
        .Message("ShowAchievementsUI", &UISocialButtons::ShowAchievementsUI);
    // isNPC is not a field here: Awake derives it, true only when all three handles are unset.
    engine::RegisterComponent<UIContentLevel>("UIContentLevel")
        .Field("id", &UIContentLevel::id)
        .Field("open", &UIContentLevel::open)
        .Field("close", &UIContentLevel::close)
        .Field("labelLevel", &UIContentLevel::labelLevel);
}

} // namespace qorn
