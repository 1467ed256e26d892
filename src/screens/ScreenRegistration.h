#pragma once

namespace qorn {

// Registers the game screens' panel and widget types for templates. Safe to call more than once; call
// it after the panel framework's registration (the panels inherit the panel base's fields).
void RegisterScreenComponents();

} // namespace qorn
