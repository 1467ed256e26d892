/*
 * Shows the owned items in three tabs and runs the decompose area, where weapons and avatars are
 * picked to be broken down. ShowTab orders the items and fills reused cells. A tap opens the item
 * popup or, in decompose mode, asks UIDecompose::SelectItem whether the tick may change.
 * UIDecompose keeps the picks and their summed yield, and OnDecompose hands the picks to
 * ActionManager after a message box. Ticks live on the cells and picks in the area, so a tab
 * change has to clear both.
 */
#include "screens/UIPanelInventory.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIWidget.h"
#include "foundation/CommandStack.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIButtonItem.h"
#include "state/EquipmentTable.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>

namespace qorn {

using namespace screens;

namespace {

bool Decomposable(const ItemInfo& item) {
    return item.GetItemType() == ItemType::Weapon || item.GetItemType() == ItemType::Avatar;
}

// How many times the record's yield an item gives: once, or once per copy its grade steps consumed.
int32_t YieldTimes(const ItemInfo& item) {
    const auto* equipment = dynamic_cast<const EquipmentInfo*>(&item);
    // The floor of 1 keeps a yield for items without grade steps: a material count of 0 becomes 1,
    // a count of 3 stays 3.
    return std::max(1, Utility::GetRequireMaterialCountByUpgradeType(UpgradeType::Grade, equipment));
}

} // namespace

// ---- UIButtonInventory ----

void UIButtonInventory::Init(engine::UIScrollView* scrollView,
                             engine::CallbackResult<bool, const ItemInfoPtr&, bool> onSelect) {
    button = UIButtonItemBase::CreateButton<UIButtonItemInfo>(&transform(), 1.0f);
    if (button != nullptr) {
        if (auto* drag = button->gameObject().GetComponent<engine::UIDragScrollView>()) {
            drag->scrollView = scrollView;
        }
        engine::UIEventDelegate::Add(button->callbackList, [this] { OnClick(); });
    }
    onSelectItem = std::move(onSelect);
    SetupCheck(false);
}

void UIButtonInventory::Setup(const ItemInfoPtr& itemInfo) {
    currentItem = itemInfo;
    if (button != nullptr) {
        button->Setup(itemInfo);
    }
    // A reused cell may still carry the tick of the item it showed before.
    SetupCheck(false);
}

void UIButtonInventory::SetDecomposeMode(bool show) {
    decomposeMode = show;
    SetupCheck(false);
}

void UIButtonInventory::SetupCheck(bool check) {
    SetShown(checkObj, check);
}

bool UIButtonInventory::IsChecked() const {
    return checkObj && checkObj->activeSelf();
}

void UIButtonInventory::OnClick() {
    if (!decomposeMode) {
        Utility::ShowItemPopup(currentItem);
        return;
    }
    // A worn item cannot be picked, so its tap does nothing in this mode.
    if (!currentItem || EquipmentTable::IsEquipped(currentItem.get())) {
        return;
    }
    const bool wanted = !IsChecked();
    // The tick changes only if the area agrees; an item without a decompose record is refused and
    // stays unticked.
    if (onSelectItem && onSelectItem(currentItem, wanted)) {
        SetupCheck(wanted);
    }
}

// ---- UIDecompose ----

void UIDecompose::OnEnable() {
    // The back key closes the area while it is shown. OnDisable has to take the command away
    // again, because it holds a bare this.
    CommandStack::Instance().Add(std::string(kBackCommand), [this] { OnClose(); });
    // Clear empties the picks and the mode change empties the ticks, so the two start out in step.
    Clear();
    OnSetDecomposeMode(true);
}

void UIDecompose::OnDisable() {
    CommandStack::Instance().Remove(std::string(kBackCommand), false);
    OnSetDecomposeMode(false);
}

void UIDecompose::OnSetDecomposeMode(bool show) {
    UISystem* ui = UISystem::instance();
    if (auto* inventory = ui ? ui->FindPanel<UIPanelInventory>(UIPanelInventory::kName) : nullptr) {
        inventory->OnSetDecomposeMode(show);
    }
}

// Leaves the ticks on the cells alone; those go when a cell is set up again or its mode is set.
void UIDecompose::Clear() {
    SetShown(nonSelectObj, true);
    SetShown(selectObj, false);
    decomposeItemList.clear();
    rewardItemList.clear();
    HideButtons();
}

bool UIDecompose::SelectItem(const ItemInfoPtr& info, bool select) {
    if (!(select ? AddItem(info) : RemoveItem(info))) {
        return false;
    }
    UISetting();
    return true;
}

// Finds the running sum for a record's item by type and id; with add set, a missing one is made
// and starts at 0. Grade is not compared, so the entry keeps that of the first record. The pointer
// leads into rewardItemList and holds only until that list grows or shrinks.
ItemData* UIDecompose::Yield(const ItemData& recordItem, bool add) {
    for (ItemData& entry : rewardItemList) {
        if (entry.type == recordItem.type && entry.itemId == recordItem.itemId) {
            return &entry;
        }
    }
    if (!add) {
        return nullptr;
    }
    rewardItemList.emplace_back(recordItem.type, recordItem.itemId, recordItem.grade, 0);
    return &rewardItemList.back();
}

bool UIDecompose::AddItem(const ItemInfoPtr& info) {
    if (!info || !Decomposable(*info)) {
        return false;
    }
    DecomposeDataPtr record = GameData::instance().GetDecomposeData(info->GetItemType(), info->GetItemId());
    if (!record || !record->item) {
        return false;
    }
    decomposeItemList.push_back(info);
    ItemData* entry = Yield(*record->item, true);
    // With a record count of 10, an item that yields once brings the entry to 10, and another that
    // yields 3 times brings it to 40.
    entry->count += YieldTimes(*info) * record->item->count;
    return true;
}

bool UIDecompose::RemoveItem(const ItemInfoPtr& info) {
    if (!info) {
        return false;
    }
    DecomposeDataPtr record = GameData::instance().GetDecomposeData(info->GetItemType(), info->GetItemId());
    if (!record || !record->item) {
        return false;
    }
    std::erase(decomposeItemList, info);
    ItemData* entry = Yield(*record->item, false);
    // There is no sum to lower, but the item has left the list, so the tick may go.
    if (entry == nullptr) {
        return true;
    }
    // Must take off what AddItem put on, so an item's grade may not change while it is picked.
    // From 40, the item that yields 3 times leaves 10; the one that yields once then leaves 0, and
    // the entry is removed.
    entry->count -= YieldTimes(*info) * record->item->count;
    if (entry->count <= 0) {
        std::erase_if(rewardItemList, [entry](const ItemData& e) { return &e == entry; });
    }
    return true;
}

void UIDecompose::UISetting() {
    if (decomposeItemList.empty()) {
        SetShown(selectObj, false);
        SetShown(nonSelectObj, true);
        return;
    }
    SetShown(selectObj, true);
    SetShown(nonSelectObj, false);
    const GameData& data = GameData::instance();
    int32_t price = 0;
    BuyType buyType = BuyType::None;
    // Each price counts once, however often the item yields: 100 and 250 show as 350. The last
    // record found decides the currency of the whole sum, so the picks have to share one buy type.
    for (const ItemInfoPtr& item : decomposeItemList) {
        if (DecomposeDataPtr record = data.GetDecomposeData(item->GetItemType(), item->GetItemId())) {
            price += record->price;
            buyType = record->buyType;
        }
    }
    const CurrencyType currency = Utility::GetCurrencyType(buyType);
    if (labelPrice) {
        labelPrice->SetText(std::to_string(price));
        UISystem* ui = UISystem::instance();
        if (UIColorSetting* palette = ui ? ui->GetColorSetting() : nullptr) {
            // Owning exactly the price is enough: 350 against 350 takes the abundance colour, 349
            // the lack colour.
            labelPrice->SetColor(GameInfo::GetCurrencyCount(currency) < price
                                     ? palette->GetLackColorCurrency(currency)
                                     : palette->GetAbundanceColorCurrency(currency));
        }
    }
    // Buttons left from a longer yield list would otherwise stay visible.
    HideButtons();
    for (std::size_t i = 0; i < rewardItemList.size(); ++i) {
        if (UIButtonItemData* button = GetButton(static_cast<int>(i))) {
            SetShown(&button->gameObject(), true);
            button->Setup(rewardItemList[i]);
        }
    }
    RepositionGrid(grid.Get());
}

// Makes buttons until the index exists, or gives null when one cannot be made.
UIButtonItemData* UIDecompose::GetButton(int index) {
    while (static_cast<int>(buttonList.size()) <= index) {
        UIButtonItemData* made =
            UIButtonItemBase::CreateButton<UIButtonItemData>(grid ? &grid->transform() : nullptr, 1.0f);
        if (made == nullptr) {
            return nullptr;
        }
        buttonList.push_back(made);
    }
    return buttonList[static_cast<std::size_t>(index)];
}

void UIDecompose::HideButtons() {
    for (UIButtonItemData* button : buttonList) {
        SetShown(&button->gameObject(), false);
    }
}

void UIDecompose::OnDecompose() {
    if (decomposeItemList.empty()) {
        return;
    }
    // The box outlives a scene change; the area may not.
    engine::Handle<UIDecompose> self(this);
    // The picks are read when this runs, not when the box opens, so a selection emptied in between
    // is sent empty.
    auto decompose = [self] {
        if (!self) {
            return;
        }
        ActionManager::instance().OnDecompose(self->decomposeItemList,
                                              [self](const ActionManager::ItemList& granted) {
                                                  // The reward popup follows even if the area is gone
                                                  // by the time the answer comes.
                                                  if (self) {
                                                      self->Clear();
                                                  }
                                                  Utility::ShowRewardPopup(granted, {});
                                              });
    };
    Utility::ShowMessageBox("", engine::Localization::Main().Get("decompose_msg"), MessageBoxType::YESNO,
                            decompose);
}

void UIDecompose::OnClose() {
    // Hiding the object is enough, as OnDisable then removes the back command and ends decompose
    // mode.
    SetShown(&gameObject(), false);
}

// ---- UIPanelInventory ----

void UIPanelInventory::OnEnable() {
    UIPanelBase::OnEnable();
    itemListener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { ShowCurrentTab(); }));
    // Closed before the tab is filled, so that ShowTab finds no open area and leaves the cells in
    // plain mode.
    if (decomposePanel) {
        SetShown(&decomposePanel->gameObject(), false);
    }
    ShowCurrentTab();
}

