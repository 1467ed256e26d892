#pragma once

#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"
#include "ui/UIToggleExtension.h"

#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemData;
class UIButtonItemInfo;

// One cell of the inventory grid ("UI/Button Inventory"): an item slot and a check mark. A tap opens the
// item's description, or while decomposing selects or deselects it.
class UIButtonInventory : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Button Inventory";

    engine::Handle<engine::GameObject> checkObj;
    bool decomposeMode = false;
    UIButtonItemInfo* button = nullptr;
    ItemInfoPtr currentItem;
    // (item, wanted selection) -> whether the selection took it.
    engine::CallbackResult<bool, const ItemInfoPtr&, bool> onSelectItem;

    void Init(engine::UIScrollView* scrollView,
              engine::CallbackResult<bool, const ItemInfoPtr&, bool> onSelect);
    void Setup(const ItemInfoPtr& itemInfo);
    void SetDecomposeMode(bool show);
    void SetupCheck(bool check);
    bool IsChecked() const;
    void OnClick();
};

// The decomposition area of the inventory: while it is shown, cells select items; it sums the price and
// the materials that decomposing the selection yields, and decomposes it on confirmation. Only weapons
// and avatars can be selected: the decomposition takes only those out of the inventory, so any other
// item would yield its materials and stay.
class UIDecompose : public engine::Component {
public:
    static constexpr std::string_view kBackCommand = "UIDecompose.OnSetDecomposeMode";

    engine::Handle<engine::GameObject> nonSelectObj, selectObj, grid;
    engine::Handle<engine::UITexture> currencyIcon;
    engine::Handle<engine::UILabel> labelPrice;
    std::vector<ItemInfoPtr> decomposeItemList;
    std::vector<ItemData> rewardItemList;
    std::vector<UIButtonItemData*> buttonList;

    bool SelectItem(const ItemInfoPtr& info, bool select);
    bool AddItem(const ItemInfoPtr& info);
    bool RemoveItem(const ItemInfoPtr& info);
    void UISetting();
    void Clear();
    void OnSetDecomposeMode(bool show);
    void OnDecompose();
    void OnClose();
    UIButtonItemData* GetButton(int index);
    void HideButtons();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The yield entry of the item's record (added with count 0 when `add`), or null.
    ItemData* Yield(const ItemData& recordItem, bool add);
};

// "Panel Inventory", the lobby tab of owned items in three tabs (materials and consumables, weapons,
// avatars) and the host of the decomposition area.
class UIPanelInventory : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Inventory";
    enum class TabType { None = 0, Item = 1, Weapon = 2, Avatar = 3 };

    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UIScrollView> scroll;
    engine::Handle<UIDecompose> decomposePanel;
    engine::Handle<engine::GameObject> buttonDecompose;
    std::vector<engine::Handle<UIToggleDefault>> toggles;
    TabType currentTabType = TabType::None;
    std::vector<ItemInfoPtr> itemList;
    std::vector<UIButtonInventory*> buttonList;

    void ShowItemList();
    void ShowWeaponList();
    void ShowAvatarList();
    void ShowCurrentTab();
    void OnShowDecomposePanel();
    void OnSetDecomposeMode(bool show);
    void SetupButtonList(const std::vector<ItemInfoPtr>& list);
    void HideItems();
    UIButtonInventory* GetButton(int itemIndex, bool forceActive);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(TabType tab);
    bool DecomposeShown() const;
    engine::EventSubscription itemListener_;
};

void RegisterInventoryComponents();

} // namespace qorn
