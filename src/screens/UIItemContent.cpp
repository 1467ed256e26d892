/*
 * Turns items and stats into the texts, slots and colours of the item windows. UIItemContent
 * accepts an owned item, an ItemData or a kind with an id, and these paths meet in Present, which
 * fills the slot, text, stats and ability by kind. UIStatsText sorts eight stats and builds three
 * strings whose lines match row by row, one for each column. Item slots are created once and then
 * reused, so each fill has to overwrite or hide what the last item left behind. Init should run
 * before the first item is shown, because filling changes the colour it records.
 */
#include "screens/UIItemContent.h"

#include "data/GameData.h"
#include "engine/text/Localization.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIButtonItem.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"

#include <algorithm>

namespace qorn {

using namespace screens;

// ---- UIStatsText ----

UIStatsText::UIStatsText() {
    // The order is shared with the two value arrays in Setup: attack stats at 0 to 3, defence
    // stats at 4 to 7. Changing one means changing the others, or names and values no longer
    // belong together.
    constexpr std::string_view keys[] = {"Attack_status",      "Penetration_status", "CriticalHit_status",
                                         "Accuracy_status",    "HP_status",          "Defense_status",
                                         "CriticalDef_status", "Evasion_status"};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        infos[i].localText = keys[i];
    }
    list.reserve(infos.size());
}

// The index is the place in the current view, which differs from the place in infos when the
// defence stats lead.
void UIStatsText::AddList(int index, StatsInfo& info) {
    info.index = index;
    list.push_back(&info);
}

void UIStatsText::Setup(bool isWeapon, const CharacterStats& current,
                        const std::optional<CharacterStats>& next) {
    Setup(true, isWeapon, current, next);
}

// Rebuilds the three strings from scratch. With addplus, a stat of 120 that becomes 150 reads
// "+120" in the current column and an arrow with 150 in the next one.
void UIStatsText::Setup(bool addplus, bool isWeapon, const CharacterStats& current,
                        const std::optional<CharacterStats>& next) {
    sbName.clear();
    sbStatsCurrent.clear();
    sbStatsNext.clear();
    for (StatsInfo* info : list) {
        info->Reset();
    }
    list.clear();
    const CharacterStats& n = next ? *next : blankStat;
    // Same order as the keys in the constructor, and as nexts below.
    const int currents[] = {current.attackPower,     current.penetration, current.critical,
                            current.accuracy,        current.hp,          current.defence,
                            current.criticalDefence, current.evasion};
    const int nexts[] = {n.attackPower, n.penetration, n.critical,        n.accuracy,
                         n.hp,          n.defence,     n.criticalDefence, n.evasion};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        infos[i].Setup(currents[i], nexts[i]);
    }
    // The weapon view leads with the attack stats (0..3), the other view with the defence stats (4..7).
    const std::size_t first = isWeapon ? 0 : 4;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // The modulo wraps the view around: when the defence stats lead, places 0 to 3 take infos
        // 4 to 7 and places 4 to 7 take infos 0 to 3.
        AddList(static_cast<int>(i), infos[(first + i) % infos.size()]);
    }
    // A stat moves to the front when its next value is above 0, whatever its current value; ties
    // keep the view order. In a weapon view with next values for infos 0 and 5 alone, the order is
    // 0, 5, 1, 2, 3, 4, 6, 7.
    std::stable_sort(list.begin(), list.end(), [](const StatsInfo* a, const StatsInfo* b) {
        const bool ra = a->nextStat > 0, rb = b->nextStat > 0;
        return ra != rb ? ra : a->index < b->index;
    });
    int lines = 0;
    for (const StatsInfo* info : list) {
        if (lines >= kMaxLines) {
            break;
        }
        std::string nextText =
            info->nextStat != 0 ? "\u25B6 " + std::to_string(info->nextStat) : std::string();
        // Skipped stats do not use up a line, so a later one can still fill the four. A stat at 0
        // with a next value stays and shows 0 as current.
        if (info->currentStat <= 0 && nextText.empty()) {
            continue;
        }
        // The break goes into all three strings, even where the next text is empty; otherwise the
        // labels side by side would drift apart.
        if (lines > 0) {
            sbName += '\n';
            sbStatsCurrent += '\n';
            sbStatsNext += '\n';
        }
        sbName += Text(info->localText);
        sbStatsCurrent += (addplus ? "+" : "") + std::to_string(info->currentStat);
        sbStatsNext += nextText;
        ++lines;
    }
}

