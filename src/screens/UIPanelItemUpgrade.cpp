/*
 * Drives the screen for one upgrade step of an equipped item, from preview to result. A Setup call
 * for a weapon, armor or avatar selects one of three preview objects held by the panel as
 * itemCurrent, and the labels, price and materials are drawn from it. Confirming refreshes that
 * preview, then either explains the refusal or hands the step to ActionManager, whose reply opens
 * a chain of popups linked by close callbacks. Deactivating the panel clears itemCurrent, so a
 * Setup call has to follow before it can show or run anything again.
 */
#include "screens/UIPanelItemUpgrade.h"

#include "data/EnumNames.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/Localization.h"
#include "foundation/GameHelper.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIButtonItem.h"
#include "screens/UIItemStatus.h"
#include "state/GameInfo.h"
#include "ui/HudIcons.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

using namespace screens;

namespace {

// Gives null both when there is no UISystem and when the panel can't be shown, so callers test one
// pointer for either case.
template <class T>
T* ShowPanel(std::string_view name) {
    UISystem* ui = UISystem::instance();
    return ui ? ui->ShowPanel<T>(name) : nullptr;
}

// The two arguments differ in kind: title is a localization key looked up here, while message must
// already be finished text, so that callers can format values into it.
void OkBox(std::string_view title, const std::string& message) {
    Utility::ShowMessageBox(Text(title), message, MessageBoxType::OK);
}

} // namespace

// ---- UICombinableList ----

void UICombinableList::CreateButtons() {
    // Both setup paths call this, so the flag keeps a second call from spawning another set of
    // buttons under the same parents.
    if (isInit) {
        return;
    }
    isInit = true;
    // A side without its object leaves its button pointer null, which is why SetupCopies tests
    // each button before using it.
    if (leftObj) {
        buttonLeft = UIButtonItemBase::CreateButton<UIButtonItemData>(TransformOf(leftObj), 1.0f);
    }
    if (rightObj) {
        buttonRight = UIButtonItemBase::CreateButton<UIButtonItemData>(TransformOf(rightObj), 1.0f);
    }
    combinableList = UIButtonItemBase::CreateButtonList<UIButtonItemData>(TransformOf(grid), 4, 1.0f);
    RepositionGrid(grid.Get());
}

// Shared by weapons and avatars, which differ only in where tier and owned count come from. The
// left button shows the item itself at its present grade, the right one the copies to be spent:
// with 2 copies owned and 5 needed it receives owned 2 and count 5.
void UICombinableList::SetupCopies(ItemType type, const EquipmentInfo& item, int tier, int owned, int count) {
    CreateButtons();
    SetShown(gradeObj, true);
    SetShown(defaultObj, false);
    if (buttonLeft != nullptr) {
        buttonLeft->Setup(Utility::GetItemIcon(item.id, type), tier, item.grade, 0, 0);
    }
    if (buttonRight != nullptr) {
        buttonRight->Setup(type, item.id, tier, owned, count);
    }
}

void UICombinableList::SetupWeapon(const WeaponInfo& weapon, int count) {
    SetupCopies(ItemType::Weapon, weapon, Utility::GetWeaponTier(weapon.id),
                GameInfo::GetSubWeaponCount(weapon.id), count);
}

void UICombinableList::SetupAvatar(const AvatarInfo& avatar, int count) {
    SetupCopies(ItemType::Avatar, avatar, Utility::GetAvatarTier(avatar.id),
                GameInfo::GetSubAvatarCount(avatar.id), count);
}

void UICombinableList::SetupCombinable(const std::array<int32_t, 4>& ids,
                                       const std::array<int32_t, 4>& counts) {
    CreateButtons();
    SetShown(gradeObj, false);
    SetShown(defaultObj, true);
    // Bounded by both the buttons actually created and the four ids, so a shorter button list is
    // filled as far as it goes. ids and counts are read in parallel: slot i pairs ids[i] with
    // counts[i].
    for (std::size_t i = 0; i < combinableList.size() && i < ids.size(); ++i) {
        combinableList[i]->Setup(ItemType::Combinable, ids[i], 0, GameInfo::GetCombinableCount(ids[i]),
                                 counts[i]);
    }
}