void UIPanelInventory::OnDisable() {
    // Nothing refreshes while the panel is off; OnEnable shows the current tab anew and so catches
    // up.
    itemListener_.Reset();
    UIPanelBase::OnDisable();
}

bool UIPanelInventory::DecomposeShown() const {
    return decomposePanel && decomposePanel->gameObject().activeSelf();
}

void UIPanelInventory::ShowCurrentTab() {
    if (currentTabType != TabType::None) {
        ShowTab(currentTabType);
    }
}

void UIPanelInventory::ShowItemList() {
    ShowTab(TabType::Item);
}

void UIPanelInventory::ShowWeaponList() {
    ShowTab(TabType::Weapon);
}

void UIPanelInventory::ShowAvatarList() {
    ShowTab(TabType::Avatar);
}

void UIPanelInventory::ShowTab(TabType tab) {
    currentTabType = tab;
    HideItems();
    // The cells are about to show other items without ticks, so the picks have to go too.
    if (decomposePanel) {
        decomposePanel->Clear();
    }
    itemList.clear();
    switch (tab) {
    case TabType::Item: {
        auto byId = [](const auto& a, const auto& b) {
            return a->id < b->id;
        };
        // Sorts GameInfo's own lists in place, so other readers see the new order as well.
        // Combinables come first: their ids 7 and 3 with consumable ids 5 and 1 give 3, 7, 1, 5.
        std::stable_sort(GameInfo::combinableList->begin(), GameInfo::combinableList->end(), byId);
        std::stable_sort(GameInfo::consumableList->begin(), GameInfo::consumableList->end(), byId);
        itemList.assign(GameInfo::combinableList->begin(), GameInfo::combinableList->end());
        itemList.insert(itemList.end(), GameInfo::consumableList->begin(), GameInfo::consumableList->end());
        break;
    }
    case TabType::Weapon: {
        auto& weapons = *GameInfo::weaponList;
        std::stable_sort(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) {
            return Utility::SortWeapon(a.get(), b.get()) < 0;
        });
        itemList.assign(weapons.begin(), weapons.end());
        break;
    }
    case TabType::Avatar: {
        auto& avatars = *GameInfo::avatarList;
        std::stable_sort(avatars.begin(), avatars.end(), [](const auto& a, const auto& b) {
            return Utility::SortAvatar(a.get(), b.get()) < 0;
        });
        itemList.assign(avatars.begin(), avatars.end());
        break;
    }
    default:
        break;
    }
    // The worn weapon or avatar leads its tab, whatever its tier.
    const ItemInfoPtr worn = tab == TabType::Weapon   ? ItemInfoPtr(GameInfo::equipWeapon)
                             : tab == TabType::Avatar ? ItemInfoPtr(GameInfo::equipAvatar)
                                                      : ItemInfoPtr();
    // Compares pointers, so another copy of the same design does not match. The rotation moves the
    // worn item and keeps the order of the others: A, B, W, C becomes W, A, B, C.
    if (auto it = std::find(itemList.begin(), itemList.end(), worn); worn && it != itemList.end()) {
        std::rotate(itemList.begin(), it, it + 1);
    }
    SetupButtonList(itemList);
    // Neither Init nor Setup switches the mode on, so cells made just now have to be told that the
    // area is open.
    if (DecomposeShown()) {
        OnSetDecomposeMode(true);
    }
}

