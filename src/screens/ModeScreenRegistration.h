#pragma once

namespace qorn {

// The dungeon and field lists, the entry panels, the mode selection and champion screens, and the
// result panels; also routes the mission system's clear notices to their panel.
void RegisterModeScreenComponents();

} // namespace qorn
