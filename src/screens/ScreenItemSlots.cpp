#include "screens/ScreenItemSlots.h"

#include "screens/UIButtonItem.h"
#include "ui/Utility.h"

#include <string>

namespace qorn::ItemSlots {
namespace {

// What a slot shows, kept on the slot so the screens and their tests can read it back.
class ItemSlotShown : public engine::Component {
public:
    std::string icon;
    int32_t count = 0;
};

void Record(engine::GameObject* slot, std::string icon, int32_t count) {
    if (auto* shown = slot->GetComponent<ItemSlotShown>()) {
        shown->icon = std::move(icon);
        shown->count = count;
    }
}

} // namespace

engine::GameObject* Create(engine::GameObject* parent, float scale, bool owned) {
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    UIButtonItemBase* button =
        owned ? static_cast<UIButtonItemBase*>(UIButtonItemBase::CreateButton<UIButtonItemInfo>(under, scale))
              : UIButtonItemBase::CreateButton<UIButtonItemData>(under, scale);
    engine::GameObject* slot = button ? &button->gameObject() : nullptr;
    if (!slot) {
        slot = &engine::GameObject::Create("Button Item");
        Utility::SetParent(parent, slot, scale, true);
    }
    slot->AddComponent<ItemSlotShown>();
    return slot;
}

void ShowIcon(engine::GameObject* slot, std::string_view iconName, int32_t count) {
    if (!slot)
        return;
    Record(slot, std::string(iconName), count);
    // A bare icon stands for no item: a reused slot forgets the one it showed before.
    if (auto* data = slot->GetComponent<UIButtonItemData>())
        data->data = ItemData();
    if (auto* button = slot->GetComponent<UIButtonItemBase>())
        button->Setup(iconName, count);
}

void Show(engine::GameObject* slot, const ItemData& item) {
    if (!slot)
        return;
    // The old experience type shows as experience.
    const ItemData shown(item.type == ItemType::Max ? ItemType::Exp : item.type, item.itemId, item.grade,
                         item.count);
    Record(slot,
           shown.type == ItemType::Exp ? Utility::GetExpItemIcon()
                                       : Utility::GetItemIcon(shown.itemId, shown.type),
           shown.count);
    if (shown.type == ItemType::Exp) {
        // Experience has no id: shown by its count alone, and a reused slot forgets the item it showed
        // before (a tap on experience opens no item's popup).
        if (auto* data = slot->GetComponent<UIButtonItemData>())
            data->data = ItemData(ItemType::Exp, 0, 0, shown.count);
        if (auto* button = slot->GetComponent<UIButtonItemBase>()) {
            slot->SetActive(true);
            button->SetupExpItem(shown.count);
        }
    } else if (auto* data = slot->GetComponent<UIButtonItemData>())
        data->Setup(shown);
    else if (auto* button = slot->GetComponent<UIButtonItemBase>())
        button->Setup(shown.type, shown.itemId, shown.grade, 0, 0, shown.count, false);
}

void Show(engine::GameObject* slot, const ItemInfoPtr& item) {
    if (!slot || !item)
        return;
    Record(slot, Utility::GetItemIcon(item.get()), item->GetItemCount());
    if (auto* info = slot->GetComponent<UIButtonItemInfo>())
        info->Setup(item);
    else if (auto* button = slot->GetComponent<UIButtonItemBase>())
        button->Setup(item->GetItemType(), item->GetItemId(), 0, 0, 0, item->GetItemCount(), false);
}

void SetAttention(engine::GameObject* slot, bool on) {
    if (auto* button = slot ? slot->GetComponent<UIButtonItemBase>() : nullptr)
        UIButtonItemBase::SetActive(button->spriteUp, on);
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
