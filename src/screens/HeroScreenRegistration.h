#pragma once

namespace qorn {

// The hero screens' components and panels: character status and rotation, abilities, rebirth,
// collection and avatar selection. Needs the framework's panel fields registered first.
void RegisterHeroScreenComponents();

} // namespace qorn
