#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The panel service as the battle sees it. The panels themselves come with the HUD; until then the
// requests are kept, in order, for whoever looks.
class UISystem {
public:
    UISystem() = delete;
    static inline std::vector<std::string> shownPanels;
    static void ShowPanel(std::string_view name, bool replay) { shownPanels.emplace_back(name); }
};

} // namespace qorn
