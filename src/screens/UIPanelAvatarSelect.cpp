/*
 * Lists equipment designs as toggles and lets the player select one, equip it or view its maximum
 * stats. The panel hands each record to a reused or new toggle together with a callback; a
 * selected toggle calls back, and the panel remembers it and sets its buttons. Equipping runs
 * through the toggle's check and its AvatarChange, which asks ActionManager and then selects the
 * toggle again. While enabled, toggles also listen for "UpdateItem".
 */
#include "screens/UIPanelAvatarSelect.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "screens/UIButtonItem.h"
#include "state/EquipmentTable.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"

#include <algorithm>

namespace qorn {

namespace {

// The owned record of the same design as it stands now: the one shown when it is still owned, else
// the design's main copy, else none.
EquipmentInfoPtr StillOwned(const EquipmentInfoPtr& info) {
    // A null record stays null, so an entry shown as locked remains locked.
    if (!info)
        return nullptr;
    const ItemType type = info->GetItemType();
    // Compares object identity and not ids, because several owned copies can share a design id.
    auto owns = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& item) { return item.get() == info.get(); });
    };
    if (type == ItemType::Weapon)
        return owns(*GameInfo::weaponList) ? info : EquipmentInfoPtr(GameInfo::GetMainWeapon(info->id));
    if (type == ItemType::Avatar)
        return owns(*GameInfo::avatarList) ? info : EquipmentInfoPtr(GameInfo::GetMainAvatar(info->id));
    // Other kinds are passed through without an ownership check.
    return info;
}

} // namespace

// ---- toggle ----

bool UIToggleAvatarSelect::isEquipped() const {
    return equipmentInfo && EquipmentTable::IsEquipped(equipmentInfo.get());
}

void UIToggleAvatarSelect::Awake() {
    engine::GameObject* pivot = imagePivot.Get();
    // Without an imagePivot in the template the picture is attached to the toggle itself.
    if (auto* button = UIButtonItemBase::CreateButton<UIButtonItemInfo>(
            pivot ? &pivot->transform() : &transform(), 1.0f)) {
        // A tap on the item picture selects the toggle like a tap beside it (no description pop-up).
        engine::UIEventDelegate::Add(button->callbackList, [this] { OnClick(); });
        buttonItem = button;
    }
}

void UIToggleAvatarSelect::OnEnable() {
    UIToggleDefault::OnEnable();
    listener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { UpdateItem(); }));
    // The design may have been upgraded or decomposed while the scene was away.
    if (equipmentInfo) {
        EquipmentInfoPtr now = StillOwned(equipmentInfo);
        // Redrawn when the record was replaced by another or by none. statsInfo can stay, as it
        // depends on the design's kind and id and not on the copy owned.
        if (now != equipmentInfo) {
            equipmentInfo = now;
            SetupUI();
        }
    }
}

void UIToggleAvatarSelect::OnDisable() {
    // Dropped while disabled; OnEnable subscribes again and rechecks ownership.
    listener_ = {};
    UIToggleDefault::OnDisable();
}

// The record, the callback and the stats are all stored before SetupUI draws, which reads the new
// record. A null info gives a locked entry with no stats to view.
void UIToggleAvatarSelect::Setup(const EquipmentInfoPtr& info,
                                 engine::Callback<UIToggleAvatarSelect*> select) {
    equipmentInfo = info;
    onSelect = std::move(select);
    statsInfo = info ? Utility::GetMaxStatsInfo(info->GetItemType(), info->id) : nullptr;
    SetupUI();
}

