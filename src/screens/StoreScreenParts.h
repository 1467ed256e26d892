#pragma once

// Small helpers the store, mission, reward and ranking screens share: widget texts and visibility that
// skip an absent widget, list rows made from their templates and reused, and panel closing.

#include "data/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "foundation/GameHelper.h"
#include "screens/ScreenWidgets.h"
#include "ui/UIColorSetting.h"
#include "ui/UIPanelBase.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qorn::ScreenParts {

using screens::RepositionGrid;
using screens::SetLabel;
using screens::SetShown;

// Per-frame countdowns: the label's text is made again only when the whole seconds shown change
// (`shown` keeps them; -1 forces the next call to write).
template <class Text>
void SetCountdown(const engine::Handle<engine::UILabel>& label, int64_t& shown, double seconds, Text text) {
    const auto whole = static_cast<int64_t>(seconds);
    if (whole == shown)
        return;
    shown = whole;
    SetLabel(label, text());
}

// Hides a panel through the panel manager, with its tweens.
inline void HidePanelOf(UIPanelBase& panel) {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(panel.cachedTransform);
}

inline UIColorSetting* Colors() {
    UISystem* ui = UISystem::instance();
    return ui ? ui->GetColorSetting() : nullptr;
}

// A row made from a template that carries the component T, put under parent at scale 1; null (and
// nothing left behind) when the template or its component is missing.
template <class T>
T* MakeRow(std::string_view templatePath, engine::GameObject* parent, bool changeLayer) {
    engine::GameObject* made = GameHelper::Instantiate(templatePath);
    T* row = made ? made->GetComponent<T>() : nullptr;
    if (!row) {
        if (made)
            engine::Destroy(made);
        return nullptr;
    }
    Utility::SetParent(parent, made, 1.0f, changeLayer);
    return row;
}

// Row index of a list kept for reuse: the one made before, or a new one added to the list.
template <class T>
T* RowAt(std::vector<engine::Handle<T>>& rows, std::size_t index, std::string_view templatePath,
         engine::GameObject* parent, bool changeLayer) {
    if (index < rows.size())
        return rows[index].Get();
    T* row = MakeRow<T>(templatePath, parent, changeLayer);
    if (row)
        rows.emplace_back(row);
    return row;
}

template <class T>
void HideRows(const std::vector<engine::Handle<T>>& rows) {
    for (const auto& row : rows) {
        if (row)
            row->gameObject().SetActive(false);
    }
}

// An enumeration's name in lower case, as text keys spell it ("daily_mission_complete").
template <class E>
std::string LowerName(E value) {
    std::string name(EnumName(value));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace qorn::ScreenParts
