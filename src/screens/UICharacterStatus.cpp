/*
 * Shows the hero's powers and stats in the character tab and leads on to avatar selection and
 * rebirth. When the tab is enabled it finds the player's actor, hands it with the current stats to
 * UIStatusPopup, and asks for the character camera view. The popup first writes those stats into
 * the actor and then reads the figures back from it, so showing the tab also changes the actor.
 * UIButtonAvatarChange works apart from this path and draws the equipped item straight from
 * GameInfo. The registration at the end binds fields and click messages by name.
 */
#include "screens/UICharacterStatus.h"

#include "battle/ClientActor.h"
#include "battle/Fomula.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "flow/SceneLoad.h"
#include "screens/UIButtonItem.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

namespace {

std::string_view Text(std::string_view key) {
    return engine::Localization::Main().Get(key);
}

// A label that was not assigned is skipped, so a layout may leave some out.
void SetText(const engine::Handle<engine::UILabel>& label, std::string_view text) {
    if (engine::UILabel* l = label.Get())
        l->SetText(text);
}

// Arguments 0 to 3 are the four values and 4 to 6 the rates of the last three, so value 1 pairs
// with rate 4, 2 with 5 and 3 with 6. The first line has no rate. The percent sign is plain text
// and the rates are passed on as Fomula gives them.
constexpr std::string_view kStatLines = "{0}\n{1}({4:F}%)\n{2}({5:F}%)\n{3}({6:F}%)";

// Four lines, like kStatLines, because titles and values sit in separate labels and line up only
// row by row.
std::string Titles(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    return engine::Format("{0}\n{1}\n{2}\n{3}", Text(a), Text(b), Text(c), Text(d));
}

} // namespace

// ---- stats widget ----

std::string UIStatusPopup::PowerText(std::string_view nameKey, double power) {
    // Pure green as six hexadecimal digits: the toolkit's colour markup.
    return engine::Format("{0} : [{1}]{2}[-]", Text(nameKey), "00FF00", static_cast<float>(power));
}

// Keeps a copy of the stats, so a later UpdatePopup uses these values and not newer ones from the
// player state.
void UIStatusPopup::Setup(ClientActor* clientActor, const CharacterStats& stats) {
    actor = clientActor;
    characterStats = stats;
    UpdatePopup();
}

void UIStatusPopup::UpdatePopup() {
    ClientActor* hero = actor.Get();
    if (!hero)
        return;
    // Both writes must come before the texts: the Fomula calls and the getters below read the
    // actor, not characterStats.
    hero->UpdateBaseStats(characterStats);
    hero->UpdateHp(characterStats.hp);
    using Battle::Fomula;
    SetText(battlePower, PowerText("combat_power", Fomula::BattlePower(*hero)));
    SetText(survivalPower, PowerText("survival_power", Fomula::SurvivalPower(*hero)));
    SetText(weaponTitle,
            Titles("Attack_status", "Penetration_status", "CriticalHit_status", "Accuracy_status"));
    // The values follow the order of the titles above, attack power first since it has no rate;
    // the three rates then repeat the order of the other values.
    SetText(weaponStat, engine::Format(kStatLines, hero->attackPower(), hero->penetration(), hero->critical(),
                                       hero->accuracy(),
                                       static_cast<float>(Fomula::GetPenetrationRate(hero->penetration())),
                                       static_cast<float>(Fomula::GetCriticalRate(hero->critical())),
                                       static_cast<float>(Fomula::GetAccuracyRate(hero->accuracy()))));
    SetText(armorTitle, Titles("HP_status", "Defense_status", "CriticalDef_status", "Evasion_status"));
    // Same layout with hp in the place without a rate. It is read from the actor after UpdateHp
    // has run.
    SetText(armorStat,
            engine::Format(kStatLines, hero->hp, hero->defence(), hero->criticalDefence(), hero->evasion(),
                           static_cast<float>(Fomula::GetDefenceRate(hero->defence())),
                           static_cast<float>(Fomula::GetCriticalEvasionRate(hero->criticalDefence())),
                           static_cast<float>(Fomula::GetEvasionRate(hero->evasion()))));
}

void UIStatusPopup::OnHelpMessage() {
    Utility::ShowMessageBox(Text("help_notice"), Text("help_notice_combat_power_message1"),
                            MessageBoxType::OK);
}

// ---- character tab ----

void UIPanelCharacterStatus::Awake() {
    UIPanelBase::Awake();
    // Looked up on the panel's own object. If it is absent, OnEnable skips the stats.
    status = GetComponent<UIStatusPopup>();
}

