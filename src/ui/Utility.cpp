/*
 * Answers small questions for the screens and passes scene work on to the layers that own it. Type
 * and id lookups go to the design tables and fall back to a fixed value when there is no record.
 * Most other methods are single forwards, so a change of rule belongs in the function they call.
 * Only the percentage and the ground-plane rotation are worked out here, and no state is kept
 * between calls.
 */
#include "ui/Utility.h"

#include "battle/ClientActor.h"
#include "data/Currency.h"
#include "data/GameData.h"
#include "data/RankScore.h"
#include "engine/core/GameObject.h"
#include "foundation/GameHelper.h"
#include "state/ActorDressing.h"
#include "state/GameInfo.h"
#include "state/MaterialCheck.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

#include <cmath>

namespace qorn {

WeaponType Utility::GetWeaponType(int32_t id) {
    WeaponDataPtr data = GameData::instance().GetWeaponData(id);
    return data ? data->type : WeaponType::None;
}

ArmorType Utility::GetArmorType(int32_t id) {
    ArmorDataPtr data = GameData::instance().GetArmorData(id);
    return data ? data->type : ArmorType::Max;
}

std::array<WeaponType, 4> Utility::GetWeaponTypes() {
    // Copies the table into the array; the fixed size of 4 in the return type stops the build if
    // the table's length changes.
    return std::to_array(kWeaponTypes);
}

int32_t Utility::GetCurrencyIDFromType(CurrencyType type) {
    return CurrencyItemId(type);
}

CurrencyType Utility::GetCurrencyType(int32_t id) {
    return CurrencyOfItemId(id);
}

CurrencyType Utility::GetCurrencyType(BuyType type) {
    return CurrencyOfBuyType(type);
}

int32_t Utility::GetConsumableId(ConsumableType type) {
    ConsumableDataPtr data = GameData::instance().GetConsumableData(type);
    return data ? data->id : 0;
}

int32_t Utility::GetNextDungeonId(int32_t currentDungeonId) {
    return GameData::instance().GetNextDungeonId(currentDungeonId);
}

int64_t Utility::GetDungeonScoreToRankScore(int32_t id, int32_t dungeonScore) {
    return PackRankScore(id, dungeonScore);
}

int32_t Utility::GetPercentInt(int32_t count, int32_t maxCount) {
    if (count <= 0 || maxCount <= 0) {
        return 0;
    }
    // Divided as doubles, since whole numbers would drop the fraction: 1 of 8 is 12.5 and gives
    // 12, 3 of 8 is 37.5 and gives 38. Nothing caps the result, so 3 of 2 gives 150.
    double percent = static_cast<double>(count) / static_cast<double>(maxCount) * 100.0;
    return static_cast<int32_t>(std::nearbyint(percent)); // the default rounding mode: halves to even
}

bool Utility::CombinableCheck(ItemType itemType, std::span<const int32_t> ids,
                              std::span<const int32_t> counts) {
    // The namespace is needed: the bare name would find this member and call itself without end.
    return qorn::CombinableCheck(itemType, ids, counts);
}

bool Utility::ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId) {
    return ActorDressing::ChangeActorAvatar(actor, avatarId, weaponId);
}

bool Utility::ChangeActorWeapon(ClientActor* actor, int32_t weaponId) {
    return ActorDressing::ChangeActorWeapon(actor, weaponId);
}

engine::GameObject* Utility::Search(engine::GameObject* target, std::string_view name) {
    return GameHelper::Search(target, name);
}

void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer) {
    SetParent(parent, child, changeLayer, glm::vec3(1.0f));
}

void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                        const glm::vec3& scale) {
    GameHelper::SetParent(parent, child, changeLayer, scale);
}

void Utility::ChangeLayersRecursively(engine::GameObject* root, std::string_view layerName) {
    if (root) {
        root->SetLayerRecursively(layerName);
    }
}

glm::vec3 Utility::GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector) {
    glm::vec3 a = from;
    glm::vec3 b = to;
    float degrees = 0.0f;
    float lengths = glm::length(a) * glm::length(b);
    // A vector of no length has no direction and would divide by zero; the angle then stays 0 and
    // only y of the result is cleared.
    if (lengths > 1e-15f) {
        // Rounding can push the quotient just past 1, where acos has no answer.
        float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
        degrees = glm::degrees(std::acos(cosine));
        // acos gives 0 to 180 without a side; the cross product's y tells which way round the up
        // axis the turn goes.
        if (glm::cross(a, b).y < 0.0f) {
            degrees = -degrees;
        }
    }
    // The formula below turns the other way round y, so the minus makes it carry from onto to.
    // From (0, 0, 1) to (1, 0, 0) is +90 degrees, and the vector (0, 0, 1) comes out as (1, 0, 0).
    // The angle is measured with y included, so it is the ground angle only when both inputs are
    // flat.
    float angle = -glm::radians(degrees);
    return {vector.x * std::cos(angle) - vector.z * std::sin(angle), 0.0f,
            vector.x * std::sin(angle) + vector.z * std::cos(angle)};
}

} // namespace qorn