// Both totals use the same weapon, avatar and armours, so the difference between them comes from
// the level alone.
void UIStatsText::SetupLevelUp(bool isWeapon, int currentLevel, int nextLevel) {
    const GameData& data = GameData::instance();
    const std::array<ArmorInfoPtr, 8> armors = GameInfo::equippedArmors;
    const CharacterStats current =
        data.CalculateStats(currentLevel, GameInfo::equipWeapon.get(), GameInfo::equipAvatar.get(), armors);
    std::optional<CharacterStats> next;
    // Tests the current level, so 998 still gets next values and 999 does not.
    if (currentLevel <= 998) {
        next =
            data.CalculateStats(nextLevel, GameInfo::equipWeapon.get(), GameInfo::equipAvatar.get(), armors);
    }
    Setup(true, isWeapon, current, next);
}

// ---- UISkillInfo ----

void UISkillInfo::Awake() {
    // Setup tolerates a missing button: called before this has run, it fills the labels and leaves
    // out the slot.
    button = UIButtonItemBase::CreateButton<UIButtonItemData>(TransformOf(imagePivot), 1.0f);
}

void UISkillInfo::Setup(int id, int level, int grade) {
    // The returned string serves twice, as the slot's sprite name and as the localization key of
    // the ability's name.
    const std::string icon = Utility::GetAbilityItemIcon(id);
    if (button != nullptr) {
        button->Setup(icon, 0, grade, 0, 0);
    }
    SetLabel(labelSkillName, Text(icon));
    SetLabel(labelSkillDesc, Utility::GetAbilityItemDesc(id, level, grade, 0, 0));
}

void UISkillInfo::SetActive(bool active) {
    SetShown(&gameObject(), active);
}

// ---- UIStatusUpgrade ----

void UIStatusUpgrade::Setup(std::string_view iconName, int tier, int level, int enhance, int grade,
                            const CharacterStats& current, const std::optional<CharacterStats>& next,
                            bool isWeapon) {
    // Created on first use and kept; if creation fails, the next Setup tries again and the labels
    // are filled regardless.
    if (buttonItem == nullptr) {
        buttonItem = UIButtonItemBase::CreateButton<UIButtonItemData>(TransformOf(spawnItem), 1.0f);
    }
    if (buttonItem != nullptr) {
        // The slot takes grade before level and enhance, while this method's own parameters have
        // grade last. All are ints, so the compiler would not notice a swap.
        buttonItem->Setup(iconName, tier, grade, level, enhance);
    }
    statsText.Setup(true, isWeapon, current, next);
    SetLabel(statusName, statsText.GetStatsName());
    SetLabel(statusCurrent, statsText.GetStatsCurrent());
    SetLabel(statusNext, statsText.GetStatsNext());
}

// ---- UIItemContent ----

void UIItemContent::Init() {
    // Records the template's colour. Run after an item has been shown, it could pick up that
    // item's part colour as the default.
    if (labelDescTop) {
        defaultTopColor = labelDescTop->color();
    }
}

UIButtonItemInfo* UIItemContent::Button() {
    if (buttonInfo == nullptr) {
        buttonInfo = UIButtonItemBase::CreateButton<UIButtonItemInfo>(TransformOf(imagePivot), 1.0f);
    }
    return buttonInfo;
}

bool UIItemContent::Setup(const ItemInfoPtr& item, engine::GameObject* go) {
    // Set before Present runs, because Present tells an owned item from a bare id by whether
    // itemInfo is filled.
    itemInfo = item;
    gameObject = go;
    int grade = 0, level = 0, enhance = 0;
    // An item that is neither equipment nor an ability keeps 0 for all three values. The casts
    // also accept a null item and give null.
    if (const auto* equipment = dynamic_cast<const EquipmentInfo*>(item.get())) {
        grade = equipment->grade;
        level = equipment->level;
        enhance = equipment->enhance;
    } else if (const auto* ability = dynamic_cast<const AbilityInfo*>(item.get())) {
        grade = ability->grade;
        level = ability->level;
    }
    const bool shown =
        item && Present(item->GetItemType(), item->GetItemId(), grade, level, enhance, item->GetItemCount());
    // A refused item is dropped again, so itemInfo stays set just while an owned item is on
    // display.
    if (!shown) {
        itemInfo.reset();
    }
    return shown;
}

