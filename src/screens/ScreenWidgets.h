#pragma once

// Small widget steps the item screens share: each skips a widget the template lacks.

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"

#include <string>
#include <string_view>

namespace qorn::screens {

inline std::string Text(std::string_view key) {
    return std::string(engine::Localization::Main().Get(key));
}

inline void SetLabel(const engine::Handle<engine::UILabel>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

template <class T>
void SetShown(const engine::Handle<T>& widget, bool shown) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        SetShown(widget.Get(), shown);
    } else {
        SetShown(widget ? &widget->gameObject() : nullptr, shown);
    }
}

inline engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& object) {
    return object ? &object->transform() : nullptr;
}

inline void RepositionGrid(const engine::Handle<engine::UIGrid>& grid) {
    if (grid) {
        grid->Reposition();
    }
}

// Lays the grid on the object out again, when it has one.
inline void RepositionGrid(engine::GameObject* object) {
    if (auto* grid = object ? object->GetComponent<engine::UIGrid>() : nullptr) {
        grid->Reposition();
    }
}

} // namespace qorn::screens
