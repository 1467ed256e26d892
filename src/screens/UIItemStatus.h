#pragma once

#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "screens/UIItemContent.h"
#include "state/EquipmentTable.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"
#include "ui/UtilityPopups.h"

#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemInfo;

// A slot for one equipped part, placed in a screen's template: it shows what is worn there, marked when
// any step of it can be taken now, and a tap opens the item status panel for it.
class UIButtonItemStatus : public engine::Component {
public:
    PartsType type = PartsType::Weapon;
    UIButtonItemInfo* buttonItem = nullptr;
    ItemInfoPtr item;

    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
};

// "Panel ItemStatus": one equipped item's name, part, grade, level and enhance, its stat lines, its
// ability, a mark per upgrade kind that can be taken, and the buttons to the upgrade panel.
class UIPanelItemStatus : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel ItemStatus";

    engine::Handle<UIStatusUpgrade> status;
    engine::Handle<engine::UILabel> labelItemName, labelPartsName, labelGrade, labelLevel, labelEnhance;
    engine::Handle<UISkillInfo> skillInfo;
    engine::Handle<engine::GameObject> buttonLevelUp, buttonGradeUp, buttonEnhanceUp;
    // Marks of the level (0), enhance (1) and grade (2) steps.
    std::vector<engine::Handle<engine::GameObject>> spriteUps;
    glm::vec4 defaultPartsColor{1.0f};
    ItemInfoPtr itemInfo;

    void Setup(const ItemInfoPtr& info);
    void UpdateItem();
    void SetupSkillInfo(ItemType type, int id);
    void OnUpgrade(UpgradeType type);
    void OnLevelUp() { OnUpgrade(UpgradeType::Level); }
    void OnGradeUp() { OnUpgrade(UpgradeType::Grade); }
    void OnEnhanceUp() { OnUpgrade(UpgradeType::Enhance); }
    void OnBack();
    bool Test() const { return false; }

    void OnActive() override;
    void OnDeactive() override;

protected:
    void Awake() override;

private:
    engine::EventSubscription itemListener_;
};

// "Panel ItemPopup": the item description popup that item slots and inventory cells open. With nothing
// to describe (an Exp reward, an id below 1) it closes at once instead of showing an empty window.
class UIPanelItemPopup : public UIPanelBase, public IItemPopup {
public:
    static constexpr std::string_view kName = "Panel ItemPopup";

    engine::Handle<engine::GameObject> window;
    UIItemContent itemContent;

    void Setup(ItemType type, int id, int grade, int count) override;
    void Setup(const ItemInfoPtr& item) override;
    void Setup(const ItemData& data);
    void OnClose();

protected:
    void Awake() override;

private:
    void CloseWhenEmpty(bool shown);
};

// The red-dot flags of the slot the item is worn in (by its kind and, for armour, its type); none for
// other kinds and for an armour slot not yet counted.
const EquipmentTable::EquipmentTableInfo* EquipmentFlagsOf(const ItemInfo& item);

void RegisterItemStatusComponents();

} // namespace qorn