bool UIItemContent::Setup(const ItemData& data, engine::GameObject* go) {
    return Setup(data.type, data.itemId, data.grade, data.count, go);
}

bool UIItemContent::Setup(ItemType type, int id, int grade, int count, engine::GameObject* go) {
    // Clearing the previous item makes Present treat this one as named by id.
    itemInfo.reset();
    gameObject = go;
    if (id < 1) {
        SetShown(gameObject.Get(), false);
        return false;
    }
    // Items named by kind and id show their design values: no level or enhance of their own, and the
    // ability of a weapon or avatar at grade 0.
    return Present(type, id, type == ItemType::Armor ? 0 : grade, 0, 0, count);
}

// Rejects what cannot be shown, then fills the window by kind. Each kind handled below also sets
// or hides the stats and the ability, since the window may still hold those of the item before.
bool UIItemContent::Present(ItemType type, int id, int grade, int level, int enhance, int count) {
    const bool byId = !itemInfo;
    // Exp has a slot look but nothing to describe.
    if (!UIButtonItemBase::HasSlotLook(type) || type == ItemType::Exp || id < 1) {
        SetShown(gameObject.Get(), false);
        return false;
    }
    SetShown(gameObject.Get(), true);
    UIButtonItemInfo* button = Button();
    const std::string name = Utility::GetItemName(type, id);
    switch (type) {
    case ItemType::Weapon: {
        const int tier = Utility::GetWeaponTier(id);
        if (button != nullptr) {
            button->Setup(Utility::GetWeaponIcon(id), tier, grade, level, enhance);
        }
        SetupText(name, Utility::GetPartsName(type, id), "",
                  Utility::GetPartsColor(type, id, defaultTopColor));
        SetupStats(true, grade, level, enhance,
                   Utility::GetWeaponStat(Utility::GetWeaponType(id), id, level, grade, enhance));
        // An owned weapon of grade 3 shows its ability at grade 3; the same weapon named by id
        // shows it at grade 0, though its slot and stats still use the grade passed in.
        SetupSkillInfo(type, id, byId ? 0 : grade);
        break;
    }
    case ItemType::Armor:
        if (button != nullptr) {
            button->Setup(Utility::GetArmorIcon(id), 0, 0, level, enhance);
        }
        SetupText(name, Utility::GetPartsName(type, id), "", defaultTopColor);
        // The block uses the armour's own grade, though its slot never shows one.
        SetupStats(false, grade, level, enhance,
                   Utility::GetArmorStat(Utility::GetArmorType(id), level, grade, enhance));
        // Armour has no ability to look up, so this call hides the block a weapon or avatar may
        // have left open.
        SetupSkillInfo(type, id, 0);
        break;
    case ItemType::Avatar:
        if (button != nullptr) {
            button->Setup(Utility::GetAvatarIcon(id), Utility::GetAvatarTier(id), grade, level, enhance);
        }
        SetupText(name, Utility::GetPartsName(type, id), "",
                  Utility::GetPartsColor(type, id, defaultTopColor));
        SetupStats(false, grade, level, enhance, Utility::GetAvatarStat(id, level, grade, enhance));
        SetupSkillInfo(type, id, 0);
        break;
    case ItemType::Combinable:
    case ItemType::Consumable:
    case ItemType::Currency: {
        if (button != nullptr) {
            button->Setup(Utility::GetItemIcon(id, type), count);
        }
        // Two different counts meet here: the slot shows the count passed in, the text the amount
        // the player owns. A reward of 5 with 12 owned puts 5 on the slot and 12 in the line.
        const int owned = type == ItemType::Combinable   ? GameInfo::GetCombinableCount(id)
                          : type == ItemType::Consumable ? GameInfo::GetConsumableCount(id)
                                                         : GameInfo::GetCurrencyCount(id);
        SetupText(name, Utility::GetOwnedItemCountText(owned), "", defaultTopColor);
        HideStatsText();
        SetupSkillInfo(type, id, 0);
        break;
    }
    case ItemType::Ability:
        if (button != nullptr) {
            button->Setup(Utility::GetAbilityItemIcon(id), count);
        }
        // The description goes to the bottom label, and the empty top text clears an earlier part
        // name or owned count.
        SetupText(name, "", Utility::GetAbilityItemDesc(id, 0, 0, 0, 0), defaultTopColor);
        HideStatsText();
        SetupSkillInfo(type, id, 0);
        break;
    default:
        break;
    }
    return true;
}

