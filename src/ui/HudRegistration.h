#pragma once

namespace qorn {

// Registers the HUD's component types for templates and binds the battle's panel hook. Safe to call
// more than once.
void RegisterHudComponents();

} // namespace qorn
