#include "screens/ScreenParts.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "ui/UISystem.h"

#include <any>

namespace qorn::screens {

engine::GameObject* MakeUnder(std::string_view templateName, engine::Transform* parent) {
    engine::GameObject* made = GameHelper::Instantiate(templateName);
    if (made && parent)
        GameHelper::SetParent(&parent->gameObject(), made, true);
    return made;
}

void ItemSlots::Create(const engine::Handle<engine::UIGrid>& grid, int count) {
    if (!grid)
        return;
    for (int i = 0; i < count; ++i)
        if (!Add(&grid->transform()))
            break;
}

engine::GameObject* ItemSlots::Add(engine::Transform* parent) {
    engine::GameObject* made = MakeUnder(kTemplate, parent);
    if (made)
        buttons_.emplace_back(made);
    return made;
}

namespace {

template <class Item>
std::size_t FillSlots(const std::vector<engine::Handle<engine::GameObject>>& buttons,
                      const std::vector<Item>& items) {
    std::size_t shown = 0;
    for (const auto& button : buttons) {
        if (!button)
            continue;
        const bool used = shown < items.size();
        button->SetActive(used);
        if (used)
            button->SendMessage("Setup", std::any(items[shown++]));
    }
    return shown;
}

} // namespace

std::size_t ItemSlots::Fill(const std::vector<ItemInfoPtr>& items) {
    return FillSlots(buttons_, items);
}

std::size_t ItemSlots::Fill(const std::vector<ItemDataConstPtr>& items) {
    return FillSlots(buttons_, items);
}

void UIPanelCloser::OnClose() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&transform());
}

void RegisterScreenPartComponents() {
    engine::RegisterComponent<UIPanelCloser>("UIPanelCloser").Message("OnClose", &UIPanelCloser::OnClose);
}

void ItemSlots::HideAll() {
    for (const auto& button : buttons_)
        SetActive(button, false);
}

} // namespace qorn::screens
