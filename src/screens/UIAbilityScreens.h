#pragma once

// The ability screens: the list of every ability of the design tables (owned or locked), the status
// panel of one ability, and the upgrade panel that raises its level (gold and a material) or its
// grade (copies of the ability).

#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "state/AbilityTable.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemData;
class UIButtonItemInfo;
struct AbilityData;

// One ability in a list: an item slot button in the ability form; a tap opens its status panel.
class UIButtonAbilityStats : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Button AbilityStats";
    bool isClickable = true;
    int id = 0;
    engine::Handle<UIButtonItemInfo> button;

    void Setup(int abilityId, int level, int grade, int count, bool isExist, bool upgradeable);
    // By the player's status of that ability; nothing for an id the design tables lack.
    void Setup(int abilityId, int count);
    void OnClickCallback();
};

// The list of every ability, in the design tables' order, refreshed while enabled.
class UIPanelAbility : public engine::Component {
public:
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UIScrollView> scroll;
    std::vector<engine::Handle<UIButtonAbilityStats>> buttonList;

    void UpdatePanel();
    void HideItems();
    UIButtonAbilityStats* GetButton(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::EventSubscription> listeners_;
};

// "Panel AbilityStatus".
class UIPanelAbilityStatus : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel AbilityStatus";
    engine::Handle<engine::GameObject> buttons;
    engine::Handle<UIButtonAbilityStats> buttonAbility;
    engine::Handle<engine::UILabel> labelName, labelGrade, labelLevel, labelDesc;
    engine::Handle<engine::GameObject> levelUp, gradeUp;
    AbilityInfoPtr abilityInfo;
    int id = 0;

    void Setup(const std::shared_ptr<const AbilityData>& data);
    void UpdateItem();
    void OnLevelUp();
    void OnGradeUp();
    void OnBack();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription listener_;
};

// "Panel AbilityUpgrade".
class UIPanelAbilityUpgrade : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel AbilityUpgrade";
    static constexpr int kMaxGrade = 5;
    engine::Handle<UIButtonAbilityStats> abilityButtonMain, abilityButton;
    engine::Handle<engine::UILabel> labelName, labelGrade, labelLevel, labelDesc, labelNextStat, labelPrice;
    engine::Handle<engine::GameObject> levelObj, gradeObj, buttonOK;
    engine::Handle<engine::UIGrid> combinableGird;
    std::array<engine::Handle<UIButtonItemData>, 4> combinableList;
    engine::Handle<UIButtonItemInfo> abilityItemButton;
    AbilityTable::StatusPtr status;
    AbilityInfoPtr abilityInfo;
    UpgradeType upgradeType = UpgradeType::None;

    void Setup(UpgradeType type, const AbilityInfoPtr& info);
    void UpdateItem();
    void UpdateAsset();
    void OnUpgradeLevel();
    void OnUpgradeGrade();
    void OnBack();
    // Grade: below the maximum grade; Level: below grade x 5; otherwise false.
    bool IsVaild() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The ability's status recomputed now; false without an owned ability or a status for it.
    bool RefreshStatus();
    // The upgrade of upgradeType, then the result pop-up with that event.
    void Upgrade(std::string_view resultEvent);

    std::vector<engine::EventSubscription> listeners_;
};

void RegisterAbilityScreens();

} // namespace qorn