// Relies on HideItems having run: cells past the end of the list are not touched here and would go
// on showing old items.
void UIPanelInventory::SetupButtonList(const std::vector<ItemInfoPtr>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (UIButtonInventory* cell = GetButton(static_cast<int>(i), true)) {
            cell->Setup(list[i]);
        }
    }
    if (grid) {
        grid->Reposition();
    }
    if (scroll) {
        scroll->ResetPosition();
    }
}

void UIPanelInventory::HideItems() {
    for (UIButtonInventory* cell : buttonList) {
        SetShown(&cell->gameObject(), false);
    }
}

// A missing cell is made and appended whatever the index says, so callers go up from 0 one at a
// time. Null means the template gave no usable cell.
UIButtonInventory* UIPanelInventory::GetButton(int itemIndex, bool forceActive) {
    if (itemIndex < static_cast<int>(buttonList.size())) {
        UIButtonInventory* cell = buttonList[static_cast<std::size_t>(itemIndex)];
        if (forceActive) {
            SetShown(&cell->gameObject(), true);
        }
        return cell;
    }
    engine::GameObject* object = GameHelper::Instantiate(UIButtonInventory::kTemplate);
    UIButtonInventory* cell = object ? object->GetComponent<UIButtonInventory>() : nullptr;
    if (cell == nullptr) {
        if (object) {
            // A cell the list cannot drive would stand in the grid for good: it goes at once.
            engine::ContentLog::Report(std::string(UIButtonInventory::kTemplate) + ".template.json", "",
                                       "has no UIButtonInventory: the inventory shows no cell of it");
            engine::Destroy(object);
        }
        return nullptr;
    }
    if (grid) {
        GameHelper::SetParent(&grid->gameObject(), object, false, glm::vec3(1.0f));
        engine::UIWidget::MarkParentAsChanged(*object);
    }
    // Read once, when the cell is made, and kept as a bare pointer: the area must be set by then
    // and live as long as the cell. With none set, the callback refuses each pick.
    UIDecompose* decompose = decomposePanel.Get();
    cell->Init(scroll.Get(), [decompose](const ItemInfoPtr& item, bool select) {
        return decompose != nullptr && decompose->SelectItem(item, select);
    });
    buttonList.push_back(cell);
    return cell;
}

