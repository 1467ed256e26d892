#pragma once

// The widget toolkit: include this for all of it.

#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/UITween.h"
#include "engine/ui/UIWidget.h"

#include "engine/core/ComponentRegistry.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// Registers every toolkit component with the component registry under its class name ("UILabel",
// "TweenAlpha", ...), with its template fields and named operations. Safe to call more than once.
void RegisterUIComponents();

// The toolkit's readers for template fields of other components: a colour ("RRGGBB", "RRGGBBAA" or
// [r, g, b, a]) and a notification list (method names or {"method", "target", "component"} objects,
// targets resolved once the file is built).
bool ReadUIColor(const Json& value, glm::vec4& out, LoadContext& ctx);
bool ReadUIDelegates(const Json& value, std::vector<UIEventDelegate>& out, LoadContext& ctx);
// An enumeration by its name in `names` (index order) or by its number.
template <class E, std::size_t N>
bool ReadUINamed(const Json& value, E& out, const std::array<std::string_view, N>& names) {
    if (value.is_number_integer()) {
        const auto index = value.get<long long>();
        if (index < 0 || index >= static_cast<long long>(N)) {
            return false;
        }
        out = static_cast<E>(index);
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    const std::string text = value.get<std::string>();
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
