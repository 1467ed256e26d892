#pragma once

// The item slot buttons as the store, mission, reward and ranking screens use them: made under a
// parent from "UI/Button Item" and shown with an item reference, an owned item or an icon and count.
// A slot that cannot be made is null and every call skips it.

#include "engine/core/GameObject.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <string_view>

namespace qorn::ItemSlots {

// An item slot (UIButtonItemData, or UIButtonItemInfo for owned items) under parent at scale. Never
// null: without its template the slot is an empty object.
engine::GameObject* Create(engine::GameObject* parent, float scale, bool owned = false);
// Experience (Exp, or the old item type Max) shows its icon and count; every other kind its icon by
// kind and id, with the count when above 0.
void Show(engine::GameObject* slot, const ItemData& item);
void Show(engine::GameObject* slot, const ItemInfoPtr& item);
void ShowIcon(engine::GameObject* slot, std::string_view iconName, int32_t count);
// The attention mark ("Sprite Up").
void SetAttention(engine::GameObject* slot, bool on);
// The count the slot shows ("Label Count" while shown), empty without one.
std::string CountText(const engine::GameObject* slot);
// The icon name the slot shows last.
std::string IconName(const engine::GameObject* slot);

} // namespace qorn::ItemSlots
