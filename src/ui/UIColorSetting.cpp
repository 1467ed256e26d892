/*
 * Picks colours from the palette by currency, by comparing two amounts, or by position in a list
 * counted from 1.
 */
#include "ui/UIColorSetting.h"

namespace qorn {

namespace {

// With five colours, 1 gives colors[0] and 5 gives colors[4]; 0 and 6 fall outside and give white.
glm::vec4 Entry(const std::vector<glm::vec4>& colors, int oneBased) {
    if (oneBased < 1 || static_cast<std::size_t>(oneBased) > colors.size()) {
        return glm::vec4(1.0f);
    }
    return colors[static_cast<std::size_t>(oneBased - 1)];
}

} // namespace

glm::vec4 UIColorSetting::GetLackColorCurrency(CurrencyType currencyType) const {
    switch (currencyType) {
    case CurrencyType::Cube:
        return lackCube;
    case CurrencyType::Gold:
        return lackGold;
    default:
        return lackAsset;
    }
}

glm::vec4 UIColorSetting::GetAbundanceColorCurrency(CurrencyType currencyType) const {
    switch (currencyType) {
    case CurrencyType::Cube:
        return abundanceCube;
    case CurrencyType::Gold:
        return abundanceGold;
    default:
        return abundanceAsset;
    }
}

glm::vec4 UIColorSetting::GetDefaultColor(int num1, int num2) const {
    // Equal amounts count as enough: 5 against 5 gives the abundance colour, 4 against 5 the lack
    // colour.
    return num1 < num2 ? lackDefault : abundanceDefault;
}

glm::vec4 UIColorSetting::GetRankGradeColor(int grade) const {
    return Entry(gradeColors, grade);
}

glm::vec4 UIColorSetting::GetTierColor(int tier) const {
    return Entry(tierColors, tier);
}

} // namespace qorn
