#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace qorn {

// One choice toggle of a weapon or avatar list ("UI/Toggle CreateAvatar"): shows the item's name and
// icon, marks the chosen one and reports a tap as (item kind, id). A locked entry shows its lock and
// does not report.
class UIAvatarSelect : public engine::Component {
public:
    using ChangeCallback = engine::Callback<ItemType, int>;

    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::UISprite> spriteIcon;
    engine::Handle<engine::GameObject> selected; // the mark of the chosen entry
    engine::Handle<engine::GameObject> locked;

    void Setup(ItemType type, int id, bool unlock, bool isStart, ChangeCallback onChange);
    // The toggle's button.
    void OnSelect();
    void SetSelected(bool on);
    bool isSelected() const { return selected_; }
    ItemType itemType() const { return type_; }
    int id() const { return id_; }

private:
    ItemType type_ = ItemType::None;
    int id_ = 0;
    bool unlock_ = false;
    bool selected_ = false;
    ChangeCallback onChange_;
};

void RegisterAvatarSelect();

} // namespace qorn
