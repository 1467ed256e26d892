#include "ui/HudIcons.h"

#include "ui/Utility.h"

namespace qorn {

void ShowIcon(engine::UITexture& widget, std::string_view iconName) {
    std::shared_ptr<const engine::Texture> texture = Utility::GetIconTexture(iconName);
    widget.SetEnabled(texture != nullptr);
    widget.SetMainTexture(std::move(texture));
}

} // namespace qorn
