#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIWidget.h"

namespace qorn {

class UIPanelBase;

// The dimming screen behind the topmost panel that wants it. It lives under the panel manager (its
// home) and moves under the panel it sits behind.
class UIBlockScreenController : public engine::Component {
public:
    engine::Handle<engine::UIWidget> blockScreen;
    engine::Transform* cachedTransform = nullptr;
    engine::Transform* blockScreenTransform = nullptr;

    // Behind the target (shown), or back home and hidden for none.
    void Setup(UIPanelBase* target);

protected:
    void Awake() override;
};

} // namespace qorn
