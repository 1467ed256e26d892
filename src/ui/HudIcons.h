#pragma once

#include "engine/ui/UISprite.h"

#include <string_view>

namespace qorn {

// Shows the icon texture of a name on a texture widget; a missing icon hides the widget instead of
// drawing an empty rectangle.
void ShowIcon(engine::UITexture& widget, std::string_view iconName);

} // namespace qorn
