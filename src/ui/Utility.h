#pragma once

#include "data/Enums.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
class GameObject;
}

namespace qorn {
class ClientActor;
}

namespace qorn {

// The helper facade the screens and the player state call: lookups over the design tables, currency
// ids, material checks and small math. All static; nothing here changes state.
class Utility {
public:
    static WeaponType GetWeaponType(int32_t id);
    static ArmorType GetArmorType(int32_t id);
    // Sword, Axe, Polearm, OnehandSword.
    static std::array<WeaponType, 4> GetWeaponTypes();

    static int32_t GetCurrencyIDFromType(CurrencyType type);
    static CurrencyType GetCurrencyType(int32_t id);
    static CurrencyType GetCurrencyType(BuyType type);

    static int32_t GetConsumableId(ConsumableType type);
    static int32_t GetNextDungeonId(int32_t currentDungeonId);
    // id + dungeonScore x 10000, in 64 bits: a score sum past 214748 would wrap a 32-bit value.
    static int64_t GetDungeonScoreToRankScore(int32_t id, int32_t dungeonScore);
    // count / maxCount x 100, rounded half to even; 0 when either is 0 or less.
    static int32_t GetPercentInt(int32_t count, int32_t maxCount);

    // The material test of upgrades: every non-zero id must be owned at least at the count of the same
    // position. A requirement of only zero ids fails.
    static bool CombinableCheck(ItemType itemType, std::span<const int32_t> ids,
                                std::span<const int32_t> counts);

    // The avatar model "Character/" + the Avatar row's resource name and the weapon; false without the
    // row or the actor.
    static bool ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId);
    // The weapon and the actor script of its kind; false without the Weapon row or the actor.
    static bool ChangeActorWeapon(ClientActor* actor, int32_t weaponId);

    // Depth-first search of target and its descendants, inactive ones included, target first.
    static engine::GameObject* Search(engine::GameObject* target, std::string_view name);
    // Hangs the child under the parent with zero local position, identity rotation and the given local
    // scale; with changeLayer the child object alone takes the parent's layer. Nothing without a parent.
    static void SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer);
    static void SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                          const glm::vec3& scale);
    static void ChangeLayersRecursively(engine::GameObject* root, std::string_view layerName);

    // Turns `vector` in the ground plane by the angle between the two reference directions about the up
    // axis, in the opposite sense.
    static glm::vec3 GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector);
};

} // namespace qorn
