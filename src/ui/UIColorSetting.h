#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <vector>

namespace qorn {

// The palette screens read their state colours from; every value is set in the "UI/UISystem" template.
class UIColorSetting : public engine::Component {
public:
    glm::vec4 lackAsset{1.0f}, abundanceAsset{1.0f};
    glm::vec4 lackChallengeAsset{1.0f}, abundanceChallengeAsset{1.0f};
    glm::vec4 lackPvpAsset{1.0f}, abundancePvpAsset{1.0f};
    glm::vec4 lackGold{1.0f}, abundanceGold{1.0f};
    glm::vec4 lackCube{1.0f}, abundanceCube{1.0f};
    glm::vec4 lackStamina{1.0f}, abundanceStamina{1.0f};
    glm::vec4 lackDefault{1.0f}, abundanceDefault{1.0f};
    glm::vec4 buttomFieldTitleOpen{1.0f}, buttomFieldTitleClose{1.0f};
    glm::vec4 tabButtonDefault{1.0f}, tabButtonSelect{1.0f};
    // One per rank grade from grade 1, one per item tier from tier 1.
    std::vector<glm::vec4> gradeColors;
    std::vector<glm::vec4> tierColors;

    // Cube and Gold have their own colours; every other currency takes the general asset colour.
    glm::vec4 GetLackColorCurrency(CurrencyType currencyType) const;
    glm::vec4 GetAbundanceColorCurrency(CurrencyType currencyType) const;
    // lackDefault when num1 < num2, else abundanceDefault.
    glm::vec4 GetDefaultColor(int num1, int num2) const;
    // White for a grade or tier outside the palette (below 1 or past its last entry).
    glm::vec4 GetRankGradeColor(int grade) const;
    glm::vec4 GetTierColor(int tier) const;
};

} // namespace qorn
