#pragma once

namespace qorn {

// Registers the app flow's component types for scene files and templates (once; safe to repeat).
void RegisterFlowComponents();

} // namespace qorn
