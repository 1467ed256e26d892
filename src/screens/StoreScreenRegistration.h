#pragma once

namespace qorn {

// The store, ranking, mission and reward screens and the reward pop-ups and currency widgets.
void RegisterStoreScreens();

} // namespace qorn
