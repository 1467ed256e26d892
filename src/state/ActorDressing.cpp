/*
 * Each function tests the actor, and the design row where it looks one up, before touching
 * anything, so a false answer leaves the actor unchanged. Where an avatar is set, it goes on
 * before the weapon.
 */
#include "state/ActorDressing.h"

#include "battle/ClientActor.h"
#include "data/GameData.h"

#include <string>

namespace qorn::ActorDressing {

bool ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId) {
    AvatarDataPtr row = GameData::instance().GetAvatarData(avatarId);
    if (!row || !actor) {
        return false;
    }
    actor->ChangeAvatar("Character/" + row->resourceName);
    actor->ChangeWeapon(weaponId);
    return true;
}

bool ChangeActorAvatar(ClientActor* actor, std::string_view avatarResource, WeaponType weaponType,
                       std::string_view weaponResource) {
    if (!actor) {
        return false;
    }
    actor->ChangeAvatar("Character/" + std::string(avatarResource));
    actor->ChangeWeapon(weaponType, weaponResource);
    return true;
}

bool ChangeActorWeapon(ClientActor* actor, int32_t weaponId) {
    WeaponDataPtr row = GameData::instance().GetWeaponData(weaponId);
    if (!row || !actor) {
        return false;
    }
    actor->ChangeWeapon(weaponId);
    // The script name is built from the row's type, so weapons of one type share a script.
    actor->InitializeState("Battle.Player." + EnumToString(row->type) + ".actor");
    return true;
}

} // namespace qorn::ActorDressing
