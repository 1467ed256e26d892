#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "meta/ActionManager.h"
#include "meta/UpgradeItem.h"
#include "screens/UIItemContent.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"

#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemData;
class UIButtonItemInfo;

// The material area of the upgrade panel: the item and the copies a grade step consumes, or the four
// materials of any other step, each with owned against required.
class UICombinableList : public engine::Component {
public:
    engine::Handle<engine::GameObject> grid, leftObj, rightObj, gradeObj, defaultObj;
    UIButtonItemData* buttonLeft = nullptr;
    UIButtonItemData* buttonRight = nullptr;
    std::vector<UIButtonItemData*> combinableList;
    bool isInit = false;

    void CreateButtons();
    void SetupWeapon(const WeaponInfo& weapon, int count);
    void SetupAvatar(const AvatarInfo& avatar, int count);
    void SetupCombinable(const std::array<int32_t, 4>& ids, const std::array<int32_t, 4>& counts);

private:
    void SetupCopies(ItemType type, const EquipmentInfo& item, int tier, int owned, int count);
};

// "Panel ItemUpgrade": what one grade, level or enhance step of an equipped item costs and changes; it
// refuses with one message box when something is missing, runs the step and plays the result, the
// ability's result after a grade step, and the level-up popup when the hero's level rose.
class UIPanelItemUpgrade : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel ItemUpgrade";
    static constexpr std::string_view kResultPopup = "Panel Result Popup";
    static constexpr std::string_view kLevelUp = "Panel Level Up";

    engine::Handle<engine::UILabel> labelItemName, labelPartsName, labelEnhacnePercent, notice, labelCost;
    engine::Handle<engine::UITexture> imageCost;
    engine::Handle<UIStatusUpgrade> staus;
    engine::Handle<UICombinableList> combinableList;
    engine::Handle<engine::GameObject> requireCombinable;
    // The upgrade controls (0) and the notice shown at the maximum (1).
    std::vector<engine::Handle<engine::GameObject>> objests;

    UpgradeItemWeapon itemWeapon;
    UpgradeItemArmor itemArmor;
    UpgradeItemAvatar itemAvatar;
    UpgradeItem* itemCurrent = nullptr;
    glm::vec4 defaultPartsColor{1.0f};

    void SetupWeapon(UpgradeType upgradeType, const WeaponInfoPtr& info,
                     const EquipmentTable::EquipmentTableInfo& equipmentInfo);
    void SetupArmor(UpgradeType upgradeType, const ArmorInfoPtr& info,
                    const EquipmentTable::EquipmentTableInfo& equipmentInfo);
    void SetupAvatar(UpgradeType upgradeType, const AvatarInfoPtr& info,
                     const EquipmentTable::EquipmentTableInfo& equipmentInfo);
    void SettingUI();
    void Resetup();
    void UpdateAsset();
    void UpdateItem();
    void OnUpgrade();
    void ErrorMessageBox(const UpgradeItem& item);
    void OnBack();

    void OnActive() override;
    void OnDeactive() override;

protected:
    void Awake() override;

private:
    void Use(UpgradeItem& preview, UpgradeType upgradeType, const ItemInfoPtr& info,
             const EquipmentTable::EquipmentTableInfo& equipmentInfo);
    engine::EventSubscription assetListener_, itemListener_;
};

// "Panel Result Popup": plays the result of one upgrade by event name (a root object named after the
// event, with "Success" and "Fail" below it) and runs its close step when it closes.
class UIPanelResultPopup : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Result Popup";

    struct Element {
        engine::Handle<engine::GameObject> root, success, fail;
        void StartEvent(UpgradeResultType resultType);
        void SetActive(bool active);
    };

    engine::Handle<engine::GameObject> buttonItemSpawn, tweenRoot;
    engine::Handle<engine::UILabel> labelName;
    std::vector<engine::Handle<engine::GameObject>> rootObjects;
    std::vector<Element> eventList;
    UIButtonItemInfo* buttonInfo = nullptr;
    engine::Callback<> callback;

    void Setup(std::string_view eventName, UpgradeResultType resultType, const ItemInfoPtr& resultItem,
               engine::Callback<> onClose);
    void SetupEvent(std::string_view eventName, UpgradeResultType resultType, engine::Callback<> onClose);
    // Hides the popup at once, then runs the close step: a step that opens this popup again finds it
    // closed rather than fading out under the next result.
    void OnClose();

protected:
    void Awake() override;
};

// "Panel Level Up": the hero's level before and after.
class UIPanelLevelUp : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Level Up";

    engine::Handle<engine::UILabel> prevLevel, nextLevel;
    engine::Callback<> onClose;

    void Setup(int prev, int next, engine::Callback<> close);
    void OnClose();
};

void RegisterItemUpgradeComponents();

} // namespace qorn
