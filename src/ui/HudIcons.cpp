/*
 * Sets a widget's icon by name and disables the widget for an empty name.
 */
#include "ui/HudIcons.h"

#include "ui/Utility.h"

namespace qorn {

void ShowIcon(engine::UITexture& widget, std::string_view iconName) {
    Utility::SetIconTexture(widget, iconName);
    widget.SetEnabled(!iconName.empty());
}

} // namespace qorn
