/*
 * Walks the player through the creation pages, keeps the chosen avatar, weapon and name in
 * settings, and turns them into a hero. Init has to run first: it fills settings with the start
 * ids and builds the two lists, whose entries call back into ChangeAvatar. Next and Back both go
 * through SelectTap; stepping past the last page leads to OnSelectName, which checks the name and
 * both choices before SelectCharacter asks for the hero and the game starts.
 */
#include "flow/UIPanelCreateCharacter.h"

#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/UICamera.h"
#include "flow/SceneLoad.h"
#include "flow/StartupScenes.h"
#include "flow/UIAvatarSelect.h"
#include "meta/ActionManager.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <cstdio>
#include <memory>

namespace qorn {

// With three entries, index 2 gives the third id, while -1 and 3 give 0, which OnSelectName later
// reads as nothing chosen.
int UIPanelCreateCharacter::StartId(const std::vector<AvatarSetting>& entries, int index) {
    return index >= 0 && index < static_cast<int>(entries.size())
               ? entries[static_cast<std::size_t>(index)].id
               : 0;
}

void UIPanelCreateCharacter::Init(int startWeaponIndex, int startAvatarIndex,
                                  const std::vector<AvatarSetting>& weaponIds,
                                  const std::vector<AvatarSetting>& avatarIds) {
    SelectTap(0);
    settings.name.clear();
    // Stored before the lists are built: if the start toggle reports itself, ChangeAvatar finds
    // the same id and does not broadcast.
    settings.weaponId = StartId(weaponIds, startWeaponIndex);
    settings.avatarId = StartId(avatarIds, startAvatarIndex);
    InitButtonList(ItemType::Avatar, startAvatarIndex, avatarIds, gridAvatar.Get(), scrollViewAvatar.Get());
    InitButtonList(ItemType::Weapon, startWeaponIndex, weaponIds, gridWeapon.Get(), scrollViewWeapon.Get());
}

void UIPanelCreateCharacter::InitButtonList(ItemType type, int startIndex,
                                            const std::vector<AvatarSetting>& avatarSettings,
                                            engine::UIGrid* grid, engine::UIScrollView* scrollView) {
    if (avatarSettings.empty() || grid == nullptr)
        return;
    auto original = engine::Resources::LoadTemplate(kToggleTemplate);
    if (!original) {
        std::fprintf(stderr, "qorn: the template \"%s\" is missing\n", kToggleTemplate);
        return;
    }
    // Entries are added to what the grid already holds, so Init should run once per panel.
    for (std::size_t i = 0; i < avatarSettings.size(); ++i) {
        engine::GameObject* toggle = engine::Instantiate(original);
        if (toggle == nullptr)
            continue;
        if (auto* drag = toggle->GetComponent<engine::UIDragScrollView>())
            drag->scrollView = scrollView;
        Utility::SetParent(&grid->gameObject(), toggle, true);
        // The callback holds a plain pointer to this panel, so the entries must not outlive it.
        if (auto* select = toggle->GetComponent<UIAvatarSelect>())
            select->Setup(type, avatarSettings[i], static_cast<int>(i) == startIndex,
                          [this](ItemType kind, int id) { ChangeAvatar(kind, id); });
    }
    grid->Reposition();
    if (scrollView != nullptr)
        scrollView->ResetPosition();
}

void UIPanelCreateCharacter::ChangeAvatar(ItemType type, int id) {
    // Kinds other than avatar and weapon map to null and are ignored, as is a repeat of the stored
    // id, so listeners hear real changes only.
    int* stored = type == ItemType::Avatar   ? &settings.avatarId
                  : type == ItemType::Weapon ? &settings.weaponId
                                             : nullptr;
    if (stored == nullptr || *stored == id)
        return;
    *stored = id;
    engine::EventBus::Global().Broadcast<ItemType, int>("SelectAvatar", type, id);
}

void UIPanelCreateCharacter::SelectTap(int index) {
    const int pages = static_cast<int>(selectTaps.size());
    if (index < 0)
        index = 0;
    // With three pages, Next on page 2 asks for index 3 and confirms the name; tapIndex stays 2,
    // so a refused name leaves the player on that page.
    if (index >= pages) {
        OnSelectName();
        return;
    }
    for (const auto& page : selectTaps)
        if (engine::GameObject* p = page.Get())
            p->SetActive(false);
    if (engine::GameObject* cancel = buttonCancel.Get())
        cancel->SetActive(index != 0);
    // Next and Back stay where they are from page to page: a double click would step twice.
    if (index != tapIndex)
        HoldTouches(kPageSettleSeconds);
    tapIndex = index;
    if (engine::GameObject* page = selectTaps[static_cast<std::size_t>(index)].Get())
        page->SetActive(true);
}

void UIPanelCreateCharacter::Update() {
    engine::UIInput* input = nameInput.Get();
    UISystem* ui = UISystem::instance();
    // Focus is taken only when no field has it, so this does not pull the keyboard away from
    // another entry.
    if (input == nullptr || engine::UIInput::selection != nullptr ||
        !input->gameObject().activeInHierarchy() || ui == nullptr || ui->GetCurrentPopup() != nullptr ||
        !engine::UICamera::TakesTouches(input->gameObject()))
        return;
    input->SetSelected(true);
}

void UIPanelCreateCharacter::OnSelectName() {
    const std::string text = nameInput ? nameInput->value() : std::string();
    if (!Utility::CheckNameMessageBox(text))
        return;
    // A hero needs both a weapon and an avatar: a scene that offers none of one cannot make one.
    if (settings.weaponId == 0 || settings.avatarId == 0) {
        std::fprintf(stderr, "qorn: the character creation offers no %s\n",
                     settings.weaponId == 0 ? "weapon" : "avatar");
        return;
    }
    settings.name = text;
    // Input goes off before the request so that a second tap cannot ask for another hero;
    // SelectCharacter turns it back on if no answer came.
    SetUIInputState(false);
    SelectCharacter();
}

void UIPanelCreateCharacter::SelectCharacter() {
    // Shared, because the callback may outlive this call; for the same reason it captures no
    // panel. The flag is read right after the request, so it tells only of an answer given during
    // the call.
    auto answered = std::make_shared<bool>(false);
    ActionManager::instance().OnCreateCharacter(settings.name, settings.weaponId, settings.avatarId,
                                                [answered] {
                                                    *answered = true;
                                                    ActionManager::instance().GameStart(true);
                                                });
    // An action that refused (no design row) never calls back: the player must be able to go on.
    if (!*answered)
        SetUIInputState(true);
}

void RegisterCreateCharacterPanel() {
    // The entries made from the list template carry UIAvatarSelect, so it is registered along with
    // the panel.
    RegisterAvatarSelect();
    engine::RegisterComponent<UIPanelCreateCharacter>("UIPanelCreateCharacter")
        .Inherits<UIPanelBase>()
        .Field("selectTaps", &UIPanelCreateCharacter::selectTaps)
        .Field("buttonCancel", &UIPanelCreateCharacter::buttonCancel)
        .Field("nameInput", &UIPanelCreateCharacter::nameInput)
        .Field("gridAvatar", &UIPanelCreateCharacter::gridAvatar)
        .Field("gridWeapon", &UIPanelCreateCharacter::gridWeapon)
        .Field("scrollViewAvatar", &UIPanelCreateCharacter::scrollViewAvatar)
        .Field("scrollViewWeapon", &UIPanelCreateCharacter::scrollViewWeapon)
        .Message("OnNext", &UIPanelCreateCharacter::OnNext)
        .Message("OnBack", &UIPanelCreateCharacter::OnBack);
}

} // namespace qorn
