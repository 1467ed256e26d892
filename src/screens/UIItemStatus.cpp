/*
 * Shows equipped items on screen and leads the player on to upgrading them. A slot button reads
 * the worn item and its red-dot flags from GameInfo and EquipmentTable when it is enabled, and a
 * tap hands that item to the status panel. The status panel keeps the item, redraws it on an
 * "UpdateItem" broadcast while active, and passes it with its flags to the upgrade panel. The
 * popup leaves its content to itemContent and hides itself when that reports nothing to show.
 */
#include "screens/UIItemStatus.h"

#include "data/EnumNames.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/Localization.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIButtonItem.h"
#include "screens/UIPanelItemUpgrade.h"
#include "state/EquipmentTable.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

using namespace screens;

namespace {

// The worn item of a part and the red-dot flags of its slot (none for an armour slot not yet counted).
struct WornPart {
    ItemInfoPtr item;
    const EquipmentTable::EquipmentTableInfo* flags = nullptr;
};

// Weapon and avatar have their own globals and are picked first. Any other part is taken as an
// armour index through its enum value, so the armour parts must number the array slots.
WornPart Worn(PartsType part) {
    switch (part) {
    case PartsType::Weapon:
        return {GameInfo::equipWeapon, &EquipmentTable::weapon};
    case PartsType::Avatar:
        return {GameInfo::equipAvatar, &EquipmentTable::avatar};
    default: {
        const auto slot = static_cast<std::size_t>(part);
        // One slot number indexes both arrays, so armors must have at least as many entries as
        // equippedArmors. A part beyond the end yields an empty WornPart, which callers see as
        // null item and null flags.
        if (slot >= GameInfo::equippedArmors.size()) {
            return {};
        }
        return {GameInfo::equippedArmors[slot], EquipmentTable::armors[slot].get()};
    }
    }
}

} // namespace

// The result points into EquipmentTable, which keeps ownership; callers just read it and must
// allow for null.
const EquipmentTable::EquipmentTableInfo* EquipmentFlagsOf(const ItemInfo& item) {
    switch (item.GetItemType()) {
    case ItemType::Weapon:
        return &EquipmentTable::weapon;
    case ItemType::Avatar:
        return &EquipmentTable::avatar;
    case ItemType::Armor: {
        // The downcast relies on GetItemType reporting Armor for ArmorInfo objects and no others.
        const auto slot = static_cast<std::size_t>(static_cast<const ArmorInfo&>(item).type);
        return slot < EquipmentTable::armors.size() ? EquipmentTable::armors[slot].get() : nullptr;
    }
    default:
        return nullptr;
    }
}

// ---- UIButtonItemStatus ----

void UIButtonItemStatus::Awake() {
    // The picture button is built here and refilled by OnEnable. Creation can yield null, hence
    // the checks here and there.
    buttonItem = UIButtonItemBase::CreateButton<UIButtonItemInfo>(&transform(), 1.0f);
    if (buttonItem != nullptr) {
        engine::UIEventDelegate::Add(buttonItem->callbackList, [this] { OnClick(); });
    }
}

void UIButtonItemStatus::OnEnable() {
    // The slot reads the worn item on enabling and has no listener of its own, so a change of
    // equipment appears the next time it is enabled.
    const WornPart worn = Worn(type);
    item = worn.item;
    if (buttonItem == nullptr) {
        return;
    }
    // One flag of the three is enough for the mark, and missing flags count as nothing to upgrade.
    const bool upgradeable = worn.flags != nullptr && (worn.flags->upgradeLevel || worn.flags->upgradeGrade ||
                                                       worn.flags->upgradeEnhance);
    buttonItem->SetupUpgradeEquip(item, upgradeable);
}

void UIButtonItemStatus::OnClick() {
    if (!item) {
        return;
    }
    if (UISystem* ui = UISystem::instance()) {
        // Setup follows ShowPanel so that the tapped item replaces whatever the panel still held
        // from its last use.
        if (auto* panel = ui->ShowPanel<UIPanelItemStatus>(UIPanelItemStatus::kName)) {
            panel->Setup(item);
        }
    }
}