void UIToggleAvatarSelect::SetupUI() {
    bool state = false;
    // Clears a selection left from the toggle's previous record.
    Set(false);
    if (const EquipmentInfoPtr& info = equipmentInfo) {
        const ItemType kind = info->GetItemType();
        // The requirement comes from the row of the record's current grade. Where there is no such
        // row, the item is not marked as upgradeable.
        EquipmentGradeDataPtr row = GameData::instance().GetEquipmentGradeData(info.get(), info->grade);
        const int32_t ids[] = {info->id};
        const bool upgradeable =
            row &&
            Utility::CombinableCheck(kind, ids, std::span<const int32_t>(row->upgradeRequirement.counts));
        if (UIButtonItemInfo* button = buttonItem.Get())
            button->SetupUpgradeEquip(info, upgradeable);
        if (engine::UILabel* label = labelName.Get())
            label->SetText(Utility::GetItemName(info.get()));
        state = isEquipped();
    }
    // The check goes on just for equipped designs, and AvatarChange returns early for those, so
    // drawing the list sends no equip request.
    if (UIToggleDefault* check = toggleCheck.Get())
        check->Set(state);
    UpdateItem();
}

// Lock and check are opposites: without a record the lock shows and the check is hidden, with one
// it is the other way round.
void UIToggleAvatarSelect::UpdateItem() {
    if (engine::GameObject* lock = lockObj.Get())
        lock->SetActive(!equipmentInfo);
    if (UIToggleDefault* check = toggleCheck.Get())
        check->gameObject().SetActive(static_cast<bool>(equipmentInfo));
}

// The panel's callback runs before the broadcast. An entry without a record is announced as
// ItemType::None with id 0.
void UIToggleAvatarSelect::AvatarSelect() {
    onSelect(this);
    const ItemType type = equipmentInfo ? equipmentInfo->GetItemType() : ItemType::None;
    const int id = equipmentInfo ? equipmentInfo->id : 0;
    engine::EventBus::Global().Broadcast<ItemType, int>("SelectAvatar", type, id);
}

void UIToggleAvatarSelect::AvatarChange() {
    // The check also turns on when it shows the equipped design: nothing to equip then.
    if (!equipmentInfo || isEquipped())
        return;
    // Runs once the change is through. An already selected toggle calls AvatarSelect directly, so
    // that the panel reevaluates its equip button; otherwise switching the toggle on makes the
    // selection.
    ActionManager::instance().OnAvatarChange(equipmentInfo, [this] {
        if (value())
            AvatarSelect();
        else
            Set(true);
    });
}

void UIToggleAvatarSelect::OnViewStats() {
    if (statsInfo)
        Utility::ShowItemPopup(std::static_pointer_cast<ItemInfo>(statsInfo));
}

// ---- panel ----

void UIPanelAvatarSelect::Setup(const std::vector<EquipmentInfoPtr>& list) {
    DeactiveButtons();
    // Forgotten before the toggles get new records, so the buttons cannot act on a choice from the
    // old list.
    currentToggle.Reset();
    std::size_t shown = 0;
    // shown advances when a toggle was obtained, so it is both the next toggle index and the
    // number of toggles in use.
    for (const EquipmentInfoPtr& record : list)
        if (UIToggleAvatarSelect* toggle = GetToggle(static_cast<int>(shown))) {
            ++shown;
            toggle->Setup(record, [this](UIToggleAvatarSelect* current) { OnSetupCurrentToggle(current); });
        }
    // Toggles left from a longer list are hidden and kept: with five toggles and three records,
    // indices 3 and 4 go dark. This comes before the layout so that the grid sees the final set.
    for (std::size_t i = shown; i < toggleList.size(); ++i)
        if (UIToggleAvatarSelect* toggle = toggleList[i].Get())
            toggle->gameObject().SetActive(false);
    if (engine::UIGrid* g = grid.Get())
        g->Reposition();
    if (engine::UIScrollView* s = scrollView.Get())
        s->ResetPosition();
}

