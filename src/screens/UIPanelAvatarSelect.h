#pragma once

// "Panel AvatarSelect" of the avatar selection scene: one toggle per owned design of the kind being
// changed; the selected design is shown on the scene's preview hero, the equip button equips it and the
// max-stats button describes it at its maximum.

#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "stages/ScreenViews.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"
#include "ui/UIToggleExtension.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemInfo;

// One owned design ("UI/Toggle Avatar"); its check toggle marks the equipped one.
class UIToggleAvatarSelect : public UIToggleDefault {
public:
    static constexpr std::string_view kTemplate = "UI/Toggle Avatar";
    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::GameObject> lockObj;
    engine::Handle<engine::GameObject> imagePivot;
    engine::Handle<UIToggleDefault> toggleCheck;
    engine::Handle<UIButtonItemInfo> buttonItem;
    EquipmentInfoPtr equipmentInfo;
    std::shared_ptr<EquipmentInfo> statsInfo;
    engine::Callback<UIToggleAvatarSelect*> onSelect;

    bool isEquipable() const { return static_cast<bool>(equipmentInfo); }
    bool isEquipped() const;

    void Setup(const EquipmentInfoPtr& info, engine::Callback<UIToggleAvatarSelect*> select);
    void SetupUI();
    void UpdateItem();
    void ResetInfo() { equipmentInfo.reset(); }
    void OnViewStats();
    void AvatarSelect();
    void AvatarChange();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription listener_;
};

class UIPanelAvatarSelect : public UIPanelBase, public IAvatarSelectView {
public:
    static constexpr std::string_view kName = "Panel AvatarSelect";
    engine::Handle<engine::UIScrollView> scrollView;
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::GameObject> buttonEquip, buttonBuy, buttonMaxStats;
    engine::Handle<UIToggleAvatarSelect> currentToggle;
    std::vector<engine::Handle<UIToggleAvatarSelect>> toggleList;

    // One toggle per record, from the first; toggles past the list hide.
    void Setup(const std::vector<EquipmentInfoPtr>& list) override;
    void OnSetupCurrentToggle(UIToggleAvatarSelect* current);
    void OnEquip();
    void OnViewMaxStats();
    void OnBuy() {}
    UIToggleAvatarSelect* GetToggle(int index);
    void DeactiveButtons();
    void ResetToggles();
};

void RegisterAvatarSelectPanel();

} // namespace qorn