// ---- UIPanelItemStatus ----

void UIPanelItemStatus::Awake() {
    UIPanelBase::Awake();
    if (labelPartsName) {
        // Taken before Setup first recolours the label. Read later, it could be the colour of the
        // previous item instead of the template's own.
        defaultPartsColor = labelPartsName->color();
    }
}

void UIPanelItemStatus::OnActive() {
    UIPanelBase::OnActive();
    // The subscription lasts from activation to OnDeactive, so a hidden panel is not redrawn.
    // OnActive catches up on what was missed.
    itemListener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { UpdateItem(); }));
    // Sent on activation and not from Setup, so redrawing the item does not ask for the camera
    // view again.
    engine::EventBus::Global().Broadcast<LobbyCameraViewType>(UIMenuList::kChangeLobbyCamera,
                                                              LobbyCameraViewType::CharacterDetail);
    if (itemInfo) {
        // The item may have been decomposed or replaced while the panel was hidden.
        if (GameInfo::IsExistItem(itemInfo)) {
            Setup(itemInfo);
        } else {
            // With the pointer dropped, UpdateItem and OnUpgrade do nothing until the next Setup.
            itemInfo.reset();
        }
    }
}

void UIPanelItemStatus::OnDeactive() {
    UIPanelBase::OnDeactive();
    itemListener_.Reset();
}

void UIPanelItemStatus::UpdateItem() {
    if (itemInfo) {
        Setup(itemInfo);
    }
}

// Draws name and part first, then what depends on the kind, then the labels, marks and buttons
// that equipment kinds share.
void UIPanelItemStatus::Setup(const ItemInfoPtr& info) {
    // UpdateItem and OnActive pass itemInfo itself, so info may alias the member; the
    // self-assignment then changes nothing.
    itemInfo = info;
    SetLabel(labelItemName, Utility::GetItemName(info.get()));
    SetLabel(labelPartsName, Utility::GetPartsName(info.get()));
    if (labelPartsName) {
        labelPartsName->SetColor(Utility::GetPartsColor(info.get(), defaultPartsColor));
    }
    // The cast gives null both for a null info and for an item that is not equipment, so past this
    // check info can be dereferenced. In either case just the name and part labels have been set.
    const auto* equipment = dynamic_cast<const EquipmentInfo*>(info.get());
    if (equipment == nullptr) {
        return;
    }
    const ItemType kind = info->GetItemType();
    const int id = equipment->id;
    bool gradeShown = true;
    UIStatusUpgrade* statusWidget = status.Get();
    // Each case casts to the class its kind stands for, so a new kind needs a case of its own;
    // without one the default leaves the rest of the panel untouched.
    switch (kind) {
    case ItemType::Weapon: {
        const auto& weapon = static_cast<const WeaponInfo&>(*equipment);
        SetupSkillInfo(kind, id);
        if (statusWidget) {
            statusWidget->Setup(Utility::GetWeaponIcon(id), Utility::GetWeaponTier(id), weapon.level,
                                weapon.enhance, weapon.grade, Utility::GetWeaponStat(weapon), std::nullopt,
                                true);
        }
        break;
    }
    case ItemType::Avatar: {
        const auto& avatar = static_cast<const AvatarInfo&>(*equipment);
        SetupSkillInfo(kind, id);
        if (statusWidget) {
            statusWidget->Setup(Utility::GetAvatarIcon(id), Utility::GetAvatarTier(id), avatar.level,
                                avatar.enhance, avatar.grade, Utility::GetAvatarStat(avatar), std::nullopt,
                                false);
        }
        break;
    }
    case ItemType::Armor: {
        const auto& armor = static_cast<const ArmorInfo&>(*equipment);
        // Id 0 makes SetupSkillInfo hide the ability box, and gradeShown = false later hides both
        // the grade label and the grade button. Armour passes 0 for tier and grade as well.
        SetupSkillInfo(kind, 0);
        gradeShown = false;
        if (statusWidget) {
            statusWidget->Setup(Utility::GetArmorIcon(id), 0, armor.level, armor.enhance, 0,
                                Utility::GetArmorStat(armor), std::nullopt, false);
        }
        break;
    }
    default:
        return;
    }
    const engine::Localization& table = engine::Localization::Main();
    SetLabel(labelGrade, table.Format("grade_text", equipment->grade));
    SetLabel(labelLevel, table.Format("level_text", equipment->level));
    SetLabel(labelEnhance, table.Format("enhance_text", equipment->enhance));
    SetShown(labelGrade, gradeShown);
    const EquipmentTable::EquipmentTableInfo* flags = EquipmentFlagsOf(*info);
    // The order is level, enhance, grade, as in spriteUps, and must not follow the order of the
    // button fields. With just upgradeEnhance set the marks are {false, true, false}, so
    // spriteUps[1] alone lights up.
    const bool marks[] = {flags && flags->upgradeLevel, flags && flags->upgradeEnhance,
                          flags && flags->upgradeGrade};
    // Both bounds matter: a template may list fewer than three sprites, and marks has no fourth
    // entry.
    for (std::size_t i = 0; i < spriteUps.size() && i < 3; ++i) {
        SetShown(spriteUps[i].Get(), marks[i]);
    }
    // The level and enhance buttons show whether or not a step can be taken now; the marks carry
    // that hint.
    SetShown(buttonLevelUp.Get(), true);
    SetShown(buttonEnhanceUp.Get(), true);
    SetShown(buttonGradeUp.Get(), gradeShown);
}