// Writes every label even when its text is empty, and sets the colour each time, so nothing
// carries over from the previous item.
void UIItemContent::SetupText(const std::string& itemName, const std::string& descTop,
                              const std::string& descBottom, const glm::vec4& topColor) {
    SetLabel(labelName, itemName);
    SetLabel(labelDescTop, descTop);
    if (labelDescTop) {
        labelDescTop->SetColor(topColor);
    }
    SetLabel(labelDescBottom, descBottom);
}

void UIItemContent::SetupStats(bool isWeapon, int grade, int level, int enhance,
                               const CharacterStats& stats) {
    // Undoes HideStatsText, which an item without stats may have called on the same window.
    SetShown(labelGrade, true);
    SetShown(labelStatsName, true);
    SetShown(labelStatsValue, true);
    const engine::Localization& table = engine::Localization::Main();
    SetLabel(labelGrade, table.Format("grade_text", grade) + "\n" + table.Format("level_text", level) + "\n" +
                             table.Format("enhance_text", enhance));
    // This overload writes values with a plus sign. Without next values there is no third column,
    // so just the names and current values are read back.
    statsText.Setup(isWeapon, stats, std::nullopt);
    SetLabel(labelStatsName, statsText.GetStatsName());
    SetLabel(labelStatsValue, statsText.GetStatsCurrent());
}

void UIItemContent::SetupSkillInfo(ItemType type, int id, int grade) {
    if (!skillInfo) {
        return;
    }
    // Stays null for kinds other than weapon and avatar, and the block is then hidden.
    AbilityDataPtr ability;
    if (type == ItemType::Weapon || type == ItemType::Avatar) {
        ability = GameData::instance().GetAbilityData(type, id);
    }
    skillInfo->SetActive(ability != nullptr);
    if (ability) {
        // The ability is described at level 1, whatever the level of the item that carries it.
        skillInfo->Setup(ability->id, 1, grade);
    }
}

void UIItemContent::HideStatsText() {
    SetShown(labelGrade, false);
    SetShown(labelStatsName, false);
    SetShown(labelStatsValue, false);
}

// Does by hand what registration does for components, as this class is a plain member of its
// panel. Anything but an object is refused before a field is touched.
bool UIItemContent::ReadFields(const engine::Json& value, engine::LoadContext& ctx) {
    if (!value.is_object()) {
        return false;
    }
    auto read = [&](const char* name, auto& field) {
        // A name missing from the object leaves its field as it was and is not an error.
        if (auto it = value.find(name); it != value.end()) {
            engine::ReadField(*it, field, ctx);
        }
    };
    read("imagePivot", imagePivot);
    read("labelName", labelName);
    read("labelDescTop", labelDescTop);
    read("labelDescBottom", labelDescBottom);
    read("labelGrade", labelGrade);
    read("labelStatsName", labelStatsName);
    read("labelStatsValue", labelStatsValue);
    read("skillInfo", skillInfo);
    return true;
}

void RegisterItemContentComponents() {
    // Slot pointers such as button and buttonItem are not listed, because they are created at run
    // time.
    engine::RegisterComponent<UISkillInfo>("UISkillInfo")
        .Field("imagePivot", &UISkillInfo::imagePivot)
        .Field("labelSkillName", &UISkillInfo::labelSkillName)
        .Field("labelSkillDesc", &UISkillInfo::labelSkillDesc);
    engine::RegisterComponent<UIStatusUpgrade>("UIStatusUpgrade")
        .Field("spawnItem", &UIStatusUpgrade::spawnItem)
        .Field("statusName", &UIStatusUpgrade::statusName)
        .Field("statusCurrent", &UIStatusUpgrade::statusCurrent)
        .Field("statusNext", &UIStatusUpgrade::statusNext);
}

} // namespace qorn