// ---- UIPanelItemUpgrade ----

void UIPanelItemUpgrade::Awake() {
    UIPanelBase::Awake();
    // SettingUI recolors this label for each item, so the color it starts with has to be saved
    // before the first Setup; it is later passed to GetPartsColor as the default.
    if (labelPartsName) {
        defaultPartsColor = labelPartsName->color();
    }
}

void UIPanelItemUpgrade::OnActive() {
    UIPanelBase::OnActive();
    engine::EventBus& bus = engine::EventBus::Global();
    // Currency and item changes arrive as separate events and each redraws only its own part of
    // the panel. The handlers capture this, and OnDeactive resets both subscriptions.
    assetListener_ =
        engine::EventSubscription(bus, bus.AddListener<>("UpdateAssetInfo", [this] { UpdateAsset(); }));
    itemListener_ = engine::EventSubscription(bus, bus.AddListener<>("UpdateItem", [this] { UpdateItem(); }));
}

void UIPanelItemUpgrade::OnDeactive() {
    UIPanelBase::OnDeactive();
    // The listeners go first so that the broadcast at the end of this method reaches other
    // subscribers without calling back into this panel.
    assetListener_.Reset();
    itemListener_.Reset();
    // The preview updates its status info while still reachable through itemCurrent. After the
    // reset to null, the update methods and a late upgrade reply see that nothing is being
    // previewed.
    if (itemCurrent != nullptr) {
        itemCurrent->UpdateStatusInfo();
        itemCurrent = nullptr;
    }
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
}

void UIPanelItemUpgrade::Use(UpgradeItem& preview, UpgradeType upgradeType, const ItemInfoPtr& info,
                             const EquipmentTable::EquipmentTableInfo& equipmentInfo) {
    // itemCurrent points at a member of this panel and owns nothing. The preview must be set up
    // before SettingUI, which reads its title, price, stats and flags.
    itemCurrent = &preview;
    preview.Setup(upgradeType, info, equipmentInfo);
    SettingUI();
}

void UIPanelItemUpgrade::SetupWeapon(UpgradeType upgradeType, const WeaponInfoPtr& info,
                                     const EquipmentTable::EquipmentTableInfo& equipmentInfo) {
    Use(itemWeapon, upgradeType, info, equipmentInfo);
}

void UIPanelItemUpgrade::SetupArmor(UpgradeType upgradeType, const ArmorInfoPtr& info,
                                    const EquipmentTable::EquipmentTableInfo& equipmentInfo) {
    Use(itemArmor, upgradeType, info, equipmentInfo);
}

void UIPanelItemUpgrade::SetupAvatar(UpgradeType upgradeType, const AvatarInfoPtr& info,
                                     const EquipmentTable::EquipmentTableInfo& equipmentInfo) {
    Use(itemAvatar, upgradeType, info, equipmentInfo);
}

// Redraws everything from the current preview without recalculating its stats; Resetup is the
// entry point when the item itself may have changed.
void UIPanelItemUpgrade::SettingUI() {
    if (itemCurrent == nullptr) {
        return;
    }
    const UpgradeItem& preview = *itemCurrent;
    SetLabel(labelItemName, preview.GetTitle());
    SetLabel(labelPartsName, Utility::GetPartsName(preview.item.get()));
    if (labelPartsName) {
        labelPartsName->SetColor(Utility::GetPartsColor(preview.item.get(), defaultPartsColor));
    }
    SetLabel(notice, preview.textNotice);
    // At the maximum the material area is hidden, which is why UpdateItem can return early and
    // leave the old material buttons as they were.
    SetShown(requireCombinable, !preview.isMaxium);
    UpdateAsset();
    UpdateItem();
    if (staus) {
        staus->Setup(preview.iconName, Utility::GetItemTier(preview.item.get()), preview.level,
                     preview.enhance, preview.grade, preview.currentStats, preview.nextStats,
                     preview.isWeapon);
    }
}

