/*
 * Fills one scrolling grid with weapons, avatars or abilities and answers taps on its cells. The
 * Show methods hide the cells, drop the selection, sort a copy of the game data and ask GetItem
 * for a cell per row, which reuses old cells before making new ones. A tap runs ShowItemPopup,
 * which opens a description or, in preview mode, calls back into OnSelectToggle to change the
 * lobby hero. Panel and cells both hold the preview flag, so it changes through SetPreviewFlag.
 * Leaving the preview puts the equipped avatar and weapon back on the hero.
 */
#include "screens/UIPanelCollection.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "foundation/CommandStack.h"
#include "foundation/GameHelper.h"
#include "screens/UIButtonItem.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UIPanelMain.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <string>

namespace qorn {

namespace {

constexpr std::string_view kPanelMain = "Panel Main";

void TurnCamera(LobbyCameraViewType view) {
    engine::EventBus::Global().Broadcast<LobbyCameraViewType>(UIMenuList::kChangeLobbyCamera, view);
}

UIPanelMain* CreatedPanelMain() {
    UISystem* ui = UISystem::instance();
    return ui ? ui->FindPanel<UIPanelMain>(kPanelMain) : nullptr;
}

} // namespace

// ---- cell ----

void UIToggleCollection::Initialize(engine::Callback<UIToggleCollection*> select) {
    onSelect = std::move(select);
    // A second call replaces the callback but adds neither a second button nor a second tap
    // handler.
    if (!button) {
        if (auto* created = UIButtonItemBase::CreateButton<UIButtonItemData>(&transform(), 1.0f)) {
            engine::UIEventDelegate::Add(created->callbackList, [this] { ShowItemPopup(); });
            button = created;
        }
    }
    if (engine::GameObject* mark = highLight.Get())
        mark->SetActive(false);
}

void UIToggleCollection::Setup(int designId, ItemType type, std::string_view icon, int tier, bool isLock) {
    id = designId;
    itemType = type;
    // Cells are reused for other designs, and a description kept from the last one would show the
    // wrong item.
    info.reset();
    if (UIButtonItemData* b = button.Get())
        b->Setup(icon, tier, isLock);
}

void UIToggleCollection::SetupWeapon(int designId, bool isLock) {
    Setup(designId, ItemType::Weapon, Utility::GetWeaponIcon(designId), Utility::GetWeaponTier(designId),
          isLock);
}

void UIToggleCollection::SetupAvatar(int designId, bool isLock) {
    Setup(designId, ItemType::Avatar, Utility::GetAvatarIcon(designId), Utility::GetAvatarTier(designId),
          isLock);
}

void UIToggleCollection::SetupAbility(int abilityId, bool isLock) {
    Setup(abilityId, ItemType::Ability, Utility::GetAbilityItemIcon(abilityId), 0, isLock);
}

void UIToggleCollection::Select(bool isSelect) {
    if (engine::GameObject* mark = highLight.Get())
        mark->SetActive(isSelect);
}

// Abilities open the popup even in preview mode, because OnSelectToggle has nothing to put on the
// hero for them. A cell that was never set up has id 0 and ignores the tap.
void UIToggleCollection::ShowItemPopup() {
    if (id <= 0)
        return;
    if (!isPreviewMode || itemType == ItemType::Ability) {
        // Asked for on a tap, not at set-up, so that filling a long list does not ask for every
        // design. If nothing comes back, the popup gets type and id instead, and the next tap asks
        // again.
        if (!info)
            info = Utility::GetMaxStatsInfo(itemType, id);
        if (info)
            Utility::ShowItemPopup(std::static_pointer_cast<ItemInfo>(info));
        else
            Utility::ShowItemPopup(itemType, id, 0, 0);
        return;
    }
    onSelect(this);
}

// ---- panel ----

void UIPanelCollection::OnActive() {
    UIPanelBase::OnActive();
    ResetInfos();
}

void UIPanelCollection::OnDeactive() {
    UIPanelBase::OnDeactive();
    if (isPreviewMode)
        LeavePreview(false);
    ResetAvatar();
}

void UIPanelCollection::ResetInfos() {
    if (UIToggleCollection* selected = currentToggle.Get())
        selected->Select(false);
    currentToggle.Reset();
    currentAvatarId = GameInfo::equipAvatar ? GameInfo::equipAvatar->id : 0;
    currentWeaponId = GameInfo::equipWeapon ? GameInfo::equipWeapon->id : 0;
}

// Reads the equipped items from GameInfo, not the current ids, since those may hold a previewed
// design.
void UIPanelCollection::ResetAvatar() {
    const int avatar = GameInfo::equipAvatar ? GameInfo::equipAvatar->id : 0;
    const int weapon = GameInfo::equipWeapon ? GameInfo::equipWeapon->id : 0;
    GameInfo::ChangeActorAvatar(avatar, weapon);
    GameInfo::ChangeActorWeapon(weapon);
}

void UIPanelCollection::HideItems() {
    for (const auto& cell : toggleList)
        if (cell)
            cell->gameObject().SetActive(false);
}

// Gives the cell at a position, switching a reused one back on, or null. A new cell goes to the
// end of toggleList whatever the index says, so callers count up from 0 without gaps: with 3
// cells, indexes 0 to 2 reuse and index 3 adds the fourth.
UIToggleCollection* UIPanelCollection::GetItem(int itemIndex) {
    if (itemIndex < static_cast<int>(toggleList.size())) {
        UIToggleCollection* cell = toggleList[static_cast<std::size_t>(itemIndex)].Get();
        if (cell)
            cell->gameObject().SetActive(true);
        return cell;
    }
    engine::UIGrid* g = grid.Get();
    engine::GameObject* object = g ? GameHelper::Instantiate(UIToggleCollection::kTemplate) : nullptr;
    if (!object)
        return nullptr;
    Utility::SetParent(&g->gameObject(), object, 1.0f, true);
    // Its widgets draw in the list's panel from now on.
    engine::UIWidget::MarkParentAsChanged(*object);
    auto* cell = object->GetComponent<UIToggleCollection>();
    if (!cell) {
        // The object is already a child of the grid and would keep a place there.
        engine::Destroy(object);
        return nullptr;
    }
    cell->Initialize([this](UIToggleCollection* current) { OnSelectToggle(current); });
    // SetPreviewFlag reached just the cells that existed then, so one made during a preview takes
    // the flag here.
    cell->SetupPreviewMode(isPreviewMode);
    if (auto* drag = object->GetComponentInChildren<engine::UIDragScrollView>(true))
        drag->scrollView = scroll;
    toggleList.emplace_back(cell);
    return cell;
}

void UIPanelCollection::EndList() {
    if (engine::UIGrid* g = grid.Get())
        g->Reposition();
    if (engine::UIScrollView* s = scroll.Get())
        s->ResetPosition();
}

void UIPanelCollection::ShowWeaponList() {
    HideItems();
    ResetInfos();
    std::vector<WeaponDataPtr> list = GameData::instance().GetWeaponDataList();
    std::stable_sort(list.begin(), list.end(), [](const WeaponDataPtr& a, const WeaponDataPtr& b) {
        return Utility::SortWeapon(a.get(), b.get()) < 0;
    });
    // A cell that cannot be made takes no place; the rest of the list still shows.
    int index = 0;
    // A count of 0 or less shows the lock; a design owned once or more is open.
    for (const WeaponDataPtr& row : list)
        if (row)
            if (UIToggleCollection* cell = GetItem(index))
                ++index, cell->SetupWeapon(row->id, GameInfo::GetTotalWeaponCount(row->id) <= 0);
    EndList();
}

void UIPanelCollection::ShowAvatarList() {
    HideItems();
    ResetInfos();
    std::vector<AvatarDataPtr> list = GameData::instance().GetAvatarDataList();
    std::stable_sort(list.begin(), list.end(), [](const AvatarDataPtr& a, const AvatarDataPtr& b) {
        return Utility::SortAvatar(a.get(), b.get()) < 0;
    });
    int index = 0;
    for (const AvatarDataPtr& row : list)
        if (row)
            if (UIToggleCollection* cell = GetItem(index))
                ++index, cell->SetupAvatar(row->id, GameInfo::GetTotalAvatarCount(row->id) <= 0);
    EndList();
}

void UIPanelCollection::ShowSkillList() {
    if (UIToggleExtension* preview = togglePreview.Get())
        preview->Set(false);
    HideItems();
    ResetInfos();
    std::vector<AbilityDataPtr> list;
    // Empty rows are dropped before the sort, because its comparison reads the id straight through
    // the pointers.
    for (const AbilityDataPtr& row : GameData::instance().GetAbilityDataList())
        if (row && row->visible)
            list.push_back(row);
    std::stable_sort(list.begin(), list.end(),
                     [](const AbilityDataPtr& a, const AbilityDataPtr& b) { return a->id < b->id; });
    int index = 0;
    for (const AbilityDataPtr& row : list)
        if (UIToggleCollection* cell = GetItem(index))
            ++index, cell->SetupAbility(row->id, !GameInfo::GetAbilityInfo(row->id));
    EndList();
}

void UIPanelCollection::SetPreviewFlag(bool preview) {
    isPreviewMode = preview;
    for (const auto& cell : toggleList)
        if (cell)
            cell->SetupPreviewMode(preview);
}

void UIPanelCollection::OnPreview() {
    // A repeated call must not put a second back command on the stack.
    if (isPreviewMode)
        return;
    SetPreviewFlag(true);
    TurnCamera(LobbyCameraViewType::CollectionPreview);
    if (UIPanelMain* hud = CreatedPanelMain())
        hud->Deactive();
    // The command may outlive the panel, hence the handle. With a toggle present, leaving goes
    // through it, so that its own state changes too and its notice leads to OffPreview; without
    // one, OffPreview is called directly.
    CommandStack::Instance().Add(std::string(kOffPreviewCommand),
                                 [self = engine::Handle<UIPanelCollection>(this)] {
                                     UIPanelCollection* panel = self.Get();
                                     if (!panel)
                                         return;
                                     if (UIToggleExtension* preview = panel->togglePreview.Get())
                                         preview->Set(false);
                                     else
                                         panel->OffPreview();
                                 });
}

void UIPanelCollection::OffPreview() {
    if (isPreviewMode)
        LeavePreview(true);
}

void UIPanelCollection::LeavePreview(bool turnCamera) {
    // The flag has to drop first: switching the toggle off sends a notice to OffPreview, which
    // does nothing once isPreviewMode is false. In the other order it would enter LeavePreview a
    // second time.
    SetPreviewFlag(false);
    if (UIToggleExtension* preview = togglePreview.Get())
        preview->Set(false); // already out of preview: its notice changes nothing
    if (turnCamera)
        TurnCamera(LobbyCameraViewType::Collection);
    if (UIPanelMain* hud = CreatedPanelMain())
        hud->ChangeLayer(SceneLayerType::Lobby, false);
    ResetInfos();
    ResetAvatar();
    // If the preview ended by another way than the back key, its command would still wait on the
    // stack.
    CommandStack::Instance().Remove(std::string(kOffPreviewCommand), false);
}

// Moves the mark, and changes the hero just when the design differs from the noted id. With weapon
// 12 noted, a tap on 12 only marks the cell; a tap on 30 notes 30 and calls ChangeActorWeapon(30),
// and a second tap on 30 changes nothing more.
void UIPanelCollection::OnSelectToggle(UIToggleCollection* current) {
    if (UIToggleCollection* previous = currentToggle.Get())
        previous->Select(false);
    currentToggle = current;
    if (!current)
        return;
    current->Select(true);
    if (current->itemType == ItemType::Weapon) {
        if (current->id != currentWeaponId) {
            currentWeaponId = current->id;
            GameInfo::ChangeActorWeapon(current->id);
        }
    } else if (current->itemType == ItemType::Avatar) {
        if (current->id != currentAvatarId) {
            currentAvatarId = current->id;
            GameInfo::ChangeActorAvatar(current->id, currentWeaponId);
        }
    }
}

void RegisterCollectionPanel() {
    // The cell's button is not registered as a field, since Initialize makes it in code.
    engine::RegisterComponent<UIToggleCollection>("UIToggleCollection")
        .Field("highLight", &UIToggleCollection::highLight);
    engine::RegisterComponent<UIPanelCollection>("UIPanelCollection")
        .Inherits<UIPanelBase>()
        .Field("grid", &UIPanelCollection::grid)
        .Field("scroll", &UIPanelCollection::scroll)
        .Field("togglePreview", &UIPanelCollection::togglePreview)
        .Message("ShowWeaponList", &UIPanelCollection::ShowWeaponList)
        .Message("ShowAvatarList", &UIPanelCollection::ShowAvatarList)
        .Message("ShowSkillList", &UIPanelCollection::ShowSkillList)
        .Message("OnPreview", &UIPanelCollection::OnPreview)
        .Message("OffPreview", &UIPanelCollection::OffPreview);
}

} // namespace qorn
