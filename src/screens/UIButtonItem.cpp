/*
 * Fills item slots from icon names, item records or owned items. A slot made by CreateButton first
 * runs Initialize, which finds its child widgets by name, and is then hung on its parent, where
 * its widget depths are lifted above the row. The Setup forms share one path: HideAll clears the
 * marks of the previous form, then texts and icon are written and widgets are switched on by their
 * values. UIButtonItemData and UIButtonItemInfo also remember what they showed, so a tap without
 * callbacks can open the popup, and UIButtonItemInfo redraws itself when enabled.
 */
#include "screens/UIButtonItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "screens/ScreenWidgets.h"
#include "state/EquipmentTable.h"
#include "state/GameInfo.h"
#include "ui/HudIcons.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"

#include <algorithm>
#include <vector>

namespace qorn {

using screens::SetLabel;

namespace {

// W is deduced from the handle, so the declared type of the field decides which component is
// looked up. A missing object gives null, which leaves the handle empty.
template <class W>
void Find(UIButtonItemBase& button, engine::Handle<W>& out, std::string_view name) {
    out = button.GetComponent<W>(name);
}

} // namespace

// Relies on the order of the enumerators: a new kind has a slot look only if it stands between
// None and Max.
bool UIButtonItemBase::HasSlotLook(ItemType type) {
    return type > ItemType::None && type < ItemType::Max;
}

// Tier 3 gives "tier_3". Tier 0 gives "tier_0", but the forms hide the frame for any tier below 1.
std::string UIButtonItemBase::TierSprite(int tier) {
    return "tier_" + std::to_string(tier);
}

void UIButtonItemBase::Attach(engine::Transform* parent, engine::GameObject& object, float scale) {
    Utility::SetParent(parent ? &parent->gameObject() : nullptr, &object, scale, true);
    engine::UIWidget::MarkParentAsChanged(object);
    RaiseAboveRow(parent, object);
}

void UIButtonItemBase::RaiseAboveRow(engine::Transform* anchor, engine::GameObject& object) {
    // A slot hung on an anchor of a row draws above what the row paints before the anchor (its
    // background, titles and bars) and below what it paints after it (the overlays that dim a claimed
    // or locked row). An anchor with a panel of its own draws the slot by itself.
    if (anchor == nullptr || anchor->gameObject().GetComponent<engine::UIPanel>() != nullptr)
        return;
    engine::Transform* row = anchor->parent();
    if (row == nullptr)
        return;
    // Starts at -1 so that a widget at depth 0 still counts: it makes below 0 and lifts the slot
    // by 1. If nothing is found, below stays -1 and the slot keeps its depths.
    int below = -1;
    std::vector<engine::UIWidget*> own;
    row->gameObject().GetComponents(own);
    for (engine::UIWidget* widget : own)
        below = std::max(below, widget->depth());
    for (int i = 0; i < row->childCount(); ++i) {
        engine::Transform* child = row->GetChild(i);
        // Stopping at the anchor leaves out the later overlays and also whatever already hangs on
        // the anchor, so several slots on one anchor get the same lift instead of climbing over
        // each other.
        if (child == anchor)
            break;
        for (engine::UIWidget* widget : child->gameObject().GetComponentsInChildren<engine::UIWidget>(true))
            below = std::max(below, widget->depth());
    }
    if (below < 0)
        return;
    // One shift for the whole slot keeps the order of its own widgets. With below at 5, slot
    // depths 0, 1 and 2 become 6, 7 and 8. The shift is added to the current depth, so a second
    // run on the same slot would lift it again.
    for (engine::UIWidget* widget : object.GetComponentsInChildren<engine::UIWidget>(true))
        widget->SetDepth(widget->depth() + below + 1);
}

// Has to run before the first Setup, because the forms reach the widgets only through these
// handles. CreateButton calls it right after adding the component.
void UIButtonItemBase::Initialize() {
    cachedTransform = &transform();
    Find(*this, abilityBackground_1, "Ability Background1");
    Find(*this, abilityBackground_2, "Ability Background2");
    Find(*this, spriteUp, "Sprite Up");
    Find(*this, spriteIcon, "Sprite Icon");
    Find(*this, spriteEquip, "Sprite Equip");
    Find(*this, spriteLock, "Sprite Lock");
    Find(*this, spriteTier, "Sprite Tier");
    Find(*this, labelCount, "Label Count");
    Find(*this, labelLevel, "Label Level");
    Find(*this, labelEnhance, "Label Enhance");
    Find(*this, labelGrade, "Label Grade");
}

void UIButtonItemBase::SetActive(engine::Component* widget, bool active) {
    if (widget != nullptr) {
        SetActive(&widget->gameObject(), active);
    }
}

// Skipping a call that changes nothing matters to UIButtonItemInfo::OnEnable: it refills the slot,
// and the refill asks for the button to be active again.
void UIButtonItemBase::SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

// Hides the child widgets but not the button object, and leaves their texts and sprites as they
// were. A form must call it before it shows anything, or it would wipe its own marks.
void UIButtonItemBase::HideAll() {
    SetActive(abilityBackground_1, false);
    SetActive(abilityBackground_2, false);
    SetActive(spriteUp, false);
    SetActive(spriteIcon, false);
    SetActive(spriteEquip, false);
    SetActive(spriteLock, false);
    SetActive(spriteTier, false);
    SetActive(labelCount, false);
    SetActive(labelLevel, false);
    SetActive(labelEnhance, false);
    SetActive(labelGrade, false);
}

void UIButtonItemBase::SetIcon(std::string_view iconName) {
    if (spriteIcon) {
        ShowIcon(*spriteIcon, iconName);
        SetActive(spriteIcon, true);
    }
}

// The sprite name is written even for tier 0, where the frame is then hidden, so a stale frame
// never shows.
void UIButtonItemBase::SetTier(int tier) {
    if (spriteTier) {
        spriteTier->SetSpriteName(TierSprite(tier));
    }
    SetActive(spriteTier, tier > 0);
}

// Besides hiding the button for a bad id or kind, this form switches it on again, so a slot can be
// reused after it was hidden. The icon, count and equipment forms below do not touch the button
// object. The id check comes first and covers Exp too, although its icon needs no id.
bool UIButtonItemBase::Setup(ItemType type, int id, int grade, int level, int enhance, int count,
                             bool isEquipped) {
    if (id < 1) {
        SetActive(&gameObject(), false);
        return false;
    }
    if (!HasSlotLook(type)) {
        SetActive(&gameObject(), false);
        return false;
    }
    SetActive(&gameObject(), true);
    switch (type) {
    case ItemType::Weapon:
        SetupWeapon(id, Utility::GetWeaponTier(id), grade, level, enhance, isEquipped);
        break;
    case ItemType::Armor:
        // Armor passes 0 for tier and grade, so neither the frame nor the grade label shows; level
        // and enhance still do.
        SetupArmor(id, 0, 0, level, enhance, isEquipped);
        break;
    case ItemType::Avatar:
        SetupAvatar(id, Utility::GetAvatarTier(id), grade, level, enhance, isEquipped);
        break;
    case ItemType::Exp:
        SetupExpItem(count);
        break;
    default:
        // The remaining kinds show an icon and an amount: a count of 5 shows "5", a count of 0
        // leaves the icon alone.
        Setup(Utility::GetItemIcon(id, type), count);
        break;
    }
    return true;
}

void UIButtonItemBase::Setup(std::string_view iconName) {
    HideAll();
    SetIcon(iconName);
}

void UIButtonItemBase::Setup(std::string_view iconName, int tier, bool isLock) {
    HideAll();
    SetIcon(iconName);
    SetTier(tier);
    SetActive(spriteLock, isLock);
}

void UIButtonItemBase::Setup(int id, ItemType type) {
    Setup(Utility::GetItemIcon(id, type));
}

void UIButtonItemBase::Setup(std::string_view iconName, int count) {
    HideAll();
    SetLabel(labelCount, std::to_string(count));
    SetIcon(iconName);
    SetActive(labelCount, count > 0);
}

// Writes the icon directly instead of through SetIcon, which would show it regardless of the id.
// The tier frame does not depend on the id: item 0 with tier 2 shows the frame without icon or
// count.
void UIButtonItemBase::Setup(ItemType itemType, int itemId, int tier, int currenctCount, int maxCount) {
    HideAll();
    if (spriteIcon) {
        ShowIcon(*spriteIcon, Utility::GetItemIcon(itemId, itemType));
    }
    if (spriteTier) {
        spriteTier->SetSpriteName(TierSprite(tier));
    }
    if (labelCount) {
        labelCount->SetText(std::to_string(currenctCount) + "/" + std::to_string(maxCount));
        UISystem* ui = UISystem::instance();
        // With 3 owned of 10 the text is "3/10" and the palette picks the colour from the same two
        // numbers. Without a UI system or palette the label keeps the colour it has.
        if (UIColorSetting* palette = ui ? ui->GetColorSetting() : nullptr) {
            labelCount->SetColor(palette->GetDefaultColor(currenctCount, maxCount));
        }
    }
    SetActive(spriteTier, tier > 0);
    SetActive(spriteIcon, itemId > 0);
    SetActive(labelCount, itemId > 0);
}

// Callers must set their own mark after this call, since HideAll at the start clears the equipped
// and upgrade marks. A value of 0 is still written to its label, which then stays hidden.
void UIButtonItemBase::ShowEquipment(std::string_view iconName, int tier, int grade, int level, int enhance) {
    HideAll();
    SetLabel(labelGrade, std::to_string(grade));
    SetLabel(labelLevel, Utility::GetLevelText(level));
    SetLabel(labelEnhance, Utility::GetEnhanceText(enhance));
    SetIcon(iconName);
    SetTier(tier);
    SetActive(labelGrade, grade > 0);
    SetActive(labelLevel, level > 0);
    SetActive(labelEnhance, enhance > 0);
}

void UIButtonItemBase::Setup(std::string_view iconName, int tier, int grade, int level, int enhance) {
    ShowEquipment(iconName, tier, grade, level, enhance);
}

void UIButtonItemBase::Setup(std::string_view iconName, int tier, int grade, int level, int enhance,
                             bool isEquipped) {
    ShowEquipment(iconName, tier, grade, level, enhance);
    SetActive(spriteEquip, isEquipped);
}

void UIButtonItemBase::SetupUpgradeEquip(std::string_view iconName, int tier, int grade, int level,
                                         int enhance, bool upgradeable) {
    ShowEquipment(iconName, tier, grade, level, enhance);
    SetActive(spriteUp, upgradeable);
}

// Does not go through ShowEquipment, because it shows a count where that one shows the enhance
// level.
void UIButtonItemBase::Setup(std::string_view iconName, int tier, int grade, int level, int count,
                             bool isExist, bool upgradeable) {
    HideAll();
    SetLabel(labelGrade, std::to_string(grade));
    SetLabel(labelLevel, Utility::GetLevelText(level));
    SetLabel(labelCount, std::to_string(count));
    SetIcon(iconName);
    SetActive(abilityBackground_1, true);
    SetActive(abilityBackground_2, true);
    SetTier(tier);
    SetActive(labelGrade, grade > 0);
    SetActive(labelCount, count > 0);
    SetActive(labelLevel, level > 0);
    SetActive(spriteUp, upgradeable);
    SetActive(spriteLock, !isExist);
}

void UIButtonItemBase::SetupWeapon(int id, int tier, int grade, int level, int enhance, bool isEquipped) {
    Setup(Utility::GetWeaponIcon(id), tier, grade, level, enhance, isEquipped);
}

// The grade argument is ignored and 0 is passed on, so armor never shows a grade through this
// path.
void UIButtonItemBase::SetupArmor(int id, int tier, int /*grade*/, int level, int enhance, bool isEquipped) {
    Setup(Utility::GetArmorIcon(id), tier, 0, level, enhance, isEquipped);
}

void UIButtonItemBase::SetupAvatar(int id, int tier, int grade, int level, int enhance, bool isEquipped) {
    Setup(Utility::GetAvatarIcon(id), tier, grade, level, enhance, isEquipped);
}

void UIButtonItemBase::SetupCombinable(int id, int count) {
    Setup(Utility::GetCombinableIcon(id), count);
}

void UIButtonItemBase::SetupConsumable(int id, int count) {
    Setup(Utility::GetConsumableIcon(id), count);
}

void UIButtonItemBase::SetupCurrency(int id, int count) {
    Setup(Utility::GetCurrencyIcon(id), count);
}

void UIButtonItemBase::SetupAbilityItem(int id, int count) {
    Setup(Utility::GetAbilityItemIcon(id), count);
}

void UIButtonItemBase::SetupExpItem(int count) {
    Setup(Utility::GetExpItemIcon(), count);
}

// Tier 0 keeps the frame hidden; id 7 uses the icon "abilityitem_7".
void UIButtonItemBase::SetupAbilityItemStats(int id, int grade, int level, int count, bool isExist,
                                             bool upgradeable) {
    Setup("abilityitem_" + std::to_string(id), 0, grade, level, count, isExist, upgradeable);
}

void UIButtonItemBase::OnClick() {
    engine::UIEventDelegate::Execute(callbackList, *this);
}

// ---- UIButtonItemData ----

void UIButtonItemData::Setup(const ItemData& item) {
    // The record is filled before drawing, so it is kept even when the base form hides the button
    // for a bad id or kind. Level and enhance go in as 0 and stay hidden.
    data.type = item.type;
    data.itemId = item.itemId;
    data.grade = item.grade;
    data.count = item.count;
    UIButtonItemBase::Setup(item.type, item.itemId, item.grade, 0, 0, item.count, false);
}

void UIButtonItemData::Setup(const ItemData& item, bool upgradeable) {
    Setup(item);
    // Must follow the fill, which hides this mark.
    SetActive(spriteUp, upgradeable);
}

void UIButtonItemData::Setup(ItemType itemType, int itemId, int tier, int currenctCount, int maxCount) {
    UIButtonItemBase::Setup(itemType, itemId, tier, currenctCount, maxCount);
    // Remembers the owned count, not the required one: for "3/10" the record is built with 3.
    data = ItemData(itemType, itemId, 0, currenctCount);
}

// The callback list is tested after the callbacks have run. The id check keeps a slot without a
// real item from opening a popup.
void UIButtonItemData::OnClick() {
    UIButtonItemBase::OnClick();
    if (callbackList.empty() && data.itemId > 0) {
        Utility::ShowItemPopup(data.type, data.itemId, data.grade, data.count);
    }
}

// ---- UIButtonItemInfo ----

void UIButtonItemInfo::Setup(const ItemInfoPtr& item) {
    if (!item) {
        // Kind None with id 0 takes the rejecting branch of the base form, which hides the button.
        UIButtonItemBase::Setup(ItemType::None, 0, 0, 0, 0, 0, false);
        return;
    }
    // These defaults show only for a weapon, armor or avatar that is not an EquipmentInfo; the
    // count forms ignore them.
    int grade = 1, level = 1, enhance = 0;
    bool equipped = false;
    if (const auto* equipment = dynamic_cast<const EquipmentInfo*>(item.get())) {
        grade = equipment->grade;
        level = equipment->level;
        enhance = equipment->enhance;
        equipped = EquipmentTable::IsEquipped(equipment);
    }
    if (UIButtonItemBase::Setup(item->GetItemType(), item->GetItemId(), grade, level, enhance,
                                item->GetItemCount(), equipped)) {
        itemInfo = item;
        form_ = Form::ByKind;
        // Remembered so that OnEnable can tell an item that was lost from a reward or preview that
        // was never owned.
        owned_ = GameInfo::IsExistItem(item);
    }
}

// Null and items that are not equipment both fail the cast and fall back to Setup, which handles
// each of them.
void UIButtonItemInfo::SetupUpgradeEquip(const ItemInfoPtr& item, bool isUpgrade) {
    const auto* equipment = dynamic_cast<const EquipmentInfo*>(item.get());
    if (equipment == nullptr) {
        Setup(item);
        return;
    }
    // The base upgrade form does not switch the button on, and an earlier Setup may have hidden
    // it.
    SetActive(&gameObject(), true);
    const bool armor = item->GetItemType() == ItemType::Armor;
    UIButtonItemBase::SetupUpgradeEquip(Utility::GetItemIcon(item.get()), Utility::GetItemTier(item.get()),
                                        armor ? 0 : equipment->grade, equipment->level, equipment->enhance,
                                        isUpgrade);
    itemInfo = item;
    form_ = Form::UpgradeEquip;
    upgrade_ = isUpgrade;
    owned_ = GameInfo::IsExistItem(item);
}

// Redrawing reads grade, level, enhance and count from the item again, so changes made while the
// slot was hidden appear.
void UIButtonItemInfo::OnEnable() {
    if (!itemInfo || !owned_) {
        return;
    }
    if (!GameInfo::IsExistItem(itemInfo)) {
        // Decomposed or spent while the slot was hidden: it shows and opens nothing any more.
        itemInfo.reset();
        owned_ = false;
        form_ = Form::None;
        // Only the child widgets are hidden; the button object stays active.
        HideAll();
        return;
    }
    // A separate copy, because the form called below assigns itemInfo while it still holds its
    // argument by reference.
    const ItemInfoPtr item = itemInfo;
    if (form_ == Form::UpgradeEquip) {
        // The upgrade mark is the remembered one; it is not worked out again here.
        SetupUpgradeEquip(item, upgrade_);
    } else {
        Setup(item);
    }
}

void UIButtonItemInfo::OnClick() {
    UIButtonItemBase::OnClick();
    if (callbackList.empty() && itemInfo) {
        Utility::ShowItemPopup(itemInfo);
    }
}

void RegisterButtonItemComponents() {
    engine::RegisterComponent<UIButtonItemData>("UIButtonItemData");
    engine::RegisterComponent<UIButtonItemInfo>("UIButtonItemInfo");
    // Lets code that knows only IItemSlotButton make slots without this class. The result is null
    // when the template cannot be made.
    ItemSlotButtons::SetFactory([](engine::Transform* parent, float scale) -> IItemSlotButton* {
        return UIButtonItemBase::CreateButton<UIButtonItemInfo>(parent, scale);
    });
}

} // namespace qorn
