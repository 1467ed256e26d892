#pragma once

#include "engine/ui/UITooltip.h"
#include "ui/UIPanelBase.h"

namespace qorn {

// A panel holding the toolkit's tooltip, drawn by the UI camera of the panel's layer.
class UIPanelTooltip : public UIPanelBase {
public:
    engine::Handle<engine::UITooltip> tooltip;

protected:
    void Awake() override;
};

} // namespace qorn