// Reuses the toggle at index or appends a single new one, whatever the index beyond the end.
// Callers therefore have to ask for indices in ascending order, as Setup does. Returns null when
// there is no grid or the template gives no toggle.
UIToggleAvatarSelect* UIPanelAvatarSelect::GetToggle(int index) {
    UIToggleAvatarSelect* toggle = nullptr;
    if (index < static_cast<int>(toggleList.size())) {
        toggle = toggleList[static_cast<std::size_t>(index)].Get();
    } else if (engine::UIGrid* g = grid.Get()) {
        engine::GameObject* object = GameHelper::Instantiate(UIToggleAvatarSelect::kTemplate);
        toggle = object ? object->GetComponent<UIToggleAvatarSelect>() : nullptr;
        // An instance without the toggle component is of no use and is destroyed, so it does not
        // linger in the scene.
        if (!toggle) {
            if (object)
                engine::Destroy(object);
            return nullptr;
        }
        Utility::SetParent(&g->gameObject(), object, 1.0f, false);
        // Its widgets draw in the list's panel from now on.
        engine::UIWidget::MarkParentAsChanged(*object);
        // The template cannot know this panel's scroll view, so drags starting on the new toggle
        // are linked to it here.
        if (auto* drag = object->GetComponentInChildren<engine::UIDragScrollView>(true))
            drag->scrollView = scrollView;
        toggleList.emplace_back(toggle);
    }
    if (toggle)
        toggle->gameObject().SetActive(true);
    return toggle;
}

void UIPanelAvatarSelect::DeactiveButtons() {
    for (const auto& button : {buttonEquip, buttonBuy, buttonMaxStats})
        if (engine::GameObject* object = button.Get())
            object->SetActive(false);
}

// Hides the toggles but keeps them in toggleList for GetToggle to reuse.
void UIPanelAvatarSelect::ResetToggles() {
    for (const auto& toggle : toggleList)
        if (toggle)
            toggle->gameObject().SetActive(false);
}

// Starts with all buttons hidden so that nothing carries over from the previous choice. Equip
// appears for an equipable design that is not yet worn; the stats button appears for any choice.
void UIPanelAvatarSelect::OnSetupCurrentToggle(UIToggleAvatarSelect* current) {
    DeactiveButtons();
    currentToggle = current;
    if (engine::GameObject* equip = buttonEquip.Get())
        equip->SetActive(current && current->isEquipable() && !current->isEquipped());
    if (engine::GameObject* stats = buttonMaxStats.Get())
        stats->SetActive(true);
}

// Does not equip directly: switching the check on takes the same route as a tap on the check
// itself.
void UIPanelAvatarSelect::OnEquip() {
    if (UIToggleAvatarSelect* current = currentToggle.Get())
        if (UIToggleDefault* check = current->toggleCheck.Get())
            check->Set(true);
}

void UIPanelAvatarSelect::OnViewMaxStats() {
    if (UIToggleAvatarSelect* current = currentToggle.Get())
        current->OnViewStats();
}

void RegisterAvatarSelectPanel() {
    // buttonItem has no field here because Awake creates it. The base class's own fields come in
    // through Inherits.
    engine::RegisterComponent<UIToggleAvatarSelect>("UIToggleAvatarSelect")
        .Inherits<UIToggleDefault>()
        .Field("labelName", &UIToggleAvatarSelect::labelName)
        .Field("lockObj", &UIToggleAvatarSelect::lockObj)
        .Field("imagePivot", &UIToggleAvatarSelect::imagePivot)
        .Field("toggleCheck", &UIToggleAvatarSelect::toggleCheck)
        .Message("AvatarSelect", &UIToggleAvatarSelect::AvatarSelect)
        .Message("AvatarChange", &UIToggleAvatarSelect::AvatarChange);
    engine::RegisterComponent<UIPanelAvatarSelect>("UIPanelAvatarSelect")
        .Inherits<UIPanelBase>()
        .Field("scrollView", &UIPanelAvatarSelect::scrollView)
        .Field("grid", &UIPanelAvatarSelect::grid)
        .Field("buttonEquip", &UIPanelAvatarSelect::buttonEquip)
        .Field("buttonBuy", &UIPanelAvatarSelect::buttonBuy)
        .Field("buttonMaxStats", &UIPanelAvatarSelect::buttonMaxStats)
        .Message("OnEquip", &UIPanelAvatarSelect::OnEquip)
        .Message("OnViewMaxStats", &UIPanelAvatarSelect::OnViewMaxStats)
        .Message("OnBuy", &UIPanelAvatarSelect::OnBuy);
}

} // namespace qorn
