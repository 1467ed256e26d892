#pragma once

// Small pieces the mode and result screens share: rows made from a template under a parent, and lists
// of item slot buttons (the null-safe widget setters are in ScreenWidgets.h).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIButtonItem.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace qorn::screens {

// A panel's close button handler, on the panel's object: hides that panel.
class UIPanelCloser : public engine::Component {
public:
    void OnClose();
};

// An object made from the template and put under the parent at zero position, scale 1, in the
// parent's layer; null when the template is missing.
engine::GameObject* MakeUnder(std::string_view templateName, engine::Transform* parent);

// Item slot buttons of one form (UIButtonItemInfo for owned items, UIButtonItemData for rewards not
// owned yet) made from the slot template under a grid, filled in order.
template <class Button>
class ItemSlots {
public:
    // Makes count buttons under the grid's object (none without a grid or a template).
    void Create(const engine::Handle<engine::UIGrid>& grid, int count) {
        if (!grid)
            return;
        for (int i = 0; i < count; ++i)
            if (!Add(&grid->transform()))
                break;
    }
    // Appends one button made under the parent (for the lists that grow on demand).
    Button* Add(engine::Transform* parent) {
        Button* made = UIButtonItemBase::CreateButton<Button>(parent, 1.0f);
        if (made)
            buttons_.emplace_back(made);
        return made;
    }
    // Button i shows item i and the buttons past the items hide; items past the last button are not
    // shown. Answers how many show.
    template <class Item>
    std::size_t Fill(const std::vector<Item>& items) {
        std::size_t shown = 0;
        for (const auto& handle : buttons_) {
            Button* button = handle.Get();
            if (!button)
                continue;
            const bool used = shown < items.size() && items[shown];
            button->gameObject().SetActive(used);
            if (used)
                Show(*button, items[shown++]);
        }
        return shown;
    }
    void HideAll() {
        for (const auto& button : buttons_)
            if (button)
                button->gameObject().SetActive(false);
    }
    const std::vector<engine::Handle<Button>>& buttons() const { return buttons_; }

private:
    static void Show(UIButtonItemInfo& button, const ItemInfoPtr& item) { button.Setup(item); }
    static void Show(UIButtonItemData& button, const ItemDataConstPtr& item) { button.Setup(*item); }
    std::vector<engine::Handle<Button>> buttons_;
};

using ItemInfoSlots = ItemSlots<UIButtonItemInfo>;
using ItemDataSlots = ItemSlots<UIButtonItemData>;

void RegisterScreenPartComponents();

} // namespace qorn::screens
