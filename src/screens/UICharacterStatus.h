#pragma once

// The lobby's character tab: the hero's combat and survival power and eight stats with their rates,
// the moves to the avatar selection scene, and the opener of the rebirth panel.

#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIPanelBase.h"

#include <string>
#include <string_view>

namespace qorn {

class ClientActor;

// The stats widget: titles and values of the weapon-side and armour-side stats, and the two powers.
class UIStatusPopup : public engine::Component {
public:
    engine::Handle<engine::UILabel> weaponTitle, weaponStat, armorTitle, armorStat, battlePower,
        survivalPower;
    engine::Handle<ClientActor> actor;
    CharacterStats characterStats;

    void Setup(ClientActor* clientActor, const CharacterStats& stats);
    // Nothing without an actor: writes the actor's base stats and hp from characterStats, then the texts.
    void UpdatePopup();
    void OnHelpMessage();

    // "<name> : [00FF00]<power>[-]": the power in green markup.
    static std::string PowerText(std::string_view nameKey, double power);
};

// "Panel CharacterStatus".
class UIPanelCharacterStatus : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel CharacterStatus";
    engine::Handle<ClientActor> actor;
    engine::Handle<UIStatusPopup> status;

    void MoveBodyAvatarChange();
    void MoveWeaponAvatarChange();
    // Opens "Panel Reborn" over this tab.
    void ShowReborn();

protected:
    void Awake() override;
    void OnEnable() override;
};

// A button that shows the equipped weapon or avatar and leads to the avatar selection scene for that
// kind. Any kind other than Weapon and Avatar is taken as Weapon.
class UIButtonAvatarChange : public engine::Component {
public:
    ItemType type = ItemType::Weapon;
    engine::Handle<engine::UITexture> icomImage;
    engine::Handle<engine::UISprite> spriteTier;

    void MoveItemChange();

protected:
    void OnEnable() override;
};

void RegisterCharacterStatusComponents();

} // namespace qorn
