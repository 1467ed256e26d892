#include "meta/ActionManager.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "meta/GameSave.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"

namespace qorn {

void ActionManager::OnCreateCharacter(const std::string& name, int32_t weaponId, int32_t avatarId,
                                      engine::Callback<> callback) {
    GameInfo::userName = name;
    WeaponInfoPtr weapon = CreateSystem::CreateWeapon(weaponId);
    AvatarInfoPtr avatar = CreateSystem::CreateAvatar(avatarId);
    GameInfo::equipWeapon = weapon;
    GameInfo::equipAvatar = avatar;
    GameInfo::IncreaseWeapon(weapon);
    GameInfo::IncreaseAvatar(avatar);
    const GameData& data = GameData::instance();
    for (ArmorType type : kArmorTypes) {
        int32_t armorId = data.GetArmorId(type, 0);
        if (armorId > 0) {
            ArmorInfoPtr armor = CreateSystem::CreateArmor(armorId);
            GameInfo::equippedArmors[static_cast<std::size_t>(type)] = armor;
            GameInfo::IncreaseArmor(armor);
        }
    }
    GameInfo::UpdateStats();
    GameInfo::UpdateLevel();
    GameInfo::newWeapon = false;
    GameInfo::newAvatar = false;
    GameSave::Save(false, nullptr);
    GameInfo::Setup();
    GameInfo::LoadFromAccountData();
    GameInfo::SetupDungeon();
    callback();
}

void ActionManager::GameStart(bool first) {
    firstLogin = first;
    if (first || !GameInfo::tutorialClear)
        moveScene("Tutorial", "Spawn Default");
    else
        moveScene("Checkpoint", "Portal Checkpoint Save");
}

void ActionManager::OnAvatarChange(const EquipmentInfoPtr& info, engine::Callback<> callback) {
    if (!info) {
        return;
    }
    if (info->GetItemType() == ItemType::Weapon) {
        GameInfo::equipWeapon = std::static_pointer_cast<WeaponInfo>(info);
    } else if (info->GetItemType() == ItemType::Avatar) {
        GameInfo::equipAvatar = std::static_pointer_cast<AvatarInfo>(info);
    }
    GameInfo::UpdateStats();
    GameInfo::UpdateLevel();
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    callback();
}

void ActionManager::PVEGameWin(int id, int time, int monsterKillCount, float hpPercent,
                               PVEGameWinCallback callback) {
    if (!GameData::instance().GetDungeonData(id))
        return;
    if (callback)
        callback(id, 0.0f, 0, time, std::vector<ItemInfoPtr>{}, GameInfo::treasureList);
}

void ActionManager::PVEGameLose(int id, bool giveup, int monsterKillCount, engine::Callback<> callback) {
    GameInfo::dungeonResultInfo->Clear();
    if (callback)
        callback();
}

} // namespace qorn
