#pragma once

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIPanelBase.h"

namespace qorn {

// A loading screen's picture and tip line, with the counts of pictures and tips it picks from.
class UIPanelLoading : public UIPanelBase {
public:
    engine::Handle<engine::UITexture> image;
    engine::Handle<engine::UILabel> tooltip;
    int imageCount = 1;
    int textCount = 1;
};

} // namespace qorn