// The actor is searched by tag only while the handle is empty, so a found player is reused the
// next time the tab opens.
void UIPanelCharacterStatus::OnEnable() {
    if (!actor) {
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            actor = player->GetComponent<ClientActor>();
    }
    // Without current stats a default CharacterStats is used, and UpdatePopup writes that to the
    // actor as well.
    if (ClientActor* hero = actor.Get(); hero && status)
        status->Setup(hero, GameInfo::currentStats ? *GameInfo::currentStats : CharacterStats{});
    // Sent even when no player or popup was found, so the camera request does not depend on the
    // stats.
    engine::EventBus::Global().Broadcast<LobbyCameraViewType>(UIMenuList::kChangeLobbyCamera,
                                                              LobbyCameraViewType::Character);
}

void UIPanelCharacterStatus::MoveBodyAvatarChange() {
    SceneLoad::instance().MoveAvatarChange(ItemType::Avatar);
}

void UIPanelCharacterStatus::MoveWeaponAvatarChange() {
    SceneLoad::instance().MoveAvatarChange(ItemType::Weapon);
}

void UIPanelCharacterStatus::ShowReborn() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel Reborn");
}

// ---- avatar change button ----

void UIButtonAvatarChange::OnEnable() {
    // The kind is a registered field and can arrive with another value, such as Armor, which
    // becomes Weapon here. MoveItemChange passes the kind on unchecked and relies on this
    // correction.
    if (type != ItemType::Weapon && type != ItemType::Avatar)
        type = ItemType::Weapon;
    // The casts give both branches the common base type. The pointer is null when nothing of that
    // kind is equipped.
    const ItemInfo* item = type == ItemType::Weapon
                               ? static_cast<const ItemInfo*>(GameInfo::equipWeapon.get())
                               : static_cast<const ItemInfo*>(GameInfo::equipAvatar.get());
    if (engine::UITexture* icon = icomImage.Get()) {
        // The item's picture or its atlas stand-in; nothing for no item.
        const std::string name = Utility::GetItemIcon(item);
        // An empty name hides the whole icon object, and a later enable with an item equipped
        // shows it again.
        icon->gameObject().SetActive(!name.empty());
        Utility::SetIconTexture(*icon, name);
    }
    if (engine::UISprite* tier = spriteTier.Get()) {
        const int32_t itemTier = Utility::GetItemTier(item);
        tier->gameObject().SetActive(itemTier > 0);
        // Uses the naming of the item slots, so both show the same frame for a tier. For tier 0
        // the name is still set, but the frame is hidden.
        tier->SetSpriteName(UIButtonItemBase::TierSprite(itemTier));
    }
}

void UIButtonAvatarChange::MoveItemChange() {
    SceneLoad::instance().MoveAvatarChange(type);
}

// The strings are the names the registry knows, and they can differ from the members: the field
// type is registered as "itemType". Renaming a member in C++ does not change its registered name.
void RegisterCharacterStatusComponents() {
    engine::RegisterComponent<UIStatusPopup>("UIStatusPopup")
        .Field("weaponTitle", &UIStatusPopup::weaponTitle)
        .Field("weaponStat", &UIStatusPopup::weaponStat)
        .Field("armorTitle", &UIStatusPopup::armorTitle)
        .Field("armorStat", &UIStatusPopup::armorStat)
        .Field("battlePower", &UIStatusPopup::battlePower)
        .Field("survivalPower", &UIStatusPopup::survivalPower)
        .Message("OnHelpMessage", &UIStatusPopup::OnHelpMessage);
    engine::RegisterComponent<UIPanelCharacterStatus>("UIPanelCharacterStatus")
        .Inherits<UIPanelBase>()
        .Message("MoveBodyAvatarChange", &UIPanelCharacterStatus::MoveBodyAvatarChange)
        .Message("MoveWeaponAvatarChange", &UIPanelCharacterStatus::MoveWeaponAvatarChange)
        .Message("ShowReborn", &UIPanelCharacterStatus::ShowReborn);
    engine::RegisterComponent<UIButtonAvatarChange>("UIButtonAvatarChange")
        .Field("itemType", &UIButtonAvatarChange::type)
        .Field("icomImage", &UIButtonAvatarChange::icomImage)
        .Field("spriteTier", &UIButtonAvatarChange::spriteTier)
        .Message("MoveItemChange", &UIButtonAvatarChange::MoveItemChange);
}

} // namespace qorn