void UIPanelItemUpgrade::Resetup() {
    if (itemCurrent == nullptr) {
        return;
    }
    // The flags the preview was made with say whether the materials were owned then; after a step (or
    // anything else spent meanwhile) they are read again, so a step is never offered on materials
    // already used up.
    EquipmentTable::UpdateAll();
    // The preview holds its own copy of the flags, so updating the table alone would not reach it.
    // When no entry is found for the item, the earlier flags stay in place.
    if (itemCurrent->item) {
        if (const EquipmentTable::EquipmentTableInfo* flags = EquipmentFlagsOf(*itemCurrent->item)) {
            itemCurrent->equipmentInfo = *flags;
        }
    }
    itemCurrent->Resetup();
    SettingUI();
}

void UIPanelItemUpgrade::UpdateAsset() {
    if (itemCurrent == nullptr) {
        return;
    }
    // The preview refreshes before anything is read, because the price and isAbundanceAsset used
    // below both come from it. A preview without a price item is drawn with currency id 0 and a
    // cost of 0.
    itemCurrent->UpdateAsset();
    const ItemDataConstPtr& price = itemCurrent->requirement.item;
    const CurrencyType currency = Utility::GetCurrencyType(price ? price->itemId : 0);
    if (imageCost) {
        ShowIcon(*imageCost, Utility::GetCurrencyIcon(currency));
    }
    SetLabel(labelCost, std::to_string(price ? price->count : 0));
    UISystem* ui = UISystem::instance();
    if (UIColorSetting* palette = ui ? ui->GetColorSetting() : nullptr; palette && labelCost) {
        labelCost->SetColor(itemCurrent->isAbundanceAsset ? palette->GetAbundanceColorCurrency(currency)
                                                          : palette->GetLackColorCurrency(currency));
    }
}

void UIPanelItemUpgrade::UpdateItem() {
    if (itemCurrent == nullptr) {
        return;
    }
    const UpgradeItem& preview = *itemCurrent;
    // Stands in for a missing entry of objests, so a short list is not indexed out of range. It
    // must outlive the two references below, which may bind to it.
    const engine::Handle<engine::GameObject> none;
    const auto& controls = objests.size() > 0 ? objests[0] : none;
    const auto& maximum = objests.size() > 1 ? objests[1] : none;
    // Hidden up front because the panel is reused across step types: the chance from an earlier
    // enhance preview would otherwise remain visible on a grade or level step, or at the maximum.
    SetShown(labelEnhacnePercent, false);
    SetShown(controls, !preview.isMaxium);
    SetShown(maximum, preview.isMaxium);
    if (preview.isMaxium) {
        return;
    }
    if (preview.upgradeType == UpgradeType::Enhance) {
        SetShown(labelEnhacnePercent, true);
        SetLabel(labelEnhacnePercent, engine::Localization::Main().Format("character_enchant_add_percent",
                                                                          preview.GetEnhancePercent()));
    }
    UICombinableList* materials = combinableList.Get();
    if (materials == nullptr) {
        return;
    }
    const UpgradeRequirement& requirement = preview.requirement;
    // Steps paid in copies of the item use only counts[0], the number of copies; the default case
    // uses all four id and count pairs.
    switch (preview.GetCombinableType()) {
    case ItemType::Avatar:
        if (const auto* avatar = dynamic_cast<const AvatarInfo*>(preview.item.get())) {
            materials->SetupAvatar(*avatar, requirement.counts[0]);
        }
        break;
    case ItemType::Weapon:
        if (const auto* weapon = dynamic_cast<const WeaponInfo*>(preview.item.get())) {
            materials->SetupWeapon(*weapon, requirement.counts[0]);
        }
        break;
    default:
        materials->SetupCombinable(requirement.ids, requirement.counts);
        break;
    }
}

