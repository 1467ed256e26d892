#pragma once

#include "data/Enums.h"

#include <cstdint>
#include <string_view>

namespace qorn {

class ClientActor;

// Dressing a presented actor with design pieces, for previews on the hero in the hub and the lobby.
namespace ActorDressing {

// The avatar model "Character/" + the Avatar row's resource name, then the weapon; false without the
// row or the actor.
bool ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId);
// The same from resource names; false without the actor.
bool ChangeActorAvatar(ClientActor* actor, std::string_view avatarResource, WeaponType weaponType,
                       std::string_view weaponResource);
// The weapon and the actor script of its kind, which takes over; false without the Weapon row or the
// actor.
bool ChangeActorWeapon(ClientActor* actor, int32_t weaponId);

} // namespace ActorDressing

} // namespace qorn
