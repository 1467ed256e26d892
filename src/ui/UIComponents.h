#pragma once

namespace qorn {

// Registers the panel framework's component types for templates (the panel manager, the panel base
// and the shared panels, toggles, lists and tweens), under their class names. Safe to call again.
void RegisterUIFrameworkComponents();

} // namespace qorn