void UIPanelItemStatus::SetupSkillInfo(ItemType type, int id) {
    if (!skillInfo) {
        return;
    }
    // An id of 0 or less skips the lookup and counts as having no ability.
    AbilityDataPtr ability = id > 0 ? GameData::instance().GetAbilityData(type, id) : nullptr;
    skillInfo->SetActive(ability != nullptr);
    if (!ability) {
        return;
    }
    // An ability the player does not own is still shown, with level and grade 0.
    if (AbilityInfoPtr owned = GameInfo::GetAbilityInfo(ability->id)) {
        skillInfo->Setup(ability->id, owned->level, owned->grade);
    } else {
        skillInfo->Setup(ability->id, 0, 0);
    }
}

// Common path of the three upgrade buttons, which differ just in the UpgradeType they pass.
void UIPanelItemStatus::OnUpgrade(UpgradeType type) {
    if (!itemInfo) {
        return;
    }
    const ItemType kind = itemInfo->GetItemType();
    // Checked before ShowPanel, so an unsupported kind does not open an upgrade panel that nobody
    // fills.
    if (kind != ItemType::Weapon && kind != ItemType::Avatar && kind != ItemType::Armor) {
        return;
    }
    UISystem* ui = UISystem::instance();
    auto* panel = ui ? ui->ShowPanel<UIPanelItemUpgrade>(UIPanelItemUpgrade::kName) : nullptr;
    if (panel == nullptr) {
        return;
    }
    const EquipmentTable::EquipmentTableInfo* flags = EquipmentFlagsOf(*itemInfo);
    // Stands in when the slot has no flags, so the panel gets a table either way. It is a local,
    // so in that case the reference is valid just for the duration of the Setup call below.
    const EquipmentTable::EquipmentTableInfo none;
    const EquipmentTable::EquipmentTableInfo& table = flags ? *flags : none;
    switch (kind) {
    case ItemType::Weapon:
        panel->SetupWeapon(type, std::static_pointer_cast<WeaponInfo>(itemInfo), table);
        break;
    case ItemType::Avatar:
        panel->SetupAvatar(type, std::static_pointer_cast<AvatarInfo>(itemInfo), table);
        break;
    // Armour is the one kind left here after the check above.
    default:
        panel->SetupArmor(type, std::static_pointer_cast<ArmorInfo>(itemInfo), table);
        break;
    }
}

