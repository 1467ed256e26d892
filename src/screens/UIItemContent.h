#pragma once

#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemData;
class UIButtonItemInfo;

// The stat lines of the equipment screens: up to four lines of stat name, current value and next value.
// Stats that the next step raises come first, then the rest in the view's order (attack stats first for
// a weapon, defence stats first otherwise); a stat that is 0 now and not raised is left out.
class UIStatsText {
public:
    struct StatsInfo {
        int index = 0; // place in the view order
        std::string_view localText;
        int currentStat = 0;
        int nextStat = 0;
        void Setup(int cStat, int nStat) {
            currentStat = cStat;
            nextStat = nStat;
        }
        void Reset() { currentStat = nextStat = 0; }
    };
    static constexpr int kMaxLines = 4;

    UIStatsText();
    // `list` points into its own entries.
    UIStatsText(const UIStatsText&) = delete;
    UIStatsText& operator=(const UIStatsText&) = delete;

    void Setup(bool isWeapon, const CharacterStats& current, const std::optional<CharacterStats>& next);
    // addplus writes current values as "+N".
    void Setup(bool addplus, bool isWeapon, const CharacterStats& current,
               const std::optional<CharacterStats>& next);
    // The hero's total stats with what is worn now, at both levels (no next values past level 998).
    void SetupLevelUp(bool isWeapon, int currentLevel, int nextLevel);

    const std::string& GetStatsName() const { return sbName; }
    const std::string& GetStatsCurrent() const { return sbStatsCurrent; }
    const std::string& GetStatsNext() const { return sbStatsNext; }
    void AddList(int index, StatsInfo& info);

    std::string sbName, sbStatsCurrent, sbStatsNext;
    CharacterStats blankStat;
    // Attack power, penetration, critical, accuracy, hp, defence, critical defence, evasion.
    std::array<StatsInfo, 8> infos;
    std::vector<StatsInfo*> list;
};

// The ability a weapon or avatar carries: its slot, name and description.
class UISkillInfo : public engine::Component {
public:
    engine::Handle<engine::GameObject> imagePivot;
    engine::Handle<engine::UILabel> labelSkillName;
    engine::Handle<engine::UILabel> labelSkillDesc;
    UIButtonItemData* button = nullptr;

    // Level and grade 0 describe the ability at the current hero's own level and grade.
    void Setup(int id, int level, int grade);
    void SetActive(bool active);

protected:
    void Awake() override;
};

// An item slot beside the stat lines of the item status and upgrade panels.
class UIStatusUpgrade : public engine::Component {
public:
    engine::Handle<engine::GameObject> spawnItem;
    engine::Handle<engine::UILabel> statusName;
    engine::Handle<engine::UILabel> statusCurrent;
    engine::Handle<engine::UILabel> statusNext;
    UIButtonItemData* buttonItem = nullptr;
    UIStatsText statsText;

    void Setup(std::string_view iconName, int tier, int level, int enhance, int grade,
               const CharacterStats& current, const std::optional<CharacterStats>& next, bool isWeapon);
};

// Fills the item description window: the slot, the name, the part or kind line, the owned count, the
// grade-level-enhance block with the item's own stats, and the ability of a weapon or avatar. A panel
// holds it; its widgets are set in the panel's template (see ReadFields).
class UIItemContent {
public:
    engine::Handle<engine::GameObject> imagePivot;
    engine::Handle<engine::UILabel> labelName, labelDescTop, labelDescBottom, labelGrade, labelStatsName,
        labelStatsValue;
    engine::Handle<UISkillInfo> skillInfo;
    UIButtonItemInfo* buttonInfo = nullptr;
    ItemInfoPtr itemInfo;
    engine::Handle<engine::GameObject> gameObject;
    UIStatsText statsText;
    glm::vec4 defaultTopColor{1.0f};

    void Init();
    // Each answers whether there was something to show; with nothing (Exp, an id below 1, a kind
    // without a description) the window is hidden.
    bool Setup(const ItemInfoPtr& item, engine::GameObject* go);
    bool Setup(const ItemData& data, engine::GameObject* go);
    bool Setup(ItemType type, int id, int grade, int count, engine::GameObject* go);

    // Reads the widget references of a template's object value ({"labelName": {"ref": ...}, ...}).
    bool ReadFields(const engine::Json& value, engine::LoadContext& ctx);

private:
    bool Present(ItemType type, int id, int grade, int level, int enhance, int count);
    void SetupText(const std::string& itemName, const std::string& descTop, const std::string& descBottom,
                   const glm::vec4& topColor);
    void SetupStats(bool isWeapon, int grade, int level, int enhance, const CharacterStats& stats);
    void SetupSkillInfo(ItemType type, int id, int grade);
    void HideStatsText();
    UIButtonItemInfo* Button();
};

void RegisterItemContentComponents();

} // namespace qorn