void UIPanelItemUpgrade::OnUpgrade() {
    if (itemCurrent == nullptr) {
        return;
    }
    // Ownership may have changed since the panel was drawn, so the preview is rebuilt before the
    // check and the decision rests on current values, which the player then also sees.
    Resetup();
    if (!itemCurrent->isUpgradeable()) {
        ErrorMessageBox(*itemCurrent);
        return;
    }
    auto item = std::dynamic_pointer_cast<EquipmentInfo>(itemCurrent->item);
    if (!item) {
        return;
    }
    // Copied out because the reply may come after itemCurrent has been cleared or pointed at
    // another preview. The callbacks likewise hold item as a shared pointer, which keeps it alive
    // until the last popup closes.
    const UpgradeType upgradeType = itemCurrent->upgradeType;
    ActionManager::instance().UpgradeEquipment(
        item, itemCurrent->GetCombinableType(), upgradeType,
        [this, item, upgradeType](UpgradeResultType result, int32_t oldLevel) {
            // If the panel was deactivated before the reply there is no preview to refresh, but
            // the result popup is still shown.
            if (itemCurrent != nullptr) {
                Resetup();
            }
            auto* popup = ShowPanel<UIPanelResultPopup>(UIPanelResultPopup::kName);
            if (popup == nullptr) {
                return;
            }
            // Evaluated when the preceding popup closes, not when the reply arrives. With oldLevel
            // 9 and a current level of 10 the level-up popup shows 9 and 10; with both at 10
            // nothing opens.
            engine::Callback<> levelCheck = [oldLevel] {
                if (oldLevel < GameInfo::level) {
                    if (auto* levelUp = ShowPanel<UIPanelLevelUp>(UIPanelLevelUp::kName)) {
                        levelUp->Setup(oldLevel, GameInfo::level, {});
                    }
                }
            };
            // Only a grade step looks up the item's ability; for other steps the null ability
            // leads directly to the level check.
            engine::Callback<> closeStep = [item, upgradeType, levelCheck] {
                AbilityDataPtr ability =
                    upgradeType == UpgradeType::Grade
                        ? GameData::instance().GetAbilityData(item->GetItemType(), item->id)
                        : nullptr;
                // An ability the player does not own has no grade to show: straight to the level check.
                AbilityInfoPtr owned = ability ? GameInfo::GetAbilityInfo(ability->id) : nullptr;
                auto* next = owned ? ShowPanel<UIPanelResultPopup>(UIPanelResultPopup::kName) : nullptr;
                // levelCheck is either handed on as the close step of the ability popup or run
                // here, so the chain still reaches it when that popup can't be shown.
                if (next != nullptr) {
                    next->Setup("AbilityGrade", UpgradeResultType::Success, owned, levelCheck);
                } else {
                    levelCheck();
                }
            };
            // The event name is assembled from the enum's name and has to equal the name of a root
            // object in the popup, or SetupEvent closes the popup immediately.
            popup->Setup("Equipment" + std::string(EnumName(upgradeType)), result, item, closeStep);
        });
}

// Reasons are tested in order: dungeon, price, then materials, so the player hears of the first
// obstacle only. Despite its name, isRequrieDungeonClear being true means the dungeon condition is
// met; false leads to the dungeon message at the end.
void UIPanelItemUpgrade::ErrorMessageBox(const UpgradeItem& item) {
    const engine::Localization& table = engine::Localization::Main();
    if (item.isRequrieDungeonClear) {
        const ItemDataConstPtr& price = item.requirement.item;
        if (price &&
            !Utility::IsSatisfyCurrency(Utility::GetCurrencyType(price->itemId), price->count, true)) {
            return;
        }
        // IsAbundanceCombinable is a callable that may be unset; a preview without one counts as
        // having its materials.
        const bool materials = !item.IsAbundanceCombinable || item.IsAbundanceCombinable();
        switch (item.upgradeType) {
        case UpgradeType::Grade:
            if (materials) {
                OkBox("character_popup_title_5",
                      Text(item.isWeapon ? "character_popup_message_5" : "character_popup_message_5_1"));
            } else {
                OkBox("character_popup_title_6", Text("character_popup_message_6"));
            }
            break;
        case UpgradeType::Level:
            if (materials) {
                OkBox("character_popup_title_4", Text("character_popup_message_4"));
            } else {
                OkBox("character_popup_title_3", Text("character_popup_message_3"));
            }
            break;
        case UpgradeType::Enhance:
            if (!materials) {
                OkBox("character_popup_title_7", Text("character_popup_message_7"));
            }
            break;
        default:
            break;
        }
        return;
    }
    const auto* equipment = dynamic_cast<const EquipmentInfo*>(item.item.get());
    if (equipment == nullptr) {
        return;
    }
    // The row is looked up by the item's present level, and its dungeon id supplies the name in
    // the message. Without a row no box is shown.
    if (EquipmentLevelDataPtr row = GameData::instance().GetEquipmentLevelData(equipment, equipment->level)) {
        OkBox("character_popup_title_8",
              table.Format("character_popup_message_8", Utility::GetDungeonName(row->requireDungeonClearId)));
    }
}

