#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "flow/StartupScenes.h"
#include "ui/ItemSlotButton.h"
#include "ui/UIToggleExtension.h"

namespace qorn {

// One weapon or avatar entry of the character creation ("UI/Toggle CreateAvatar"): the item's slot
// (a tap shows it at its best grade, level and enhance), its name, and either the selection toggle or,
// for a locked entry, the advert button. A watched rewarded video unlocks the entry on this screen
// only: a screen built anew shows it locked again.
class UIAvatarSelect : public engine::Component {
public:
    using ChangeCallback = engine::Callback<ItemType, int>;

    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::GameObject> imagePivot;
    engine::Handle<UIToggleDefault> toggleCheck;
    engine::Handle<engine::GameObject> buttonAds;
    // The item slot, made under imagePivot on the first set-up (an IItemSlotButton).
    engine::Handle<engine::Component> buttonItem;
    int id = 0;
    ItemType itemType = ItemType::None;
    ChangeCallback onChange;

    void Setup(ItemType type, const AvatarSetting& setting, bool startActive, ChangeCallback change);
    // The toggle's selection.
    void ChangeAvatar();
    // The slot's tap.
    void OnShowMaxStatus();
    // The advert button: a rewarded video, and on success the toggle in place of the button.
    void ShowAds();

    IItemSlotButton* itemButton() const { return dynamic_cast<IItemSlotButton*>(buttonItem.Get()); }
    bool isSelected() const { return toggleCheck && toggleCheck->value(); }
    bool isLocked() const { return buttonAds && buttonAds->activeSelf(); }

private:
    void OnAdResult(std::string_view adId, bool success);
};

void RegisterAvatarSelect();

} // namespace qorn
