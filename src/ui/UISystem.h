#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The panel service as the battle sees it. The panels themselves come with the HUD; until then the
// latest requests are kept, in order, for whoever looks (the last kKept: a battle asks on every hit,
// and the list must not grow with it).
class UISystem {
public:
    UISystem() = delete;
    static constexpr std::size_t kKept = 32;
    static inline std::vector<std::string> shownPanels = [] {
        std::vector<std::string> kept;
        kept.reserve(kKept);
        return kept;
    }();
    static void ShowPanel(std::string_view name, bool replay) {
        if (shownPanels.size() >= kKept)
            shownPanels.erase(shownPanels.begin());
        shownPanels.emplace_back(name);
    }
};

} // namespace qorn