void UIPanelItemStatus::OnBack() {
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(cachedTransform);
    }
}

// ---- UIPanelItemPopup ----

void UIPanelItemPopup::Awake() {
    UIPanelBase::Awake();
    // itemContent is a plain member, so the panel has to forward its initialisation here and its
    // field loading in the registration below.
    itemContent.Init();
}

void UIPanelItemPopup::Setup(ItemType type, int id, int grade, int count) {
    CloseWhenEmpty(itemContent.Setup(type, id, grade, count, window.Get()));
}

void UIPanelItemPopup::Setup(const ItemInfoPtr& item) {
    CloseWhenEmpty(itemContent.Setup(item, window.Get()));
}

void UIPanelItemPopup::Setup(const ItemData& data) {
    CloseWhenEmpty(itemContent.Setup(data, window.Get()));
}

// The Setup overloads pass on what itemContent.Setup returned: false means it had nothing to
// describe.
void UIPanelItemPopup::CloseWhenEmpty(bool shown) {
    if (!shown) {
        if (UISystem* ui = UISystem::instance()) {
            ui->HidePanel(cachedTransform, true);
        }
    }
}

void UIPanelItemPopup::OnClose() {
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(cachedTransform);
    }
}

void RegisterItemStatusComponents() {
    engine::RegisterComponent<UIButtonItemStatus>("UIButtonItemStatus")
        .Field("partType", [](UIButtonItemStatus& slot, const engine::Json& value, engine::LoadContext&) {
            // Returning false reports the value as rejected and leaves the slot's type as it was,
            // Weapon by default.
            if (!value.is_string()) {
                return false;
            }
            std::optional<PartsType> part = EnumFromName<PartsType>(value.get<std::string>());
            // Max is a name the enum knows but not a part that can be worn, so it is refused like
            // an unknown name.
            if (!part || *part == PartsType::Max) {
                return false;
            }
            slot.type = *part;
            return true;
        });
    engine::RegisterComponent<UIPanelItemStatus>("UIPanelItemStatus")
        .Inherits<UIPanelBase>()
        .Field("status", &UIPanelItemStatus::status)
        .Field("labelItemName", &UIPanelItemStatus::labelItemName)
        .Field("labelPartsName", &UIPanelItemStatus::labelPartsName)
        .Field("labelGrade", &UIPanelItemStatus::labelGrade)
        .Field("labelLevel", &UIPanelItemStatus::labelLevel)
        .Field("labelEnhance", &UIPanelItemStatus::labelEnhance)
        .Field("skillInfo", &UIPanelItemStatus::skillInfo)
        .Field("buttonLevelUp", &UIPanelItemStatus::buttonLevelUp)
        .Field("buttonGradeUp", &UIPanelItemStatus::buttonGradeUp)
        .Field("buttonEnhanceUp", &UIPanelItemStatus::buttonEnhanceUp)
        .Field("spriteUps", &UIPanelItemStatus::spriteUps)
        .Message("OnLevelUp", &UIPanelItemStatus::OnLevelUp)
        .Message("OnGradeUp", &UIPanelItemStatus::OnGradeUp)
        .Message("OnEnhanceUp", &UIPanelItemStatus::OnEnhanceUp)
        .Message("OnBack", &UIPanelItemStatus::OnBack);
    // itemContent goes through a function because its JSON value holds several fields, which
    // ReadFields takes apart itself.
    engine::RegisterComponent<UIPanelItemPopup>("UIPanelItemPopup")
        .Inherits<UIPanelBase>()
        .Field("window", &UIPanelItemPopup::window)
        .Field("itemContent",
               [](UIPanelItemPopup& panel, const engine::Json& value, engine::LoadContext& ctx) {
                   return panel.itemContent.ReadFields(value, ctx);
               })
        .Message("OnClose", &UIPanelItemPopup::OnClose);
}

} // namespace qorn