void UIPanelInventory::OnShowDecomposePanel() {
    if (decomposePanel) {
        // UIDecompose::OnEnable does the rest: it empties the picks and puts the cells in
        // decompose mode.
        SetShown(&decomposePanel->gameObject(), true);
    }
}

void UIPanelInventory::OnSetDecomposeMode(bool show) {
    for (UIButtonInventory* cell : buttonList) {
        cell->SetDecomposeMode(show);
    }
}

void RegisterInventoryComponents() {
    // Only the tick object is registered here, since Init makes the button in code.
    engine::RegisterComponent<UIButtonInventory>("UIButtonInventory")
        .Field("checkObj", &UIButtonInventory::checkObj);
    engine::RegisterComponent<UIDecompose>("UIDecompose")
        .Field("nonSelectObj", &UIDecompose::nonSelectObj)
        .Field("selectObj", &UIDecompose::selectObj)
        .Field("grid", &UIDecompose::grid)
        .Field("currencyIcon", &UIDecompose::currencyIcon)
        .Field("labelPrice", &UIDecompose::labelPrice)
        .Message("OnDecompose", &UIDecompose::OnDecompose)
        .Message("OnClose", &UIDecompose::OnClose);
    engine::RegisterComponent<UIPanelInventory>("UIPanelInventory")
        .Inherits<UIPanelBase>()
        .Field("grid", &UIPanelInventory::grid)
        .Field("scroll", &UIPanelInventory::scroll)
        .Field("decomposePanel", &UIPanelInventory::decomposePanel)
        .Field("buttonDecompose", &UIPanelInventory::buttonDecompose)
        .Field("toggles", &UIPanelInventory::toggles)
        .Message("ShowItemList", &UIPanelInventory::ShowItemList)
        .Message("ShowWeaponList", &UIPanelInventory::ShowWeaponList)
        .Message("ShowAvatarList", &UIPanelInventory::ShowAvatarList)
        .Message("OnShowDecomposePanel", &UIPanelInventory::OnShowDecomposePanel);
}

} // namespace qorn
