#include "screens/ScreenItemSlots.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "foundation/GameHelper.h"
#include "ui/Utility.h"

#include <string>

namespace qorn::ItemSlots {
namespace {

constexpr std::string_view kTemplate = "UI/Button Item";

// What a slot shows, kept on the slot so the screens and their tests can read it back.
class ItemSlotShown : public engine::Component {
public:
    std::string icon;
    int32_t count = 0;
};

void SetActive(engine::GameObject* slot, std::string_view child, bool on) {
    if (engine::GameObject* part = slot->FindChild(child))
        part->SetActive(on);
}

} // namespace

engine::GameObject* Create(engine::GameObject* parent, float scale) {
    engine::GameObject* slot = GameHelper::Instantiate(kTemplate);
    if (!slot)
        slot = &engine::GameObject::Create("Button Item");
    slot->AddComponent<ItemSlotShown>();
    Utility::SetParent(parent, slot, scale, true);
    return slot;
}

void ShowIcon(engine::GameObject* slot, std::string_view iconName, int32_t count) {
    if (!slot)
        return;
    if (auto* shown = slot->GetComponent<ItemSlotShown>()) {
        shown->icon = iconName;
        shown->count = count;
    }
    if (engine::GameObject* icon = slot->FindChild("Sprite Icon")) {
        icon->SetActive(true);
        if (auto* texture = icon->GetComponent<engine::UITexture>())
            texture->SetMainTexture(Utility::GetIconTexture(iconName));
    }
    if (engine::GameObject* label = slot->FindChild("Label Count")) {
        label->SetActive(count > 0);
        if (auto* text = label->GetComponent<engine::UILabel>())
            text->SetText(std::to_string(count));
    }
    for (std::string_view part :
         {"Sprite Up", "Sprite Equip", "Sprite Lock", "Sprite Tier", "Label Level", "Label Enhance",
          "Label Grade", "Ability Background1", "Ability Background2"})
        SetActive(slot, part, false);
}

void Show(engine::GameObject* slot, const ItemData& item) {
    if (item.type == ItemType::Exp || item.type == ItemType::Max)
        ShowIcon(slot, Utility::GetExpItemIcon(), item.count);
    else
        ShowIcon(slot, Utility::GetItemIcon(item.itemId, item.type), item.count);
}

void Show(engine::GameObject* slot, const ItemInfoPtr& item) {
    if (item)
        ShowIcon(slot, Utility::GetItemIcon(item.get()), item->GetItemCount());
}

void SetAttention(engine::GameObject* slot, bool on) {
    if (slot)
        SetActive(slot, "Sprite Up", on);
}

std::string CountText(const engine::GameObject* slot) {
    const auto* shown = slot ? slot->GetComponent<ItemSlotShown>() : nullptr;
    return shown && shown->count > 0 ? std::to_string(shown->count) : std::string();
}

std::string IconName(const engine::GameObject* slot) {
    const auto* shown = slot ? slot->GetComponent<ItemSlotShown>() : nullptr;
    return shown ? shown->icon : std::string();
}

} // namespace qorn::ItemSlots