void UIPanelItemUpgrade::OnBack() {
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(cachedTransform);
    }
}

// ---- UIPanelResultPopup ----

void UIPanelResultPopup::Element::StartEvent(UpgradeResultType resultType) {
    SetActive(true);
    // The two objects are switched separately, so a result other than Success or Fail leaves both
    // hidden while the root is shown.
    SetShown(success, resultType == UpgradeResultType::Success);
    SetShown(fail, resultType == UpgradeResultType::Fail);
}

void UIPanelResultPopup::Element::SetActive(bool active) {
    SetShown(root, active);
}

void UIPanelResultPopup::Awake() {
    UIPanelBase::Awake();
    buttonInfo = UIButtonItemBase::CreateButton<UIButtonItemInfo>(TransformOf(buttonItemSpawn), 1.0f);
    // Rebuilt from rootObjects, resolving the Success and Fail children once by name so that
    // SetupEvent needs no search of its own.
    eventList.clear();
    for (const auto& root : rootObjects) {
        Element element;
        element.root = root;
        element.success = GameHelper::Search(root.Get(), "Success");
        element.fail = GameHelper::Search(root.Get(), "Fail");
        eventList.push_back(element);
    }
}

void UIPanelResultPopup::Setup(std::string_view eventName, UpgradeResultType resultType,
                               const ItemInfoPtr& resultItem, engine::Callback<> onClose) {
    SetLabel(labelName, Utility::GetItemName(resultItem.get()));
    if (buttonInfo != nullptr) {
        if (resultItem) {
            SetShown(&buttonInfo->gameObject(), true);
            // The item's dynamic type selects what the button displays: abilities carry a count,
            // equipment has grade, level and enhance, and anything else is shown with zeros for
            // these. A null item hides the button but the event still plays.
            if (const auto* ability = dynamic_cast<const AbilityInfo*>(resultItem.get())) {
                buttonInfo->SetupAbilityItemStats(ability->id, ability->grade, ability->level, ability->count,
                                                  true, false);
            } else if (const auto* equipment = dynamic_cast<const EquipmentInfo*>(resultItem.get())) {
                // The qualified call selects the base class's Setup, whatever UIButtonItemInfo
                // declares under the same name.
                buttonInfo->UIButtonItemBase::Setup(resultItem->GetItemType(), equipment->id,
                                                    equipment->grade, equipment->level, equipment->enhance, 0,
                                                    false);
            } else {
                buttonInfo->UIButtonItemBase::Setup(resultItem->GetItemType(), resultItem->GetItemId(), 0, 0,
                                                    0, 0, false);
            }
        } else {
            SetShown(&buttonInfo->gameObject(), false);
        }
    }
    SetupEvent(eventName, resultType, std::move(onClose));
}

