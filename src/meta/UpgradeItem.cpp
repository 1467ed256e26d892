/*
 * Computes what one level, grade or enhance step of an item would cost and change, from the design
 * tables and the item's current values. Setup is the entry point: it takes the current stats, then
 * the cap, conditions and next stats of the chosen kind, and last the cost, the notice and the
 * currency check. StatsAt supplies both sets of stats, and UpdateAsset compares the cost with the
 * currency held. The results stay in the fields until the next Setup, so a change to the item
 * shows only after Resetup.
 */
#include "meta/UpgradeItem.h"

#include "data/Currency.h"
#include "data/GameData.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

namespace qorn {

namespace {

// The texts of one step kind: its name key and its notice key.
struct StepTexts {
    UpgradeType type;
    std::string_view name;
    std::string_view message;
};
constexpr StepTexts kStepTexts[] = {
    {UpgradeType::Level, "character_level", "character_level_message"},
    {UpgradeType::Grade, "character_grade", "character_grade_message"},
    {UpgradeType::Enhance, "character_enhance", "character_enhance_message"},
};
// A grade step stops here even if the table holds a further row.
constexpr int32_t kMaxGrade = 10;

} // namespace

// Takes the three values as arguments instead of reading them from the item, so Setup can ask for
// the stats of a step not yet taken. Weapons and avatars have their own lookups; everything else
// is summed from three rows.
CharacterStats UpgradeItem::StatsAt(const EquipmentInfo& equipment, int32_t atLevel, int32_t atGrade,
                                    int32_t atEnhance) const {
    const GameData& data = GameData::instance();
    if (const auto* weapon = dynamic_cast<const WeaponInfo*>(&equipment)) {
        return data.GetWeaponStats(weapon->type, weapon->id, atLevel, atGrade, atEnhance);
    }
    if (dynamic_cast<const AvatarInfo*>(&equipment)) {
        return data.GetAvatarStats(equipment.id, atLevel, atGrade, atEnhance);
    }
    // Armour: what its grade, level and enhance rows add.
    CharacterStats stats;
    GameData::AddEquipmentDataStats(data.GetEquipmentGradeData(&equipment, atGrade).get(), stats);
    GameData::AddEquipmentDataStats(data.GetEquipmentLevelData(&equipment, atLevel).get(), stats);
    GameData::AddEquipmentDataStats(data.GetEquipmentEnhanceData(&equipment, atEnhance).get(), stats);
    return stats;
}

void UpgradeItem::Setup(UpgradeType type, const ItemInfoPtr& info,
                        const EquipmentTable::EquipmentTableInfo& table) {
    upgradeType = type;
    item = info;
    equipmentInfo = table;
    auto* equipment = dynamic_cast<EquipmentInfo*>(info.get());
    // A null item or one that is not equipment keeps only the three assignments above; the other
    // fields stay as they were.
    if (!equipment) {
        return;
    }
    const GameData& data = GameData::instance();
    isWeapon = equipment->GetItemType() == ItemType::Weapon;
    iconName = Utility::GetItemIcon(equipment);
    level = equipment->level;
    enhance = equipment->enhance;
    // Armour reports grade 0 through this field, while the row lookups and stats below still use
    // equipment->grade.
    grade = equipment->GetItemType() == ItemType::Armor ? 0 : equipment->grade;
    // Cleared first because the object can be set up repeatedly; at the cap nothing fills it
    // again, and an old preview would remain.
    nextStats.reset();
    textNotice.clear();
    currentStats = StatsAt(*equipment, equipment->level, equipment->grade, equipment->enhance);

    EquipmentGradeDataPtr gradeRow = data.GetEquipmentGradeData(equipment, equipment->grade);
    EquipmentDataPtr stepRow = data.GetEquipmentData(equipment, type);
    CharacterStats next;
    // Only a level step can turn this false; grade and enhance steps carry no dungeon condition.
    isRequrieDungeonClear = true;
    switch (type) {
    case UpgradeType::Level: {
        auto levelRow = data.GetEquipmentLevelData(equipment, equipment->level);
        const bool hasNext = data.GetEquipmentLevelData(equipment, equipment->level + 1) != nullptr;
        // The current grade limits the level. With maxLevel 20, level 19 can still step if a row
        // for 20 exists, while level 20 is at the cap until a higher grade allows more.
        isMaxium = !hasNext || !gradeRow || equipment->level >= gradeRow->maxLevel;
        // The flag is captured by value, so the callback does not depend on the table staying
        // alive, but a changed table needs a new Setup.
        IsAbundanceCombinable = [flag = table.upgradeLevel] {
            return flag;
        };
        // The condition holds when there is no level row, when the row names no dungeon (id 0), or
        // when that dungeon has clear info.
        isRequrieDungeonClear = !levelRow || levelRow->requireDungeonClearId == 0 ||
                                GameInfo::GetDungeonClearInfo(levelRow->requireDungeonClearId) != nullptr;
        next = StatsAt(*equipment, equipment->level + 1, equipment->grade, equipment->enhance);
        break;
    }
    case UpgradeType::Grade: {
        const bool hasNext = data.GetEquipmentGradeData(equipment, equipment->grade + 1) != nullptr;
        // Grade 9 can step to 10 if that row exists; grade 10 cannot step at all.
        isMaxium = !hasNext || equipment->grade >= kMaxGrade;
        IsAbundanceCombinable = [flag = table.upgradeGrade] {
            return flag;
        };
        next = StatsAt(*equipment, equipment->level, equipment->grade + 1, equipment->enhance);
        break;
    }
    case UpgradeType::Enhance: {
        const bool hasNext = data.GetEquipmentEnhanceData(equipment, equipment->enhance + 1) != nullptr;
        // As with levels, the row of the current grade sets the limit, so a grade step can reopen
        // enhancing.
        isMaxium = !hasNext || !gradeRow || equipment->enhance >= gradeRow->maxEnhance;
        IsAbundanceCombinable = [flag = table.upgradeEnhance] {
            return flag;
        };
        next = StatsAt(*equipment, equipment->level, equipment->grade, equipment->enhance + 1);
        break;
    }
    default:
        return;
    }
    // Without a row the cost is reset to an empty one, so the cost of an earlier Setup does not
    // linger.
    requirement = stepRow ? stepRow->upgradeRequirement : UpgradeRequirement{};
    for (const StepTexts& texts : kStepTexts) {
        if (texts.type != type) {
            continue;
        }
        if (isMaxium) {
            textNotice =
                UtilityLookup::TextFormat("character_popup_message_2", UtilityLookup::Text(texts.name));
        } else {
            // Reads equipment->grade because the grade field is 0 for armour; armour at grade 3 is
            // announced as 3 to 4.
            const int32_t value = type == UpgradeType::Level   ? level
                                  : type == UpgradeType::Grade ? equipment->grade
                                                               : enhance;
            textNotice = UtilityLookup::TextFormat(texts.message, GetTitle(), value, value + 1);
            // The next stats were computed even at the cap, but they are published only here, so
            // an empty nextStats goes with isMaxium.
            nextStats = next;
        }
    }
    // Must follow the requirement assignment, since it judges the cost stored there.
    UpdateAsset();
}

void UpgradeItemArmor::Setup(UpgradeType type, const ItemInfoPtr& info,
                             const EquipmentTable::EquipmentTableInfo& table) {
    if (const auto* armor = dynamic_cast<const ArmorInfo*>(info.get())) {
        // Converts by number, so the armour type and PartsType must keep matching values;
        // reordering either one breaks the mapping.
        partsType = static_cast<PartsType>(static_cast<int32_t>(armor->type));
    }
    UpgradeItem::Setup(type, info, table);
}

ItemType UpgradeItem::GetCombinableType() const {
    if (upgradeType == UpgradeType::Grade && item) {
        if (item->GetItemType() == ItemType::Weapon)
            return ItemType::Weapon;
        if (item->GetItemType() == ItemType::Avatar)
            return ItemType::Avatar;
    }
    return ItemType::Combinable;
}

void UpgradeItem::UpdateAsset() {
    if (requirement.item) {
        // Holding exactly the cost is enough: 500 held against a cost of 500 passes.
        isAbundanceAsset =
            GameInfo::GetCurrencyCount(CurrencyOfItemId(requirement.item->itemId)) >= requirement.item->count;
    }
}

float UpgradeItem::GetEnhancePercent() const {
    const auto* equipment = dynamic_cast<const EquipmentInfo*>(item.get());
    if (!equipment) {
        return 0.0f;
    }
    EquipmentEnhanceDataPtr row = GameData::instance().GetEquipmentEnhanceData(equipment, equipment->enhance);
    if (!row) {
        return 0.0f;
    }
    // enhanceChance counts in thousandths, and each failure adds a tenth of it. A chance of 500
    // with 3 failures gives 0.5 * 3 * 0.1 * 100 = 15 percent.
    return static_cast<float>(row->enhanceChance) * 0.001f * static_cast<float>(equipment->enhanceFailCount) *
           0.1f * 100.0f;
}

std::string UpgradeItem::GetTitle() const {
    return Utility::GetItemName(item.get());
}

std::string UpgradeItem::GetPartsName() const {
    return Utility::GetPartsName(item.get());
}

int32_t UpgradeItem::GetTier() const {
    return Utility::GetItemTier(item.get());
}

} // namespace qorn
