#pragma once

// Small pieces the mode and result screens share: null-safe widget setters, rows made from a template
// under a parent, and lists of item slot buttons.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace qorn::screens {

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

inline void SetText(const engine::Handle<engine::UILabel>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

inline void Reposition(const engine::Handle<engine::UIGrid>& grid) {
    if (grid)
        grid->Reposition();
}

// A panel's close button handler, on the panel's object: hides that panel.
class UIPanelCloser : public engine::Component {
public:
    void OnClose();
};

// An object made from the template and put under the parent at zero position, scale 1, in the
// parent's layer; null when the template is missing.
engine::GameObject* MakeUnder(std::string_view templateName, engine::Transform* parent);

// Item slot buttons made from "UI/Button Item" under a grid; each is told "Setup" with its item.
class ItemSlots {
public:
    static constexpr std::string_view kTemplate = "UI/Button Item";

    // Makes count buttons under the grid's object (none without a grid or a template).
    void Create(const engine::Handle<engine::UIGrid>& grid, int count);
    // Button i shows item i and the buttons past the items hide; items past the last button are not
    // shown. Answers how many show.
    std::size_t Fill(const std::vector<ItemInfoPtr>& items);
    // The same for the data form of an item (rewards not owned yet).
    std::size_t Fill(const std::vector<ItemDataConstPtr>& items);
    void HideAll();
    const std::vector<engine::Handle<engine::GameObject>>& buttons() const { return buttons_; }
    // Appends one button made at the parent (for the lists that grow on demand).
    engine::GameObject* Add(engine::Transform* parent);

private:
    std::vector<engine::Handle<engine::GameObject>> buttons_;
};

void RegisterScreenPartComponents();

} // namespace qorn::screens