void UIPanelResultPopup::SetupEvent(std::string_view eventName, UpgradeResultType resultType,
                                    engine::Callback<> onClose) {
    // Switching the object off and on gives it a fresh activation even when the popup is already
    // open from a previous result.
    if (tweenRoot) {
        tweenRoot->SetActive(false);
        tweenRoot->SetActive(true);
    }
    // Stored before the search because the path without a match calls OnClose, which consumes it.
    callback = std::move(onClose);
    Element* picked = nullptr;
    // Every element is hidden, not just the last one played, so one event's visuals never overlap
    // another's. Should two roots share the name, the later one is picked.
    for (Element& element : eventList) {
        element.SetActive(false);
        if (element.root && element.root->name() == eventName) {
            picked = &element;
        }
    }
    // With nothing to play, closing at once runs the close step, so the sequence of popups
    // continues instead of waiting on an empty screen.
    if (picked == nullptr) {
        OnClose();
        return;
    }
    picked->StartEvent(resultType);
}

void UIPanelResultPopup::OnClose() {
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(cachedTransform, true);
    }
    // Moved to a local first, since the step may call Setup on this same popup and store a new
    // callback; clearing the member after the call would erase it. The explicit reset is needed
    // because a moved-from callback need not be empty.
    engine::Callback<> step = std::move(callback);
    callback = {};
    if (step) {
        step();
    }
}

// ---- UIPanelLevelUp ----

void UIPanelLevelUp::Setup(int prev, int next, engine::Callback<> close) {
    onClose = std::move(close);
    SetLabel(prevLevel, std::to_string(prev));
    SetLabel(nextLevel, std::to_string(next));
}

void UIPanelLevelUp::OnClose() {
    // Taking the step out of the member means that a second close does not run it again. Here the
    // step runs before the panel is hidden, the opposite order to UIPanelResultPopup.
    engine::Callback<> step = std::move(onClose);
    onClose = {};
    if (step) {
        step();
    }
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(cachedTransform, true);
    }
}

void RegisterItemUpgradeComponents() {
    // The strings are the names under which fields and messages are registered, unusual spellings
    // included. Renaming a member does not change its string, so the two have to be considered
    // separately.
    engine::RegisterComponent<UICombinableList>("UICombinableList")
        .Field("grid", &UICombinableList::grid)
        .Field("leftObj", &UICombinableList::leftObj)
        .Field("rightObj", &UICombinableList::rightObj)
        .Field("gradeObj", &UICombinableList::gradeObj)
        .Field("defaultObj", &UICombinableList::defaultObj);
    engine::RegisterComponent<UIPanelItemUpgrade>("UIPanelItemUpgrade")
        .Inherits<UIPanelBase>()
        .Field("labelItemName", &UIPanelItemUpgrade::labelItemName)
        .Field("labelPartsName", &UIPanelItemUpgrade::labelPartsName)
        .Field("labelEnhacnePercent", &UIPanelItemUpgrade::labelEnhacnePercent)
        .Field("notice", &UIPanelItemUpgrade::notice)
        .Field("labelCost", &UIPanelItemUpgrade::labelCost)
        .Field("imageCost", &UIPanelItemUpgrade::imageCost)
        .Field("staus", &UIPanelItemUpgrade::staus)
        .Field("combinableList", &UIPanelItemUpgrade::combinableList)
        .Field("requireCombinable", &UIPanelItemUpgrade::requireCombinable)
        .Field("objests", &UIPanelItemUpgrade::objests)
        .Message("OnUpgrade", &UIPanelItemUpgrade::OnUpgrade)
        .Message("OnBack", &UIPanelItemUpgrade::OnBack);
    engine::RegisterComponent<UIPanelResultPopup>("UIPanelResultPopup")
        .Inherits<UIPanelBase>()
        .Field("buttonItemSpawn", &UIPanelResultPopup::buttonItemSpawn)
        .Field("tweenRoot", &UIPanelResultPopup::tweenRoot)
        .Field("labelName", &UIPanelResultPopup::labelName)
        .Field("rootObjects", &UIPanelResultPopup::rootObjects)
        .Message("OnClose", &UIPanelResultPopup::OnClose);
    engine::RegisterComponent<UIPanelLevelUp>("UIPanelLevelUp")
        .Inherits<UIPanelBase>()
        .Field("prevLevel", &UIPanelLevelUp::prevLevel)
        .Field("nextLevel", &UIPanelLevelUp::nextLevel)
        .Message("OnClose", &UIPanelLevelUp::OnClose);
}

} // namespace qorn
