#pragma once

// The widget toolkit: include this for all of it.

#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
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

namespace engine {

// Registers every toolkit component with the component registry under its class name ("UILabel",
// "TweenAlpha", ...), with its template fields and named operations. Safe to call more than once.
void RegisterUIComponents();

} // namespace engine
