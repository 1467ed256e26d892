/*
 * Fills one entry of a selection list and handles the tap on it. Setup stores the item and its
 * callback and paints the entry; OnSelect then moves the mark among the entries and reports the
 * stored pair. Each entry holds its own selected state, so a single choice is kept by OnSelect's
 * walk over the siblings and not by the list.
 */
#include "ui/UIAvatarSelect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/Utility.h"

namespace qorn {

void UIAvatarSelect::Setup(ItemType type, int id, bool unlock, bool isStart, ChangeCallback onChange) {
    type_ = type;
    id_ = id;
    unlock_ = unlock;
    onChange_ = std::move(onChange);
    if (engine::UILabel* label = labelName.Get())
        label->SetText(Utility::GetItemName(type, id));
    if (engine::UISprite* icon = spriteIcon.Get())
        icon->SetSpriteName(Utility::GetItemIcon(id, type));
    if (engine::GameObject* lock = locked.Get())
        lock->SetActive(!unlock);
    // Marks this entry alone and reports nothing; the caller should pass isStart as true for one
    // entry per list.
    SetSelected(isStart);
}

void UIAvatarSelect::OnSelect() {
    if (!unlock_)
        return;
    // One chosen entry per list: the siblings under the same grid let go.
    if (engine::Transform* parent = transform().parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (auto* sibling = parent->GetChild(i)->gameObject().GetComponent<UIAvatarSelect>())
                sibling->SetSelected(sibling == this);
        }
    }
    // Runs after the marks have moved, so a callback reading isSelected() sees the new choice.
    onChange_(type_, id_);
}

void UIAvatarSelect::SetSelected(bool on) {
    selected_ = on;
    if (engine::GameObject* mark = selected.Get())
        mark->SetActive(on);
}

void RegisterAvatarSelect() {
    engine::RegisterComponent<UIAvatarSelect>("UIAvatarSelect")
        .Field("labelName", &UIAvatarSelect::labelName)
        .Field("spriteIcon", &UIAvatarSelect::spriteIcon)
        .Field("selected", &UIAvatarSelect::selected)
        .Field("locked", &UIAvatarSelect::locked)
        .Message("OnSelect", &UIAvatarSelect::OnSelect);
}

} // namespace qorn
